/*
 * Takes money items one at a time until the needed count is reached. Each accepted item leaves the
 * carrier's stack, flies to the collector and is destroyed, while the bar and label advance at
 * once.
 */
#include "flow/IdleMoneyCollector.h"

#include <algorithm>
#include <string>

#include "core/ComponentOn.h"
#include "core/SceneNames.h"
#include "flow/IdleMoneyManager.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"

namespace hatchline {
namespace {

constexpr float kFlySeconds = 0.1f;

template <class T> hl::Handle<T> componentAt(const hl::SceneObject& root, const std::string& path) {
    return componentOn<T>(root.findChild(path));
}

} // namespace

void IdleMoneyCollector::awake() {
    const std::string canvas = std::string(children::Canvas) + "/";
    fillImage = componentAt<hl::Image>(object(), canvas + children::Image);
    textMP = componentAt<hl::Text>(object(), canvas + children::TextMP);
}

void IdleMoneyCollector::SetMoneyToCollector(hl::SceneObject& money) {
    // Also turns away a needed count of 0, so the division for the bar below never has a zero
    // divisor.
    if (currentMoneyCount >= needMoneyCount) return;
    if (auto* carrier = world().findObjectOfType<IdleMoneyManager>()) {
        auto& stack = carrier->stackingMoneyList;
        stack.erase(std::remove(stack.begin(), stack.end(), hl::Handle<hl::SceneObject>(money)), stack.end());
    }
    ++currentMoneyCount;
    // Detached from the carrier, so that the carrier's movement does not drag the item during its
    // flight.
    money.setParent(nullptr, true);
    world().tweens().move(money, object().position(), kFlySeconds);
    world().destroy(money, kFlySeconds);
    // With 10 items needed, each one adds 0.1 to the bar.
    if (hl::Image* bar = fillImage.get()) bar->fillAmount += 1.f / static_cast<float>(needMoneyCount);
    if (hl::Text* label = textMP.get())
        label->text = std::to_string(currentMoneyCount) + "$ / " + std::to_string(needMoneyCount) + "$";
}

} // namespace hatchline

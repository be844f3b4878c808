#include "meta/SwipeMenu.h"

#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "meta/CardManager.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"

namespace hatchline {
namespace {

constexpr float kEase = 0.1f;
constexpr float kReenableDelay = 2;

} // namespace

void SwipeMenu::update() {
    const int n = object().childCount();
    // One card has nowhere to snap to.
    if (n < 2) {
        pos.assign(static_cast<std::size_t>(n), 0.f);
        return;
    }
    const float d = 1.f / static_cast<float>(n - 1);
    // The snap values follow from the number of cards alone.
    if (pos.size() != static_cast<std::size_t>(n) || pos[1] != d) {
        pos.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            pos[static_cast<std::size_t>(i)] = d * static_cast<float>(i);
    }

    auto* bar = scrollBar ? scrollBar->getComponent<hl::Scrollbar>() : nullptr;
    if (!bar) return;
    const hl::Input& input = world().input();
    if (input.getMouseButton() || input.touchCount() > 0) {
        scrollPos = bar->value();
        return;
    }
    // A tenth of the way each frame, so it also settles while the game is paused.
    for (float snap : pos)
        if (snap - d / 2 < scrollPos && scrollPos < snap + d / 2)
            bar->setValue(bar->value() + (snap - bar->value()) * kEase);
}

void SwipeMenu::enableAffordable(bool affordable) {
    const float money = SavedPrefs::getFloat(keys::Money);
    for (hl::SceneObject* card : object().children()) {
        auto* button = card->getComponent<hl::Button>();
        const auto* numbers = card->getComponent<CardManager>();
        // Only an opened card sells; a closed one that fits the balance would skip its opening.
        const bool open = numbers && SavedPrefs::getInt(keys::isOpenKey(numbers->cardID)) == 1;
        if (button) button->interactable = affordable && open && numbers->_Price <= money;
    }
}

void SwipeMenu::Stop() {
    enableAffordable(false);
    startRoutine(Activate());
}

void SwipeMenu::CardControl() {
    enableAffordable(true);
}

hl::Routine SwipeMenu::Activate() {
    co_await hl::wait(kReenableDelay);
    enableAffordable(true);
}

} // namespace hatchline

#include "services/NoVideoNotice.h"

#include "platform/core/World.h"
#include "platform/ui/Graphic.h"
#include "services/AdNetworkManager.h"
#include "services/AdsSetting.h"

namespace hatchline {

void NoVideoNotice::awake() {
    AdNetworkManager::NoVideo().add(this, &NoVideoNotice::Show);
    if (hl::SceneObject* text = object().child(0)) text->setActive(false);
}

void NoVideoNotice::Show() {
    hl::SceneObject* text = object().child(0);
    if (!text) return;
    if (hl::SceneObject* labelObject = text->findChild("Text"))
        if (auto* label = labelObject->getComponent<hl::Text>())
            label->text = adsEnabled(world()) ? kNoVideoText : kAdsOffText;
    text->setActive(true);
    startRoutine(hideLater(++shownCount_));
}

// Real time: the notice must go even while the game stands still (the upgrade scene).
hl::Routine NoVideoNotice::hideLater(unsigned shownCount) {
    co_await hl::waitRealtime(shownSeconds);
    // A later notice keeps its own full time.
    if (shownCount != shownCount_) co_return;
    if (hl::SceneObject* text = object().child(0)) text->setActive(false);
}

} // namespace hatchline

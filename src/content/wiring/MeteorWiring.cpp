// The meteor strike's components on the meteor button the layout built.
#include "battle/Meteor.h"
#include "board/Grabber.h"
#include "content/wiring/Wiring.h"
#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "core/SceneNames.h"
#include "platform/ui/Button.h"

namespace hatchline {

void wireMeteor(const LevelSceneObjects& scene, const LevelData& data) {
    hl::SceneObject* button = scene.meteor.button;
    if (!button) return;
    if (auto* grab = scene.grabber->getComponent<Grabber>()) grab->Meteor = scene.meteor.meteor;
    auto& meteor = button->addComponent<Meteor>();
    meteor.coolDown = data.meteor.coolDown;
    meteor.radius = data.meteor.radius;
    meteor.meteorPrice = data.meteor.meteorPrice;
    button->getComponent<hl::Button>()->onClick.addListener(meteor, &Meteor::MeteorSellect);
    hl::Button& buy = *button->child(0)->getComponent<hl::Button>();
    buy.onClick.addListener(meteor, &Meteor::MeteorBuy);
    // The first meteor hint ("tap the meteor") comes with the purchase; pressing the meteor
    // moves the hints on from there.
    buy.onClick.addListener([grabber = scene.grabber->handle()] {
        auto* grab = grabber ? grabber->getComponent<Grabber>() : nullptr;
        if (!grab || grab->metTutcnt != 0 || SavedPrefs::getInt(keys::isBought, 0) <= 0) return;
        hl::SceneObject* hints = grab->world().find(names::MetPanel1);
        if (hl::SceneObject* hint = hints ? hints->child(0) : nullptr) hint->setActive(true);
    });
}

} // namespace hatchline

// What a platform shows every frame: its surface, its price tags and the upgrade effect.
#include "board/Grabber.h"
#include "board/Platformss.h"
#include "core/AdImage.h"
#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "core/SceneNames.h"
#include "flow/UpgradeDinoSlots.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"
#include "services/AdNetworkManager.h"

namespace hatchline {
namespace {

constexpr hl::Color kGold = hl::Color::bytes(241, 198, 13);

// A price tag: its child 0 is the label, whose child 0 is the icon.
struct PriceTag {
    hl::SceneObject* shown = nullptr;
    hl::Text* label = nullptr;
    hl::SpriteRenderer* icon = nullptr;

    explicit PriceTag(hl::SceneObject* holder) {
        shown = holder ? holder->child(0) : nullptr;
        label = shown ? shown->getComponent<hl::Text>() : nullptr;
        hl::SceneObject* iconObject = shown ? shown->child(0) : nullptr;
        icon = iconObject ? iconObject->getComponent<hl::SpriteRenderer>() : nullptr;
    }
    void setAffordable(bool affordable) {
        if (label) label->color = {kGold.r, kGold.g, kGold.b, affordable ? 1.f : 100 / 255.f};
        if (icon) icon->color = {1, 1, 1, affordable ? 1.f : 150 / 255.f};
    }
    void setIcon(hl::SpriteShape sprite) {
        if (icon) icon->sprite = sprite;
    }
};

void setSurface(const hl::SceneObject& platform, const hl::MaterialPtr& material) {
    hl::SceneObject* cube = platform.findChild(children::Cube);
    if (auto* renderer = cube ? cube->getComponent<hl::Renderer>() : nullptr)
        renderer->setSharedMaterial(material);
}

} // namespace

void Platformss::showState() {
    Grabber& board = *grab;
    hl::SceneObject& self = object();
    bool upgradeScene = upgSlot && upgSlot->onUpgScene;
    float money = SavedPrefs::getFloat(keys::Money);

    PriceTag egg(self.findChild(children::BuyEggPrice));
    if (egg.shown) egg.shown->setActive(isEmpty && !upgradeScene && !board.isFree);

    if (upgradeScene) {
        PriceTag upgrade(self.findChild(children::UpgradeSlotPrice));
        hl::SceneObject* slot = self.parent();
        hl::SceneObject* effect = slot ? slot->findChild(children::UpgradeVFX) : nullptr;
        hl::Handle<AdImage> icons = AdImage::Instance();
        bool canPay = money >= static_cast<float>(currentPrice);
        hl::Handle<AdNetworkManager> ads =
            canPay ? hl::Handle<AdNetworkManager>() : AdNetworkManager::Instance();
        bool byVideo = !canPay && ads && ads->IsRewardedVideoAdAvailable();
        setSurface(self, canPay || byVideo ? board.greenMat : board.boardMat);
        if (upgrade.label) upgrade.label->text = byVideo ? "FREE" : std::to_string(currentPrice);
        if (icons) upgrade.setIcon(byVideo ? icons->adSprite : icons->coinSprite);
        upgrade.setAffordable(canPay || byVideo);
        if (effect) effect->setActive(canPay || byVideo);
        return;
    }
    if (isEmpty) {
        bool canPay = money >= static_cast<float>(currentEggPrice);
        setSurface(self, canPay ? board.greenMat : board.boardMat);
        egg.setAffordable(canPay);
    } else {
        setSurface(self, board.normalMat);
    }
}

} // namespace hatchline

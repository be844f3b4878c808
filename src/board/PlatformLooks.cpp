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

// Only the opacity tells the two states apart: the label fades to 100/255, about 0.39, and the
// icon to 150/255, about 0.59. Both colours are rewritten whole, so a tint set elsewhere lasts
// only until the next call.
void setAffordable(const PlatformParts::Tag& tag, bool affordable) {
    if (hl::Text* label = tag.label.get())
        label->color = {kGold.r, kGold.g, kGold.b, affordable ? 1.f : 100 / 255.f};
    if (hl::SpriteRenderer* icon = tag.icon.get()) icon->color = {1, 1, 1, affordable ? 1.f : 150 / 255.f};
}

// showState() calls this every frame, so the material is compared first and the renderer is
// touched only when the state has changed.
void setSurface(const PlatformParts& parts, const hl::MaterialPtr& material) {
    hl::Renderer* renderer = parts.surface.get();
    if (renderer && renderer->sharedMaterial() != material) renderer->setSharedMaterial(material);
}

// A price tag: its child 0 is the label, whose child 0 is the icon.
PlatformParts::Tag tagUnder(hl::SceneObject* holder) {
    // Each step down the hierarchy accepts a null from the step before, so an incomplete tag gives
    // empty handles instead of a crash, and the drawing code skips those parts.
    PlatformParts::Tag tag;
    hl::SceneObject* shown = holder ? holder->child(0) : nullptr;
    tag.shown = shown;
    tag.label = shown ? shown->getComponent<hl::Text>() : nullptr;
    hl::SceneObject* iconObject = shown ? shown->child(0) : nullptr;
    tag.icon = iconObject ? iconObject->getComponent<hl::SpriteRenderer>() : nullptr;
    return tag;
}

} // namespace

const PlatformParts& Platformss::parts() {
    // Looked up by name once: the platform's children stay for the whole level.
    if (!parts_.found) {
        hl::SceneObject& self = object();
        parts_.egg = tagUnder(self.findChild(children::BuyEggPrice));
        parts_.upgrade = tagUnder(self.findChild(children::UpgradeSlotPrice));
        hl::SceneObject* slot = self.parent();
        parts_.effect = slot ? slot->findChild(children::UpgradeVFX) : nullptr;
        hl::SceneObject* cube = self.findChild(children::Cube);
        parts_.surface = cube ? cube->getComponent<hl::Renderer>() : nullptr;
        // Set even when some lookups came back empty: a child that is missing now is not searched
        // for again, and its part of the display stays untouched.
        parts_.found = true;
    }
    return parts_;
}

void Platformss::showState() {
    // Dereferenced unchecked because update() returns before this call when grab is null. Another
    // caller would have to make the same check.
    Grabber& board = *grab;
    const PlatformParts& look = parts();
    bool upgradeScene = upgSlot && upgSlot->onUpgScene;
    float money = SavedPrefs::getFloat(keys::Money);

    if (hl::SceneObject* shown = look.egg.shown.get())
        shown->setActive(isEmpty && !upgradeScene && !board.isFree);

    if (upgradeScene) {
        hl::Handle<AdImage> icons = AdImage::Instance();
        bool canPay = money >= static_cast<float>(currentPrice);
        // The ad service is asked only when money falls short, so canPay and byVideo are never
        // both true and a platform that can be paid for keeps its price and coin icon.
        hl::Handle<AdNetworkManager> ads =
            canPay ? hl::Handle<AdNetworkManager>() : AdNetworkManager::Instance();
        bool byVideo = !canPay && ads && ads->IsRewardedVideoAdAvailable();
        setSurface(look, canPay || byVideo ? board.greenMat : board.boardMat);
        if (hl::Text* label = look.upgrade.label.get()) {
            std::string text = byVideo ? "FREE" : std::to_string(currentPrice);
            if (label->text != text) label->text = std::move(text);
        }
        if (icons)
            if (hl::SpriteRenderer* icon = look.upgrade.icon.get())
                icon->sprite = byVideo ? icons->adSprite : icons->coinSprite;
        setAffordable(look.upgrade, canPay || byVideo);
        if (hl::SceneObject* effect = look.effect.get()) effect->setActive(canPay || byVideo);
        return;
    }
    // An occupied platform needs no fading of its egg tag, since the tag was already hidden above.
    if (isEmpty) {
        bool canPay = money >= static_cast<float>(currentEggPrice);
        setSurface(look, canPay ? board.greenMat : board.boardMat);
        setAffordable(look.egg, canPay);
    } else {
        setSurface(look, board.normalMat);
    }
}

} // namespace hatchline

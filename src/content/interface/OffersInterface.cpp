/*
 * Turns buttons into rewarded-video offers, and builds the start screen's boost button and the
 * hidden no-video notice. Each offer goes through addOffer, which sets the offer's fields and
 * links the click, so the hl::Button has to be on the object first. buildOffers finds its place
 * through ui.startButton and therefore runs after the start screen is built.
 */
#include "content/interface/OffersInterface.h"

#include <string>

#include "content/interface/UiParts.h"
#include "core/SceneNames.h"
#include "platform/math/Numbers.h"
#include "platform/ui/Button.h"
#include "services/NoVideoNotice.h"
#include "services/RewardedADSButton.h"

namespace hatchline {
namespace {

constexpr int kBoostOffer = 0;
constexpr int kWheelOffer = 2;
constexpr hl::Color kOfferColor = hl::Color::bytes(142, 84, 204);

} // namespace

RewardedADSButton& addOffer(hl::SceneObject& button, int id, hl::SceneObject* target, bool oneTime) {
    auto& offer = button.addComponent<RewardedADSButton>();
    offer.ID = id;
    if (target) offer.InteractionObjectIfNeeded = target->handle();
    offer.isOneTimeAd = oneTime;
    // Without a Button the offer component is still added and returned, but no click is linked to
    // it.
    if (auto* press = button.getComponent<hl::Button>())
        press->onClick.addListener(offer, &RewardedADSButton::RewardedButtonClick);
    return offer;
}

void wireWheelOffer(hl::SceneObject& wheel) {
    // A wheel without this child is left as it was. The wheel itself, not the claim button,
    // becomes the offer's target.
    if (hl::SceneObject* claim = wheel.findChild(children::claimBut))
        addOffer(*claim, kWheelOffer, &wheel, true);
}

void buildOffers(hl::World& world, const LevelInterface& ui, const LevelData& data) {
    hl::SceneObject* startScreen = ui.startButton ? ui.startButton->parent() : nullptr;
    if (!startScreen) return;
    // Under the title, clear of the board; later than the start button, so on top of it and
    // pressed instead of it.
    hl::SceneObject& boost =
        ui::element(world, *startScreen, "BoostOffer", {0.5f, 0.5f}, {0, 232}, {560, 120});
    // Rounded to a whole number for the label: 12.4 shows as "+12% POWER".
    const int percent = hl::roundToInt(data.design.EnemyPowerIncreasePercent_IfStartingAdsWatched);
    ui::button(world, boost, kOfferColor, "   +" + std::to_string(percent) + "% POWER", 56);
    ui::image(ui::element(world, boost, "Icon", {0, 0.5f}, {70, 0}, {84, 84}), ui::kGold,
              hl::SpriteShape::Star)
        .raycastTarget = false;
    addOffer(boost, kBoostOffer, nullptr, true).revardName = "StartBoost";
}

void buildNoVideoNotice(hl::World& world, hl::SceneObject& canvas) {
    hl::SceneObject& holder = ui::element(world, canvas, names::NoVideoNotice, {0.5f, 0}, {0, ui::kNoticeY},
                                          {760, ui::kNoticeHeight});
    // The component sits on the holder, which stays active; only its child "Shown" is switched
    // off, so hiding the notice does not deactivate the component's own object.
    holder.addComponent<NoVideoNotice>();
    hl::SceneObject& shown = ui::filling(world, holder, "Shown");
    ui::image(shown, hl::Color::bytes(20, 26, 38, 225), hl::SpriteShape::RoundedRect).raycastTarget = false;
    ui::text(ui::filling(world, shown, "Text"), kNoVideoText, 38, hl::Color::white());
    shown.setActive(false);
}

} // namespace hatchline

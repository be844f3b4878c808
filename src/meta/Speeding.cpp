/*
 * Counts quick taps on its object and speeds the game up at the third. Each tap starts a routine
 * that takes it off the count again; SpeedUp cancels those routines, sets isSpeeding and starts
 * SpeedDown, which ends the boost. update writes the time scale only when neither SeeCards nor
 * TutorialControl needs the game frozen. A boost also completes the guide's speed step if its hint
 * is visible.
 */
#include "meta/Speeding.h"

#include <cmath>

#include "battle/StageControl.h"
#include "board/Grabber.h"
#include "core/ComponentOn.h"
#include "core/FieldPress.h"
#include "core/SceneNames.h"
#include "flow/UpgradeDinoSlots.h"
#include "meta/SeeCards.h"
#include "meta/TutorialControl.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "services/SoundManager.h"

namespace hatchline {
namespace {

constexpr float kBoostedScale = 4;
constexpr int kTapsNeeded = 3;
constexpr float kTapWindow = 0.8f;
// In game time: at scale 4 these 3 s pass in 0.75 s of real time.
constexpr float kBoostLength = 3;
/// Where the scene puts the "TapTapSpeed" panel among the guide's children.
constexpr int kSpeedHintIndex = 7;

} // namespace

void Speeding::start() {
    hl::World& world = this->world();
    upgSlot = componentOn<UpgradeDinoSlots>(world.find(names::UpgradeSlots));
    grab = componentOn<Grabber>(world.find(names::Grabber));
    stg = componentOn<StageControl>(world.find(names::Stages));
    tut = componentOn<TutorialControl>(world.find(names::TutorialManager));
    cards = componentOn<SeeCards>(world.find(names::CardsPanel));
    cardbut = hl::Handle<hl::SceneObject>(world.find(names::CardButton));
    speedImage = hl::Handle<hl::SceneObject>(world.find(names::SpeedUpImage));
    _Board = hl::Handle<hl::SceneObject>(world.findWithTag(tags::Board));
    rot = object().eulerAngles();
    posy = object().position().y;
}

bool Speeding::blocked() const {
    // A partner that was not found does not block.
    return (upgSlot && upgSlot->onUpgScene) || (stg && stg->onStageChange) || (cards && cards->isOpen);
}

void Speeding::update() {
    const Grabber* board = grab.get();
    if (!board || !board->isGameActive || blocked() || board->isCardFlip) return;
    // These returns must come before the write below, which would otherwise put 1 or 4 over the 0
    // that SeeCards or the guide sets.
    if (const TutorialControl* guide = tut.get(); guide && (guide->onSpeedUpg || guide->onFirsTut)) return;
    world().time().timeScale = isSpeeding ? kBoostedScale : 1.f;

    holdOnRig(object(), rot, posy, seenTurn_);
}

void Speeding::onMouseDown() {
    if (blocked() || !reachesField(world(), world().input().mousePosition())) return;
    if (const TutorialControl* guide = tut.get(); guide && guide->onFirsTut) return;
    // Taps at 0, 0.3 and 0.6 s reach 3 before the first one expires at 0.8 s. The boosting tap's
    // own window starts after SpeedUp has cancelled the others, so the count drops only to 2 and
    // one more tap renews the boost.
    if (++tapCount >= kTapsNeeded) SpeedUp();
    startRoutine(TapCountControl());
}

hl::Routine Speeding::TapCountControl() {
    co_await hl::wait(kTapWindow);
    --tapCount;
}

void Speeding::showBoostLooks(bool shown) {
    hl::SceneObject* image = speedImage.get();
    if (hl::SceneObject* arrows = image ? image->findChild(children::SpeedArrows) : nullptr)
        arrows->setActive(shown);
    hl::SceneObject* board = _Board.get();
    hl::SceneObject* rig = board ? board->parent() : nullptr;
    if (hl::SceneObject* effect = rig ? rig->findChild(children::SpeedVFX) : nullptr)
        effect->setActive(shown);
}

void Speeding::SpeedUp() {
    // The pending windows go with their decrements, so the boosting tap keeps the count up.
    stopAllRoutines();
    isSpeeding = true;
    showBoostLooks(true);
    SoundManager::Play(GameSound::SpeedBoost);
    startRoutine(SpeedDown());

    TutorialControl* guide = tut.get();
    hl::SceneObject* hint = guide ? guide->object().child(kSpeedHintIndex) : nullptr;
    if (!hint || !hint->activeInHierarchy()) return;
    // Unfreezes the game: while this is set, TutorialControl writes a time scale of 0 and update
    // here returns early.
    guide->onSpeedUpg = false;
    if (auto* button = cardbut ? cardbut->getComponent<hl::Button>() : nullptr) button->interactable = true;
    hint->setActive(false);
    guide->Helper();
}

hl::Routine Speeding::SpeedDown() {
    co_await hl::wait(kBoostLength);
    showBoostLooks(false);
    tapCount = 0;
    isSpeeding = false;
}

void SpeedUp::start() {
    upgSlot = hl::Handle<UpgradeDinoSlots>(world().findObjectOfType<UpgradeDinoSlots>());
}

} // namespace hatchline

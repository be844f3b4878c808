/*
 * Drives the board from one per-frame update: on the first frame it looks up the components it
 * works with, and after that it turns the mouse or the first touch into butDown() and ButtonUp(),
 * refreshes the free-egg offer and moves the carried dino. A repeating check works out hasDino and
 * hasMoney, and the frame loop only reads them, so the offer can trail the real state by up to one
 * check. HasDino() joins what the drag, the hatch and the upgrade scene leave behind into one
 * answer. The rest restarts units after a fight and settles a win at once but reports it after a
 * delay.
 */
#include "board/Grabber.h"

#include <algorithm>

#include "battle/PathFollower.h"
#include "board/BuyDino.h"
#include "board/DinoHandling.h"
#include "board/Platformss.h"
#include "board/StartingPoint.h"
#include "core/ComponentOn.h"
#include "core/DinoLayout.h"
#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "core/SceneNames.h"
#include "flow/UIManager.h"
#include "flow/UpgradeDinoSlots.h"
#include "meta/TutorialControl.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "services/GameDesignManager.h"

namespace hatchline {
namespace {

// Does nothing for a null parent or one without children, so the result of a failed findChild can
// be passed straight in.
void showChild0(hl::SceneObject* parent, bool shown) {
    if (hl::SceneObject* label = parent ? parent->child(0) : nullptr) label->setActive(shown);
}

} // namespace

void Grabber::firstFrame() {
    hl::World& world = this->world();
    start = componentOn<StartingPoint>(world.findWithTag(tags::StartPoint));
    tutorial = componentOn<TutorialControl>(world.find(names::TutorialManager));
    buydin = componentOn<BuyDino>(world.find(names::BuyDino));
    upgSlots = componentOn<UpgradeDinoSlots>(world.find(names::UpgradeSlots));
    if (auto design = componentOn<GameDesignManager>(world.find(names::GameDesignManager)))
        _isSimulatorView = design->isSimulatorView;
    uiman = componentOn<UIManager>(world.findWithTag(tags::Canvas));
    // Until the first check, 1 s in, hasMoney keeps its initial true, so no free egg is offered
    // before then unless DinoControl() is called sooner.
    invokeRepeating(&Grabber::DinoControl, 1.f, 0.2f);
}

void Grabber::update() {
    if (!begun_) {
        begun_ = true;
        firstFrame();
    }
    // Holds back the offer, the carrying and the slow motion as well as the input; the repeating
    // DinoControl() does not pass through here.
    if (!isGameActive) return;
    if (TutorialControl* guide = tutorial.get(); guide && guide->onSpeedUpg) return;

    const hl::Input& input = world().input();
    if (!_isSimulatorView) {
        if (input.getMouseButtonDown()) butDown();
        if (input.getMouseButtonUp()) ButtonUp(input.mousePosition().x, input.mousePosition().y);
    } else if (input.touchCount() > 0) {
        const hl::Touch& touch = input.getTouch(0);
        if (touch.phase == hl::TouchPhase::Began) butDown();
        // A cancelled touch keeps the dino carried until the next release.
        if (touch.phase == hl::TouchPhase::Ended) ButtonUp(touch.position.x, touch.position.y);
    }

    freeEggOffer();
    // After the input, so a dino picked up this frame follows the pointer at once and one released
    // this frame is no longer moved.
    if (selectedObject) carry();
    if (isCardFlip) world().time().timeScale = 0.2f;
}

// In simulator view without a touch this falls back to the mouse position.
hl::Vec2 Grabber::pointerPosition() const {
    const hl::Input& input = world().input();
    if (_isSimulatorView && input.touchCount() > 0) return input.getTouch(0).position;
    return input.mousePosition();
}

void Grabber::freeEggOffer() {
    BuyDino* buy = buydin.get();
    hl::SceneObject* first = buy && !buy->_Platforms.empty() ? buy->_Platforms.front().get() : nullptr;
    if (!first) return;
    Platformss* platform = first->getComponent<Platformss>();
    // The first platform changes only when the platforms are ordered again.
    if (firstTags_.platform.in(world()) != first)
        firstTags_ = {first, first->findChild(children::FreeText), first->findChild(children::BuyEggPrice)};
    hl::SceneObject* freeText = firstTags_.freeText.in(world());
    hl::SceneObject* eggPrice = firstTags_.eggPrice.in(world());
    if (hasDino || hasMoney) {
        // isFree still holds the last frame's state here, so the layer is put back once, as the
        // offer ends, and is left alone in later frames.
        if (isFree) first->setLayer(dino::layerOf(layers::Platform));
        showChild0(freeText, false);
        UpgradeDinoSlots* upg = upgSlots.get();
        if (!(upg && upg->onUpgScene) && platform && platform->isEmpty) showChild0(eggPrice, true);
        isFree = false;
    } else {
        isFree = true;
        first->setLayer(dino::layerOf(layers::FreeEgg));
        showChild0(freeText, true);
        showChild0(eggPrice, false);
    }
}

// A launched egg loses its drag tag at once but joins trueListCh only when it hatches; hatching_
// covers that gap. Entries of destroyed units count until they are erased, as CheckSira() does.
bool Grabber::HasDino() const {
    // The search of the scene last: dinos on the path answer most looks in a battle.
    if (hatching_ > 0 || !trueListCh.empty() || world().findWithTag(tags::drag) != nullptr) return true;
    // Eggs the upgrade scene put away are still the player's: without them a broke player
    // would be offered a free egg, which shuts the upgrade scene in.
    const UpgradeDinoSlots* upg = upgSlots.get();
    return upg && upg->onUpgScene &&
           std::any_of(upg->currEggs.begin(), upg->currEggs.end(), [](const auto& egg) { return bool(egg); });
}

void Grabber::DinoControl() {
    hasDino = HasDino();
    BuyDino* buy = buydin.get();
    if (!buy) return;
    float money = SavedPrefs::getFloat(keys::Money);
    // One affordable platform is enough: a balance of 50 against prices of 40 and 60 gives true.
    // Without platforms the result is false.
    hasMoney = std::any_of(buy->_Platforms.begin(), buy->_Platforms.end(), [&](const auto& p) {
        const Platformss* platform = p ? p->template getComponent<Platformss>() : nullptr;
        return platform && money >= static_cast<float>(platform->currentEggPrice);
    });
}

void Grabber::CheckSira() {
    for (auto* list : {&trueListEnem, &trueListCh}) {
        for (const auto& unit : *list) {
            hl::SceneObject* root = unit.get();
            if (!root) continue;
            if (auto* mover = root->getComponent<PathFollower>()) mover->isPaused = false;
            hl::SceneObject* body = dino_layout::model(*root);
            if (auto* animator = body ? body->getComponent<hl::Animator>() : nullptr)
                animator->setInteger("Control", 1);
        }
        // Erased only after the walk over the list, which an erase inside it would upset; the
        // remaining units keep their order.
        std::erase_if(*list, [](const auto& unit) { return !unit; });
    }
}

void Grabber::SuccDeelay() {
    // The win is settled with the last boss's fall, so the base falling meanwhile cannot undo it.
    if (UIManager* ui = uiman.get(); ui && !ui->settle(UIManager::Outcome::Won)) return;
    startRoutine(SuccHelp());
}

// The handle is resolved again after the wait, as the UIManager may be gone by then.
hl::Routine Grabber::SuccHelp() {
    co_await hl::wait(1.5f);
    if (UIManager* ui = uiman.get()) ui->SuccesGame();
}

void Grabber::tellTutorial() {
    if (TutorialControl* guide = tutorial.get()) guide->Tutorial();
}

// Names each handle member, single or in a vector, but not the materials; a handle added to the
// class belongs here too.
void Grabber::visitRefs(hl::RefVisitor& visit) {
    visit(selectedObject, _Characters, _Enemies, trueListCh, trueListEnem, enemyEggs, MergeVFX, board,
          CreateDinoVFX, Meteor, baseVFX, failVFX, successVFX, SlotOpenVFX, stageSucc, moneyTx, fakeMesh,
          TowerAttackerWeapon, TowerAttackerWeapon_Ejderha, start, tutorial, buydin, upgSlots, uiman, _Light,
          firstTags_.platform, firstTags_.freeText, firstTags_.eggPrice);
}

} // namespace hatchline

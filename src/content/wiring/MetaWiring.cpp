// The guide, its hint hands and the speed object on the content's objects.
#include "content/interface/CardCollection.h"
#include "content/interface/OffersInterface.h"
#include "content/interface/TutorialInterface.h"
#include "content/interface/WheelInterface.h"
#include "content/looks/HintHand.h"
#include "content/looks/WheelLooks.h"
#include "content/wiring/Wiring.h"
#include "core/SceneNames.h"
#include "meta/CardManager.h"
#include "meta/Carkifelek.h"
#include "meta/SeeCards.h"
#include "meta/Speeding.h"
#include "meta/SwipeMenu.h"
#include "meta/TutorialControl.h"
#include "meta/TutorialManager.h"
#include "platform/ui/Button.h"

namespace hatchline {
namespace {

// Turns a null pointer into an empty handle, so the result of a failed lookup can be passed on
// without a check.
hl::Handle<hl::SceneObject> handleOf(hl::SceneObject* object) {
    return object ? object->handle() : hl::Handle<hl::SceneObject>{};
}

// Puts a moving hand on the guide's child number `hint`. A missing panel or hand skips the hint
// silently. A null `from` does not: the component is still added, with an empty handle as its
// start.
void point(hl::SceneObject& guide, int hint, hl::SceneObject* from, hl::SceneObject* to = nullptr,
           bool down = false) {
    hl::SceneObject* panel = guide.child(hint);
    hl::SceneObject* hand = panel ? panel->findChild(kHintHand) : nullptr;
    if (!hand) return;
    auto& motion = hand->addComponent<HintHand>();
    motion.from = handleOf(from);
    motion.to = handleOf(to);
    motion.pointDown = down;
    // Only a hint with two ends overrides the period; the others keep the default from HintHand.
    if (to) motion.period = 2.f;
}

// The numbers are child positions under the guide, so reordering its panels means renumbering the
// calls here. The hints find their targets once, at wiring time, so the board and the buttons must
// already be built.
void wireHints(hl::World& world, const LevelSceneObjects& scene) {
    hl::SceneObject& guide = *scene.tutorialManager;
    hl::SceneObject& board = *scene.board.board;
    hl::SceneObject* firstEgg = board.findChild("Slot1/" + std::string(children::Dinosaurs));
    hl::SceneObject* secondEgg = board.findChild("Slot2/" + std::string(children::Dinosaurs));
    point(guide, 0, scene.ui.buyDino, nullptr, true);
    point(guide, 1, firstEgg);
    // Hints 2 and 3 are the ones with two ends: from the first slot to the launch point, and from
    // the second slot to the first.
    point(guide, 2, firstEgg, scene.field.startPoint);
    point(guide, 3, secondEgg, firstEgg);
    point(guide, 4, scene.ui.buyDino, nullptr, true);
    point(guide, 5, scene.ui.upgradeSlots, nullptr, true);
    point(guide, 6, board.findChild("Slot3"));
    point(guide, 7, world.find(names::SpeedUpp));
}

// Cards, prices and unlock buttons are parallel lists read with the same index, so each price list
// and the button list need at least as many entries as there are cards.
void wireCards(hl::World& world, const LevelSceneObjects& scene, const LevelData& data) {
    // The collection's working parts are made here, on the finished card objects.
    CardCollection cards = buildCardCollection(world, *scene.ui.canvas, data);
    // Without a panel the opener button gets no listener either, so pressing it does not reach a
    // missing collection.
    if (!cards.cardsPanel) return;
    auto& panel = cards.cardsPanel->addComponent<SeeCards>();
    // The opener is looked up by name and may be absent, while the close button is expected to
    // exist whenever the panel does.
    if (hl::SceneObject* opener = world.find(names::CardButton))
        opener->getComponent<hl::Button>()->onClick.addListener(panel, &SeeCards::PanelOpen);
    cards.close->getComponent<hl::Button>()->onClick.addListener(panel, &SeeCards::PanelClose);
    cards.row->addComponent<SwipeMenu>().scrollBar = cards.scrollbar->handle();

    for (std::size_t i = 0; i < cards.cards.size(); ++i) {
        hl::SceneObject& card = *cards.cards[i];
        auto& manager = card.addComponent<CardManager>();
        // IDs start at 1 while the lists start at 0: the card at index 0 has ID 1 and takes the
        // first price. CardUnlocked gets the same ID below, so the two components agree on the
        // card.
        manager.cardID = static_cast<int>(i) + 1;
        manager._Price = static_cast<float>(data.cards._Price[i]);
        manager.openCardPrice = static_cast<float>(data.cards.openCardPrice[i]);
        card.addComponent<CardUnlocked>().cardID = manager.cardID;
        card.getComponent<hl::Button>()->onClick.addListener(manager, &CardManager::InstantiateDino);
        // A card may have no unlock button. It is wired for purchase by then, so only the
        // unlocking step is skipped.
        hl::SceneObject* unlock = cards.unlockButtons[i];
        if (!unlock) continue;
        // Unlocking a card also hands over the next card's unlock button. With three buttons,
        // index 1 passes the third and index 2 passes an empty handle.
        hl::SceneObject* following =
            i + 1 < cards.unlockButtons.size() ? cards.unlockButtons[i + 1] : nullptr;
        // The listener outlives this loop, so it captures handles by value instead of references
        // to locals, and checks the manager's handle at each click.
        hl::Handle<CardManager> opener(&manager);
        hl::Handle<hl::SceneObject> next = handleOf(following);
        unlock->getComponent<hl::Button>()->onClick.addListener([opener, next] {
            if (opener) opener->OpenNewCard(next);
        });
    }
}

// The wheel lives on the success panel, so a scene without that panel gets none. The claim button
// must exist in the built wheel, but its caption may be missing.
void wireWheel(hl::World& world, const LevelSceneObjects& scene, const LevelData& data) {
    if (!scene.ui.successPanel) return;
    hl::SceneObject& wheel = buildWheel(world, *scene.ui.successPanel, data.wheel);
    auto& spin = wheel.addComponent<Carkifelek>();
    spin.X_Multiple = data.wheel.X_Multiple;
    spin.Probabilities = data.wheel.Probabilities;
    wheel.findChild("claimBut")
        ->getComponent<hl::Button>()
        ->onClick.addListener(spin, &Carkifelek::CarkifelekStop);
    // After the stop, so that the payout reads the multiplier the stop recorded.
    wireWheelOffer(wheel);
    if (hl::SceneObject* caption = wheel.findChild("claimBut/Caption"))
        caption->addComponent<ClaimCaption>().wheel = hl::Handle<Carkifelek>(&spin);
}

} // namespace

// The guide object, the board, the canvas and the upgrade button's object must exist. The speed
// object, the card panel and the success panel may be missing, and then just their own part is
// left out.
void wireMetaFeatures(hl::World& world, const LevelSceneObjects& scene, const LevelData& data) {
    scene.tutorialManager->addComponent<TutorialControl>();
    scene.tutorialManager->addComponent<TutorialManager>();
    wireHints(world, scene);
    // The upgrade scene opens once the guide gets there (or at once when it is finished).
    if (auto* upgrade = scene.ui.upgradeSlots->getComponent<hl::Button>()) upgrade->interactable = false;
    if (hl::SceneObject* speed = world.find(names::SpeedUpp)) speed->addComponent<Speeding>();
    wireCards(world, scene, data);
    wireWheel(world, scene, data);
}

} // namespace hatchline

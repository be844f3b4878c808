/*
 * Takes a card from closed to open, then lets it sell dinos that march at once. The saved open
 * flag drives the look: start seeds it, SetCards draws from it, and OpenNewCard sets it before
 * SwipeMenu works out again which cards can be clicked. InstantiateDino pays through
 * UpgradeSystemManager, copies a template held by Grabber and clears Grabber's cntrl, which
 * BuyControl sets again later. CardUnlocked is separate, with a saved flag of its own that removes
 * the card's back.
 */
#include "meta/CardManager.h"

#include "battle/PathFollower.h"
#include "battle/SiraControl.h"
#include "board/DinoHandling.h"
#include "board/Grabber.h"
#include "core/DinoLayout.h"
#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "core/SceneNames.h"
#include "flow/UpgradeSystemManager.h"
#include "meta/SwipeMenu.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/path/BezierPathComponent.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "services/HapticManager.h"
#include "services/SoundManager.h"

namespace hatchline {
namespace {

constexpr int kLastCard = 8;
constexpr float kRevealTime = 2;
// Longer than the 2 s after which SwipeMenu enables the cards again, so a click in the last second
// is still refused by the cntrl check in InstantiateDino.
constexpr float kBuyLock = 3;
constexpr float kVfxLife = 1.2f;
const hl::Vec3 kVfxOffset{5, 15, 0};

void show(hl::SceneObject* object, bool shown) {
    if (object) object->setActive(shown);
}

// A null object or a missing component is passed over, so callers can hand in the result of a
// lookup directly.
template <class T> void enableOn(hl::SceneObject* object, bool enabled) {
    if (T* component = object ? object->getComponent<T>() : nullptr) component->setEnabled(enabled);
}

/// The templates are eggs on the board; a card's dino comes out of its egg at once, as a
/// hatched one does, so that it shows, fights in the lane and cannot be picked up off the path.
void readyToMarch(hl::SceneObject& root) {
    root.tag = tags::Untagged;
    root.setLayer(dino::layerOf(layers::Default));
    for (int index : dino_layout::kLaneTriggers) {
        hl::SceneObject* lane = root.child(index);
        if (!lane) continue;
        lane->setLayer(dino::layerOf(layers::Raycast));
        enableOn<SiraControl>(lane, true);
        enableOn<hl::BoxCollider>(lane, true);
    }
    show(root.child(dino_layout::kEggShell), false);
    if (hl::SceneObject* body = dino_layout::model(root)) {
        // Kinematic bodies do not react to forces or gravity, so physics cannot push the dino off
        // its path.
        dino::setBodiesKinematic(*body, true);
        enableOn<hl::BoxCollider>(body, false);
        enableOn<hl::SkinnedMeshRenderer>(body->child(dino_layout::kBody), true);
    }
    show(root.findChild(children::HealthBar), true);
}

} // namespace

void CardManager::start() {
    const std::string key = keys::isOpenKey(cardID);
    if (!SavedPrefs::hasKey(key)) SavedPrefs::setInt(key, 0);
    // The button must be known before SetCards shows or hides it. Card 1 has none, so its handle
    // stays empty and show() ignores it.
    if (cardID != 1) priceButton = hl::Handle<hl::SceneObject>(object().child(1));
    // Card 1 starts open: a flag of 0, including the one just seeded above, becomes 1.
    if (cardID == 1 && SavedPrefs::getInt(key) == 0) SavedPrefs::setInt(key, 1);
    SetCards();
}

void CardManager::setLook(hl::SpriteShape sprite, bool interactable) {
    if (auto* image = getComponent<hl::Image>()) image->sprite = sprite;
    if (auto* button = getComponent<hl::Button>()) button->interactable = interactable;
}

void CardManager::SetCards() {
    const int a = SavedPrefs::getInt(keys::isOpenKey(cardID));
    // While closed, card 2 shows its price and keeps its present look; cards from 3 up get the
    // closed look and cannot be clicked.
    if (a == 0 && cardID == 2) {
        show(priceButton.get(), true);
    } else if (a == 0 && cardID != 1) {
        setLook(closedCard, false);
    } else if (a == 1 && cardID != 1) {
        show(priceButton.get(), false);
        setLook(openCard, true);
    }
    if (SavedPrefs::getInt(keys::isOpenKey(cardID + 1)) != 0) return;
    // Offers the price on the first closed card of the row. With cards 1 to 3 open and 4 and 5
    // closed, card 4 has a = 0 and an open predecessor, so its button shows; card 5 stops at card
    // 4's flag of 0.
    if (SavedPrefs::getInt(keys::isOpenKey(cardID - 1)) == 1 && a == 0 && cardID != 1 && cardID != kLastCard)
        show(priceButton.get(), true);
}

void CardManager::OpenNewCard(hl::Handle<hl::SceneObject> nextCardPrice) {
    // A balance equal to the price is enough.
    if (openCardPrice > SavedPrefs::getFloat(keys::Money)) return;
    show(priceButton.get(), false);
    if (auto* animator = getComponent<hl::Animator>()) animator->play("CardAnims");
    SoundManager::Play(GameSound::CardOpened);
    setLook(openCard, true);
    SavedPrefs::setInt(keys::isOpenKey(cardID), 1);
    SavedPrefs::flush();
    if (cardID != kLastCard) show(nextCardPrice.get(), true);

    // One below the reveal of a level's first launch, as the scene lays the reveals out.
    const int revealIndex = cardID - 2;
    // Card 2 uses child 0 of this object, card 8 child 6.
    hl::SceneObject* reveals = world().find(names::CardOpen);
    if (hl::SceneObject* reveal = reveals ? reveals->child(revealIndex) : nullptr) {
        reveal->setActive(true);
        if (auto* animator = reveal->getComponent<hl::Animator>()) animator->play("CardAnims");
    }
    // Needs the open flag saved above: CardControl disables cards without it. It also overrides
    // the click state set by setLook, so a card just opened stays disabled if its _Price is above
    // the balance.
    if (auto* carousel = world().findObjectOfType<SwipeMenu>()) carousel->CardControl();
    startRoutine(CardHelper(revealIndex));
}

hl::Routine CardManager::CardHelper(int revealIndex) {
    co_await hl::wait(kRevealTime);
    // Looked up again after the wait, because the object may have gone in the meantime.
    hl::SceneObject* reveals = world().find(names::CardOpen);
    show(reveals ? reveals->child(revealIndex) : nullptr, false);
}

void CardManager::InstantiateDino() {
    hl::World& world = this->world();
    Grabber* board = world.findObjectOfType<Grabber>();
    // cntrl doubles as the purchase lock: it is false from one purchase until BuyControl ends, so
    // a second click in that time buys nothing.
    if (_Price > SavedPrefs::getFloat(keys::Money) || !board || !board->cntrl) return;
    // Card 1 uses template 0 and card 8 template 7. A cardID of 0 would wrap to the largest
    // size_t, which the size check below refuses.
    const std::size_t level = static_cast<std::size_t>(cardID - 1);
    auto* payer = world.findObjectOfType<UpgradeSystemManager>();
    hl::SceneObject* spawn = world.find(names::CardStart);
    // Without the payer, the spawn point or the template nothing can be bought: take no money.
    if (!payer || !spawn || level >= board->_Characters.size() || !board->_Characters[level]) return;

    HapticManager::Haptic(HapticType::MediumImpact);
    // The call is given the price, not the new balance.
    payer->SetMoney(_Price);
    const hl::Vec3 at = spawn->position();
    if (hl::SceneObject* effect = board->CreateDinoVFX.get())
        world.destroy(world.instantiate(*effect, at + kVfxOffset, hl::Quat::identity()), kVfxLife);
    hl::SceneObject& dino = world.instantiate(*board->_Characters[level], at, hl::Quat::identity());
    if (auto* walker = dino.getComponent<PathFollower>()) {
        walker->followBattlePath();
        walker->setEnabled(true);
    }
    if (hl::SceneObject* model = dino_layout::model(dino))
        if (auto* animator = model->getComponent<hl::Animator>()) animator->setInteger("Control", 1);
    readyToMarch(dino);
    dino.name = names::dinoName(cardID);
    board->trueListCh.push_back(dino.handle());

    board->cntrl = false;
    if (auto* carousel = world.findObjectOfType<SwipeMenu>()) carousel->Stop();
    startRoutine(BuyControl());
}

hl::Routine CardManager::BuyControl() {
    co_await hl::wait(kBuyLock);
    if (Grabber* board = world().findObjectOfType<Grabber>()) board->cntrl = true;
}

void CardUnlocked::start() {
    const std::string key = keys::isUnlockedKey(cardID);
    if (!SavedPrefs::hasKey(key)) SavedPrefs::setInt(key, 0);
    CardKontrol();
}

void CardUnlocked::CardKontrol() {
    // Any value other than 0 hides the back, and nothing in this class shows it again.
    if (SavedPrefs::getInt(keys::isUnlockedKey(cardID)) == 0) return;
    if (hl::SceneObject* back = object().findChild(children::CardBack)) back->setActive(false);
}

} // namespace hatchline

// Drag and drop: pick-up, carrying, and the release that launches or drops back.
#include "battle/Attack.h"
#include "battle/PathFollower.h"
#include "battle/SiraControl.h"
#include "board/BuyDino.h"
#include "board/CharacterManager.h"
#include "board/CollisionControl.h"
#include "board/DinoHandling.h"
#include "board/Grabber.h"
#include "board/StartingPoint.h"
#include "core/DinoLayout.h"
#include "core/FieldPress.h"
#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "core/SceneNames.h"
#include "flow/UpgradeDinoSlots.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "services/HapticManager.h"
#include "services/SoundManager.h"

namespace hatchline {
namespace {

// Below this share of the screen height (from the bottom) a carried dino is held at its
// platform's standing height, so that it can be laid on the board; above it, it is lifted.
constexpr float kLowZone = 0.4f;
constexpr float kCarryHeight = 0.25f;
// Measured in three dimensions, so the height at which the dino is carried counts towards the
// distance.
constexpr float kLaunchReach = 10.f;

// Switches only the SiraControl components; the colliders of the lane objects are left as they
// are.
void setLaneTriggers(hl::SceneObject& root, bool enabled) {
    for (int index : dino_layout::kLaneTriggers)
        if (hl::SceneObject* lane = root.child(index))
            if (auto* sira = lane->getComponent<SiraControl>()) sira->setEnabled(enabled);
}

void setLaneLayers(hl::SceneObject& root, int layer) {
    for (int index : dino_layout::kLaneTriggers)
        if (hl::SceneObject* lane = root.child(index)) lane->setLayer(layer);
}

template <class T> void enableOn(hl::SceneObject* object, bool enabled) {
    if (T* component = object ? object->getComponent<T>() : nullptr) component->setEnabled(enabled);
}

hl::Color rgb255(float r, float g, float b) {
    return {r / 255.f, g / 255.f, b / 255.f, 1.f};
}

} // namespace

// Gives no hit when there is no main camera. The ray starts on the near plane and points at the
// same screen position on the far plane.
std::optional<hl::RaycastHit> Grabber::CastRay() const {
    hl::Camera* camera = hl::Camera::mainOf(world());
    if (!camera) return std::nullopt;
    auto [nearPoint, farPoint] = camera->screenPointToNearFar(pointerPosition());
    return hl::Physics::of(world()).raycast(nearPoint, farPoint - nearPoint);
}

// Picks up the egg under the pointer. The guide's steps move on with the drag: a pick-up turns 1
// into 2 or 5 into 6, and the hatch turns 2 into 3. At steps 3 and 4 neither pick-up nor release
// is accepted.
void Grabber::butDown() {
    if (tutCount == 3 || tutCount == 4 || selectedObject) return;
    if (UpgradeDinoSlots* upg = upgSlots.get(); upg && upg->onUpgScene) return;
    std::optional<hl::RaycastHit> hit = CastRay();
    if (!hit || !hit->collider) return;
    // The collider that was hit must sit on the dino's root itself, as the tag and the model are
    // looked up from there; a hit on a child object picks up nothing.
    hl::SceneObject& root = hit->collider->object();
    hl::SceneObject* body = dino_layout::model(root);
    if (!root.compareTag(tags::drag) || !body) return;
    if (Attack* fight = body->getComponent<Attack>(); fight && fight->cnt) return;
    // Asked last, as it lays the interface out: only a press on an egg asks.
    if (!reachesField(world(), pointerPosition())) return;

    HapticManager::Haptic(HapticType::LightImpact);
    SoundManager::Play(GameSound::PickUp);
    if (tutCount == 5) {
        if (BuyDino* buy = buydin.get()) SetPlatformColliders(*buy, true);
        tutCount = 6;
    } else if (tutCount == 1) {
        tutCount = 2;
        tellTutorial();
    }
    // Taken before carry() first moves the dino; dropBack() returns it to this spot.
    tempPos = root.position();

    int hold = dino::layerOf(layers::Hold);
    root.setLayer(hold);
    setLaneLayers(root, hold);
    // Path, animation and merge check rest while the dino is carried. Both ways of letting go
    // switch the animator back on, dropBack() also brings back the merge check, and the path
    // follower waits for the hatch.
    enableOn<PathFollower>(&root, false);
    enableOn<hl::Animator>(body, false);
    enableOn<CollisionControl>(body, false);
    dino::setBodiesKinematic(*body, false);
    if (hl::SceneObject* rig = body->child(dino_layout::kRig)) rig->setLayerRecursively(hold);
    selectedObject = root;
    setLaneTriggers(root, false);
}

void Grabber::carry() {
    hl::Camera* camera = hl::Camera::mainOf(world());
    hl::SceneObject& carried = *selectedObject;
    if (!camera) return;
    hl::Vec2 pointer = pointerPosition();
    // The pointer is projected at the dino's own depth from the camera. Only x and z of the result
    // are used, since the height is chosen below.
    float depth = camera->worldToScreenPoint(carried.position()).z;
    hl::Vec3 under = camera->screenToWorldPoint({pointer.x, pointer.y, depth});
    float height = carried.position().y;
    // On a screen 1000 high the border is at 400: a pointer at 500 lifts the dino to 0.25, one at
    // 300 lowers it to its platform's standing point. Without such a point the height stays as it
    // was.
    if (pointer.y > kLowZone * static_cast<float>(world().screenHeight())) {
        height = kCarryHeight;
    } else if (auto* numbers = carried.getComponent<CharacterManager>()) {
        if (hl::SceneObject* point = dino::standingPoint(numbers->currentPlatform.get()))
            height = point->position().y;
    }
    carried.setPosition({under.x, height, under.z});
}

void Grabber::ButtonUp(float /*x*/, float /*y*/) {
    if (tutCount == 3 || tutCount == 4) return;
    hl::SceneObject* carried = selectedObject.get();
    if (!carried) return;
    StartingPoint* point = start.get();
    bool inReach = point && hl::distance(carried->position(), point->object().position()) <= kLaunchReach;
    // Step 6 is set by the pick-up at step 5, so that guided drag ends in dropBack() even within
    // reach of the start point.
    if (inReach && point->isAvailable && tutCount != 6)
        launch(*carried);
    else
        dropBack(*carried);
    selectedObject = nullptr;
}

void Grabber::launch(hl::SceneObject& root) {
    HapticManager::Haptic(HapticType::MediumImpact);
    SoundManager::Play(GameSound::Launch);
    if (start->startPointMat) start->startPointMat->color = rgb255(50, 200, 69);
    // Off the board from the release on: a stage change or the upgrade mode in the shell's
    // head start must not put it away with the board's eggs.
    root.tag = tags::Untagged;
    // Counted before the hatch starts, because the tag is already gone and HasDino() would
    // otherwise miss this egg. EggCrackWait() takes the count back.
    ++hatching_;
    startRoutine(EggCrackWait(root));
    hl::SceneObject* body = dino_layout::model(root);
    enableOn<hl::Animator>(body, true);

    auto* numbers = root.getComponent<CharacterManager>();
    // The hatch is already under way here; without the numbers only the card reveal and the unlock
    // are skipped.
    if (!numbers) return;
    int level = numbers->_Level;
    std::string revealKey = keys::firstMergeKey(level);
    hl::SceneObject* reveals = world().find(names::CardOpen);
    // Levels count from 1 and children from 0, so level 3 shows child 2.
    hl::SceneObject* reveal = reveals ? reveals->child(level - 1) : nullptr;
    // The key is saved only when a reveal was found to show, so each level's reveal plays once and
    // a missing one is not marked as seen.
    if (SavedPrefs::getInt(revealKey) != 1 && reveal) {
        reveal->setActive(true);
        if (auto* animator = reveal->getComponent<hl::Animator>()) animator->play("CardAnims");
        SoundManager::Play(GameSound::CardOpened);
        SavedPrefs::setInt(revealKey, 1);
        isCardFlip = true;
        startRoutine(CardHelperr());
    }

    std::string unlockKey = keys::isUnlockedKey(level);
    hl::SceneObject* panel = world().find(names::CardPanel);
    // Goes down three first children to the object that holds the cards, and ends with null if one
    // of them is missing.
    for (int depth = 0; panel && depth < 3; ++depth)
        panel = panel->child(0);
    hl::SceneObject* card = panel ? panel->child(level - 1) : nullptr;
    // Has its own key, apart from the reveal's, so a level can unlock its card even when no reveal
    // is shown.
    if (SavedPrefs::getInt(unlockKey) != 1 && card) {
        if (hl::SceneObject* back = card->findChild(children::CardBack)) back->setActive(false);
        SavedPrefs::setInt(unlockKey, 1);
        if (hl::SceneObject* button = world().find(names::CardButton))
            if (hl::SceneObject* badge = button->child(1)) badge->setActive(true);
    }
}

void Grabber::dropBack(hl::SceneObject& root) {
    HapticManager::Haptic(HapticType::LightImpact);
    SoundManager::Play(GameSound::DropBack);
    hl::SceneObject* body = dino_layout::model(root);
    auto* merge = body ? body->getComponent<CollisionControl>() : nullptr;
    // A dino that touched a resting dino of its level stays where it was let go, so the
    // merge triggers can part and merge the two.
    if (!(merge && merge->onTrigger)) root.setPosition(tempPos);
    // Undoes what the pick-up did to the bodies and the animator, whether or not the dino went
    // back to its old place.
    if (body) {
        dino::setBodiesKinematic(*body, true);
        enableOn<hl::Animator>(body, true);
    }
    startRoutine(CollCont(root));
    if (hl::SceneObject* rig = body ? body->child(dino_layout::kRig) : nullptr)
        rig->setLayerRecursively(dino::layerOf(layers::Default));
    root.setLayer(dino::layerOf(layers::Default));
    setLaneLayers(root, dino::layerOf(layers::Raycast));
    startRoutine(EnabControl(root));
}

hl::Routine Grabber::CardHelperr() {
    // Real time, because update() holds the game at 0.2 meanwhile: 2.75 s of game time would last
    // 13.75 s.
    co_await hl::waitRealtime(2.75f);
    if (hl::SceneObject* reveals = world().find(names::CardOpen))
        for (hl::SceneObject* reveal : reveals->children())
            reveal->setActive(false);
    // Cleared even when the reveals are not found, or update() would go on slowing the game.
    isCardFlip = false;
}

hl::Routine Grabber::CollCont(hl::Handle<hl::SceneObject> dino) {
    co_await hl::wait(0.5f);
    // The dino may have been destroyed during the wait, so its handle is resolved only now.
    if (hl::SceneObject* root = dino.get()) enableOn<CollisionControl>(dino_layout::model(*root), true);
}

hl::Routine Grabber::EnabControl(hl::Handle<hl::SceneObject> dino) {
    if (hl::SceneObject* root = dino.get())
        if (hl::SceneObject* lane = root->child(dino_layout::kLaneTriggers[0]))
            enableOn<SiraControl>(lane, true);
    co_await hl::wait(0.8f);
}

} // namespace hatchline

/*
 * Runs one link of the player's chain: collecting, swaying, pulsing and leaving. The order of the
 * chain lives in the player's MainPlatformManager, shared by the links, while the actual following
 * is done by parent constraints, each tied to the entry before it. The two must change together:
 * ParentCons() inserts a piece and ties it, unlinkAt() removes one and ties its successor to its
 * predecessor. A touch leads through onTriggerEnter() to ParentCons(); the delete and throw
 * methods take pieces off the list before they destroy or release them.
 */
#include "template/PlatformManager.h"

#include <algorithm>
#include <vector>

#include "core/SceneNames.h"
#include "flow/MoneyManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "services/HapticManager.h"
#include "template/MainPlatformManager.h"
#include "template/SmoothDamp.h"

namespace hatchline {
namespace {

// Each piece sits one unit ahead of its predecessor, in the predecessor's own axes.
constexpr hl::Vec3 kChainOffset{0, 0, 1};
// The sway lags more the further a piece is from the player.
constexpr float kLagPerEntry = 0.05f;
constexpr float kPiecePulse = 1.5f, kPlayerPulse = 1.2f, kPulseSeconds = 0.1f, kPulseGap = 0.03f;
constexpr float kThrowPower = 2.f, kThrowSeconds = 0.5f;
constexpr int kThrowJumps = 2;
// Landing x is a whole number in -5..5, the distance ahead a whole number in 7..14.
constexpr int kLandingXMin = -5, kLandingXMax = 5, kThrowAheadMin = 7, kThrowAheadMax = 14;

// `follower` follows `source` from now on, at the chain offset.
void tie(hl::ParentConstraint& follower, const hl::ConstraintSource& source) {
    // A source is added, not replaced, so a piece that is tied anew must have lost its old source
    // first, or it would follow two objects.
    const int index = follower.addSource(source);
    follower.setTranslationOffset(index, kChainOffset);
    follower.setEnabled(true);
    follower.constraintActive = true;
}

hl::ParentConstraint* constraintOf(const hl::Handle<hl::SceneObject>& entry) {
    hl::SceneObject* object = entry.get();
    return object ? object->getComponent<hl::ParentConstraint>() : nullptr;
}

} // namespace

void PlatformManager::awake() {
    // Without a tagged player both handles stay empty, and the chain methods then return early.
    if (hl::SceneObject* found = world().findWithTag(tags::Player)) {
        player = found->handle();
        mainPlatformManager = hl::Handle<MainPlatformManager>(found->getComponent<MainPlatformManager>());
    }
    startingY = object().position().y;
}

bool PlatformManager::isPlayer() const {
    return player.get() == &object();
}

void PlatformManager::update() {
    const hl::SceneObject* followed = player.get();
    if (!followed) return;
    hl::SceneObject& self = object();
    hl::Vec3 position = self.position();
    // Only x is smoothed, towards the player's own x rather than the predecessor's; y and z are
    // written back unchanged. velocity.x carries the smoothing's speed from frame to frame.
    position.x =
        smoothDamp(position.x, followed->position().x, velocity.x, movementTime, world().time().deltaTime);
    self.setPosition(position);
}

void PlatformManager::onTriggerEnter(hl::Collider& other) {
    // The Platform tag marks a piece that is free to collect, so two free pieces touching each
    // other do nothing.
    if (object().compareTag(tags::Platform) || !other.object().compareTag(tags::Platform)) return;
    // Only a chain member collects: a piece touched by anything else stays collectable.
    const MainPlatformManager* chain = mainPlatformManager.get();
    if (!chain || chain->indexOf(object()) < 0) return;
    // Cleared before linking, so a second chain member touching the same piece fails the tag test
    // and it is not paid for twice. It also lets the new piece collect others.
    other.object().tag = tags::Untagged;
    ParentCons(other.object());
    if (MoneyManager* money = MoneyManager::Instance().get()) money->CreateMoney(1, false);
}

void PlatformManager::ParentCons(hl::SceneObject& platform) {
    MainPlatformManager* chain = mainPlatformManager.get();
    if (!chain) return;
    // The tests come before the first change, so a refused piece leaves the chain as it was.
    const int index = chain->indexOf(object());
    // A piece is on the chain once at most.
    if (index < 0 || chain->indexOf(platform) >= 0) return;
    auto* added = platform.getComponent<PlatformManager>();
    if (!added) return;
    // A thrown piece was switched off by ThrowThis() and has to sway again.
    added->setEnabled(true);
    platformManager = hl::Handle<PlatformManager>(added);
    cs.sourceTransform = objectHandle();

    auto& list = chain->platformList;
    // The piece goes directly behind this one. In a chain P, A, B where A collects C, the list
    // becomes P, A, C, B, and B has to be tied to C instead of A.
    if (index == chain->count() - 1) {
        list.push_back(platform.handle());
    } else {
        // Copied before the insert, which shifts the entries and may move the vector's storage.
        const hl::Handle<hl::SceneObject> next = list[static_cast<size_t>(index) + 1];
        list.insert(list.begin() + index + 1, platform.handle());
        cs2 = {platform.handle(), 1};
        if (hl::ParentConstraint* nextConstraint = constraintOf(next)) {
            if (nextConstraint->sourceCount() > 0) nextConstraint->removeSource(0);
            tie(*nextConstraint, cs2);
            // Switched off and on so the successor takes up its new source at once.
            nextConstraint->constraintActive = false;
            nextConstraint->constraintActive = true;
        }
    }
    HapticManager::Haptic(HapticType::Selection);
    added->movementTime = static_cast<float>(chain->count()) * kLagPerEntry;
    cs.weight = 1;
    if (auto* constraint = platform.getComponent<hl::ParentConstraint>()) tie(*constraint, cs);
    // An insert moves the later pieces back by one, so the lags are set again from the positions;
    // a piece at index 3 ends up with 0.15 s.
    resetMovementTimes();
    startRoutine(ScalePulse());
}

void PlatformManager::resetMovementTimes() {
    const MainPlatformManager* chain = mainPlatformManager.get();
    if (!chain) return;
    // Starts at 1 because entry 0 is the player, which has no lag of its own to set.
    for (int i = 1; i < chain->count(); ++i)
        if (hl::SceneObject* entry = chain->platformList[static_cast<size_t>(i)].get())
            if (auto* piece = entry->getComponent<PlatformManager>())
                piece->movementTime = static_cast<float>(i) * kLagPerEntry;
}

hl::Routine PlatformManager::ScalePulse() {
    // From the far end of the chain towards the player.
    for (int i = 0;; ++i) {
        // The chain can grow or shrink during the wait, so it is read again for each step and the
        // routine ends when i runs past it. With four entries the indices are 3, 2, 1, 0.
        const MainPlatformManager* chain = mainPlatformManager.get();
        if (!chain || i >= chain->count()) co_return;
        const hl::Handle<hl::SceneObject> entry =
            chain->platformList[static_cast<size_t>(chain->count() - 1 - i)];
        hl::SceneObject* target = entry.get();
        float peak = kPiecePulse;
        // For the player the parent is scaled, not the chain entry itself, and by less.
        if (target && entry == player) {
            target = target->parent();
            peak = kPlayerPulse;
        }
        // A handle rather than a pointer crosses the wait, since the object may be destroyed
        // meanwhile.
        const hl::Handle<hl::SceneObject> pulsed(target);
        if (target) world().tweens().scale(*target, hl::Vec3::one() * peak, kPulseSeconds);
        co_await hl::wait(kPulseGap);
        if (hl::SceneObject* still = pulsed.get())
            world().tweens().scale(*still, hl::Vec3::one(), kPulseSeconds);
    }
}

void PlatformManager::unlinkAt(int index) {
    MainPlatformManager* chain = mainPlatformManager.get();
    // Refuses the player at index 0, and the -1 that indexOf() returns for a piece off the chain,
    // so callers can pass its result straight on.
    if (!chain || index <= 0 || index >= chain->count()) return;
    auto& list = chain->platformList;
    // The last piece has no successor to tie, and no other position changes.
    if (index == chain->count() - 1) {
        list.pop_back();
        return;
    }
    // Both neighbours are copied before the erase shifts the indices. Removing B from P, A, B, C
    // ties C to A and cuts its lag from 0.15 to 0.1 s.
    const hl::Handle<hl::SceneObject> previous = list[static_cast<size_t>(index) - 1];
    const hl::Handle<hl::SceneObject> next = list[static_cast<size_t>(index) + 1];
    if (hl::ParentConstraint* nextConstraint = constraintOf(next)) {
        nextConstraint->setEnabled(false);
        nextConstraint->removeSource(0);
        auto* nextPiece = next->getComponent<PlatformManager>();
        const hl::ConstraintSource source{previous, 1};
        if (nextPiece) nextPiece->cs = source;
        tie(*nextConstraint, source);
    }
    list.erase(list.begin() + index);
    resetMovementTimes();
}

void PlatformManager::DeletePlatform() {
    if (isPlayer()) return;
    // Unlinked before it is destroyed, so the successor does not stay tied to a vanished object.
    if (const MainPlatformManager* chain = mainPlatformManager.get()) unlinkAt(chain->indexOf(object()));
    world().destroy(object());
}

void PlatformManager::DeleteThis() {
    if (isPlayer()) return;
    // A piece taken from the middle closes the gap, so the pieces after it stay on the chain.
    if (const MainPlatformManager* chain = mainPlatformManager.get()) unlinkAt(chain->indexOf(object()));
    // This signal is the only difference from DeletePlatform().
    HapticManager::Haptic(HapticType::Warning);
    world().destroy(object());
}

void PlatformManager::DeactivateParentConstraint() {
    if (auto* constraint = getComponent<hl::ParentConstraint>()) {
        constraint->constraintActive = false;
        // Leaves the piece without its source, so that tie() gives it a single one when it is
        // collected again.
        constraint->removeSource(0);
        constraint->setEnabled(false);
    }
}

void PlatformManager::ThrowThis() {
    if (isPlayer()) return;
    // Thrown on its own, a piece leaves the chain and the pieces after it stay on.
    if (const MainPlatformManager* chain = mainPlatformManager.get()) unlinkAt(chain->indexOf(object()));
    hl::SceneObject& self = object();
    // Makes the piece collectable again; the collider, switched off below, holds that back during
    // the flight.
    self.tag = tags::Platform;
    // Stops the sway, which would pull the piece back towards the player's x.
    setEnabled(false);
    hl::Collider* collider = getComponent<hl::Collider>();
    if (collider) collider->setEnabled(false);
    DeactivateParentConstraint();

    hl::Random& random = world().random();
    const hl::Vec3 from = self.position();
    // The upper end of range() is exclusive, hence the + 1. x is absolute while z counts from the
    // piece: thrown from z = 20 it lands between 27 and 34, at its old height.
    const hl::Vec3 landing{static_cast<float>(random.range(kLandingXMin, kLandingXMax + 1)), from.y,
                           from.z + static_cast<float>(random.range(kThrowAheadMin, kThrowAheadMax + 1))};
    HapticManager::Haptic(HapticType::RigidImpact);
    // Collectable again only once it has landed.
    world()
        .tweens()
        .jump(self, landing, kThrowPower, kThrowJumps, kThrowSeconds)
        .onComplete([landed = hl::Handle<hl::Collider>(collider)] {
            // The piece may have been destroyed in mid-jump, and a piece without a collider gives
            // an empty handle.
            if (hl::Collider* c = landed.get()) c->setEnabled(true);
        });
}

void PlatformManager::ThrowPlatforms() {
    MainPlatformManager* chain = mainPlatformManager.get();
    if (!chain) return;
    const int index = chain->indexOf(object());
    if (index < 0) return;
    // The player stays: from the player, every piece goes.
    const auto first = chain->platformList.begin() + std::max(index, 1);
    // Copied first, because the erase invalidates the range. In a chain P, A, B, C a call on B
    // throws B and C; a call on P throws A, B and C.
    const std::vector<hl::Handle<hl::SceneObject>> thrown(first, chain->platformList.end());
    // Emptied before the throws, so that ThrowThis() finds each piece already off the chain and
    // does not tie its successor to a neighbour that is leaving too.
    chain->platformList.erase(first, chain->platformList.end());
    for (const auto& entry : thrown)
        if (hl::SceneObject* piece = entry.get())
            if (auto* manager = piece->getComponent<PlatformManager>()) manager->ThrowThis();
}

void PlatformManager::ThrowPlatformsForMoneyDoor() {
    MainPlatformManager* chain = mainPlatformManager.get();
    if (!chain) return;
    const int index = chain->indexOf(object());
    if (index < 0) return;
    // Unlike ThrowPlatforms(), this throws only the pieces behind the caller, and the caller
    // itself is destroyed unless it is the player. In P, A, B, C a call on B throws C, destroys B
    // and leaves P and A.
    const auto after = chain->platformList.begin() + index + 1;
    const std::vector<hl::Handle<hl::SceneObject>> thrown(after, chain->platformList.end());
    // The player keeps its place at the head of the chain and is never destroyed.
    chain->platformList.erase(isPlayer() ? after : after - 1, chain->platformList.end());
    for (const auto& entry : thrown)
        if (hl::SceneObject* piece = entry.get())
            if (auto* manager = piece->getComponent<PlatformManager>()) manager->ThrowThis();
    // Comes last, as the loop above still runs inside this object's method.
    if (!isPlayer()) world().destroy(object());
}

} // namespace hatchline

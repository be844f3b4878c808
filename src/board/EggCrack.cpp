/*
 * Breaks pieces off an egg as its base loses health. CrackControl finds the base from the top of
 * the hierarchy, picks at most one stage by the health left and passes it to AddForce, which drops
 * that stage's pieces. FinalCrack releases the last group instead and pushes the tagged pieces
 * around the egg apart.
 */
#include "board/EggCrack.h"

#include "battle/Base.h"
#include "core/SceneNames.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace hatchline {
namespace {

constexpr hl::Vec3 kStagePush{25, 25, 0};
constexpr float kStagePiecesLie = 3.f;
constexpr float kBurstForce = 50.f;
constexpr float kBurstRadius = 10.f;
constexpr int kFinalGroup = 4;

/// Health share below which each stage breaks, from the last stage to the first.
struct Band {
    float below;
    int stage;
};
// The first band that fits wins, so the shares must stay in ascending order; with 0.6 in front,
// the later stages would never be reached.
constexpr Band kBands[] = {{0.1f, 3}, {0.3f, 2}, {0.45f, 1}, {0.6f, 0}};

std::vector<hl::Rigidbody*> bodiesOfGroup(const hl::SceneObject& egg, int group) {
    hl::SceneObject* groups = egg.child(1);
    hl::SceneObject* stage = groups ? groups->child(group) : nullptr;
    if (!stage) return {};
    return stage->getComponentsInChildren<hl::Rigidbody>(true);
}

void release(hl::Rigidbody& body) {
    body.setKinematic(false);
    body.useGravity = true;
}

} // namespace

Base* EggCrack::base() const {
    hl::SceneObject* root = &object();
    while (root->parent())
        root = root->parent();
    hl::SceneObject* holder = root->child(0);
    return holder ? holder->getComponent<Base>() : nullptr;
}

void EggCrack::CrackControl() {
    Base* health = base();
    if (!health) return;
    float h = health->tempHealth, full = health->baseHealth;
    for (const Band& band : kBands) {
        // With 50 of 200 health left, 0.1 gives a limit of 20 and is passed over, while 0.3 gives
        // 60, so stage 2 breaks.
        if (h >= band.below * full) continue;
        // cnt holds back stage 0 only; the later stages break regardless.
        if (band.stage == 0 && cnt) return;
        AddForce(band.stage);
        return;
    }
}

void EggCrack::AddForce(int index) {
    for (hl::Rigidbody* body : bodiesOfGroup(object(), index)) {
        release(*body);
        body->addForce(kStagePush);
        world().destroy(body->object(), kStagePiecesLie);
    }
}

void EggCrack::FinalCrack() {
    // Released before the burst, because a kinematic body does not respond to forces.
    for (hl::Rigidbody* body : bodiesOfGroup(object(), kFinalGroup))
        release(*body);
    hl::Vec3 centre = object().position();
    for (const hl::Handle<hl::Collider>& hit : hl::Physics::of(world()).overlapSphere(centre, kBurstRadius)) {
        hl::Collider* collider = hit.get();
        // The sphere finds every kind of collider in range, so the tag keeps the burst to egg
        // pieces.
        if (!collider || !collider->object().compareTag(tags::EggPiece)) continue;
        if (auto* body = collider->object().getComponent<hl::Rigidbody>())
            body->addExplosionForce(kBurstForce, centre, kBurstRadius);
    }
}

} // namespace hatchline

#include "board/EggCrackCPI.h"

#include "board/DinoHandling.h"
#include "core/DinoLayout.h"
#include "core/SceneNames.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace hatchline {
namespace {

constexpr float kBlastForce = 1000.f;
constexpr float kBlastRadius = 10.f;
constexpr float kPiecesLie = 3.f;

void setActive(hl::SceneObject* object, bool active) {
    if (object) object->setActive(active);
}

} // namespace

void EggCrackCPI::Crack() {
    startRoutine(Helper());
}

hl::Routine EggCrackCPI::Helper() {
    co_await hl::wait(0.01f);
    hl::SceneObject& shell = object();
    setActive(shell.child(dino_layout::kWholeShell), false);
    setActive(shell.child(dino_layout::kPieces), true);
    setActive(shell.child(dino_layout::kGlow), false);
    if (hl::SceneObject* pieces = shell.child(dino_layout::kPieces)) {
        for (hl::Rigidbody* body : pieces->getComponentsInChildren<hl::Rigidbody>(true)) {
            body->setKinematic(false);
            body->useGravity = true;
        }
    }
    hl::Vec3 centre = shell.position();
    for (const hl::Handle<hl::Collider>& hit : hl::Physics::of(world()).overlapSphere(centre, kBlastRadius)) {
        hl::Collider* collider = hit.get();
        if (!collider || !collider->object().compareTag(tags::Piece)) continue;
        if (auto* body = collider->object().getComponent<hl::Rigidbody>())
            body->addExplosionForce(kBlastForce, centre, kBlastRadius);
    }
    co_await hl::wait(kPiecesLie);
    shell.setActive(false);
}

} // namespace hatchline

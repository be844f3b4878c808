#include "board/EggCrackCPI.h"

#include <algorithm>
#include <vector>

#include "board/DinoHandling.h"
#include "core/DinoLayout.h"
#include "core/SceneNames.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace hatchline {
namespace {

constexpr float kBlastForce = 1000.f;
constexpr float kBlastRadius = 10.f;
constexpr float kPiecesLie = 3.f;

void setActive(hl::SceneObject* object, bool active) {
    if (object) object->setActive(active);
}

/// The pieces that burst shells have strewn about and that may still lie there: what a burst
/// pushes. The burst knows them, so it needs no query of the field for them.
struct StrewnPieces {
    struct Piece {
        hl::Handle<hl::SceneObject> shell;
        hl::Handle<hl::Rigidbody> body;
        hl::Handle<hl::Collider> collider;
    };
    std::vector<Piece> pieces;
};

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
    std::vector<StrewnPieces::Piece>& strewn = world().statics<StrewnPieces>().pieces;
    const hl::Handle<hl::SceneObject> self = shell.handle();
    const bool listed =
        std::any_of(strewn.begin(), strewn.end(), [&](const auto& p) { return p.shell == self; });
    if (hl::SceneObject* pieces = shell.child(dino_layout::kPieces)) {
        for (hl::Rigidbody* body : pieces->getComponentsInChildren<hl::Rigidbody>(true)) {
            body->setKinematic(false);
            body->useGravity = true;
            if (!listed) strewn.push_back({self, body, body->object().getComponent<hl::Collider>()});
        }
    }
    // Every piece in the field within reach (its collider enabled on an active object), this
    // shell's and those of shells burst before it; those put away or gone leave the list.
    const hl::Vec3 centre = shell.position();
    std::erase_if(strewn, [&](const StrewnPieces::Piece& piece) {
        hl::Rigidbody* body = piece.body.get();
        if (!body || !body->object().activeInHierarchy()) return true;
        const hl::Collider* collider = piece.collider.get();
        if (collider && collider->isActiveAndEnabled() && body->object().compareTag(tags::Piece))
            body->addExplosionForce(kBlastForce, centre, kBlastRadius);
        return false;
    });
    co_await hl::wait(kPiecesLie);
    shell.setActive(false);
}

} // namespace hatchline

#include "board/EggCrackCPI.h"

#include <algorithm>
#include <cstdint>
#include <utility>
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
        // Where it was when last asked, and its transform stamp then: bursts in one frame find
        // the pieces out of their reach without working out where each lies again.
        hl::Vec3 at;
        uint64_t atStamp = 0;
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
    std::size_t kept = 0;
    for (std::size_t i = 0; i < strewn.size(); ++i) {
        hl::Rigidbody* body = strewn[i].body.get();
        if (!body || !body->object().activeInHierarchy()) continue;
        if (kept != i) strewn[kept] = std::move(strewn[i]);
        StrewnPieces::Piece& known = strewn[kept++];
        if (const uint64_t stamp = body->object().chainStamp(); stamp != known.atStamp || stamp == 0) {
            known.at = body->object().position();
            known.atStamp = stamp;
        }
        // Most pieces lie out of reach: those are passed over before their collider is asked.
        if ((known.at - centre).sqrLength() > kBlastRadius * kBlastRadius) continue;
        const hl::Collider* collider = known.collider.get();
        // On the body's own object, which is active: the physics sees it while it is enabled.
        if (!collider || !collider->enabled() || !body->object().compareTag(tags::Piece)) continue;
        body->addExplosionForce(kBlastForce, centre, kBlastRadius);
    }
    strewn.resize(kept);
    co_await hl::wait(kPiecesLie);
    shell.setActive(false);
}

} // namespace hatchline

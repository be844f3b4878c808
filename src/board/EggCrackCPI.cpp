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

/// The pieces that burst shells have strewn about and that may still lie there, by shell: what a
/// burst pushes. The burst knows them, so it needs no query of the field for them.
struct StrewnPieces {
    struct Piece {
        hl::Handle<hl::Rigidbody> body;
        hl::Handle<hl::Collider> collider;
        // Where it was when last asked, and its transform stamp then: bursts in one frame find
        // the pieces out of their reach without working out where each lies again.
        hl::Vec3 at;
        uint64_t atStamp = 0;
    };
    struct Shell {
        hl::Handle<hl::SceneObject> shell;
        std::vector<Piece> pieces;
        // A box around where its pieces were at `boxStamp`, all children of `holder` then: it
        // holds while neither the holder's chain nor any child of it has changed since, and lets
        // a burst pass over a shell out of reach without a look at its pieces.
        hl::Handle<hl::SceneObject> holder;
        hl::Vec3 low, high;
        uint64_t boxStamp = 0;
    };
    std::vector<Shell> shells;
};

constexpr float kFar = 1e30f;

/// No point of the box from `low` to `high` lies within reach of `centre`, with a margin that
/// keeps rounding from passing over a piece on the edge of reach.
bool outOfReach(hl::Vec3 low, hl::Vec3 high, hl::Vec3 centre) {
    const hl::Vec3 near = hl::vmax(low, hl::vmin(centre, high));
    constexpr float kReach = kBlastRadius + 0.01f;
    return (near - centre).sqrLength() > kReach * kReach;
}

/// Pushes every piece of `strewn` within reach of `centre` (its collider enabled on an active
/// object) away from it. Out of the routine, whose frame would hold the loop's state.
[[gnu::noinline]] void throwPieces(std::vector<StrewnPieces::Shell>& strewn, hl::Vec3 centre) {
    const uint64_t latest = hl::SceneObject::latestTransformStamp();
    for (StrewnPieces::Shell& s : strewn) {
        if (s.boxStamp != 0) {
            const hl::SceneObject* boxed = s.holder.get();
            if (boxed && boxed->childrenStamp() <= s.boxStamp && boxed->chainStamp() <= s.boxStamp) {
                if (outOfReach(s.low, s.high, centre)) continue;
            } else {
                s.boxStamp = 0;
            }
        }
        const bool boxing = s.boxStamp == 0;
        hl::Vec3 low{kFar, kFar, kFar}, high{-kFar, -kFar, -kFar};
        hl::SceneObject* first = nullptr; // the pieces' one holder, while they have one
        bool oneHolder = true;
        // A shell's pieces share what lies above them, so its stamps and whether it is active are
        // read once for them all.
        const hl::SceneObject* holder = nullptr;
        uint64_t above = 0;
        int holderActive = -1; // not asked yet
        for (StrewnPieces::Piece& known : s.pieces) {
            hl::Rigidbody* body = known.body.get();
            if (!body) continue;
            hl::SceneObject& piece = body->object();
            if (piece.parent() != holder || !holder) {
                holder = piece.parent();
                above = holder ? holder->chainStamp() : 0;
                holderActive = -1;
            }
            if (const uint64_t stamp = std::max(above, piece.transformVersion());
                stamp != known.atStamp || stamp == 0) {
                known.at = piece.position();
                known.atStamp = stamp;
            }
            if (boxing) {
                low = hl::vmin(low, known.at);
                high = hl::vmax(high, known.at);
                if (!first) first = piece.parent();
                oneHolder = oneHolder && first && piece.parent() == first;
            }
            // Most pieces lie out of reach: those are passed over before anything else is asked.
            if ((known.at - centre).sqrLength() > kBlastRadius * kBlastRadius) continue;
            const hl::Collider* collider = known.collider.get();
            // On the body's own object: the physics sees it while it is enabled and active.
            if (!collider || !collider->enabled() || !piece.compareTag(tags::Piece)) continue;
            if (!holder) {
                if (!piece.activeInHierarchy()) continue;
            } else {
                if (holderActive < 0) holderActive = holder->activeInHierarchy() ? 1 : 0;
                if (holderActive == 0 || !piece.activeSelf()) continue;
            }
            // Where it is was read under the stamps it has now.
            body->addExplosionForceAt(known.at, kBlastForce, centre, kBlastRadius);
        }
        if (boxing && oneHolder && first && latest != 0) {
            s.holder = first->handle();
            s.low = low;
            s.high = high;
            s.boxStamp = latest;
        }
    }
}

} // namespace

void EggCrackCPI::Crack() {
    startRoutine(Helper());
}

hl::Routine EggCrackCPI::Helper() {
    co_await hl::wait(0.01f);
    hl::SceneObject& shell = object();
    std::vector<StrewnPieces::Shell>& strewn = world().statics<StrewnPieces>().shells;
    const hl::Handle<hl::SceneObject> self = shell.handle();
    // The pieces are made dynamic while still switched off, so that they join the physics as
    // moving bodies when shown instead of joining held and being registered again.
    if (hl::SceneObject* pieces = shell.child(dino_layout::kPieces)) {
        const bool listed =
            std::any_of(strewn.begin(), strewn.end(), [&](const auto& s) { return s.shell == self; });
        std::vector<StrewnPieces::Piece> mine;
        for (hl::Rigidbody* body : pieces->getComponentsInChildren<hl::Rigidbody>(true)) {
            body->setKinematic(false);
            body->useGravity = true;
            if (!listed) mine.push_back({body, body->object().getComponent<hl::Collider>()});
        }
        if (!mine.empty()) strewn.push_back({self, std::move(mine)});
    }
    setActive(shell.child(dino_layout::kWholeShell), false);
    setActive(shell.child(dino_layout::kPieces), true);
    setActive(shell.child(dino_layout::kGlow), false);
    // Every piece in the field within reach (its collider enabled on an active object), this
    // shell's and those of shells burst before it. A shell put away takes its pieces out of the
    // field for good, so it leaves the list.
    const hl::Vec3 centre = shell.position();
    std::erase_if(strewn, [](const StrewnPieces::Shell& s) {
        const hl::SceneObject* o = s.shell.get();
        return !o || !o->activeSelf();
    });
    throwPieces(strewn, centre);
    co_await hl::wait(kPiecesLie);
    shell.setActive(false);
}

} // namespace hatchline

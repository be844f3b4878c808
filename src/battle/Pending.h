#pragma once
// Calls into partners whose operations land with the hatching work; until then they are
// skipped, as a missing partner would be.
#include "platform/math/Quat.h"

namespace hatchline::pending {

inline auto crack = [](auto* shell) {
    if constexpr (requires { shell->Crack(); }) shell->Crack();
};
inline auto crackControl = [](auto* egg) {
    if constexpr (requires { egg->CrackControl(); }) egg->CrackControl();
};
inline auto finalCrack = [](auto* egg) {
    if constexpr (requires { egg->FinalCrack(); }) egg->FinalCrack();
};
/// The path's rotation nearest `at`, as the follower answers it.
inline auto rotationOf = [](const auto& follower, hl::Vec3 at) -> hl::Quat {
    if constexpr (requires { follower.GetRotaionOfTrans(at); }) {
        return follower.GetRotaionOfTrans(at);
    } else {
        const auto* path = follower.battlePath.get();
        return path->rotationAtDistance(path->closestDistanceAlongPath(at), hl::EndOfPath::Loop);
    }
};

} // namespace hatchline::pending

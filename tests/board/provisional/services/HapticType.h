#pragma once
// Stand-in until the real haptic kinds are merged.
namespace hatchline {

enum class HapticType {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    None
};

} // namespace hatchline

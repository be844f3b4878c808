#pragma once
// Kinds of haptic pattern; the values match the haptics library's kinds and pass through unchanged.
namespace hatchline {

enum class HapticType {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

} // namespace hatchline

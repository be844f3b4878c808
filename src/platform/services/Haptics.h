#pragma once
// The haptics library: short patterns by kind, and the iOS haptic engine's set-up and release.
#include <string_view>

namespace hl {

/// Kinds of pattern, in the order (and with the values) the game's own kinds use.
enum class HapticPattern {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    None,
};

struct HapticOptions {
    bool fallbackToVibration = false; // plain vibration on devices without haptics
    bool gamepadRumble = false;
    bool allControllers = true;
};

class Haptics {
  public:
    Haptics() = default;
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;
    virtual ~Haptics() = default;

    virtual void play(HapticPattern pattern, HapticOptions options = {}) = 0;
    /// Prepares the iOS haptic engine (does nothing elsewhere).
    virtual void initializeEngine() = 0;
    virtual void releaseEngine() = 0;
};

std::string_view hapticPatternName(HapticPattern pattern);
/// How strongly a pattern is felt, 0..1 (None is 0); the screen shake of the front end.
float hapticStrength(HapticPattern pattern);

} // namespace hl

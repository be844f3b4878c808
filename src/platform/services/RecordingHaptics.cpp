/*
 * Keeps a bounded history of haptic plays, stamped with game time, real time and frame number, and
 * derives a fading shake strength from it. play() appends at the back and drops from the front, so
 * the history runs from oldest to newest, which the shake calculation relies on.
 */
#include "platform/services/RecordingHaptics.h"

#include <algorithm>

#include "platform/core/World.h"

namespace hl {

std::string_view hapticPatternName(HapticPattern pattern) {
    switch (pattern) {
    case HapticPattern::Selection:
        return "selection";
    case HapticPattern::Success:
        return "success";
    case HapticPattern::Warning:
        return "warning";
    case HapticPattern::Failure:
        return "failure";
    case HapticPattern::LightImpact:
        return "light impact";
    case HapticPattern::MediumImpact:
        return "medium impact";
    case HapticPattern::HeavyImpact:
        return "heavy impact";
    case HapticPattern::RigidImpact:
        return "rigid impact";
    case HapticPattern::SoftImpact:
        return "soft impact";
    case HapticPattern::None:
        break;
    }
    return "none";
}

float hapticStrength(HapticPattern pattern) {
    switch (pattern) {
    case HapticPattern::Selection:
        return 0.15f;
    case HapticPattern::SoftImpact:
        return 0.25f;
    case HapticPattern::LightImpact:
        return 0.3f;
    case HapticPattern::Warning:
        return 0.45f;
    case HapticPattern::MediumImpact:
        return 0.5f;
    case HapticPattern::Success:
        return 0.55f;
    case HapticPattern::RigidImpact:
        return 0.6f;
    case HapticPattern::Failure:
        return 0.7f;
    case HapticPattern::HeavyImpact:
        return 1.f;
    case HapticPattern::None:
        break;
    }
    return 0.f;
}

void RecordingHaptics::play(HapticPattern pattern, HapticOptions options) {
    const Time& t = world_.time();
    // Counts plays that are not kept too, so the total can exceed the size of the history.
    ++playCount_;
    // Without this, a limit of 0 would reach pop_front() on an empty deque, which is undefined.
    if (keep_ == 0) return;
    if (plays_.size() >= keep_) plays_.pop_front();
    plays_.push_back({pattern, options, t.time, t.unscaledTime, t.frameCount});
}

void RecordingHaptics::initializeEngine() {
    engineRunning_ = true;
    ++engineInitializations_;
}

void RecordingHaptics::releaseEngine() {
    engineRunning_ = false;
}

std::optional<HapticPlay> RecordingHaptics::lastPlayed() const {
    if (plays_.empty()) return std::nullopt;
    return plays_.back();
}

// Takes the strongest faded play rather than the latest, so a light tap does not cut off a heavy
// hit. With a fade of 0.2 s, a HeavyImpact 0.05 s old gives 1 * (1 - 0.25) = 0.75, which wins over
// a Selection played just now at 0.15.
float RecordingHaptics::shakeStrength(float fadeSeconds) const {
    if (fadeSeconds <= 0) return 0;
    const double now = world_.time().unscaledTime;
    float strongest = 0;
    for (auto it = plays_.rbegin(); it != plays_.rend(); ++it) {
        double age = now - it->realTime;
        // Going from newest to oldest, everything past the first expired play is at least as old,
        // so the search can stop.
        if (age >= fadeSeconds) break;
        strongest =
            std::max(strongest, hapticStrength(it->pattern) * static_cast<float>(1 - age / fadeSeconds));
    }
    return strongest;
}

} // namespace hl

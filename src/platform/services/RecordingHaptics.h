#pragma once
// The default haptics backend: records every pattern played (tests read them; the window
// front end turns the latest into a small screen shake).
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/services/Haptics.h"

namespace hl {

class World;

struct HapticPlay {
    HapticPattern pattern = HapticPattern::None;
    HapticOptions options;
    double gameTime = 0;
    double realTime = 0;
    uint64_t frame = 0;
};

class RecordingHaptics final : public Haptics {
  public:
    /// Keeps the latest `keep` plays: every hit of a battle plays one, and runs are long.
    explicit RecordingHaptics(World& world, size_t keep = 4096) : world_(world), keep_(keep) {}

    void play(HapticPattern pattern, HapticOptions options = {}) override;
    void initializeEngine() override;
    void releaseEngine() override;

    const std::deque<HapticPlay>& plays() const { return plays_; }
    uint64_t playCount() const { return playCount_; }
    void clear() { plays_.clear(); }
    std::optional<HapticPlay> lastPlayed() const;
    /// Strongest pattern played within the last `fadeSeconds` of real time, fading linearly to 0.
    float shakeStrength(float fadeSeconds = 0.2f) const;

    bool engineRunning() const { return engineRunning_; }
    int engineInitializations() const { return engineInitializations_; }

  private:
    World& world_;
    size_t keep_;
    std::deque<HapticPlay> plays_;
    uint64_t playCount_ = 0;
    bool engineRunning_ = false;
    int engineInitializations_ = 0;
};

} // namespace hl

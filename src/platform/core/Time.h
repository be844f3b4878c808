#pragma once
// Game time and real time of a run, and the pause that stops the game for a reason of its own.
#include <cstdint>

namespace hl {

/// Why the game is paused. The reasons stack: the game runs again once none is left.
enum class PauseReason : std::uint8_t {
    Ad = 1 << 0,         // a full-screen ad is on screen
    Panel = 1 << 1,      // the player's pause panel is open
    Background = 1 << 2, // the app is in the background
};

struct Time {
    double time = 0;         // game seconds since the run began (scaled)
    double unscaledTime = 0; // real seconds since the run began
    double playTime = 0;     // real seconds the run was not paused (real-time waits count these)
    float deltaTime = 0;     // game seconds of this frame (the fixed step inside physics steps)
    float unscaledDeltaTime = 0;
    float playDeltaTime = 0; // real seconds of this frame, 0 while paused
    // The game's own speed. A pause never touches it, so the scale the game set is there again
    // when the pause ends.
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0; // game time of the last physics step
    float maximumDeltaTime = 1.f / 3.f;
    uint64_t frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
    std::uint8_t pauseReasons = 0;

    // Takes effect from the next frame's time step; a frame already under way keeps its delta.
    void pause(PauseReason reason) { pauseReasons |= bit(reason); }
    void resume(PauseReason reason) { pauseReasons &= static_cast<std::uint8_t>(~bit(reason)); }
    void setPaused(PauseReason reason, bool paused) { paused ? pause(reason) : resume(reason); }
    bool paused() const { return pauseReasons != 0; }
    bool pausedFor(PauseReason reason) const { return (pauseReasons & bit(reason)) != 0; }
    /// What game time advances by per real second: the game's time scale, or 0 while paused.
    float effectiveScale() const { return paused() ? 0.f : timeScale; }

  private:
    static constexpr std::uint8_t bit(PauseReason reason) { return static_cast<std::uint8_t>(reason); }
};

} // namespace hl

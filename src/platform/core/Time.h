#pragma once
// Game time and real time of a run.
#include <cstdint>

namespace hl {

struct Time {
    double time = 0;          // game seconds since the run began (scaled)
    double unscaledTime = 0;  // real seconds since the run began
    float deltaTime = 0;      // game seconds of this frame (the fixed step inside physics steps)
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;     // game time of the last physics step
    float maximumDeltaTime = 1.f / 3.f;
    uint64_t frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
};

} // namespace hl

#pragma once
// The one seedable random source of a run.
#include <cstdint>
#include <random>

namespace hl {

class Random {
  public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void seed(uint64_t s) { engine_.seed(s); }
    /// Integer in [lo, hi); lo when the range is empty.
    int range(int lo, int hi);
    /// Float in [lo, hi], both ends included.
    float range(float lo, float hi);
    /// Float in [0, 1].
    float value() { return range(0.f, 1.f); }

  private:
    std::mt19937_64 engine_;
};

} // namespace hl

#include "platform/math/Random.h"

namespace hl {

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    std::uniform_int_distribution<int> dist(lo, hi - 1);
    return dist(engine_);
}

float Random::range(float lo, float hi) {
    if (hi < lo) std::swap(lo, hi);
    // 2^24 + 1 equally likely steps so both ends can come out.
    constexpr uint32_t steps = 1u << 24;
    std::uniform_int_distribution<uint32_t> dist(0, steps);
    float t = static_cast<float>(dist(engine_)) / static_cast<float>(steps);
    return lo + (hi - lo) * t;
}

} // namespace hl

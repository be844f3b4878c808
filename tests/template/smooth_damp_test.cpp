// The critically damped follow: it closes in without passing the target, whatever the step.
#include <gtest/gtest.h>

#include <cmath>

#include "template/SmoothDamp.h"

namespace hatchline {
namespace {

// Follows each target for 600 steps, feeding the position and velocity from one call into the
// next, then checks a zero step. The cases include a step longer than the smoothing time and a
// smoothing time of zero.
TEST(SmoothDamp, ClosesInWithoutOvershootAndStandsStillWhenTimeDoes) {
    const struct Case {
        float from, to, smoothTime, step;
    } cases[] = {{0, 2, 0.3f, 1 / 60.f}, {5, -1, 0.05f, 1 / 60.f}, {0, 1, 0.1f, 1 / 3.f}, {0, 1, 0, 0.02f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " over " << c.smoothTime);
        float at = c.from, velocity = 0;
        for (int i = 0; i < 600; ++i) {
            const float next = smoothDamp(at, c.to, velocity, c.smoothTime, c.step);
            EXPECT_LE(std::abs(c.to - next), std::abs(c.to - at) + 1e-6f) << "never further away";
            // The remaining gap must keep the sign of the first one. From 5 to -1 that gap is
            // negative, so any value below -1 makes the product negative.
            EXPECT_GE((c.to - next) * (c.to - c.from), 0) << "never past the target";
            at = next;
        }
        EXPECT_NEAR(at, c.to, 1e-4f);
    }
    float velocity = 3;
    EXPECT_EQ(smoothDamp(1, 5, velocity, 0.3f, 0), 1) << "a paused game";
    EXPECT_EQ(velocity, 3);
}

} // namespace
} // namespace hatchline

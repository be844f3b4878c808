// Frame hooks: engine systems often register their hook lazily, from inside another hook.
#include <gtest/gtest.h>

#include "platform/core/World.h"

using namespace hl;

TEST(FrameHooks, AHookThatAddsHooksOfItsOwnPhaseKeepsRunning) {
    World world;
    std::vector<int> log;
    // Small captures live inside the hook list's storage, so growing the list under a
    // running hook would pull its captures away.
    world.addHook(FramePhase::AfterInput, [&world, &log] {
        if (log.empty())
            for (int i = 0; i < 16; ++i)
                world.addHook(FramePhase::AfterInput, [&log] { log.push_back(2); });
        log.push_back(1);
    });
    world.frame(1 / 60.f);
    EXPECT_EQ(log.size(), 17u) << "hooks added during the pass run in the same pass";
    EXPECT_EQ(log.front(), 1);
}

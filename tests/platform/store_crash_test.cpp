// A player's process killed mid-play: the save opens clean and lost at most about a second.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "store_fixture.h"

namespace hl::testing {
namespace {

using Clock = std::chrono::steady_clock;

int millisSince(Clock::time_point start) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// The child: plays frames of a few milliseconds, setting a counter and the time of the set, until killed.
[[noreturn]] void play(const std::string& path, Clock::time_point start) {
    Console console;
    console.setEcho(false);
    KeyValueStore store(console);
    OpenStatus status = store.open(path).status;
    if (status != OpenStatus::Opened && status != OpenStatus::Created) _exit(2);
    int count = store.getInt("count");
    auto last = Clock::now();
    for (;;) {
        ++count;
        store.setInt("count", count);
        // Set apart from count, so a half-applied batch would show as a mismatch.
        store.setString("count.text", std::to_string(count));
        store.setFloat("Money", static_cast<float>(count) * 0.5f);
        store.setInt("stamp.ms", millisSince(start));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        auto now = Clock::now();
        store.endFrame(std::chrono::duration<double>(now - last).count());
        last = now;
    }
}

TEST_F(StoreTest, AKillMidPlayLosesAtMostTheLastSecondAndNeverTheFile) {
    const std::string path = file("save.db");
    int lastCount = 0;
    // Different play lengths put the kill at different points of the hand-over cycle; each round
    // continues from the file the previous kill left.
    for (int playMillis : {1700, 2300, 1450}) {
        SCOPED_TRACE(playMillis);
        const Clock::time_point start = Clock::now();
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) play(path, start);
        std::this_thread::sleep_for(std::chrono::milliseconds(playMillis));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        const int killedAt = millisSince(start);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself: " << status;

        KeyValueStore store(console_);
        ASSERT_EQ(store.open(path, {{"Money", false, StoreType::Float, true}}).status, OpenStatus::Opened);
        const int count = store.getInt("count");
        EXPECT_GT(count, lastCount);
        EXPECT_EQ(store.getString("count.text"), std::to_string(count));
        EXPECT_EQ(store.getFloat("Money"), static_cast<float>(count) * 0.5f);
        // One second of loss, plus slack for scheduling on a busy machine.
        EXPECT_LE(killedAt - store.getInt("stamp.ms", -100000), 1500);
        lastCount = count;
    }
    EXPECT_TRUE(errors().empty());
}

} // namespace
} // namespace hl::testing

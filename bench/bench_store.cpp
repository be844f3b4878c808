// What the key-value store costs the game thread: one set, a frame of 1,000 sets (batched, and for
// contrast with a commit per set), every frame of a long session at 600 sets per second, and a
// game-paced ten minutes with a burst of 600 sets every second.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "platform/console/Console.h"
#include "platform/store/KeyValueStore.h"

// Allocations made by the thread that counts them (the game thread, while it is in the store).
thread_local bool g_counting = false;
thread_local std::size_t g_allocations = 0;

// The replacements pair malloc with free, which the compiler cannot see through.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A scratch save on a real disk (HL_BENCH_DIR, else the temp folder); removed when done.
class ScratchSave {
  public:
    ScratchSave() {
        const char* base = std::getenv("HL_BENCH_DIR");
        std::string pattern =
            ((base ? fs::path(base) : fs::temp_directory_path()) / "hl-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        console_.setEcho(true);
        store_.open((dir_ / "save.db").string());
    }
    ~ScratchSave() {
        store_.close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    hl::KeyValueStore& store() { return store_; }

  private:
    fs::path dir_;
    hl::Console console_;
    hl::KeyValueStore store_{console_};
};

std::vector<std::string> makeKeys(int count) {
    std::vector<std::string> keys;
    for (int n = 0; n < count; ++n)
        keys.push_back("Dino" + std::to_string(n) + ".Level");
    return keys;
}

constexpr double kFrame = 1.0 / 60.0;

void BM_SetInt(benchmark::State& state) {
    ScratchSave save;
    const auto keys = makeKeys(64);
    std::size_t n = 0;
    for (auto _ : state) {
        save.store().setInt(keys[n % keys.size()], static_cast<int>(n));
        // A frame end now and then, so first sets after a hand-over are in the mix.
        if (++n % 16 == 0) save.store().endFrame(kFrame);
    }
}
BENCHMARK(BM_SetInt);

void BM_SetString(benchmark::State& state) {
    ScratchSave save;
    const auto keys = makeKeys(64);
    std::size_t n = 0;
    for (auto _ : state) {
        save.store().setString(keys[n % keys.size()], "Triceratops");
        if (++n % 16 == 0) save.store().endFrame(kFrame);
    }
}
BENCHMARK(BM_SetString);

void BM_GetInt(benchmark::State& state) {
    ScratchSave save;
    const auto keys = makeKeys(64);
    for (const auto& key : keys)
        save.store().setInt(key, 1);
    std::size_t n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(save.store().getInt(keys[n++ % keys.size()]));
}
BENCHMARK(BM_GetInt);

void BM_FrameOf1000Sets_Batched(benchmark::State& state) {
    ScratchSave save;
    const auto keys = makeKeys(1000);
    int frame = 0;
    for (auto _ : state) {
        for (const auto& key : keys)
            save.store().setInt(key, frame);
        save.store().endFrame(kFrame);
        ++frame;
    }
}
BENCHMARK(BM_FrameOf1000Sets_Batched)->Unit(benchmark::kMicrosecond);

void BM_FrameOf1000Sets_CommitEach(benchmark::State& state) {
    ScratchSave save;
    const auto keys = makeKeys(1000);
    int frame = 0;
    for (auto _ : state) {
        for (const auto& key : keys) {
            save.store().setInt(key, frame);
            save.store().flush();
        }
        ++frame;
    }
}
BENCHMARK(BM_FrameOf1000Sets_CommitEach)->Unit(benchmark::kMicrosecond)->Iterations(3);

// Ten sets per frame, each frame passing 1/60 s to endFrame. Back to back (range 0), the writer is
// always busy and commits and checkpoints far more often than in play; paced (range = microseconds
// slept between frames, outside the measured time), it sleeps and wakes as in play.
void BM_LongSession_600SetsPerSecond(benchmark::State& state) {
    const int kFrames = state.range(0) == 0 ? 60000 : 20000;
    const auto pause = std::chrono::microseconds(state.range(0));
    constexpr int kSetsPerFrame = 10;
    const auto keys = makeKeys(200);
    for (auto _ : state) {
        ScratchSave save;
        hl::KeyValueStore& store = save.store();
        std::vector<double> micros;
        micros.reserve(kFrames);
        std::size_t n = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            auto start = Clock::now();
            for (int s = 0; s < kSetsPerFrame; ++s, ++n) {
                const std::string& key = keys[(n * 7) % keys.size()];
                if (n % 10 < 6)
                    store.setInt(key, frame);
                else if (n % 10 < 9)
                    store.setFloat(key, static_cast<float>(frame) * 1.5f);
                else
                    store.setString(key, "Stegosaurus");
            }
            store.endFrame(kFrame);
            micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            if (pause.count() > 0) std::this_thread::sleep_for(pause);
        }
        std::sort(micros.begin(), micros.end());
        auto at = [&](double q) { return micros[static_cast<std::size_t>(q * (micros.size() - 1))]; };
        state.counters["frames"] = kFrames;
        state.counters["p50_us"] = at(0.5);
        state.counters["p99_us"] = at(0.99);
        state.counters["p99.9_us"] = at(0.999);
        state.counters["max_us"] = micros.back();
    }
}
BENCHMARK(BM_LongSession_600SetsPerSecond)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

double threadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Ten minutes of play at 60 frames a second: 10 sets a frame over 200 keys, and once a second a
// burst of 600 sets over 600 other keys, each frame ending with endFrame(1/60). The game's clock is
// the store's: it hands a batch over every 30 frames, as in play. Between frames the game thread
// sleeps range(0) microseconds of real time instead of the rest of a 16.7 ms frame, so the ten
// minutes take well under one: the writer commits a hand-over in fewer frames of real time than in
// play, and so is busy during more of the game's frames than it would be. Per frame: the real time
// the game thread spent in the store (p50, p99, p99.9, max) and, for the max, the thread's own CPU
// time, which leaves out time the machine gave to other work.
void BM_GamePacedTenMinutes(benchmark::State& state) {
    constexpr int kFrames = 10 * 60 * 60;
    constexpr int kSetsPerFrame = 10;
    constexpr int kBurst = 600;
    const auto pause = std::chrono::microseconds(state.range(0));
    const auto keys = makeKeys(200);
    std::vector<std::string> burstKeys;
    for (int n = 0; n < kBurst; ++n)
        burstKeys.push_back("Pickup" + std::to_string(n) + ".Value");
    for (auto _ : state) {
        ScratchSave save;
        hl::KeyValueStore& store = save.store();
        std::vector<double> micros, cpu;
        micros.reserve(kFrames);
        cpu.reserve(kFrames);
        std::size_t n = 0;
        g_allocations = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            // From the third second on every key is known and both batches have grown.
            g_counting = frame >= 120;
            const double cpuStart = threadMicros();
            const auto start = Clock::now();
            for (int s = 0; s < kSetsPerFrame; ++s, ++n) {
                const std::string& key = keys[(n * 7) % keys.size()];
                if (n % 10 < 6)
                    store.setInt(key, frame);
                else if (n % 10 < 9)
                    store.setFloat(key, static_cast<float>(frame) * 1.5f);
                else
                    store.setString(key, "Stegosaurus");
            }
            if (frame % 60 == 30)
                for (int b = 0; b < kBurst; ++b)
                    store.setFloat(burstKeys[static_cast<std::size_t>(b)], static_cast<float>(frame + b));
            store.endFrame(kFrame);
            micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            g_counting = false;
            cpu.push_back(threadMicros() - cpuStart);
            std::this_thread::sleep_for(pause);
        }
        std::sort(micros.begin(), micros.end());
        std::sort(cpu.begin(), cpu.end());
        auto at = [&](double q) { return micros[static_cast<std::size_t>(q * (micros.size() - 1))]; };
        state.counters["frames"] = kFrames;
        state.counters["p50_us"] = at(0.5);
        state.counters["p99_us"] = at(0.99);
        state.counters["p99.9_us"] = at(0.999);
        state.counters["max_us"] = micros.back();
        state.counters["cpu_p99.9_us"] = cpu[static_cast<std::size_t>(0.999 * (cpu.size() - 1))];
        state.counters["cpu_max_us"] = cpu.back();
        // In the store's calls of the game thread after the first two seconds (the goal is none).
        state.counters["allocations"] = static_cast<double>(g_allocations);
    }
}
BENCHMARK(BM_GamePacedTenMinutes)
    ->Arg(1000)
    ->ArgName("sleep_us")
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3);

// Prints how much cheaper a batched frame is than a frame with a commit per set.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Colours only on a terminal, so that piped figures stay plain text.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred) realTimes_[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    void printRatio() const {
        auto batched = realTimes_.find("BM_FrameOf1000Sets_Batched");
        auto each = realTimes_.find("BM_FrameOf1000Sets_CommitEach/iterations:3");
        if (batched == realTimes_.end() || each == realTimes_.end() || batched->second <= 0) return;
        std::printf("A frame of 1000 sets: batched %.1f us, a commit per set %.0f us: %.0fx cheaper\n",
                    batched->second, each->second, each->second / batched->second);
    }

  private:
    std::map<std::string, double> realTimes_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio();
    benchmark::Shutdown();
    return 0;
}

// Frame rate of the renderer on this machine (the software rasteriser under Xvfb), time from
// process start to the first drawn frame, the frame that first shows the eight dino cards'
// pictures, and peak memory.
//   bench_render [--frames N] [--shapes N] [--labels N] [--samples N]
// Starts its own Xvfb unless DISPLAY is set.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/gl/GlRenderer.h"
#include "app/tools/DemoScenes.h"
#include "app/tools/XvfbDisplay.h"
#include "app/window/Window.h"
#include "content/models/DinoTemplate.h"
#include "platform/render/Portrait.h"

// Measures a fresh start, steady drawing, new portraits and peak memory in one run, and prints a
// line for each. The program is also its own child: the parent runs the same binary again with a
// hidden flag, passes the scene sizes on the command line, and stops the clock when one byte
// arrives through a pipe. The later measurements run in the parent itself, each with its own
// window and renderer. Peak memory is read last because it covers all that the parent did before.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int frames = 300, shapes = 500, labels = 50, samples = -1; // samples -1: the renderer's choice
};

// Fractional milliseconds, so frames shorter than one millisecond don't round to zero.
double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Returns null after printing the reason, so callers test the result before making a renderer.
// With vsync off, presenting doesn't wait for the display's refresh, which would otherwise cap the
// measured rate.
std::unique_ptr<hl::Window> openWindow(int width, int height) {
    hl::WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.targetFps = 0;
    options.vsync = false;
    std::string error;
    auto window = hl::Window::open(options, &error);
    if (!window) std::fprintf(stderr, "bench_render: %s\n", error.c_str());
    return window;
}

hl::gl::RendererOptions rendererOptions(const Options& o) {
    hl::gl::RendererOptions options;
    options.samples = o.samples;
    return options;
}

// The child of the first-frame measurement: everything a real start does, up to a frame
// that is fully drawn, then one byte to the parent.
int firstFrame(const Options& o) {
    // Declared before the renderer, so it is destroyed after it.
    auto window = openWindow(540, 960);
    if (!window) return 1;
    hl::gl::GlRenderer renderer(rendererOptions(o));
    if (!renderer.init()) return 1;
    renderer.draw(hl::demo::stress(window->width(), window->height(), o.shapes, o.labels, 0));
    window->present();
    renderer.readPixels(); // waits for the rasteriser
    char done = 1;
    // Standard output is the pipe here, so nothing else on this path may print to it: the parent
    // takes the first byte as the finished frame. An early return writes nothing, which the parent
    // sees as end of file.
    return write(STDOUT_FILENO, &done, 1) == 1 ? 0 : 1;
}

// Gives -1 when the pipe, the spawn or the child's drawing fails.
double timeFirstFrame(const char* self, const Options& o) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // Named locals, because argv keeps pointers into these strings until the spawn call has used
    // them.
    std::string shapes = std::to_string(o.shapes), labels = std::to_string(o.labels),
                samples = std::to_string(o.samples);
    const char* argv[] = {self,           "--first-frame", "--shapes",      shapes.c_str(), "--labels",
                          labels.c_str(), "--samples",     samples.c_str(), nullptr};
    // Started just before the spawn, so creating the process and loading the binary count too.
    auto start = Clock::now();
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, self, &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Must come before the read. While the parent still held a write end, a child that died
    // without writing would leave the read blocked forever.
    close(fds[1]);
    double elapsed = -1;
    char byte = 0;
    if (spawned == 0 && read(fds[0], &byte, 1) == 1) elapsed = ms(Clock::now() - start);
    close(fds[0]);
    // Reaps the child only after the time is taken, so its shutdown isn't measured.
    if (spawned == 0) waitpid(pid, nullptr, 0);
    return elapsed;
}

void frameRate(int width, int height, const Options& o) {
    auto window = openWindow(width, height);
    if (!window) return;
    hl::gl::GlRenderer renderer(rendererOptions(o));
    std::string error;
    if (!renderer.init(&error)) {
        std::fprintf(stderr, "bench_render: %s\n", error.c_str());
        return;
    }
    std::vector<double> frameMs;
    double buildMs = 0, drawMs = 0;
    const int warmup = 20;
    for (int f = 0; f < warmup + o.frames; ++f) {
        // Scene time advances by 1/60 s per frame however long drawing takes, so each run asks for
        // the same sequence of scenes.
        float t = static_cast<float>(f) / 60.f;
        auto a = Clock::now();
        hl::DrawList list = hl::demo::stress(window->width(), window->height(), o.shapes, o.labels, t);
        auto b = Clock::now();
        renderer.draw(list);
        auto c = Clock::now();
        window->present();
        auto d = Clock::now();
        // Warm-up frames are drawn but not recorded. With 300 frames the loop runs 320 times and
        // the first recorded one has t = 20/60 s.
        if (f < warmup) continue;
        buildMs += ms(b - a);
        drawMs += ms(c - b);
        frameMs.push_back(ms(d - a));
    }
    // The last frame's pixels are waited for too, so queued work is not left out.
    auto a = Clock::now();
    renderer.readPixels();
    // Has to precede the sort, after which back() would be the slowest frame instead of the last.
    // It needs one recorded frame, which main ensures by raising --frames to at least 1.
    frameMs.back() += ms(Clock::now() - a);

    double total = 0;
    for (double f : frameMs)
        total += f;
    std::sort(frameMs.begin(), frameMs.end());
    double n = static_cast<double>(frameMs.size());
    const auto& s = renderer.stats();
    // The rate is frames over summed time, not a mean of per-frame rates. For 300 frames p95 is
    // sorted entry 285. The swap+raster share is what remains after build and submit, so it
    // includes the final wait for pixels.
    std::printf("%4dx%-4d %dx  %6.1f fps  mean %5.2f ms  p95 %5.2f ms  (build %4.2f ms, submit %4.2f ms, "
                "swap+raster %5.2f ms)  draws %d, instances %d, ui quads %d\n",
                window->width(), window->height(), std::max(renderer.samples(), 1), 1000.0 * n / total,
                total / n, frameMs[static_cast<size_t>(n * 0.95)], buildMs / n, drawMs / n,
                (total - buildMs - drawMs) / n, s.drawCalls, s.meshInstances, s.uiQuads);
}

// The card collection opening: eight dino pictures that have no texture yet, drawn over the
// stress scene until all show, against the same frame once they do.
void pictures(const Options& o) {
    auto window = openWindow(540, 960);
    if (!window) return;
    hl::gl::GlRenderer renderer(rendererOptions(o));
    if (!renderer.init()) return;
    // The game's loader makes the body meshes before a level shows; so does this.
    for (int level = 1; level <= 8; ++level)
        hatchline::sharedDinoBody(level)->data();
    std::vector<double> making, made;
    int frames = 0;
    for (int round = 0; round < 5; ++round) {
        // Built outside the timed part and then drawn 20 times, so all frames of a round share the
        // same eight Portrait objects, while the next round makes new ones.
        hl::DrawList list = hl::demo::stress(window->width(), window->height(), o.shapes, o.labels, 0);
        for (int level = 1; level <= 8; ++level) {
            const hl::MeshDraw body{hatchline::sharedDinoBody(level), hl::Mat4{}, {0.4f, 0.6f, 0.9f, 1}};
            // Cards stand 65 apart and are 60 wide: the eighth starts at 455 and ends at 515,
            // inside the 540 window.
            hl::UiDraw card =
                hl::UiDraw::image(static_cast<float>(level - 1) * 65.f, 400, 60, 40, {1, 1, 1, 1});
            card.portrait = std::make_shared<hl::Portrait>("Dino" + std::to_string(level),
                                                           std::vector<hl::MeshDraw>{body});
            list.screenUi.push_back(card);
        }
        for (int f = 0; f < 20; ++f) {
            auto a = Clock::now();
            renderer.draw(list);
            renderer.readPixels(); // waits for the rasteriser
            const bool madeOne = renderer.stats().picturesMade > 0;
            (madeOne ? making : made).push_back(ms(Clock::now() - a));
            // Counts the first round alone, so the printed figure is for one set of eight
            // pictures, while the timings pool all five rounds.
            frames += madeOne && round == 0;
        }
    }
    std::sort(making.begin(), making.end());
    std::sort(made.begin(), made.end());
    std::printf("540x960 eight new dino pictures: shown over %d frames of median %.1f ms (worst %.1f); "
                "then %.1f ms a frame\n",
                frames, making[making.size() / 2], making.back(), made[made.size() / 2]);
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    bool child = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Null for the last argument, so a flag lacking its value falls through to the usage
        // message.
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--first-frame")
            child = true;
        else if (arg == "--frames" && v)
            o.frames = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--shapes" && v)
            o.shapes = std::atoi(argv[++i]);
        else if (arg == "--labels" && v)
            o.labels = std::atoi(argv[++i]);
        else if (arg == "--samples" && v)
            o.samples = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr,
                         "usage: bench_render [--frames N] [--shapes N] [--labels N] [--samples N]\n");
            return 2;
        }
    }
    // Decided after the loop, since the child's scene options follow its flag, and before the
    // display setup, so the child uses the display it inherits.
    if (child) return firstFrame(o);

    std::unique_ptr<hl::tools::XvfbDisplay> xvfb;
    if (!std::getenv("DISPLAY")) {
        // The virtual screen has to hold the largest window measured, 1080 by 1920.
        xvfb = std::make_unique<hl::tools::XvfbDisplay>("1920x2048x24");
        if (!xvfb->running()) {
            std::fprintf(stderr, "bench_render: no display and no Xvfb (%s)\n", xvfb->problem().c_str());
            return 1;
        }
    }
    std::printf("scene: %d shapes, %d world labels, interface on top; %d frames\n", o.shapes, o.labels,
                o.frames);
    std::vector<double> starts;
    for (int i = 0; i < 5; ++i)
        starts.push_back(timeFirstFrame("/proc/self/exe", o));
    // Of five sorted times, entry 0 is the best, 2 the median and 4 the worst.
    std::sort(starts.begin(), starts.end());
    std::printf("first frame after process start: median %.0f ms (best %.0f, worst %.0f)\n", starts[2],
                starts[0], starts[4]);
    frameRate(540, 960, o);
    frameRate(1080, 1920, o);
    pictures(o);
    rusage usage{};
    // Leaves out the first-frame children. Linux reports ru_maxrss in kilobytes, so 204800 prints
    // as 200.0 MB.
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}

// The window front end end to end on this machine (the software rasteriser under Xvfb): a
// world of 500 shapes and 50 floating labels under an interface, stepped, turned into a draw
// list, drawn and presented by hl::runWindow. Reports frames per second at 540x960 and
// 1080x1920, the time from process start to the first frame on screen, and peak memory.
// Then the game itself with the greedy player: the last level of the shipped level data drawn
// unpaced at 540x960, and a paced run from the loader on (the loader's switch to the first
// level and every later switch included) with its worst frame.
//   bench_window [--frames N] [--shapes N] [--labels N] [--paced-seconds S]
// Starts its own Xvfb unless DISPLAY is set.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay/AutoPlayer.h"
#include "app/tools/XvfbDisplay.h"
#include "app/window/WindowRunner.h"
#include "content/data/LevelData.h"
#include "content/scene/LevelScene.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/misc/ContinuousRotation.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WorldLabel.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int frames = 300, shapes = 500, labels = 50;
    double pacedSeconds = 120;
};
Options options;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Rows of spinning primitives in twelve colours, one in ten walking, a label over one in ten,
// and a small interface: what a busy battle puts on screen.
void stressScene(hl::World& world) {
    using namespace hl;
    SceneObject& camera = world.createObject("Main Camera");
    camera.tag = "MainCamera";
    camera.addComponent<Camera>();
    camera.setPosition({0, 14, -14});
    camera.lookAt({0, 0, 8});

    SceneObject& ground = world.createObject("Ground");
    ground.setPosition({0, 0, 15});
    ground.setLocalScale({5, 1, 6});
    auto& groundRenderer = ground.addComponent<MeshRenderer>();
    groundRenderer.mesh = Mesh::primitive(PrimitiveKind::Plane);
    groundRenderer.setSharedMaterial(std::make_shared<Material>(Color::bytes(110, 180, 80)));

    const PrimitiveKind kinds[] = {PrimitiveKind::Cube, PrimitiveKind::Sphere, PrimitiveKind::Capsule,
                                   PrimitiveKind::Cylinder};
    std::vector<MaterialPtr> palette;
    for (int i = 0; i < 12; ++i)
        palette.push_back(std::make_shared<Material>(
            Color{0.3f + 0.05f * float(i), 0.9f - 0.06f * float(i), 0.4f + 0.04f * float(i % 5), 1}));
    const int columns = 20;
    for (int i = 0; i < options.shapes; ++i) {
        const float x = (float(i % columns) - float(columns - 1) * 0.5f) * 1.1f;
        const float z = -4.f + float(i / columns) * 1.4f;
        SceneObject& shape = world.createObject("Shape" + std::to_string(i));
        shape.setPosition({x, 0.5f, z});
        shape.setLocalScale({0.6f, 0.6f, 0.6f});
        auto& renderer = shape.addComponent<MeshRenderer>();
        renderer.mesh = Mesh::primitive(kinds[i % 4]);
        renderer.setSharedMaterial(palette[size_t(i % 12)]);
        shape.addComponent<ContinuousRotation>().speed = 90.f;
        if (i % 10 == 0) shape.addComponent<Animator>().setInteger("Control", 1);
        if (i % 10 == 0 && i / 10 < options.labels) {
            SceneObject& label = world.createObject("Label", &shape);
            label.setLocalPosition({0, 1.6f, 0});
            WorldLabel::build(label, "Lv " + std::to_string(i / 10 % 12 + 1), 40.f, 0.02f, 160.f, 60.f);
        }
    }

    SceneObject& canvas = world.createObject("Canvas");
    canvas.addComponent<Canvas>();
    auto element = [&](const char* name, Vec2 anchor, Vec2 at, Vec2 size) -> SceneObject& {
        SceneObject& o = world.createObject(name, &canvas);
        o.addComponent<RectTransform>().place(anchor, {0.5f, 0.5f}, at, size);
        return o;
    };
    element("Bar", {0.5f, 1}, {0, -120}, {800, 60}).addComponent<RoundedImage>().color =
        Color{0.1f, 0.1f, 0.15f, 0.6f};
    Text& money = element("Money", {0, 1}, {200, -220}, {300, 80}).addComponent<Text>();
    money.text = "12 345";
    money.fontSize = 60;
    for (int i = 0; i < 4; ++i)
        element("Button", {0.5f, 0}, {-375.f + 250.f * float(i), 160}, {220, 140})
            .addComponent<RoundedImage>()
            .color = Color::bytes(60, 150, 235);
}

// Runs `frames` fixed-step frames of the stress scene in a hidden window; seconds taken.
double timedRun(int width, int height, int frames, const std::string& png,
                const hl::WindowHooks& hooks = {}) {
    hl::RunOptions run;
    run.width = width;
    run.height = height;
    run.frames = frames;
    run.screenshotPath = png;
    run.savePath = png + ".db";
    std::ostringstream out, err;
    const auto start = Clock::now();
    const int status = hl::runWindow(run, {stressScene}, out, err, hooks);
    const double taken = seconds(Clock::now() - start);
    std::remove(run.savePath.c_str());
    if (status != 0) {
        std::fprintf(stderr, "bench_window: %s", err.str().c_str());
        return -1;
    }
    return taken;
}

void frameRate(int width, int height) {
    const std::string png = "/tmp/bench_window_" + std::to_string(getpid()) + ".png";
    // Two runs that differ only in frame count: the difference is the frames alone, without
    // the window's opening, the first scene and the screenshot at the end.
    const int warmup = 20;
    const double shortRun = timedRun(width, height, warmup, png);
    const double longRun = timedRun(width, height, warmup + options.frames, png);
    std::remove(png.c_str());
    if (shortRun < 0 || longRun < 0) return;
    const double perFrame = (longRun - shortRun) / options.frames;
    std::printf("%4dx%-4d  %6.1f fps  (%.2f ms a frame: world step, draw list, draw, swap)\n", width, height,
                1.0 / perFrame, perFrame * 1000.0);
}

// Spawns `argv` and returns the seconds until it writes its first byte to its standard output
// (the first frame is on screen) or, if it writes none, until it exits.
double timeProcess(const std::vector<std::string>& args, int& status) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const auto start = Clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    double elapsed = -1;
    char byte = 0;
    if (spawned == 0 && read(fds[0], &byte, 1) == 1) elapsed = seconds(Clock::now() - start);
    // Drain the rest (a summary line) so the child never blocks on a full pipe.
    char sink[256];
    while (spawned == 0 && read(fds[0], sink, sizeof sink) > 0) {
    }
    close(fds[0]);
    if (spawned != 0) return -1;
    int raw = 0;
    waitpid(pid, &raw, 0);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (elapsed < 0) elapsed = seconds(Clock::now() - start);
    return elapsed;
}

void firstFrame(const std::string& hatchline) {
    const std::string png = "/tmp/bench_window_first_" + std::to_string(getpid()) + ".png";
    const std::string save = png + ".db";
    struct Case {
        const char* what;
        std::vector<std::string> args;
    } cases[] = {
        {"stress scene through runWindow",
         {"/proc/self/exe", "--child", "--shapes", std::to_string(options.shapes), "--labels",
          std::to_string(options.labels)}},
        {"hatchline --screenshot --frames 1, demo scene, until the PNG is written",
         {hatchline, "--screenshot", png, "--frames", "1", "--save", save}},
    };
    for (const Case& c : cases) {
        std::vector<double> times;
        for (int i = 0; i < 5; ++i) {
            int status = 0;
            const double t = timeProcess(c.args, status);
            if (status != 0) {
                std::fprintf(stderr, "bench_window: %s exited with %d\n", c.what, status);
                return;
            }
            times.push_back(t);
        }
        std::sort(times.begin(), times.end());
        std::printf("process start to first frame on screen (%s): median %.0f ms (best %.0f)\n", c.what,
                    times[2] * 1000.0, times[0] * 1000.0);
    }
    std::remove(png.c_str());
    std::remove(save.c_str());
}

std::shared_ptr<const hatchline::LevelData> shippedLevels() {
    hatchline::LevelDataResult loaded = hatchline::loadLevelData(hatchline::contentDir() / "levels.json");
    if (!loaded) {
        std::fprintf(stderr, "bench_window: %s\n", loaded.error.c_str());
        return nullptr;
    }
    return std::make_shared<const hatchline::LevelData>(std::move(*loaded.data));
}

hl::FrameHook autoplayHook() {
    auto player = std::make_shared<hatchline::autoplay::AutoPlayer>();
    return [player](hl::World& world, hl::ScriptPlayer& script, double now) {
        player->beforeFrame(world, script, now);
    };
}

// The last level, played by the greedy player from its start, drawn in fixed steps as fast as the
// machine allows (a screenshot run): frames per second from two runs that differ only in length.
void levelFrameRate(const hatchline::LevelData& data) {
    const std::string png = "/tmp/bench_window_level_" + std::to_string(getpid()) + ".png";
    const int level = static_cast<int>(data.levels.size());
    auto run = [&](int frames) {
        hl::RunOptions options;
        options.width = 540;
        options.height = 960;
        options.frames = frames;
        options.scene = hatchline::buildIndexOfLevel(data, level - 1);
        options.autoplay = true;
        options.screenshotPath = png;
        options.savePath = png + ".db";
        std::remove(options.savePath.c_str());
        hl::WindowHooks hooks;
        hooks.beforeFrame = autoplayHook();
        std::ostringstream out, err;
        auto shared = std::make_shared<const hatchline::LevelData>(data);
        const auto start = Clock::now();
        const int status = hl::runWindow(options, hatchline::gameBuildList(shared), out, err, hooks);
        const double taken = seconds(Clock::now() - start);
        std::remove(options.savePath.c_str());
        if (status != 0) std::fprintf(stderr, "bench_window: %s", err.str().c_str());
        return status == 0 ? taken : -1.0;
    };
    const int warmup = 20;
    const double shortRun = run(warmup), longRun = run(warmup + options.frames);
    std::remove(png.c_str());
    if (shortRun < 0 || longRun < 0) return;
    const double perFrame = (longRun - shortRun) / options.frames;
    std::printf("level %d (%s) with autoplay, unpaced at 540x960: %.1f fps (%.2f ms a frame)\n", level,
                data.levels.back().name.c_str(), 1.0 / perFrame, perFrame * 1000.0);
}

// The game from the loader on, paced as on a phone, played by the greedy player for
// options.pacedSeconds of real time: the time between one frame on screen and the next.
void pacedRun(const hatchline::LevelData& data) {
    const std::string save = "/tmp/bench_window_paced_" + std::to_string(getpid()) + ".db";
    std::remove(save.c_str());
    hl::RunOptions run;
    run.width = 540;
    run.height = 960;
    run.autoplay = true;
    run.savePath = save;
    std::vector<double> gaps; // ms
    std::uint64_t worstAt = 0;
    Clock::time_point last{}, start = Clock::now();
    bool quitting = false;
    hl::World* world = nullptr;
    int loads = -1;
    // The scene a frame switched to, the frame, its gap, and the gap of the next frame (the window
    // shows the last picture again in the frame that builds a scene and draws the new one next).
    struct Switch {
        int to = 0;
        std::uint64_t frame = 0;
        double gap = 0, next = 0, work = 0, nextWork = 0;
    };
    // A frame's own work: from its start (the player's move included) until it is drawn, without
    // the wait for the pace.
    std::vector<double> works; // ms
    Clock::time_point frameStart{};
    std::vector<Switch> switches;
    hl::WindowHooks hooks;
    hl::FrameHook player = autoplayHook();
    hooks.beforeFrame = [&](hl::World& w, hl::ScriptPlayer& script, double now) {
        frameStart = Clock::now();
        world = &w;
        player(w, script, now);
    };
    hooks.frameDrawn = [&](std::uint64_t) {
        works.push_back(std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
    };
    hooks.frameShown = [&](std::uint64_t frames) {
        const auto now = Clock::now();
        if (frames > 1) {
            gaps.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            if (gaps.back() >= *std::max_element(gaps.begin(), gaps.end())) worstAt = frames;
        }
        if (!switches.empty() && switches.back().frame + 1 == frames) {
            switches.back().next = gaps.back();
            switches.back().nextWork = works.back();
        }
        // Every load, a retry of the same level too.
        if (world && world->sceneLoads() != loads) {
            loads = world->sceneLoads();
            if (frames > 1)
                switches.push_back({world->activeSceneIndex(), frames, gaps.back(), 0, works.back(), 0});
        }
        last = now;
        // The window's quit, as a closed window or Ctrl-C gives it.
        if (seconds(now - start) >= options.pacedSeconds && !quitting) {
            quitting = true;
            std::raise(SIGINT);
        }
    };
    std::ostringstream out, err;
    auto shared = std::make_shared<const hatchline::LevelData>(data);
    const int status = hl::runWindow(run, hatchline::gameBuildList(shared), out, err, hooks);
    std::remove(save.c_str());
    if (status != 0 || gaps.empty()) {
        std::fprintf(stderr, "bench_window: paced run: %s", err.str().c_str());
        return;
    }
    std::vector<double> sorted = gaps;
    std::sort(sorted.begin(), sorted.end());
    const auto over = std::count_if(gaps.begin(), gaps.end(), [](double g) { return g > 1000.0 / 60 + 1; });
    std::printf(
        "paced from the loader, %.0f s, %zu frames: frame to frame p50 %.1f ms, p99 %.1f ms, worst %.1f ms "
        "(frame %llu); %ld frames over 17.7 ms\n",
        options.pacedSeconds, gaps.size() + 1, sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100],
        sorted.back(), static_cast<unsigned long long>(worstAt), static_cast<long>(over));
    std::vector<double> sortedWork = works;
    std::sort(sortedWork.begin(), sortedWork.end());
    std::printf("  a frame's own work (step, draw; not the wait for the pace): p50 %.1f ms, p99 %.1f ms, "
                "worst %.1f ms\n",
                sortedWork[sortedWork.size() / 2], sortedWork[sortedWork.size() * 99 / 100],
                sortedWork.back());
    for (const Switch& s : switches)
        std::printf(
            "  the frame that switched to scene %d: %.1f ms (work %.1f), the next, its first drawn: %.1f ms "
            "(work %.1f)\n",
            s.to, s.gap, s.work, s.next, s.nextWork);
}

} // namespace

int main(int argc, char** argv) {
    bool child = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool value = i + 1 < argc;
        if (arg == "--child")
            child = true;
        else if (arg == "--frames" && value)
            options.frames = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--shapes" && value)
            options.shapes = std::max(0, std::atoi(argv[++i]));
        else if (arg == "--labels" && value)
            options.labels = std::max(0, std::atoi(argv[++i]));
        else if (arg == "--paced-seconds" && value)
            options.pacedSeconds = std::max(1.0, std::atof(argv[++i]));
        else {
            std::fprintf(stderr,
                         "usage: bench_window [--frames N] [--shapes N] [--labels N] [--paced-seconds S]\n");
            return 2;
        }
    }
    if (child) {
        const std::string png = "/tmp/bench_window_child_" + std::to_string(getpid()) + ".png";
        hl::WindowHooks hooks;
        hooks.frameShown = [](std::uint64_t) {
            const char done = 1;
            if (write(STDOUT_FILENO, &done, 1) != 1) std::perror("bench_window");
        };
        const bool ok = timedRun(540, 960, 1, png, hooks) >= 0;
        std::remove(png.c_str());
        return ok ? 0 : 1;
    }

    std::unique_ptr<hl::tools::XvfbDisplay> xvfb;
    if (!std::getenv("DISPLAY")) {
        xvfb = std::make_unique<hl::tools::XvfbDisplay>("1920x2048x24");
        if (!xvfb->running()) {
            std::fprintf(stderr, "bench_window: no display and no Xvfb (%s)\n", xvfb->problem().c_str());
            return 1;
        }
    }
    std::printf("scene: %d shapes (one in ten walking), %d world labels, interface on top; %d frames\n",
                options.shapes, options.labels, options.frames);
    firstFrame(HATCHLINE_EXE);
    frameRate(540, 960);
    frameRate(1080, 1920);
    if (auto data = shippedLevels()) {
        levelFrameRate(*data);
        pacedRun(*data);
    }
    rusage self{}, children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    std::printf("peak resident memory: %.1f MB in process (both sizes), %.1f MB the largest child\n",
                double(self.ru_maxrss) / 1024.0, double(children.ru_maxrss) / 1024.0);
    return 0;
}

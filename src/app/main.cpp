// `hatchline`: the window front end, or with --headless the headless runner.
#include <cstdio>
#include <string>

#include "app/demo/DemoScene.h"
#include "app/runner/HeadlessRunner.h"
#include "app/runner/Options.h"

// CMake defines HL_HAS_WINDOW when the window front end is built. (Not __has_include: ccache's
// direct mode does not notice a header that appears after an object was cached.)
#ifdef HL_HAS_WINDOW
#include "app/window/WindowRunner.h"
#endif

namespace {

// The game's scenes replace the demo here as they arrive, the loader first.
std::vector<hl::SceneFactory> buildList() {
    return hl::demoBuildList();
}

} // namespace

int main(int argc, char** argv) {
    const hl::ParsedOptions parsed = hl::parseOptions(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "hatchline: %s\n", parsed.error.c_str());
        return 2;
    }
    const hl::RunOptions& options = parsed.options;
    if (options.help) {
        const std::string_view help = hl::helpText();
        std::fwrite(help.data(), 1, help.size(), stdout);
        return 0;
    }
    if (options.headless) return hl::runHeadless(options, buildList());
#ifdef HL_HAS_WINDOW
    return hl::runWindow(options, buildList());
#else
    std::fprintf(stderr, "hatchline: window front end not built; use --headless\n");
    return 2;
#endif
}

#pragma once
// A scene piece for the runner tests: records what the game's input shows on each frame.
#include <memory>
#include <vector>

#include "app/demo/DemoScene.h"
#include "platform/core/World.h"

namespace hl::testing {

struct PointerSample {
    std::uint64_t frame;
    bool down, held, up;
    Vec2 position;
};

class PointerProbe : public ComponentBase<PointerProbe> {
  public:
    std::shared_ptr<std::vector<PointerSample>> samples;
    void update() override {
        const Input& in = world().input();
        if (in.getMouseButtonDown() || in.getMouseButton() || in.getMouseButtonUp())
            samples->push_back({world().time().frameCount, in.getMouseButtonDown(), in.getMouseButton(),
                                in.getMouseButtonUp(), in.mousePosition()});
    }
};

/// The demo scene plus a probe writing into `samples`.
inline SceneFactory demoWithProbe(std::shared_ptr<std::vector<PointerSample>> samples) {
    return [samples](World& world) {
        buildDemoScene(world);
        world.createObject("Probe").addComponent<PointerProbe>().samples = samples;
    };
}

} // namespace hl::testing

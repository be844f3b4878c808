#pragma once
// Turns the world into the frame's draw list: the main camera, every visible renderer with
// its drawn transform (animation offsets included), the interface, then the registered
// passes (the on-screen joystick) in their order.
#include <functional>
#include <string>
#include <string_view>

#include "platform/render/DrawList.h"

namespace hl {

class World;

using DrawPass = std::function<void(World&, DrawList&)>;

class DrawListBuilder {
  public:
    /// Adds a pass that runs after the renderers and the interface, lower `order` first (equal orders in the
    /// order added). A pass of the same name is replaced in place, so systems may register
    /// again without doubling up.
    static void addPass(World& world, std::string name, DrawPass pass, int order = 0);
    static void removePass(World& world, std::string_view name);
};

/// Fills `out` (its vectors keep their capacity, so a reused list allocates nothing).
void buildDrawList(World& world, DrawList& out);
DrawList buildDrawList(World& world);

} // namespace hl

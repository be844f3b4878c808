#pragma once
// Draws that make the graphics driver build its pipelines before a scene needs them. A software
// rasteriser (Mesa's llvmpipe) compiles each pairing of shader and state on its first draw: the
// meshes' took 10-35 ms in the first frame of a level, after a loader that draws no mesh. The
// window draws one of these lists a frame under the loader's frames, before their own draw,
// which clears it away.
#include <vector>

#include "platform/render/DrawList.h"

namespace hl {

/// One list a frame: opaque meshes, mirrored and see-through ones, labels in the world and on
/// the screen, a model's picture. Each shows what it holds small, in the middle of the screen.
std::vector<DrawList> pipelineWarmupLists();

} // namespace hl

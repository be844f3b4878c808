#pragma once
// Hand-made DrawLists for the showcase tool and the render benchmark: everything the renderer
// draws, with no world behind it.
#include "platform/render/DrawList.h"

namespace hl::demo {

/// Points the list's camera from `position` at `target` (view, projection, position).
void lookAt(DrawList& list, Vec3 position, Vec3 target, float fovY = 50.f);

/// A board, dinos, eggs, the path with enemies and a boss, trees, world labels and a full
/// interface: everything the renderer has to draw, at `time` seconds.
DrawList showcase(int width, int height, float time);

/// `shapes` primitives and `labels` world labels spread over the field, turning with `time`,
/// with a small interface on top.
DrawList stress(int width, int height, int shapes, int labels, float time);

} // namespace hl::demo

#pragma once
// The interface part of a frame's draw list.
namespace hl {

class World;
struct DrawList;

/// Appends every visible interface element in drawing order: screen-space canvases to
/// `screenUi` (pixels, bottom-left origin, sizes scaled by the canvas scale), world-space
/// canvases to `worldUi` (`world` set, the rectangle in canvas units placed by `model`).
/// Colours include canvas-group alpha and the button tint; fully transparent items and empty
/// labels are left out.
void appendInterface(World& world, DrawList& out);

} // namespace hl

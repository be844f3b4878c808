#pragma once
// Layout of interface trees: where every element lies, for the pointer dispatch, the draw
// list and the headless runner. Nothing here is kept across frames.
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/ui/UiGeometry.h"

namespace hl {

class Camera;
class Canvas;
class Graphic;
class RectTransform;
class World;

/// Where an element lies: its rectangle in its own units (origin at its pivot) and the map
/// from those units to the units of its root canvas (reference pixels).
struct UiPlacement {
    const Canvas* canvas = nullptr;
    Affine2 toCanvas;
    UiRect rect;
};

/// Placement of a root canvas: the screen (in reference pixels, origin bottom left) for
/// screen-space, the canvas's own RectTransform for world-space.
UiPlacement rootPlacement(const Canvas& canvas);
/// Placement of `child` inside its parent's placement.
UiPlacement childPlacement(const UiPlacement& parent, const SceneObject& child);
/// The same, with the child's RectTransform (or nullptr) already at hand.
UiPlacement childPlacement(const UiPlacement& parent, const SceneObject& child, const RectTransform* rect);
/// Placement of any object under an enabled root canvas; false otherwise.
bool placementOf(const SceneObject& object, UiPlacement& out);

/// Canvas units to world units. A canvas with an enabled WorldLabel faces the camera.
Mat4 canvasToWorld(const Canvas& canvas, const Camera* camera);

/// One element of this frame's interface.
struct UiNode {
    SceneObject* object = nullptr;
    int canvas = 0; // index into UiFrame::canvases
    UiPlacement place;
    float alpha = 1;
    bool blocksRaycasts = true;
    bool takesPresses = false; // an enabled image or text with raycastTarget, button or scrollbar
    int firstGraphic = 0, graphicCount = 0; // the object's graphics in UiFrame::graphics
};

struct UiCanvasFrame {
    const Canvas* canvas = nullptr;
    bool screenSpace = true;
    float scale = 1; // screen pixels per canvas unit (screen-space)
    Mat4 toWorld;    // world-space
    Mat4 fromWorld;
    float depth = 0; // distance from the camera (world-space)
};

/// Every element of every root canvas in drawing order: world-space canvases first (lower
/// sorting order first, then farther first), then screen-space canvases (lower sorting
/// order first, then hierarchy order); inside a canvas, hierarchy order (parents before
/// children, later siblings after). Later nodes are on top.
struct UiFrame {
    Camera* camera = nullptr;
    std::vector<UiCanvasFrame> canvases;
    std::vector<UiNode> nodes;
    std::vector<Graphic*> graphics; // per node, in component order
};
UiFrame buildUiFrame(World& world);
/// How one root canvas maps to the screen or the world this frame.
UiCanvasFrame canvasFrameOf(const Canvas& canvas, const Camera* camera);

/// The point in the element's own units under a screen point, found without a whole frame.
bool screenToObjectLocal(const SceneObject& object, Vec2 screen, UiPlacement& place, Vec2& local);

/// The point in the element's own units under a screen point (world-space: through the camera).
bool screenToLocal(const UiFrame& frame, const UiCanvasFrame& canvas, const UiPlacement& place, Vec2 screen,
                   Vec2& local);
/// The topmost element under a screen point that takes presses: an enabled image or text with
/// raycastTarget, or an enabled button or scrollbar, outside groups that let presses through.
const UiNode* hitTest(const UiFrame& frame, Vec2 screen);

/// What hitTest finds in a whole frame, without laying out what lies under it: the topmost
/// element under a screen point that takes presses, and its root canvas.
struct UiHit {
    SceneObject* object = nullptr;
    const Canvas* canvas = nullptr;
    bool screenSpace = true;
};
UiHit hitUnder(World& world, Vec2 screen, bool screenSpaceOnly = false);

/// The screen rectangle of an interface element in pixels (bottom-left origin), for input
/// scripts that press an element's centre. False when it is not shown by an enabled canvas.
bool screenRectOf(const SceneObject& object, float& x, float& y, float& w, float& h);

} // namespace hl

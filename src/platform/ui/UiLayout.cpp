/*
 * Computes where interface elements lie and which of them a screen point reaches. A root canvas
 * supplies the first rectangle, and each child's placement derives from its parent's, along one
 * ancestor chain for a single object or over whole trees for a frame. Points enter a screen-space
 * canvas by dividing by its scale, and a world-space one by casting a camera ray onto its plane.
 * Hit tests run through the drawing order backwards, so the element drawn last is tried first. The
 * tree walks share a table of component roles that fills as new classes are met.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldLabel.h"

namespace hl {

namespace {

Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Interface elements turn about z only: the turn of the rotated x axis in the xy plane, as
// its cosine and sine.
Vec2 zTurn(Quat q) {
    if (q.x == 0 && q.y == 0 && q.z == 0) return {1, 0}; // most elements never turn
    Vec3 x = q * Vec3::right();
    // A tilt out of the plane shortens the projected axis; dividing by its length keeps the turn a
    // pure rotation. An axis pointing along z has no direction in the plane and counts as
    // unturned.
    const float length = std::sqrt(x.x * x.x + x.y * x.y);
    if (length < 1e-6f) return {1, 0};
    return {x.x / length, x.y / length};
}

// Sibling indices from the scene root down: orders canvases like the hierarchy does.
std::vector<int> hierarchyPath(const SceneObject& o, const World& world) {
    std::vector<int> path;
    const SceneObject* p = &o;
    for (; p->parent(); p = p->parent())
        path.push_back(p->siblingIndex());
    const auto& roots = world.roots();
    path.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), p) - roots.begin()));
    // Indices were gathered from the object upwards; reversed, the scene root is compared first.
    // So {0, 2} sorts before {1}, and a parent {0} before its child {0, 2}.
    std::reverse(path.begin(), path.end());
    return path;
}

// What a walk over the interface needs to know of a component, looked up once per class.
enum Role : uint8_t {
    kRoleGraphic = 1,
    kRoleGroup = 2,
    kRolePressable = 4,
    kRoleRect = 8,
    // Differs from 0, which marks a class that was looked up and does not matter to the walks.
    kRoleUnknown = 0x80
};

std::vector<uint8_t> g_roles; // by component class

uint8_t learnRole(Component* c) {
    const auto id = static_cast<size_t>(c->typeId());
    // Class ids index the table directly. The entries between the old end and a new id are filled
    // as unknown, so those classes are still looked up when they first appear.
    if (id >= g_roles.size()) g_roles.resize(id + 1, kRoleUnknown);
    uint8_t role = 0;
    if (detail::castComponent<Graphic>(c)) role |= kRoleGraphic;
    if (detail::castComponent<CanvasGroup>(c)) role |= kRoleGroup;
    if (detail::castComponent<Button>(c) || detail::castComponent<Scrollbar>(c)) role |= kRolePressable;
    if (detail::castComponent<RectTransform>(c)) role |= kRoleRect;
    return g_roles[id] = role;
}

inline uint8_t roleOf(Component* c) {
    const auto id = static_cast<size_t>(c->typeId());
    const uint8_t role = id < g_roles.size() ? g_roles[id] : uint8_t{kRoleUnknown};
    return role == kRoleUnknown ? learnRole(c) : role;
}

// A component whose role says it is one: each of these derives from Component alone.
template <class T> T* asRole(const std::unique_ptr<Component>& c) {
    // The cast is unchecked, so the caller must have tested the matching role bit first.
    return static_cast<T*>(c.get());
}

bool rayToCanvasPlane(Vec3 origin, Vec3 dir, const Mat4& fromWorld, Vec2& canvasPoint, float* distance) {
    Vec3 o = fromWorld.transformPoint(origin);
    // Subtracting two transformed points cancels the translation and leaves the direction in
    // canvas space. It is not normalized, so t counts in lengths of the world-space dir.
    Vec3 d = fromWorld.transformPoint(origin + dir) - o;
    if (std::fabs(d.z) < 1e-9f) return false;
    // The canvas plane is z = 0 in its own space: from height 10 with d.z = -2, t is 5. A ray
    // parallel to the plane was rejected above, and a negative t means that the plane lies behind
    // the origin.
    float t = -o.z / d.z;
    if (t < 0) return false;
    canvasPoint = {o.x + d.x * t, o.y + d.y * t};
    if (distance) *distance = t;
    return true;
}

bool rayToCanvasPlane(const Camera& camera, const Mat4& fromWorld, Vec2 screen, Vec2& canvasPoint,
                      float* distance) {
    auto [origin, dir] = camera.screenPointToRay(screen);
    return rayToCanvasPlane(origin, dir, fromWorld, canvasPoint, distance);
}

} // namespace

UiPlacement rootPlacement(const Canvas& canvas) {
    UiPlacement p;
    p.canvas = &canvas;
    if (canvas.renderMode == RenderMode::ScreenSpace) {
        Vec2 size = canvas.canvasSize();
        p.rect = {0, 0, size.x, size.y};
    } else if (auto* rt = canvas.getComponent<RectTransform>()) {
        // A world canvas is laid around its pivot, so the object's own position marks the pivot,
        // whereas a screen canvas starts at its bottom left corner.
        p.rect = {-rt->pivot.x * rt->sizeDelta.x, -rt->pivot.y * rt->sizeDelta.y, rt->sizeDelta.x,
                  rt->sizeDelta.y};
    }
    return p;
}

UiPlacement childPlacement(const UiPlacement& parent, const SceneObject& child) {
    return childPlacement(parent, child, child.getComponent<RectTransform>());
}

UiPlacement childPlacement(const UiPlacement& parent, const SceneObject& child, const RectTransform* rt) {
    Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, sizeDelta{0, 0};
    if (rt) {
        anchorMin = rt->anchorMin;
        anchorMax = rt->anchorMax;
        pivot = rt->pivot;
        sizeDelta = rt->sizeDelta;
    }
    const UiRect& pr = parent.rect;
    Vec2 parentSize{pr.w, pr.h};
    Vec2 minPoint = Vec2{pr.x, pr.y} + mul(anchorMin, parentSize);
    Vec2 maxPoint = Vec2{pr.x, pr.y} + mul(anchorMax, parentSize);
    // In a parent spanning 0 to 400, anchors 0.25 and 0.75 give the points 100 and 300; a
    // sizeDelta of 20 makes the width 220. With pivot 0.5 and no offset the pivot lands at 200, so
    // the element spans 90 to 310.
    Vec2 size = maxPoint - minPoint + sizeDelta;
    Vec3 lp = child.localPosition();
    Vec2 pivotAt = minPoint + mul(maxPoint - minPoint, pivot) + Vec2{lp.x, lp.y};
    Vec3 ls = child.localScale();

    UiPlacement p;
    p.canvas = parent.canvas;
    // Translate, then turn, then scale, in one map.
    const Vec2 turn = zTurn(child.localRotation());
    p.toCanvas = parent.toCanvas *
                 Affine2{turn.x * ls.x, turn.y * ls.x, -turn.y * ls.y, turn.x * ls.y, pivotAt.x, pivotAt.y};
    // The rectangle is relative to the pivot, which is the origin of the element's own space. That
    // is why the turn and scale in toCanvas act about the pivot, and why children, placed against
    // this rectangle, inherit both through the product.
    p.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return p;
}

bool placementOf(const SceneObject& object, UiPlacement& out) {
    if (!object.activeInHierarchy()) return false;
    std::vector<const SceneObject*> chain;
    const Canvas* root = nullptr;
    size_t rootIndex = 0;
    // The climb does not stop at the first canvas: the topmost one becomes the root, and canvases
    // nested below it are laid out like ordinary elements.
    for (const SceneObject* o = &object; o; o = o->parent()) {
        chain.push_back(o);
        if (auto* c = o->getComponent<Canvas>()) {
            root = c;
            rootIndex = chain.size() - 1;
        }
    }
    if (!root || !root->enabled()) return false;
    out = rootPlacement(*root);
    // The chain runs from the object upwards, so counting down places each parent before its
    // child. If the object is the root canvas itself, the loop does nothing and the root placement
    // stands.
    for (size_t i = rootIndex; i-- > 0;)
        out = childPlacement(out, *chain[i]);
    return true;
}

Mat4 canvasToWorld(const Canvas& canvas, const Camera* camera) {
    const SceneObject& o = canvas.object();
    auto* label = o.getComponent<WorldLabel>();
    // A label facing the camera borrows the camera's rotation but keeps its own position and
    // scale. Without a camera it falls back to its own transform.
    if (camera && label && label->enabled() && label->faceCamera)
        return Mat4::trs(o.position(), camera->object().rotation(), o.lossyScale());
    return o.localToWorld();
}

UiCanvasFrame canvasFrameOf(const Canvas& canvas, const Camera* camera) {
    UiCanvasFrame info;
    info.canvas = &canvas;
    info.screenSpace = canvas.renderMode == RenderMode::ScreenSpace;
    if (info.screenSpace) {
        info.scale = canvas.scaleFactor();
    } else {
        info.toWorld = canvasToWorld(canvas, camera);
        info.fromWorld = info.toWorld.inverse();
        // Measured to the canvas origin, not to its nearest point; inDrawingOrder uses it to put
        // distant canvases first.
        if (camera) info.depth = distance(camera->object().position(), info.toWorld.transformPoint({}));
    }
    return info;
}

namespace {

bool isRootCanvas(const Canvas& c, bool screenSpaceOnly) {
    // Nested canvases are left out because the walk from their root canvas already visits them.
    return c.isActiveAndEnabled() && !c.isNested() &&
           (!screenSpaceOnly || c.renderMode == RenderMode::ScreenSpace);
}

// Root canvases in drawing order (see UiFrame).
std::vector<UiCanvasFrame> inDrawingOrder(const std::vector<Canvas*>& roots, const World& world,
                                          const Camera* camera) {
    struct Entry {
        UiCanvasFrame info;
        mutable std::vector<int> path; // made when the other keys tie
        const std::vector<int>& pathIn(const World& w) const {
            // A path holds at least the root index, so an empty one means not made yet. Once made,
            // it stays with the entry while the sort moves it.
            if (path.empty()) path = hierarchyPath(info.canvas->object(), w);
            return path;
        }
    };
    std::vector<Entry> entries;
    entries.reserve(roots.size());
    for (Canvas* c : roots)
        entries.push_back({canvasFrameOf(*c, camera), {}});
    std::sort(entries.begin(), entries.end(), [&world](const Entry& a, const Entry& b) {
        // World canvases come first, so those on the screen are drawn after them whatever their
        // sortingOrder.
        if (a.info.screenSpace != b.info.screenSpace) return !a.info.screenSpace;
        if (a.info.canvas->sortingOrder != b.info.canvas->sortingOrder)
            return a.info.canvas->sortingOrder < b.info.canvas->sortingOrder;
        // Larger depth first: a canvas 12 away is drawn before one 5 away, provided their
        // sortingOrder is equal.
        if (!a.info.screenSpace && a.info.depth != b.info.depth) return a.info.depth > b.info.depth;
        // std::sort does not keep equal elements in order, so the hierarchy path settles the
        // remaining ties.
        return a.pathIn(world) < b.pathIn(world);
    });
    std::vector<UiCanvasFrame> out;
    out.reserve(entries.size());
    for (Entry& e : entries)
        out.push_back(e.info);
    return out;
}

// What a press needs of an object's components: whether it takes presses, whether presses
// still reach it and what lies below (`blocks`, updated), and its rectangle.
struct PressRoles {
    const RectTransform* rect = nullptr;
    bool presses = false;
};
PressRoles pressRoles(const SceneObject& o, bool& blocks) {
    PressRoles out;
    for (const auto& c : o.components()) {
        const uint8_t role = roleOf(c.get());
        if (role == 0) continue;
        if (role & kRoleGraphic) {
            const Graphic* g = asRole<Graphic>(c);
            out.presses = out.presses || (g->enabled() && g->raycastTarget);
        }
        if (role & kRoleGroup) {
            auto* group = asRole<CanvasGroup>(c);
            // Once cleared, blocks stays cleared: a group further down cannot turn presses on
            // again.
            if (group->enabled()) blocks = blocks && group->blocksRaycasts;
        }
        if (role & kRolePressable) out.presses = out.presses || c->enabled();
        if ((role & kRoleRect) && !out.rect) out.rect = asRole<RectTransform>(c);
    }
    return out;
}

// Whether anything under the object could take a press: the roles alone, without a layout.
bool mayTakePress(const SceneObject& o, bool blocks) {
    // pressRoles may clear this call's own copy of blocks, so it must run before the test below. A
    // group's setting thereby reaches its own subtree but not its siblings.
    const bool presses = pressRoles(o, blocks).presses;
    if (!blocks) return false;
    if (presses) return true;
    for (const SceneObject* child : o.children())
        if (child->activeSelf() && mayTakePress(*child, blocks)) return true;
    return false;
}

// Walks one canvas from the top of its drawing order down and stops at the first element
// that takes the press, so that what lies under it is never laid out.
struct HitWalk {
    const UiCanvasFrame& canvas;
    Vec2 point; // in canvas units

    SceneObject* visit(SceneObject& o, const UiPlacement* parent, bool blocks) const {
        const PressRoles roles = pressRoles(o, blocks);
        // Nothing under a group that lets presses through can take one.
        if (!blocks) return nullptr;
        const auto& children = o.children();
        // A leaf that takes no press is dropped here, before the cost of placing it.
        if (!roles.presses && children.empty()) return nullptr;
        const UiPlacement place =
            parent ? childPlacement(*parent, o, roles.rect) : rootPlacement(*canvas.canvas);
        // Drawing goes parent, first child, last child, so the search goes last child, first
        // child, parent. The object itself is tested only after its whole subtree has declined.
        for (size_t i = children.size(); i-- > 0;)
            if (children[i]->activeSelf())
                if (SceneObject* hit = visit(*children[i], &place, blocks)) return hit;
        // A map scaled to nothing has no inverse. Affine2::inverse would return all zeros and send
        // every point to the pivot, which would count as a hit whenever the pivot lies within the
        // rectangle.
        if (!roles.presses || std::fabs(place.toCanvas.determinant()) < 1e-12f) return nullptr;
        return place.rect.contains(place.toCanvas.inverse().apply(point)) ? &o : nullptr;
    }
};

} // namespace

// Answers a single query without building a frame, while hitTest searches one that already exists.
// Canvases without a possible taker are filtered out first, and only the rest are sorted and
// walked.
UiHit hitUnder(World& world, Vec2 screen, bool screenSpaceOnly) {
    const UiSystem* sys = world.staticsIfAny<UiSystem>();
    if (!sys) return {};
    // Most of the interface is labels that take no press; they are never placed or ordered.
    std::vector<Canvas*> roots;
    bool inWorld = false;
    for (Canvas* c : sys->canvases())
        if (isRootCanvas(*c, screenSpaceOnly) && mayTakePress(c->object(), true)) {
            roots.push_back(c);
            inWorld = inWorld || c->renderMode != RenderMode::ScreenSpace;
        }
    if (roots.empty()) return {};
    // Only canvases in the world are reached through the camera (a search of the scene).
    Camera* camera = inWorld ? Camera::mainOf(world) : nullptr;
    const std::vector<UiCanvasFrame> canvases = inDrawingOrder(roots, world, camera);
    Vec3 rayFrom, rayDir;
    // One ray serves all world canvases; each then maps it into its own space.
    if (camera) std::tie(rayFrom, rayDir) = camera->screenPointToRay(screen);
    for (size_t i = canvases.size(); i-- > 0;) {
        const UiCanvasFrame& canvas = canvases[i];
        Vec2 point;
        if (canvas.screenSpace) {
            if (canvas.scale <= 0) continue;
            point = screen / canvas.scale;
        } else if (!camera || !rayToCanvasPlane(rayFrom, rayDir, canvas.fromWorld, point, nullptr)) {
            continue;
        }
        if (SceneObject* hit = HitWalk{canvas, point}.visit(canvas.canvas->object(), nullptr, true))
            return {hit, canvas.canvas, canvas.screenSpace};
    }
    return {};
}

UiFrame buildUiFrame(World& world) {
    UiFrame frame;
    UiSystem* sys = world.staticsIfAny<UiSystem>();
    if (!sys) return frame;
    frame.camera = Camera::mainOf(world);
    std::vector<Canvas*> roots;
    for (Canvas* c : sys->canvases())
        if (isRootCanvas(*c, false)) roots.push_back(c);
    frame.canvases = inDrawingOrder(roots, world, frame.camera);

    // Reserves what the previous frame needed, as stored at the end of this function, so that a
    // steady interface seldom makes the vectors grow.
    frame.nodes.reserve(sys->layoutHint.nodes);
    frame.graphics.reserve(sys->layoutHint.graphics);
    for (size_t i = 0; i < frame.canvases.size(); ++i) {
        const UiCanvasFrame& info = frame.canvases[i];
        const int index = static_cast<int>(i);
        // One pass over each object's components finds all the walk needs of them.
        auto walk = [&](auto& self, SceneObject& o, const UiPlacement* parent, float alpha,
                        bool blocks) -> void {
            // An object's graphics are appended before its children are visited, so they form one
            // unbroken run that a start index and a count can describe.
            const int firstGraphic = static_cast<int>(frame.graphics.size());
            const RectTransform* rect = nullptr;
            bool presses = false;
            for (const auto& c : o.components()) {
                const uint8_t role = roleOf(c.get());
                if (role == 0) continue;
                if (role & kRoleGraphic) {
                    Graphic* g = asRole<Graphic>(c);
                    // Disabled graphics are listed too, so whoever draws from the frame must check
                    // enabled(), as appendInterface does.
                    frame.graphics.push_back(g);
                    presses = presses || (g->enabled() && g->raycastTarget);
                }
                if (role & kRoleGroup) {
                    auto* group = asRole<CanvasGroup>(c);
                    if (group->enabled()) {
                        // Alpha is passed by value and multiplies down the tree: a group at 0.5
                        // inside another at 0.5 gives its elements 0.25, and siblings outside it
                        // are unaffected.
                        alpha *= group->alpha;
                        blocks = blocks && group->blocksRaycasts;
                    }
                }
                if (role & kRolePressable) presses = presses || c->enabled();
                if ((role & kRoleRect) && !rect) rect = asRole<RectTransform>(c);
            }
            const UiPlacement place = parent ? childPlacement(*parent, o, rect) : rootPlacement(*info.canvas);
            // The node goes in before its children, which makes the node list the drawing order
            // that hitTest reads backwards.
            frame.nodes.push_back({&o, index, place, alpha, blocks, presses, firstGraphic,
                                   static_cast<int>(frame.graphics.size()) - firstGraphic});
            for (SceneObject* child : o.children())
                if (child->activeSelf()) self(self, *child, &place, alpha, blocks);
        };
        // A lambda cannot name itself, so it is passed in as its own first argument to recurse.
        walk(walk, info.canvas->object(), nullptr, 1.f, true);
    }
    sys->layoutHint = {frame.nodes.size(), frame.graphics.size()};
    return frame;
}

bool screenToLocal(const UiFrame& frame, const UiCanvasFrame& canvas, const UiPlacement& place, Vec2 screen,
                   Vec2& local) {
    Vec2 canvasPoint;
    if (canvas.screenSpace) {
        if (canvas.scale <= 0) return false;
        canvasPoint = screen / canvas.scale;
    } else if (!frame.camera ||
               !rayToCanvasPlane(*frame.camera, canvas.fromWorld, screen, canvasPoint, nullptr)) {
        return false;
    }
    if (std::fabs(place.toCanvas.determinant()) < 1e-12f) return false; // scaled to nothing
    // At scale 2, the screen point (300, 200) is (150, 100) in canvas units; for an unturned,
    // unscaled element with its pivot at (100, 80), that is (50, 20) locally.
    local = place.toCanvas.inverse().apply(canvasPoint);
    return true;
}

bool screenToObjectLocal(const SceneObject& object, Vec2 screen, UiPlacement& place, Vec2& local) {
    if (!placementOf(object, place)) return false;
    // This frame carries the camera alone, the one field screenToLocal reads from it.
    UiFrame frame;
    frame.camera = Camera::mainOf(object.world());
    UiCanvasFrame canvas = canvasFrameOf(*place.canvas, frame.camera);
    return screenToLocal(frame, canvas, place, screen, local);
}

const UiNode* hitTest(const UiFrame& frame, Vec2 screen) {
    for (size_t i = frame.nodes.size(); i-- > 0;) {
        const UiNode& n = frame.nodes[i];
        // The flags are tested first because they spare the point conversion for elements that
        // could not be hit.
        if (!n.blocksRaycasts || !n.takesPresses) continue;
        Vec2 local;
        if (screenToLocal(frame, frame.canvases[static_cast<size_t>(n.canvas)], n.place, screen, local) &&
            n.place.rect.contains(local))
            return &n;
    }
    return nullptr;
}

bool screenRectOf(const SceneObject& object, float& x, float& y, float& w, float& h) {
    UiPlacement place;
    if (!placementOf(object, place)) return false;
    const UiRect& r = place.rect;
    // All four corners are needed because a turned rectangle has other bounds: 100 by 50 turned by
    // 90 degrees covers 50 by 100.
    const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    const bool screen = place.canvas->renderMode == RenderMode::ScreenSpace;
    const float scale = screen ? place.canvas->scaleFactor() : 1.f;
    Camera* camera = screen ? nullptr : Camera::mainOf(object.world());
    if (!screen && !camera) return false;
    const Mat4 toWorld = screen ? Mat4{} : canvasToWorld(*place.canvas, camera);
    for (Vec2 corner : corners) {
        Vec2 c = place.toCanvas.apply(corner);
        Vec2 s = c * scale;
        if (!screen) {
            Vec3 p = camera->worldToScreenPoint(toWorld.transformPoint({c.x, c.y, 0}));
            // A single corner behind the camera rejects the whole rectangle.
            if (p.z <= 0) return false; // behind the camera
            s = {p.x, p.y};
        }
        minX = std::min(minX, s.x);
        minY = std::min(minY, s.y);
        maxX = std::max(maxX, s.x);
        maxY = std::max(maxY, s.y);
    }
    // The outputs are written only once every corner has a screen position, so a failed call
    // leaves them as they were.
    x = minX;
    y = minY;
    w = maxX - minX;
    h = maxY - minY;
    return true;
}

} // namespace hl

/*
 * Turns the laid-out interface into draw items. The frame is built afresh on each call, and its
 * nodes are walked in drawing order, so a parent's graphics enter a list before those of its
 * children. Each graphic yields at most one item, placed first and then completed by its own
 * describe, which gets the rectangle and unit already set.
 */
#include "platform/ui/InterfaceDraw.h"

#include <unordered_map>

#include "platform/core/World.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace hl {

namespace {

void placeItem(UiDraw& d, const UiCanvasFrame& canvas, const UiPlacement& place, float& unit) {
    const UiRect& r = place.rect;
    if (canvas.screenSpace) {
        const Affine2& m = place.toCanvas;
        const float sx = m.scaleX() * canvas.scale, sy = m.scaleY() * canvas.scale;
        // Rotation travels separately, so x and y give the corner of the unturned box around the
        // mapped centre. At scale 2, a 100 by 50 rectangle centred on (200, 100) becomes 200 by
        // 100 with its corner at (300, 150).
        const Vec2 centre = m.apply(r.center()) * canvas.scale;
        d.w = r.w * sx;
        d.h = r.h * sy;
        d.x = centre.x - d.w * 0.5f;
        d.y = centre.y - d.h * 0.5f;
        d.rotation = m.angle();
        unit = sy;
    } else {
        d.world = true;
        d.model = canvas.toWorld * place.toCanvas.toMat4();
        d.x = r.x;
        d.y = r.y;
        d.w = r.w;
        d.h = r.h;
        unit = 1;
    }
}

} // namespace

void appendInterface(World& world, DrawList& out) {
    UiSystem* sys = world.staticsIfAny<UiSystem>();
    if (!sys) return;
    UiFrame frame = buildUiFrame(world);

    std::unordered_map<const Graphic*, Color> tints;
    // When two buttons share a target, the later one in the list sets the tint.
    for (Button* b : sys->buttons())
        if (Graphic* g = b->target()) tints[g] = b->tint();

    // Most graphics land in one of the two lists; growing them piecemeal costs page faults.
    out.screenUi.reserve(out.screenUi.size() + frame.graphics.size());
    for (const UiNode& n : frame.nodes) {
        const UiCanvasFrame& canvas = frame.canvases[static_cast<size_t>(n.canvas)];
        auto& list = canvas.screenSpace ? out.screenUi : out.worldUi;
        for (int i = 0; i < n.graphicCount; ++i) {
            const Graphic* g = frame.graphics[static_cast<size_t>(n.firstGraphic + i)];
            if (!g->enabled()) continue;
            Color color = g->color;
            if (auto it = tints.find(g); it != tints.end()) color = color * it->second;
            color.a *= n.alpha;
            if (color.a <= 0) continue;

            UiDraw d;
            d.color = color;
            float unit = 1;
            placeItem(d, canvas, n.place, unit);
            if (g->describe(d, unit)) list.push_back(std::move(d));
        }
    }
}

} // namespace hl

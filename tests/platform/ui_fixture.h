#pragma once
// A world with one screen-space canvas and helpers that press the screen the way a player
// does: through the input queue, one frame per event.
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "support/UiBox.h"

namespace hl::test {

struct UiWorld {
    World world;
    SceneObject* root = nullptr;
    Canvas* canvas = nullptr;

    explicit UiWorld(int width = 540, int height = 960) {
        world.console().setEcho(false);
        world.setScreenSize(width, height);
        root = &world.createObject("Canvas");
        canvas = &root->addComponent<Canvas>();
    }

    /// An element anchored and pivoted at the parent's bottom-left corner: the rectangle
    /// x..x+w, y..y+h in the parent's reference pixels.
    SceneObject& box(const std::string& name, SceneObject* parent, float x, float y, float w, float h) {
        return testing::uiBox(world, name, parent ? *parent : *root, x, y, w, h);
    }
    Button& button(const std::string& name, SceneObject* parent, float x, float y, float w, float h,
                   std::vector<std::string>* clicks) {
        SceneObject& o = box(name, parent, x, y, w, h);
        o.addComponent<Image>();
        Button& b = o.addComponent<Button>();
        if (clicks) b.onClick.addListener([clicks, name] { clicks->push_back(name); });
        return b;
    }

    /// Screen pixels of a point given in the canvas's reference pixels.
    Vec2 px(Vec2 ref) const { return ref * canvas->scaleFactor(); }
    void send(PointerEvent::Kind kind, Vec2 screen) {
        world.input().push(PointerEvent{kind, screen.x, screen.y});
        world.frame(1 / 60.f);
    }
    void down(Vec2 ref) { send(PointerEvent::Kind::MouseDown, px(ref)); }
    void move(Vec2 ref) { send(PointerEvent::Kind::MouseMove, px(ref)); }
    void up(Vec2 ref) { send(PointerEvent::Kind::MouseUp, px(ref)); }
    void tap(Vec2 ref) {
        down(ref);
        up(ref);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(1 / 60.f);
    }
};

inline UiRect screenRect(const SceneObject& o) {
    UiRect r;
    if (!screenRectOf(o, r.x, r.y, r.w, r.h)) r = {-1, -1, -1, -1};
    return r;
}

} // namespace hl::test

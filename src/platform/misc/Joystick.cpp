/*
 * Samples on-screen joysticks after input and draws them as two circles each. The first stick
 * enabled in a world installs one sampling hook and one draw pass, which reach all sticks through
 * a shared per-world list. A free stick waits for capture to find a press in its area, then
 * follows that finger or the mouse until it lifts, when release returns it to zero.
 */
#include "platform/misc/Joystick.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/render/DrawListBuilder.h"

namespace hl {

namespace {

// One per world. Handles let the loops detect sticks that no longer exist, and `hooked` stays set
// so the hook and the pass are added just once.
struct Joysticks {
    std::vector<Handle<Joystick>> enabled;
    bool hooked = false;
};

// After other passes: the stick stays on top.
constexpr int kDrawOrder = 1000;

void drawJoysticks(World& world, DrawList& out) {
    for (const auto& h : world.statics<Joysticks>().enabled) {
        const Joystick* j = h.get();
        if (!j || !j->visible || (j->mode == Joystick::Mode::Floating && !j->isHeld())) continue;
        Vec2 c = j->center();
        auto circle = [&](Vec2 at, float r, Color color) {
            UiDraw& d = out.screenUi.emplace_back();
            d.x = at.x - r;
            d.y = at.y - r;
            d.w = d.h = 2 * r;
            d.color = color;
            d.sprite = SpriteShape::Circle;
        };
        circle(c, j->radius, j->baseColor);
        // The direction is at most 1 long, so the knob's centre stays within the ring. With radius
        // 100 and direction (0.5, 0) it sits 50 pixels to the right.
        circle(c + j->direction() * j->radius, j->radius * 0.4f, j->knobColor);
    }
}

} // namespace

void Joystick::onEnable() {
    World& w = world();
    auto& sticks = w.statics<Joysticks>();
    if (!sticks.hooked) {
        sticks.hooked = true;
        SystemHooks hooks;
        hooks.order = HookOrder::Joysticks;
        // Captures the world and not this joystick, because the hook serves the other sticks after
        // this one is gone.
        hooks.afterInput = [&w] {
            auto& list = w.statics<Joysticks>().enabled;
            for (size_t i = 0, n = list.size(); i < n; ++i)
                if (Joystick* j = list[i].get()) j->sample(w.input());
        };
        w.addHooks(std::move(hooks));
        DrawListBuilder::addPass(w, "joystick", drawJoysticks, kDrawOrder);
    }
    std::erase_if(sticks.enabled, [](const Handle<Joystick>& h) { return !h; });
    sticks.enabled.emplace_back(this);
}

void Joystick::onDisable() {
    // Without this, a stick disabled while held would keep its last deflection and still count as
    // held.
    release();
    std::erase_if(world().statics<Joysticks>().enabled,
                  [this](const Handle<Joystick>& h) { return !h || h.get() == this; });
}

void Joystick::release() {
    pointer_ = kNoPointer;
    value_ = {};
}

bool Joystick::capture(const Input& input) {
    // Only a press that begins inside the area takes the stick.
    for (const Touch& t : input.touches())
        if (t.phase == TouchPhase::Began && area.contains(t.position)) {
            pointer_ = t.fingerId;
            // Recorded in both modes, though center() uses it only for a floating stick.
            center_ = t.position;
            return true;
        }
    // Touches drive the mouse too: the mouse counts only when no finger is down.
    if (input.touchCount() == 0 && input.getMouseButtonDown() && area.contains(input.mousePosition())) {
        pointer_ = kMouse;
        center_ = input.mousePosition();
        return true;
    }
    return false;
}

void Joystick::sample(const Input& input) {
    // A press captured here is read in the same frame: a floating stick starts at zero, while a
    // fixed one deflects at once.
    if (pointer_ == kNoPointer && !capture(input)) return;
    Vec2 at;
    if (pointer_ == kMouse) {
        if (!input.getMouseButton()) return release();
        at = input.mousePosition();
    } else {
        const auto& touches = input.touches();
        auto it = std::find_if(touches.begin(), touches.end(),
                               [&](const Touch& t) { return t.fingerId == pointer_; });
        // A finger missing from the list counts as lifted, so the stick cannot stay stuck.
        if (it == touches.end() || it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled)
            return release();
        at = it->position;
    }
    Vec2 d = radius > 0 ? (at - center()) / radius : Vec2{};
    float len = d.length();
    // A drag of 150 pixels with radius 100 has length 1.5 and is cut to 1, keeping its direction.
    if (len > 1) d = d / len;
    // Values past the dead zone are not rescaled: with a zone of 0.2, a deflection of 0.25 reads
    // 0.25.
    value_ = len < deadZone ? Vec2{} : d;
}

} // namespace hl

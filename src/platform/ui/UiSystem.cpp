#include "platform/ui/UiSystem.h"

#include "platform/input/TargetResolvers.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiLayout.h"

namespace hl {

namespace {

struct Handler {
    Button* button = nullptr;
    Scrollbar* scrollbar = nullptr;
};

// The nearest enabled button or scrollbar on the hit object or above it, inside its canvas.
Handler handlerOf(const UiHit& hit) {
    if (!hit.object) return {};
    const SceneObject* root = &hit.canvas->object();
    for (const SceneObject* o = hit.object; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (!c->enabled()) continue;
            if (auto* b = detail::castComponent<Button>(c.get())) return {b, nullptr};
            if (auto* s = detail::castComponent<Scrollbar>(c.get())) return {nullptr, s};
        }
        if (o == root) break;
    }
    return {};
}

bool horizontal(const Scrollbar& s) {
    return s.direction == ScrollbarDirection::LeftToRight || s.direction == ScrollbarDirection::RightToLeft;
}
bool reversed(const Scrollbar& s) {
    return s.direction == ScrollbarDirection::RightToLeft || s.direction == ScrollbarDirection::TopToBottom;
}

// The pointer along the scrollbar's axis, measured from the start of its sliding area.
struct SlideGeometry {
    float pointer = 0; // along the axis, from the area's low edge
    float length = 0;  // the area's length along the axis
};
bool slideGeometry(const Scrollbar& s, Vec2 screen, SlideGeometry& out) {
    const SceneObject* area = &s.object();
    if (RectTransform* handle = s.handleRect.get())
        if (handle->object().parent()) area = handle->object().parent();
    UiPlacement place;
    Vec2 local;
    if (!screenToObjectLocal(*area, screen, place, local)) return false;
    const bool h = horizontal(s);
    out.pointer = h ? local.x - place.rect.x : local.y - place.rect.y;
    out.length = h ? place.rect.w : place.rect.h;
    return true;
}

// Where the handle's centre lies along the area, as a fraction of the area's length.
float handleCentre(const Scrollbar& s) {
    const float size = std::clamp(s.size, 0.f, 1.f);
    const float v = reversed(s) ? 1 - s.value() : s.value();
    return v * (1 - size) + size * 0.5f;
}

} // namespace

UiSystem& UiSystem::of(World& world) {
    UiSystem& sys = world.statics<UiSystem>();
    if (!sys.hooked_) {
        sys.hooked_ = true;
        sys.world_ = &world;
        SystemHooks hooks;
        hooks.order = HookOrder::Interface;
        hooks.afterInput = [s = &sys] { s->afterInput(); };
        world.addHooks(std::move(hooks));
        // Scripts and the game driver aim at an element's screen rectangle, not its transform.
        world.statics<TargetResolvers>().addRect(screenRectOf);
    }
    return sys;
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    for (const auto& h : canvases_)
        if (Canvas* c = h.get()) out.push_back(c);
    return out;
}

std::vector<Button*> UiSystem::buttons() const {
    std::vector<Button*> out;
    for (const auto& h : buttons_)
        if (Button* b = h.get()) out.push_back(b);
    return out;
}

// Canvases are listed in no order (a layout sorts them), so a removal moves the last into the gap.
void UiSystem::addCanvas(Canvas& c) {
    Handle<Canvas> h(c);
    if (c.uiSlot_ < canvases_.size() && canvases_[c.uiSlot_] == h) return;
    c.uiSlot_ = canvases_.size();
    canvases_.push_back(h);
}
void UiSystem::removeCanvas(Canvas& c) {
    Handle<Canvas> h(c);
    if (c.uiSlot_ >= canvases_.size() || !(canvases_[c.uiSlot_] == h)) return;
    const std::size_t slot = c.uiSlot_;
    canvases_[slot] = canvases_.back();
    canvases_.pop_back();
    if (slot == canvases_.size()) return;
    if (Canvas* moved = canvases_[slot].get()) {
        moved->uiSlot_ = slot;
        return;
    }
    // One that went without leaving: drop every such and number the rest again.
    std::erase_if(canvases_, [](const Handle<Canvas>& e) { return !e; });
    for (std::size_t i = 0; i < canvases_.size(); ++i)
        canvases_[i].get()->uiSlot_ = i;
}
void UiSystem::addButton(Button& b) {
    Handle<Button> h(b);
    if (std::find(buttons_.begin(), buttons_.end(), h) == buttons_.end()) buttons_.push_back(h);
}
void UiSystem::removeButton(Button& b) {
    Handle<Button> h(b);
    std::erase_if(buttons_, [&](const Handle<Button>& e) { return e == h || !e; });
}

bool UiSystem::pointerOverInterface(Vec2 screenPoint) const {
    if (!world_) return false;
    return hitUnder(*world_, screenPoint).object != nullptr;
}

bool UiSystem::pointerOverScreenInterface(Vec2 screenPoint) const {
    if (!world_) return false;
    // The game asks at every press on the field; the world-space labels and signs are most of the
    // interface and never lie over a screen-space element.
    const UiHit hit = hitUnder(*world_, screenPoint, true);
    return hit.object && hit.screenSpace;
}

void UiSystem::afterInput() {
    const Input& in = world_->input();
    // Hover highlights belong to a mouse that has shown itself; a lifted finger is not hovering.
    const Vec2 p = in.mousePosition();
    if (in.touchCount() > 0)
        mouseHover_ = false;
    else if (in.getMouseButtonDown(0) || !(p == lastPointer_))
        mouseHover_ = true;
    lastPointer_ = p;

    if (in.getMouseButtonUp(0)) release(p);
    if (in.getMouseButtonDown(0)) {
        press(p);
    } else if (!in.getMouseButton(0)) {
        pressed_ = nullptr;
        dragging_ = nullptr;
    } else if (dragging_) {
        drag(p);
    }
    updateButtons();
}

void UiSystem::press(Vec2 p) {
    selected_ = nullptr;
    pressed_ = nullptr;
    dragging_ = nullptr;
    Handler h = handlerOf(hitUnder(*world_, p));
    // A press runs no game code, so what it found is what the tint of this frame sees too.
    hovered_ = Handle<Button>(h.button);
    hoveredAt_ = p;
    hoveredAge_ = 0;
    if (h.button && h.button->isInteractable()) {
        pressed_ = h.button;
        selected_ = h.button;
    } else if (h.button) {
        refused.raise(*h.button);
    } else if (h.scrollbar && h.scrollbar->isInteractable()) {
        Scrollbar& s = *h.scrollbar;
        dragging_ = h.scrollbar;
        grabOffset_ = 0;
        SlideGeometry g;
        if (!slideGeometry(s, p, g) || g.length <= 0) return;
        const float size = std::clamp(s.size, 0.f, 1.f);
        const float centre = handleCentre(s) * g.length;
        // On the handle: keep the grab point under the pointer; beside it: jump there first.
        if (std::abs(g.pointer - centre) <= size * g.length * 0.5f)
            grabOffset_ = g.pointer - centre;
        else
            drag(p);
    }
}

void UiSystem::drag(Vec2 p) {
    Scrollbar* s = dragging_.get();
    if (!s) return;
    if (!s->isInteractable()) {
        dragging_ = nullptr;
        return;
    }
    SlideGeometry g;
    if (!slideGeometry(*s, p, g) || g.length <= 0) return;
    const float size = std::clamp(s->size, 0.f, 1.f);
    const float travel = g.length * (1 - size);
    if (travel <= 0) return;
    float v = (g.pointer - grabOffset_ - size * g.length * 0.5f) / travel;
    s->setValue(reversed(*s) ? 1 - v : v);
}

void UiSystem::release(Vec2 p) {
    Handle<Button> was = pressed_;
    pressed_ = nullptr;
    dragging_ = nullptr;
    Button* b = was.get();
    if (!b) return;
    Handler h = handlerOf(hitUnder(*world_, p));
    if (h.button != b || !b->isInteractable()) return;
    b->onClick.invoke();
    if (Button* still = was.get()) clicked.raise(*still);
}

void UiSystem::updateButtons() {
    // Tints are only ever seen; a world nobody sees (a headless run without a dump) skips them.
    if (buttons_.empty() || !world_->shown()) return;
    const Vec2 p = world_->input().mousePosition();
    const float dt = world_->time().unscaledDeltaTime;
    // "Over" means what a press would reach: the topmost handler under the pointer.
    Button* over = nullptr;
    const bool moved = !(p == hoveredAt_);
    if (pressed_ || mouseHover_) {
        // A held button shows at once whether the pointer still covers it.
        const float follow = pressed_ ? 0.f : kHoverFollow;
        if (hoveredAge_ >= (moved ? follow : kHoverRefresh)) {
            hovered_ = Handle<Button>(handlerOf(hitUnder(*world_, p)).button);
            hoveredAt_ = p;
            hoveredAge_ = 0;
        }
        over = hovered_.get();
    }
    hoveredAge_ += dt;
    // Tinting adds and removes no buttons, so the registry is walked in place, every frame.
    for (const auto& h : buttons_) {
        Button* b = h.get();
        if (!b) continue;
        Button::State s = Button::State::Normal;
        if (!b->isInteractable())
            s = Button::State::Disabled;
        else if (pressed_ == b && over == b)
            s = Button::State::Pressed;
        else if (selected_ == b)
            s = Button::State::Selected;
        else if (mouseHover_ && over == b)
            s = Button::State::Highlighted;
        b->advanceTint(s, dt);
    }
}

} // namespace hl

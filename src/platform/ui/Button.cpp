/*
 * Registers enabled buttons with the UiSystem and computes the tint for the state handed to
 * advanceTint(). The button does not work out that state itself; it stores it, picks the matching
 * colour and moves the tint towards it. The fade fields carry the transition from one call to the
 * next.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace hl {

namespace {
Color stateColor(const ColorBlock& c, Button::State s) {
    switch (s) {
    case Button::State::Highlighted:
        return c.highlightedColor;
    case Button::State::Pressed:
        return c.pressedColor;
    case Button::State::Selected:
        return c.selectedColor;
    case Button::State::Disabled:
        return c.disabledColor;
    case Button::State::Normal:
        break;
    }
    return c.normalColor;
}

Color clampColor(Color c) {
    return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f),
            std::clamp(c.a, 0.f, 1.f)};
}
} // namespace

bool Button::isInteractable() const {
    return interactable && groupsAllowInteraction(object());
}

Graphic* Button::target() const {
    if (targetGraphic) return targetGraphic.get();
    return getComponent<Graphic>();
}

void Button::awake() {
    UiSystem::of(world());
}
void Button::onEnable() {
    tintSet_ = false; // the first state after enabling shows at once, without a fade
    UiSystem::of(world()).addButton(*this);
}
void Button::onDisable() {
    tint_ = Color::white();
    UiSystem::of(world()).removeButton(*this);
}

void Button::advanceTint(State state, float realDelta) {
    state_ = state;
    const float m = colors.colorMultiplier;
    Color c = stateColor(colors, state);
    // Clamped after multiplying, so a multiplier of 2 turns a channel of 0.8 into 1, not 1.6.
    const Color goal = clampColor({c.r * m, c.g * m, c.b * m, c.a * m});
    if (!tintSet_ || colors.fadeDuration <= 0) {
        tint_ = fadeFrom_ = fadeTo_ = goal;
        fadeElapsed_ = colors.fadeDuration;
        tintSet_ = true;
        return;
    }
    // Compared with the fade's goal, not the current tint, which would restart the fade on each
    // call. A change halfway starts from the tint reached so far, so the colour does not jump.
    if (!(goal == fadeTo_)) {
        fadeFrom_ = tint_;
        fadeTo_ = goal;
        fadeElapsed_ = 0;
    }
    fadeElapsed_ = std::min(fadeElapsed_ + realDelta, colors.fadeDuration);
    tint_ = lerp(fadeFrom_, fadeTo_, fadeElapsed_ / colors.fadeDuration);
}

} // namespace hl

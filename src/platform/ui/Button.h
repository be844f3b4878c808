#pragma once
// Buttons: press listeners and a colour transition on their target graphic.
#include "platform/core/Component.h"
#include "platform/ui/UiEvent.h"

namespace hl {

class Graphic;

/// Tints of the target graphic per state (multiplied into its colour, times colorMultiplier),
/// crossfaded over fadeDuration seconds of real time (so they fade while the game is paused).
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor = Color::bytes(245, 245, 245);
    Color pressedColor = Color::bytes(200, 200, 200);
    Color selectedColor = Color::bytes(245, 245, 245);
    Color disabledColor = Color::bytes(200, 200, 200, 128);
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;
};

/// A press that starts on the button and is released while the pointer is still over it
/// clicks: onClick runs at the release. States, first match wins: Disabled (not
/// interactable, or under a group that is not), Pressed (held, pointer over it), Selected
/// (the last button pressed, until the next press anywhere), Highlighted (a mouse pointer
/// hovers over it), Normal.
class Button : public ComponentBase<Button> {
  public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    ColorBlock colors;
    /// The graphic the transition tints; when empty, the first graphic on the button's object.
    Handle<Graphic> targetGraphic;
    UiEvent<> onClick;

    /// Own flag and every canvas group above.
    bool isInteractable() const;
    Graphic* target() const;
    State state() const { return state_; }
    /// The current (possibly fading) tint; white while the button is disabled or inactive.
    Color tint() const { return tint_; }

    void visitRefs(RefVisitor& visit) override {
        visit(targetGraphic);
        onClick.visitRefs(visit);
    }
    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    friend class UiSystem;
    void advanceTint(State state, float realDelta);

    State state_ = State::Normal;
    Color tint_ = Color::white();
    Color fadeFrom_ = Color::white();
    Color fadeTo_ = Color::white();
    float fadeElapsed_ = 0;
    bool tintSet_ = false;
};

} // namespace hl

#pragma once
// Pointer dispatch of the interface, one per world (world.statics<UiSystem>()).
//
// Runs as an AfterInput hook, so every press of the frame reaches the interface before any
// game code runs. Rules:
//  - A press (primary button, which the first finger also drives) goes to the topmost
//    element under the pointer that takes presses (see hitTest); from there it bubbles up to
//    the nearest enabled button or scrollbar on that object or above. A button or scrollbar
//    that does not react (not interactable, or under a group that is not) still swallows it.
//  - Button: pressed on press; clicked on the release if the pointer is then over it (the
//    topmost handler under the pointer is the same button). Released elsewhere: no click.
//  - Scrollbar: dragged while the pointer is held.
//  - Nothing is consumed: the game's own pointer reads and rays see every press too.
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec.h"

namespace hl {

class Button;
class Canvas;
class Scrollbar;
class World;

class UiSystem {
  public:
    /// The world's interface system; its frame hook is registered on first use.
    static UiSystem& of(World& world);

    /// True if an element that takes presses lies under the screen point.
    bool pointerOverInterface(Vec2 screenPoint) const;
    /// The same, counting only screen-space canvases (panels and buttons drawn over the view,
    /// not signs standing in the world).
    bool pointerOverScreenInterface(Vec2 screenPoint) const;

    /// Live enabled canvases and buttons, in no particular order.
    std::vector<Canvas*> canvases() const;
    std::vector<Button*> buttons() const;

    // Registration, by the components themselves.
    void addCanvas(Canvas& c);
    void removeCanvas(Canvas& c);
    void addButton(Button& b);
    void removeButton(Button& b);

    /// After a button's listeners ran on a click (the game's press sound).
    Event<Button&> clicked;
    /// A press that a button swallowed without reacting (not interactable).
    Event<Button&> refused;

    /// Sizes of the last layout, so that the next one reserves its lists once.
    struct LayoutHint {
        std::size_t nodes = 0, graphics = 0;
    } layoutHint;

  private:
    void afterInput();
    void press(Vec2 p);
    void release(Vec2 p);
    void drag(Vec2 p);
    void updateButtons();

    World* world_ = nullptr;
    bool hooked_ = false;
    std::vector<Handle<Canvas>> canvases_;
    std::vector<Handle<Button>> buttons_;
    Handle<Button> pressed_;
    Handle<Button> selected_;
    Handle<Scrollbar> dragging_;
    float grabOffset_ = 0; // pointer minus handle centre along the axis, in sliding-area units
    Vec2 lastPointer_;
    bool mouseHover_ = false;
    // Laying the interface out is costly, so what the pointer is over (for hover and pressed
    // tints) is looked up again at most every kHoverFollow real seconds while it moves and
    // every kHoverRefresh while it is still (the interface may move under it). A press, a
    // release and a held pointer that moves are looked up at once.
    static constexpr float kHoverFollow = 0.05f;
    static constexpr float kHoverRefresh = 0.25f;
    Handle<Button> hovered_;
    Vec2 hoveredAt_;
    float hoveredAge_ = kHoverRefresh;
};

} // namespace hl

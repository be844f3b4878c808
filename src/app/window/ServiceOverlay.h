#pragma once
// What the window shows of the simulated outside services: the full-screen ad while the
// simulated network has one on screen (a label, a countdown and a close control), the shown
// banners, and a short camera shake after haptic plays. Plain draw-list and input work, no SDL and no GL, so
// a browser front end can reuse it.
#include <vector>

#include "platform/input/PointerEvent.h"
#include "platform/render/DrawList.h"

namespace hl {

class World;
class SimulatedAdNetwork;

class ServiceOverlay {
  public:
    /// Shake the view after haptic plays (a desktop has no vibration motor).
    bool shake = true;

    /// Before the frame: while an ad is on screen the pointer belongs to the ad, so presses
    /// and moves are taken out of `events`; a press released on the close control closes the
    /// ad, one released elsewhere on it counts as a click. Releases of contacts the game saw
    /// go down still reach the game, so nothing stays held behind the ad.
    void route(World& world, std::vector<PointerEvent>& events);
    /// True while the simulated network has a full-screen ad on screen (the back key is its too).
    static bool adOnScreen(World& world);
    /// After the draw list is built: adds the ad on top of everything and shakes the view.
    void decorate(World& world, DrawList& list) const;

    /// The close control in screen pixels (bottom-left origin) for a screen of this size.
    struct Box {
        float x, y, w, h;
        bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    };
    static Box closeControl(int width, int height);
    /// Where the shown banners are drawn: each a kBannerReferenceWidth x kBannerReferenceHeight
    /// box scaled as the interface is, at its position (bottom centre for the game's).
    static std::vector<Box> bannerBoxes(const SimulatedAdNetwork& ads, int width, int height);

  private:
    static int contact(const PointerEvent& e); // -1 the mouse, else the finger id

    std::vector<int> gameHeld_; // contacts the game saw go down and not yet up
    std::vector<int> adHeld_;   // contacts pressed on the ad, and whether on its close control
    std::vector<bool> adHeldOnClose_;
};

/// The ad overlay's items for a `width` x `height` screen, appended to `out` (for tests too).
void appendAdOverlay(const SimulatedAdNetwork& ads, int width, int height, std::vector<UiDraw>& out);
/// The shown banners, each marked as a test ad.
void appendBanners(const SimulatedAdNetwork& ads, int width, int height, std::vector<UiDraw>& out);

} // namespace hl

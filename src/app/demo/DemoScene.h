#pragma once
// The engine's demo scene (`--demo`), which the window tests play: a main camera
// over a grass field, a board of three slots, a box, a sphere that circles, four creatures
// showing the animator's "Control" states with floating labels, and a marker that follows
// the pointer over the ground while the button is held. On screen: a title, a fill bar that
// fills over and over, a spinning star, a counter label and the button that counts taps, and
// a disabled button.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace hl {

class Animator;
class Image;
class Text;

/// Moves its object in a circle about `centre` in the ground plane, one turn per `period`
/// seconds of game time (so a paused game holds it still).
class Orbit : public ComponentBase<Orbit> {
  public:
    Vec3 centre;
    float radius = 1.5f;
    float period = 4.f;
    void update() override;
};

/// While the pointer is held, keeps its object on the ground (y = 0) under the pointer.
class PointerMarker : public ComponentBase<PointerMarker> {
  public:
    void update() override;
};

/// Counts the clicks of a button into a label ("Taps: 3").
class TapCounter : public ComponentBase<TapCounter> {
  public:
    Handle<Text> label;
    int taps = 0;
    void onTap();
    void visitRefs(RefVisitor& visit) override { visit(label); }
};

/// Fills an image from empty to full once per `period` seconds of game time.
class FillCycle : public ComponentBase<FillCycle> {
  public:
    Handle<Image> image;
    float period = 4.f;
    void update() override;
    void visitRefs(RefVisitor& visit) override { visit(image); }
};

/// Plays `state` on its object's Animator again every `period` seconds of game time (the
/// demo's dying creature would otherwise lie sunk in the ground after its first fall).
class ReplayState : public ComponentBase<ReplayState> {
  public:
    std::string state;
    float period = 3.f;
    void update() override;

  private:
    double due_ = -1;
};

void buildDemoScene(World& world);
std::vector<SceneFactory> demoBuildList();

} // namespace hl

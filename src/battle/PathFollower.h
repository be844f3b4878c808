#pragma once
// Walks a unit's root along the march path.
#include "platform/core/Component.h"
#include "platform/math/Quat.h"
#include "platform/path/BezierPathComponent.h"

namespace hatchline {

class PathFollower : public hl::ComponentBase<PathFollower> {
  public:
    hl::Handle<hl::BezierPathComponent> battlePath;
    hl::EndOfPath endOfPathInstruction = hl::EndOfPath::Loop;
    /// Distance per second along the path.
    float speed = 5;
    float distanceTravelled = 0;
    /// While set the unit stays where it is.
    bool isPaused = false;

    /// The scene's march path (on the object "BattlePath"), or nullptr.
    static hl::BezierPathComponent* battlePathOf(hl::World& world);
    /// Follows the scene's march path.
    void followBattlePath() { battlePath = hl::Handle<hl::BezierPathComponent>(battlePathOf(world())); }

    /// Snaps the unit to the nearest point of the path and counts from there.
    void start() override;
    void update() override;
    void onDestroy() override;

    /// Re-reads the distance from where the unit stands after the path's shape changed.
    void OnPathChanged();
    /// The path's rotation (loop mode) at the point nearest to `trns`.
    hl::Quat GetRotaionOfTrans(hl::Vec3 trns) const;

    void visitRefs(hl::RefVisitor& visit) override { visit(battlePath); }

  private:
    /// The path this follower listens to. A copy of the follower starts without it, so that
    /// its end never cancels the original's subscription.
    struct Listening {
        hl::Handle<hl::BezierPathComponent> path;
        hl::ChangeNotifier::Id id = 0;
        Listening() = default;
        Listening(const Listening&) {}
        Listening& operator=(const Listening&) { return *this; }
    };
    Listening listening_;
};

} // namespace hatchline

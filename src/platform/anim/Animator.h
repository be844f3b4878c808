#pragma once
// Animation state machines: int, bool, float and trigger parameters, named states and an
// enabled flag. States are entered by parameters or by play(); each state shows a procedural
// motion that the draw list builder applies to the animated object and its descendants in
// game time, as a visual offset only (transforms never change).
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Motion.h"
#include "platform/core/Component.h"

namespace hl {

struct AnimatorState {
    std::string name;
    Motion motion = Motion::None;
    /// Seconds of one cycle (looping) or of the whole clip.
    float duration = 1;
    /// A looping state repeats. A clip entered by parameters holds its last pose; one
    /// entered by play() hands back to the parameters' state when it ends.
    bool loop = true;
    /// Entered while this int or bool (as 0/1) parameter equals `value`, the first matching
    /// state winning; a trigger of this name plays it. Empty: entered only by play().
    std::string parameter;
    int value = 0;
};

class Animator final : public ComponentBase<Animator> {
  public:
    Animator() : states(creatureStates()) {}

    /// "Control": 0 "Idle" (breathing), 1 "Walk", 2 "Fight" (a lunge once a second),
    /// 3 "Die" (a fall that holds).
    static std::vector<AnimatorState> creatureStates();

    std::vector<AnimatorState> states;
    MotionFrame motionFrame;
    /// Seconds over which a change of state blends from the old pose.
    float crossFade = 0.15f;
    /// Counts real time instead of game time, so the motion plays at time scale 0 (a pause
    /// still stops it).
    bool unscaledTime = false;

    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    /// Plays the state listening to this trigger, if any; otherwise the trigger stays set
    /// (reads true through getBool) until reset.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    /// Enters the named state now (again from its start if it is already playing). An
    /// unknown name is reported on the console and changes nothing.
    void play(std::string_view stateName);

    /// The state shown now ("" when no state applies).
    std::string_view currentStateName() const;
    /// Seconds since the current state began (game time, or unpaused real time when unscaled).
    float currentStateTime() const;
    /// The visual offset at the current game time.
    Pose pose() const { return poseAt(now()); }
    Pose poseAt(double gameTime) const;

    /// What was set and played, in order (for tests and dumps). A set that leaves the
    /// value unchanged is not recorded, so per-frame sets cost no memory.
    struct Record {
        enum class Kind { Integer, Bool, Float, Trigger, Play } kind;
        std::string name;
        float value = 0;
        double time = 0;
    };
    const std::vector<Record>& history() const { return history_; }

    void awake() override;
    void onDestroy() override;

  private:
    struct Param {
        std::string name;
        float value = 0;
        bool trigger = false;
    };
    struct Entered {
        int state = -1;
        double since = 0;
    };

    double now() const;
    const Param* find(std::string_view name) const;
    bool setParam(std::string_view name, float value, bool trigger);
    void record(Record::Kind kind, std::string_view name, float value);
    int stateNamed(std::string_view name) const;
    int selectDriven() const;
    // The state shown at `t`: the played one while it lasts, else the parameters' one.
    Entered activeAt(double t) const;
    bool playedLasts(double t) const;
    void refreshDriven();
    Pose statePose(Entered e, double t) const;

    std::vector<Param> params_;
    Entered driven_;
    Entered played_;
    Entered fadeFrom_;
    double fadeStart_ = -1e9;
    std::vector<Record> history_;
};

} // namespace hl

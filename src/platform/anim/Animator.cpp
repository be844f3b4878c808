/*
 * Runs a small state machine whose result is a pose, not a change to the object. Integer and bool
 * setters store a value, log it and choose the driven state again; play() and a matching trigger
 * start a played state, which covers the driven one until it ends or the driven state changes.
 * poseAt() picks the state that applies at a given time and blends it with the one left behind.
 * Start times are stored on the clock of now(), so a time passed in must come from that clock too.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/render/LooksIndex.h"

namespace hl {

std::vector<AnimatorState> Animator::creatureStates() {
    return {
        {"Idle", Motion::Breathe, 2.4f, true, "Control", 0},
        {"Walk", Motion::Walk, 0.6f, true, "Control", 1},
        {"Fight", Motion::Lunge, 1.f, true, "Control", 2},
        {"Die", Motion::Fall, 1.5f, false, "Control", 3},
    };
}

void Animator::awake() {
    LooksIndex::of(world()).add(*this);
    // A parameter that was never set reads as 0, so the default states begin in "Idle", counted
    // from this moment.
    int driven = selectDriven();
    if (driven != driven_.state) driven_ = {driven, now()};
}

void Animator::onDestroy() {
    LooksIndex::of(world()).remove(*this);
}

double Animator::now() const {
    return unscaledTime ? world().time().playTime : world().time().time;
}

// ---------------------------------------------------------------- parameters

const Animator::Param* Animator::find(std::string_view name) const {
    for (const Param& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

bool Animator::setParam(std::string_view name, float value, bool trigger) {
    for (Param& p : params_)
        if (p.name == name) {
            // A change of kind alone counts as a change: setting an integer 0 over a spent trigger
            // returns true and lets the parameter drive states again.
            if (p.value == value && p.trigger == trigger) return false;
            p.value = value;
            p.trigger = trigger;
            return true;
        }
    params_.push_back({std::string(name), value, trigger});
    return true;
}

void Animator::record(Record::Kind kind, std::string_view name, float value) {
    history_.push_back({kind, std::string(name), value, now()});
}

void Animator::setInteger(std::string_view name, int value) {
    if (!setParam(name, static_cast<float>(value), false)) return;
    record(Record::Kind::Integer, name, static_cast<float>(value));
    refreshDriven();
}

int Animator::getInteger(std::string_view name) const {
    const Param* p = find(name);
    // Rounds to the nearest integer, as selectDriven() does, so a stored 2.6 reads as 3.
    return p ? static_cast<int>(std::lround(p->value)) : 0;
}

void Animator::setBool(std::string_view name, bool value) {
    if (!setParam(name, value ? 1.f : 0.f, false)) return;
    record(Record::Kind::Bool, name, value ? 1.f : 0.f);
    refreshDriven();
}

bool Animator::getBool(std::string_view name) const {
    const Param* p = find(name);
    return p && p->value != 0;
}

void Animator::setFloat(std::string_view name, float value) {
    if (setParam(name, value, false)) record(Record::Kind::Float, name, value);
}

float Animator::getFloat(std::string_view name) const {
    const Param* p = find(name);
    return p ? p->value : 0.f;
}

void Animator::setTrigger(std::string_view name) {
    record(Record::Kind::Trigger, name, 1.f);
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].parameter == name) {
            double t = now();
            // Read before `played_` is overwritten, or the blend would start from the new state
            // itself.
            fadeFrom_ = activeAt(t);
            fadeStart_ = t;
            setParam(name, 0.f, true); // used up by the state it starts
            played_ = {static_cast<int>(i), t};
            return;
        }
    setParam(name, 1.f, true);
}

void Animator::resetTrigger(std::string_view name) {
    setParam(name, 0.f, true);
}

// ---------------------------------------------------------------- states

int Animator::stateNamed(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns the first match in list order. With "Control" at 2, "Idle" and "Walk" fail on 0 and 1
// and index 2, "Fight", is returned; at 7 nothing matches and -1 stands for no state.
int Animator::selectDriven() const {
    for (size_t i = 0; i < states.size(); ++i) {
        const AnimatorState& s = states[i];
        if (s.parameter.empty()) continue;
        const Param* p = find(s.parameter);
        // Without this a spent trigger, stored as 0, would match a state whose `value` is 0 and
        // hold it.
        if (p && p->trigger) continue;
        int value = p ? static_cast<int>(std::lround(p->value)) : 0;
        if (value == s.value) return static_cast<int>(i);
    }
    return -1;
}

void Animator::refreshDriven() {
    int driven = selectDriven();
    // The same state again is no change: its start time and any state started by play() stay as
    // they are.
    if (driven == driven_.state) return;
    // A new parameters' state also ends a state started by play(). The blend starts from
    // what was shown before the parameter changed.
    double t = now();
    fadeFrom_ = playedLasts(t) ? played_ : driven_;
    fadeStart_ = t;
    played_ = {};
    driven_ = {driven, t};
}

void Animator::play(std::string_view stateName) {
    record(Record::Kind::Play, stateName, 0.f);
    int state = stateNamed(stateName);
    if (state < 0) {
        world().console().warning("Animator on '" + object().name + "' has no state named '" +
                                  std::string(stateName) + "'");
        return;
    }
    double t = now();
    // The start time is kept along with the state, so the old motion goes on from its own phase
    // while it fades out.
    fadeFrom_ = activeAt(t);
    fadeStart_ = t;
    played_ = {state, t};
}

// A loop lasts until something replaces it. A 1.5 s clip played at time 10 lasts until just before
// 11.5.
bool Animator::playedLasts(double t) const {
    if (played_.state < 0 || played_.state >= static_cast<int>(states.size())) return false;
    const AnimatorState& s = states[static_cast<size_t>(played_.state)];
    return s.loop || t < played_.since + s.duration;
}

Animator::Entered Animator::activeAt(double t) const {
    if (playedLasts(t)) return played_;
    // Chosen afresh, so that states edited after the last parameter change still show.
    return {selectDriven(), driven_.since};
}

// The view points into `states`, so it is good only until that list or the name changes.
std::string_view Animator::currentStateName() const {
    Entered e = activeAt(now());
    return e.state >= 0 ? std::string_view(states[static_cast<size_t>(e.state)].name) : std::string_view{};
}

float Animator::currentStateTime() const {
    double t = now();
    return static_cast<float>(t - activeAt(t).since);
}

Pose Animator::statePose(Entered e, double t) const {
    if (e.state < 0 || e.state >= static_cast<int>(states.size())) return {};
    const AnimatorState& s = states[static_cast<size_t>(e.state)];
    // A time before the state began counts as its start.
    float elapsed = static_cast<float>(std::max(0.0, t - e.since));
    float phase = 1.f;
    // Looping "Walk" (0.6 s) is at phase 0.5 after 1.5 s, since 0.3 s remain after two cycles;
    // "Die" (1.5 s) stays at 1 from then on. A duration of 0 or less skips the division and shows
    // the end pose.
    if (s.duration > 0)
        phase = s.loop ? std::fmod(elapsed, s.duration) / s.duration : std::min(elapsed / s.duration, 1.f);
    return evaluateMotion(s.motion, phase, motionFrame);
}

Pose Animator::poseAt(double t) const {
    Entered e = activeAt(t);
    Pose pose = statePose(e, t);
    if (crossFade <= 0) return pose;
    // The weight is that of the new pose: 0.06 s into a fade of 0.15 s it is 0.4.
    if (t - fadeStart_ < crossFade)
        return blend(statePose(fadeFrom_, t), pose, static_cast<float>((t - fadeStart_) / crossFade));
    // Nothing happens at the moment a played clip runs out, so its end is worked out here and the
    // blend back starts from its last pose. refreshDriven() clears `played_`, so this does not
    // follow a parameter change.
    if (played_.state >= 0 && !playedLasts(t)) {
        double end = played_.since + states[static_cast<size_t>(played_.state)].duration;
        if (t - end < crossFade)
            return blend(statePose(played_, end), pose, static_cast<float>((t - end) / crossFade));
    }
    return pose;
}

} // namespace hl

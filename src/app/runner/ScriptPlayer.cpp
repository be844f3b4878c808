/*
 * Turns timed script commands into pointer and key events, one call of play per frame. Commands
 * are kept in time order with an index to the next one; taps and drags leave a gesture behind that
 * later calls carry on and finish. Targets are resolved when their command falls due, so an object
 * path may name something created during the run. The first target that cannot be resolved stores
 * an error that stops all further play.
 */
#include "app/runner/ScriptPlayer.h"

#include <algorithm>
#include <string>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/TargetResolvers.h"
#include "platform/math/Numbers.h"

namespace hl {

namespace {

// Slack for comparing runner times built from sums of a frame delta.
constexpr double kTimeEpsilon = 1e-6;

} // namespace

std::optional<Vec2> resolveTarget(World& world, const ScriptTarget& target, std::string& why) {
    if (target.kind == ScriptTarget::Kind::Pixels) return target.pixels;
    SceneObject* object = findObjectPath(world, target.path, &why);
    if (!object) return std::nullopt;
    return screenPointOf(*object, &why);
}

// The resolver holds a reference, so the world must outlive it.
TargetResolver worldTargetResolver(World& world) {
    return
        [&world](const ScriptTarget& target, std::string& why) { return resolveTarget(world, target, why); };
}

ScriptPlayer::ScriptPlayer(InputScript script) : script_(std::move(script)) {}

// The search starts at the next unplayed command, so one whose time has already passed is placed
// among the pending ones and still plays. With 1, 2, 2 and 3 pending, a new 2 goes just before the
// 3.
void ScriptPlayer::add(ScriptCommand command) {
    auto& list = script_.commands;
    auto at = std::upper_bound(list.begin() + static_cast<std::ptrdiff_t>(next_), list.end(), command.time,
                               [](double t, const ScriptCommand& c) { return t < c.time; });
    list.insert(at, std::move(command));
}

// With 100 of 200 commands played, the first 100 are erased, dropped_ grows by 100 and next_
// returns to 0, so the reported counts stay the same.
void ScriptPlayer::dropPlayed() {
    // Only once the played part is the larger half, so each command is moved about once.
    if (next_ < 64 || next_ * 2 < script_.commands.size()) return;
    auto& list = script_.commands;
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(next_));
    dropped_ += next_;
    next_ = 0;
}

bool ScriptPlayer::fail(const ScriptCommand& command, const ScriptTarget& target, const std::string& why) {
    error_ = linePrefix(script_.name, command.line) + target.text() + " not found at " +
             floatText(static_cast<float>(command.time)) + " s: " + why;
    return false;
}

void ScriptPlayer::push(Input& input, PointerEvent::Kind kind, Vec2 at) {
    PointerEvent e;
    e.kind = kind;
    e.x = at.x;
    e.y = at.y;
    input.push(e);
    pointer_ = at;
}

// A drag of 0.5 s begun at 1.0 s moves to its midpoint at 1.25 s, to its end at 1.5 s, and lets go
// on the call after that.
void ScriptPlayer::advanceGestures(double now, Input& input) {
    using Kind = PointerEvent::Kind;
    for (auto& g : gestures_) {
        // A drag of zero length counts as complete at once, which also avoids dividing by zero.
        const double progress = g.seconds > 0 ? (now - g.start) / g.seconds : 1.0;
        if (g.tap || g.atEnd) {
            push(input, Kind::MouseUp, g.to);
            g.done = true;
        } else if (progress + kTimeEpsilon >= 1.0) {
            // One frame held at the end before letting go, as a finger rests before it lifts.
            push(input, Kind::MouseMove, g.to);
            g.atEnd = true;
        } else {
            push(input, Kind::MouseMove, g.from + (g.to - g.from) * static_cast<float>(progress));
        }
    }
    std::erase_if(gestures_, [](const Gesture& g) { return g.done; });
}

bool ScriptPlayer::play(double now, Input& input, const TargetResolver& resolve) {
    using Kind = PointerEvent::Kind;
    using Action = ScriptCommand::Action;
    if (!error_.empty()) return false;
    // Gestures begun on earlier frames go first, so a tap's release comes before a later press.
    advanceGestures(now, input);

    auto& list = script_.commands;
    while (next_ < list.size() && list[next_].time <= now + kTimeEpsilon) {
        const ScriptCommand command = list[next_];
        std::string why;
        std::optional<Vec2> from, to;
        const bool aimed = command.action != Action::Up && command.action != Action::Back;
        // Resolved before next_ moves on, so a command whose target is missing is not counted as
        // played.
        if (aimed && !(from = resolve(command.target, why))) return fail(command, command.target, why);
        if (command.action == Action::Drag && !(to = resolve(command.to, why)))
            return fail(command, command.to, why);
        ++next_;
        switch (command.action) {
        case Action::Tap:
            push(input, Kind::MouseDown, *from);
            // Open gestures were advanced earlier in this call, so the release waits for the next
            // one and a tap's press and release never share a frame.
            gestures_.push_back({true, *from, *from, now, 0});
            break;
        case Action::Down:
            push(input, Kind::MouseDown, *from);
            break;
        case Action::Move:
            push(input, Kind::MouseMove, *from);
            break;
        case Action::Up:
            // A release has no target of its own: it lands where the last event went, or at the
            // input's mouse position when this player has pushed none yet.
            push(input, Kind::MouseUp, pointer_.value_or(input.mousePosition()));
            break;
        case Action::Back:
            input.pushKey(Key::Back);
            break;
        case Action::Drag:
            push(input, Kind::MouseDown, *from);
            // Timed from the frame it starts on, which may come a little after its time.
            gestures_.push_back({false, *from, *to, now, command.seconds});
            break;
        }
    }
    dropPlayed();
    return true;
}

} // namespace hl

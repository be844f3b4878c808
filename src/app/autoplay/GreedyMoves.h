#pragma once
// What a greedy player does next on the board of a running level: lay equal eggs together,
// else buy an egg on an empty platform it can pay for, else drop its strongest egg on the
// launch point when that is green. A careless player never merges: it launches first and
// buys when it cannot. The moves are screen points; who plays them (the test driver, or the
// runner's autoplay through the input script) decides how and when.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/World.h"

namespace hatchline::autoplay {

struct Move {
    enum class Kind { Buy, Merge, Launch };
    Kind kind = Kind::Buy;
    hl::Vec2 from; // a buy taps here; a merge or launch drags from here...
    hl::Vec2 to;   // ...to here
    int level = 0; // of the egg merged or launched
};

/// A quick flick of the finger, as a practised player drags.
constexpr float kDragSeconds = 0.15f;
/// Game seconds to let pass after a move before the board is read again: the new egg stands
/// after a merge, the hatch hands the dino to the path after a launch.
constexpr double kSettleAfterBuy = 0.0;
constexpr double kSettleAfterMerge = 0.7;
constexpr double kSettleAfterLaunch = 0.05;
double settleAfter(Move::Kind kind);

/// The start button of a level scene, as an object path.
constexpr const char* kStartButton = "FullscreenButton/StartButton";
/// Marks the guided first level as done for this level's board: a scripted player knows the
/// game and does not follow the hints.
void passGuide(hl::World& world);

/// True while the level is being played and the board takes a move: nothing is held and the
/// board shows (it hides between stages).
bool boardReady(hl::World& world);
/// The objects a player looking at the board may take for eggs, kept from one look to the next
/// while the world's objects stay as they were: a look then need not search the whole scene.
struct BoardEggsSeen {
    const hl::World* world = nullptr;
    uint64_t hierarchy = 0;
    std::vector<hl::SceneObject*> tagged;
};
/// Drop the strongest egg on the launch point, when it is green and the board holds an egg.
std::optional<Move> launchStrongest(hl::World& world, BoardEggsSeen* seen = nullptr);
/// The next move, or nullopt when there is nothing to do now.
std::optional<Move> nextMove(hl::World& world, bool merges, BoardEggsSeen* seen = nullptr);
/// How many launched dinos are on the path now (one more right after a launch).
int dinosOnThePath(hl::World& world);

} // namespace hatchline::autoplay

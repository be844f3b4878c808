#include "support/player/GreedyPlayer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "battle/Base.h"
#include "battle/OurCharacter.h"
#include "battle/PathFollower.h"
#include "battle/StageControl.h"
#include "board/BuyDino.h"
#include "board/CharacterManager.h"
#include "board/Grabber.h"
#include "board/Platformss.h"
#include "board/StartingPoint.h"
#include "core/Keys.h"
#include "core/SceneNames.h"
#include "flow/UIManager.h"
#include "platform/camera/Camera.h"
#include "platform/physics/Collider.h"

namespace hatchline::testing {
namespace {

/// A quick flick of the finger, as a practised player drags.
constexpr float kDragSeconds = 0.15f;

Grabber* hub(hl::World& world) {
    hl::SceneObject* object = world.find(names::Grabber);
    return object ? object->getComponent<Grabber>() : nullptr;
}

/// The eggs on the board, each with its level.
std::vector<CharacterManager*> boardEggs(hl::World& world) {
    std::vector<CharacterManager*> eggs;
    for (hl::SceneObject* dino : world.findAllWithTag(tags::drag))
        if (auto* numbers = dino->getComponent<CharacterManager>(); numbers && numbers->currentPlatform)
            eggs.push_back(numbers);
    return eggs;
}

} // namespace

std::string PlayResult::describe() const {
    const char* word = outcome == Outcome::Won ? "won" : outcome == Outcome::Lost ? "lost" : "undecided";
    char line[200];
    std::snprintf(line, sizeof line,
                  "%s after %.1f game s, money %.0f, base %.0f %%, %d launches (highest level %d), %d merges",
                  word, gameSeconds, static_cast<double>(money), static_cast<double>(baseLeft * 100),
                  launches, highestLaunched, merges);
    return line;
}

GreedyPlayer::GreedyPlayer(hl::testing::GameDriver& game, Options options) : game_(game), options_(options) {}

hl::Vec2 GreedyPlayer::screenOf(hl::Vec3 world) const {
    hl::Vec3 s = hl::Camera::main()->worldToScreenPoint(world);
    return {s.x, s.y};
}

PlayResult GreedyPlayer::play() {
    hl::World& world = game_.world();
    PlayResult::Outcome outcome = PlayResult::Outcome::Undecided;
    const uint64_t won = UIManager::OnSuccess().add([&] { outcome = PlayResult::Outcome::Won; });
    const uint64_t lost = UIManager::OnFail().add([&] { outcome = PlayResult::Outcome::Lost; });
    const double begin = world.time().time;
    game_.stepFrames(2);
    // The guided first level comes with the tutorial; this player is past it.
    if (Grabber* grab = hub(world)) grab->tutCount = 10;
    game_.tapObject("FullscreenButton/StartButton");
    game_.stepSeconds(0.2);
    while (outcome == PlayResult::Outcome::Undecided && world.time().time - begin < options_.giveUpAfter) {
        act();
        game_.stepSeconds(options_.thinkEvery);
    }
    UIManager::OnSuccess().remove(won);
    UIManager::OnFail().remove(lost);
    result_.outcome = outcome;
    result_.gameSeconds = world.time().time - begin;
    result_.money = game_.store().getFloat(keys::Money, 0);
    if (auto bases = world.findObjectsOfType<Base>(); !bases.empty() && bases[0]->baseHealth > 0)
        result_.baseLeft = std::max(0.f, bases[0]->tempHealth / bases[0]->baseHealth);
    return result_;
}

void GreedyPlayer::act() {
    Grabber* grab = hub(game_.world());
    if (!grab || !grab->isGameActive || grab->selectedObject) return;
    if (hl::SceneObject* board = grab->board.get(); !board || !board->activeInHierarchy()) return;
    if (options_.merges) {
        if (mergePair() || buyEgg() || launchStrongest()) return;
    } else if (launchStrongest() || buyEgg()) {
        return;
    }
}

bool GreedyPlayer::buyEgg() {
    hl::World& world = game_.world();
    auto* buy = world.find(names::BuyDino) ? world.find(names::BuyDino)->getComponent<BuyDino>() : nullptr;
    if (!buy) return false;
    const float money = game_.store().getFloat(keys::Money, 0);
    for (const auto& handle : buy->_Platforms) {
        hl::SceneObject* platform = handle.get();
        auto* slot = platform ? platform->getComponent<Platformss>() : nullptr;
        if (!slot || !slot->isEmpty || money < static_cast<float>(slot->currentEggPrice)) continue;
        game_.tap(screenOf(platform->position()));
        game_.stepFrames(2);
        return true;
    }
    return false;
}

bool GreedyPlayer::mergePair() {
    std::vector<CharacterManager*> eggs = boardEggs(game_.world());
    for (size_t i = 0; i < eggs.size(); ++i)
        for (size_t j = i + 1; j < eggs.size(); ++j) {
            if (eggs[i]->_Level != eggs[j]->_Level || eggs[i]->_Level >= 12) continue;
            game_.drag(screenOf(eggs[i]->object().position()), screenOf(eggs[j]->object().position()),
                       kDragSeconds);
            game_.stepSeconds(0.7); // the merge triggers part and the new egg stands
            ++result_.merges;
            return true;
        }
    return false;
}

bool GreedyPlayer::launchStrongest() {
    hl::World& world = game_.world();
    hl::SceneObject* point = world.findWithTag(tags::StartPoint);
    auto* launch = point ? point->getComponent<StartingPoint>() : nullptr;
    if (!launch || !launch->isAvailable) return false;
    std::vector<CharacterManager*> eggs = boardEggs(world);
    if (eggs.empty()) return false;
    CharacterManager* strongest =
        *std::max_element(eggs.begin(), eggs.end(), [](auto* a, auto* b) { return a->_Level < b->_Level; });
    const int level = strongest->_Level;
    const size_t before = hub(world)->trueListCh.size();
    game_.drag(screenOf(strongest->object().position()), screenOf(point->position()), kDragSeconds);
    game_.stepSeconds(0.05); // the hatch hands the dino to the path
    if (hub(world)->trueListCh.size() > before) {
        ++result_.launches;
        result_.highestLaunched = std::max(result_.highestLaunched, level);
    }
    return true;
}

} // namespace hatchline::testing

/*
 * Reads the board and turns it into a single Move in screen points, which the caller plays as a
 * tap or a drag. Merging, buying and launching are tried in an order set by the merges flag, and
 * the first that is possible wins. Merges and launches share the egg list cached in BoardEggsSeen.
 * Callers check boardReady first, since turning positions into screen points needs the main
 * camera.
 */
#include "app/autoplay/GreedyMoves.h"
#include "app/autoplay/Lookups.h"

#include <algorithm>
#include <vector>

#include "board/BuyDino.h"
#include "board/CharacterManager.h"
#include "board/Grabber.h"
#include "board/Platformss.h"
#include "board/StartingPoint.h"
#include "core/Keys.h"
#include "core/SceneHubs.h"
#include "core/SceneNames.h"
#include "platform/camera/Camera.h"

namespace hatchline::autoplay {
namespace {

/// The eggs standing on the board, each with its level.
std::vector<CharacterManager*> boardEggs(hl::World& world, BoardEggsSeen* seen) {
    // Without a caller's cache a local one stands in, so that call searches the whole scene.
    BoardEggsSeen fresh;
    if (!seen) seen = &fresh;
    // The cached pointers are raw, so they are used only while both the world and its hierarchy
    // version match; otherwise the list is searched anew before anything is read from it.
    if (seen->world != &world || seen->hierarchy != world.hierarchyVersion()) {
        seen->world = &world;
        seen->hierarchy = world.hierarchyVersion();
        seen->tagged = world.findAllWithTag(tags::drag);
    }
    std::vector<CharacterManager*> eggs;
    // A launch takes the tag off without touching the hierarchy, so the tag is read again.
    for (hl::SceneObject* dino : seen->tagged) {
        if (dino->tag != tags::drag) continue;
        // A tagged object with no current platform is not standing on the board and is left out.
        if (auto* numbers = dino->getComponent<CharacterManager>(); numbers && numbers->currentPlatform)
            eggs.push_back(numbers);
    }
    return eggs;
}

hl::Vec2 screenOf(const hl::SceneObject& object) {
    hl::Vec3 s = mainCamera(object.world())->worldToScreenPoint(object.position());
    return {s.x, s.y};
}

std::optional<Move> mergePair(hl::World& world, BoardEggsSeen* seen) {
    std::vector<CharacterManager*> eggs = boardEggs(world, seen);
    for (size_t i = 0; i < eggs.size(); ++i)
        for (size_t j = i + 1; j < eggs.size(); ++j) {
            // The first equal pair wins, not the highest: levels 3, 5, 3 drag the first egg onto
            // the third. Level 12 eggs are never paired, so they can only be launched.
            if (eggs[i]->_Level != eggs[j]->_Level || eggs[i]->_Level >= 12) continue;
            return Move{Move::Kind::Merge, screenOf(eggs[i]->object()), screenOf(eggs[j]->object()),
                        eggs[i]->_Level};
        }
    return std::nullopt;
}

std::optional<Move> buyEgg(hl::World& world) {
    hl::SceneObject* shop = named(world, names::BuyDino);
    auto* buy = shop ? shop->getComponent<BuyDino>() : nullptr;
    if (!buy) return std::nullopt;
    const float money = world.store().getFloat(keys::Money, 0);
    // A player with no dino and no money for an egg takes the free one the first platform offers.
    const Grabber* board = hub(world);
    const bool free = board && board->isFree;
    for (const auto& handle : buy->_Platforms) {
        hl::SceneObject* platform = handle.get();
        auto* slot = platform ? platform->getComponent<Platformss>() : nullptr;
        // The free offer waives the price on the first platform alone, and that platform must
        // still be empty. With 5 money and a price of 10, only it can be chosen.
        const bool offered = free && handle == buy->_Platforms.front();
        if (!slot || !slot->isEmpty || (money < static_cast<float>(slot->currentEggPrice) && !offered))
            continue;
        const hl::Vec2 at = screenOf(*platform);
        return Move{Move::Kind::Buy, at, at, 1};
    }
    return std::nullopt;
}

} // namespace

std::optional<Move> launchStrongest(hl::World& world, BoardEggsSeen* seen) {
    hl::SceneObject* point = findTaggedHub(world, tags::StartPoint);
    auto* launch = point ? point->getComponent<StartingPoint>() : nullptr;
    if (!launch || !launch->isAvailable) return std::nullopt;
    std::vector<CharacterManager*> eggs = boardEggs(world, seen);
    if (eggs.empty()) return std::nullopt;
    // The empty check above keeps this from dereferencing end(). Among equal levels the earliest
    // in the list is taken.
    CharacterManager* strongest =
        *std::max_element(eggs.begin(), eggs.end(), [](auto* a, auto* b) { return a->_Level < b->_Level; });
    return Move{Move::Kind::Launch, screenOf(strongest->object()), screenOf(*point), strongest->_Level};
}

// The autoplayer adds this to its own look interval: with the default 0.25, a merge delays the
// next look by 0.95 game seconds.
double settleAfter(Move::Kind kind) {
    switch (kind) {
    case Move::Kind::Merge:
        return kSettleAfterMerge;
    case Move::Kind::Launch:
        return kSettleAfterLaunch;
    case Move::Kind::Buy:
        break;
    }
    return kSettleAfterBuy;
}

void passGuide(hl::World& world) {
    if (Grabber* grab = hub(world)) grab->tutCount = 10;
}

bool boardReady(hl::World& world) {
    Grabber* grab = hub(world);
    // A held object means a drag is still under way, and a second gesture would cut into it.
    if (!grab || !grab->isGameActive || grab->selectedObject) return false;
    hl::SceneObject* board = grab->board.get();
    return board && board->activeInHierarchy() && mainCamera(world);
}

// With merges on, a launch comes only when no pair is left and no empty platform can be paid for,
// so the board fills before it is spent. With merges off, eggs leave as soon as the launch point
// is available.
std::optional<Move> nextMove(hl::World& world, bool merges, BoardEggsSeen* seen) {
    if (merges) {
        if (auto move = mergePair(world, seen)) return move;
        if (auto move = buyEgg(world)) return move;
        return launchStrongest(world, seen);
    }
    if (auto move = launchStrongest(world, seen)) return move;
    return buyEgg(world);
}

// The autoplayer compares this count before and after a launch drag to tell whether the dino
// really went out. Without a hub it is 0.
int dinosOnThePath(hl::World& world) {
    Grabber* grab = hub(world);
    return grab ? static_cast<int>(grab->trueListCh.size()) : 0;
}

} // namespace hatchline::autoplay

#include "app/balance/BalanceRun.h"

#include <algorithm>
#include <stdexcept>

#include "app/autoplay/AutoPlayer.h"
#include "app/runner/ScriptPlayer.h"
#include "content/scene/LevelScene.h"
#include "core/Keys.h"
#include "platform/core/World.h"

namespace hatchline::balance {
namespace {

constexpr int kPlatforms = 8;
// Runner seconds of game time standing still after which a try is given up.
constexpr double kStandStill = 60;

// The cheapest raise of a platform the save holds, from the design prices.
float cheapestRaise(hl::World& world, const LevelData& data) {
    const std::vector<int>& prices = data.design.prices;
    float cheapest = 0;
    for (int id = 1; id <= kPlatforms; ++id) {
        const int level = world.store().getInt(keys::PlatformUpgradeKey(id), 0);
        if (level < 0 || level >= static_cast<int>(prices.size())) continue;
        const auto price = static_cast<float>(prices[static_cast<size_t>(level)]);
        if (cheapest == 0 || price < cheapest) cheapest = price;
    }
    return cheapest;
}

/// The level under way, summed over its tries.
struct LevelTally {
    int tries = 0;
    double allSeconds = 0;
    float moneyBefore = 0;
    int merges = 0, launches = 0, highest = 0, upgrades = 0;

    void add(const autoplay::LevelResult& result) {
        if (tries == 0) moneyBefore = result.moneyBefore;
        ++tries;
        allSeconds += result.gameSeconds;
        merges += result.merges;
        launches += result.launches;
        highest = std::max(highest, result.highestLaunched);
        upgrades += result.upgrades;
    }
};

} // namespace

int sceneIndexOf(int level, int sceneCount) {
    const int last = sceneCount - 1;
    if (last < 1) return 0;
    if (level > last) {
        const int index = level % last;
        return index == 0 ? last : index;
    }
    return std::max(level, 1);
}

void playRun(const RunPlan& plan, std::shared_ptr<const LevelData> data,
             const std::function<void(const LevelRow&)>& emit) {
    hl::World world;
    world.console().setEcho(false);
    world.setShown(plan.shown);
    world.random().seed(plan.seed);
    world.setScreenSize(plan.width, plan.height);
    world.time().targetFrameRate = plan.fps;
    world.setBuildList(gameBuildList(data));
    world.store().setInt(keys::Level, plan.firstLevel);
    // A run that starts further on has what a new player starts with, not nothing.
    if (plan.firstLevel > 1) world.store().setFloat(keys::Money, static_cast<float>(data->firstLevelMoney));
    world.loadSceneNow(0);

    autoplay::AutoPlayer player(autoplay::AutoPlayer::Options{plan.profile});
    hl::ScriptPlayer script;
    LevelTally tally;
    bool done = false;

    const std::vector<BuildEntry> order = buildOrder(*data);
    auto entryOf = [&](int level) {
        const auto index = static_cast<size_t>(sceneIndexOf(level, world.sceneCount()));
        return index < order.size() ? order[index] : BuildEntry{};
    };
    // After a try: the row when the level is decided, and the save set for the scene to come.
    auto finishTry = [&](const autoplay::LevelResult& result, LevelRow::Result outcome) -> bool {
        tally.add(result);
        if (outcome != LevelRow::Result::Won && tally.tries < plan.maxTries) return false;
        LevelRow row;
        row.level = result.level;
        const BuildEntry entry = entryOf(result.level);
        row.bonus = entry.kind == BuildEntry::Kind::Bonus;
        row.scene = row.bonus ? "Bonus run"
                    : entry.kind == BuildEntry::Kind::Level
                        ? data->levels[static_cast<size_t>(entry.levelIndex)].name
                        : std::string();
        row.profile = plan.profile;
        row.seed = plan.seed;
        row.result = outcome;
        row.tries = tally.tries;
        row.gameSeconds = result.gameSeconds;
        row.allSeconds = tally.allSeconds;
        row.moneyBefore = tally.moneyBefore;
        row.moneyAfter = result.moneyAfter;
        row.merges = tally.merges;
        row.launches = tally.launches;
        row.highestDino = tally.highest;
        row.upgrades = tally.upgrades;
        row.nextRaisePrice = cheapestRaise(world, *data);
        emit(row);
        tally = LevelTally{};
        done = result.level >= plan.lastLevel;
        return true;
    };
    player.onLevelEnd([&](hl::World& w, const autoplay::LevelResult& result) {
        const bool decided = finishTry(result, result.won ? LevelRow::Result::Won : LevelRow::Result::Lost);
        // Out of tries: the retry button loads the saved level, so it loads the next one.
        if (decided && !result.won) w.store().setInt(keys::Level, result.level + 1);
    });

    const double delta = 1.0 / plan.fps;
    const hl::TargetResolver resolve = hl::worldTargetResolver(world);
    double tryStartedAt = 0; // runner time
    bool wasPlaying = false;
    double lastGameTime = -1, gameTimeMovedAt = 0; // runner time game time last moved
    for (std::uint64_t frame = 0; !done; ++frame) {
        const double now = static_cast<double>(frame) * delta;
        player.beforeFrame(world, script, now);
        if (player.playing() && !wasPlaying) tryStartedAt = now;
        wasPlaying = player.playing();
        // A try that runs on and on (a fight that cannot end) is given up on. Runner time
        // counts too, since game time may stand still.
        if (world.time().time != lastGameTime) {
            lastGameTime = world.time().time;
            gameTimeMovedAt = now;
        }
        // A game that stands still for a minute (a panel left open) will not go on by itself.
        const bool standsStill = now - gameTimeMovedAt > kStandStill;
        if (player.playing() && (player.soFar(world).gameSeconds > plan.giveUpAfter ||
                                 now - tryStartedAt > 2 * plan.giveUpAfter || standsStill)) {
            const autoplay::LevelResult result = player.soFar(world);
            const int level = result.level;
            const bool decided = finishTry(result, LevelRow::Result::Undecided);
            if (done) break;
            if (decided) world.store().setInt(keys::Level, level + 1);
            player.abandonLevel();
            wasPlaying = false;
            gameTimeMovedAt = now;
            world.loadScene(sceneIndexOf(world.store().getInt(keys::Level, level), world.sceneCount()));
        } else if (standsStill) {
            // Between tries (a result screen that never came up): the saved level again.
            player.abandonLevel();
            gameTimeMovedAt = now;
            world.loadScene(sceneIndexOf(world.store().getInt(keys::Level, 1), world.sceneCount()));
        }
        if (!script.play(now, world.input(), resolve)) throw std::runtime_error(script.error());
        world.frame(static_cast<float>(delta));
    }
}

} // namespace hatchline::balance

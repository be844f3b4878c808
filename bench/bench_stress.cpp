// The busiest battle the goals name, in the last level of the shipped level data (built by the
// content builders, with 20 tower spots in its first stage): units on the march path, half dinos
// hatched as a launch hatches them, half enemies sent as a boss sends them; 20 towers bought and
// firing; 600 money pickups and 100 projectiles launched every second. Times World::frame (logic
// and physics) per frame: p50, p99 and max.
// The pickups and projectiles come as towers' hits and shots do, each on its own tower's beat:
// a shot or two and a payment or two of 6 pickups every frame. `bunched` launches each second's
// at its first frame instead (20 payments of 30 and 100 shots), which the game never does.
//   BM_StressSteady     the steady battle (shells gone), 3 s
//   BM_StressAfterHatch the 3 s after the 100 dinos hatch at once (600 shell pieces)
//   BM_UnitGrowth       units alone at a fixed spacing, 25 to 400, after their hatch and steady
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "battle/PathFollower.h"
#include "battle/TowerControl.h"
#include "battle/Weapon.h"
#include "board/Grabber.h"
#include "content/data/LevelData.h"
#include "content/models/BattleField.h"
#include "content/scene/LevelScene.h"
#include "core/SceneNames.h"
#include "flow/MoneyManager.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "support/GameDriver.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace hatchline;

constexpr float kFrame = 1 / 60.f;
constexpr int kTowers = 20;
// Along the path between two placed units of one side: about half a unit's length, a constant
// number of neighbours per unit, and 200 of a side on either side of the meeting point still fit
// on the path of a three-stage level.
constexpr float kSpacing = 0.5f;

constexpr int kShotsPerSecond = 100;
constexpr int kPickupsPerSecond = 600;

struct Options {
    int units = 200;
    bool towers = true;
    bool volleys = true;  // pickups and projectiles every second
    bool bunched = false; // each second's at its first frame
};

class Battle {
  public:
    explicit Battle(const Options& options) : options_(options) {
        LevelDataResult loaded = loadLevelData(contentDir() / "levels.json");
        if (!loaded) {
            error = loaded.error;
            return;
        }
        LevelData data = *loaded.data;
        level = static_cast<int>(data.levels.size());
        levelName = data.levels.back().name;
        const int scene = buildIndexOfLevel(data, level - 1);
        if (options.towers) {
            // The level's own spots, repeated along the first stage.
            LevelScene& last = data.levels.back();
            std::vector<TowerSpot> spots;
            for (int i = 0; i < kTowers; ++i) {
                TowerSpot spot = last.towers.at(static_cast<std::size_t>(i) % last.towers.size());
                spot.stage = 1;
                spot.at = 4.f + 6.f * static_cast<float>(i / 2);
                spot.side = i % 2 == 0 ? 1 : -1;
                spots.push_back(spot);
            }
            last.towers = spots;
        }
        hl::testing::DriverOptions driver;
        for (auto [key, value] : {std::pair{"Money", 1e9f}}) {
            hl::StoreSetting money;
            money.key = key;
            money.type = hl::StoreSetting::Type::Float;
            money.floatValue = value;
            driver.settings.push_back(money);
        }
        hl::StoreSetting guide; // the guided first level is done
        guide.key = "tutControl";
        guide.type = hl::StoreSetting::Type::Int;
        guide.intValue = 10;
        driver.settings.push_back(guide);
        game_ = std::make_unique<hl::testing::GameDriver>(
            gameBuildList(std::make_shared<const LevelData>(std::move(data))), driver);
        game_->loadScene(scene);
        game_->stepFrames(2);
        game_->tapObject("FullscreenButton/StartButton");
        game_->stepSeconds(0.2);
        hub_ = world().find(names::Grabber)->getComponent<Grabber>();
        path_ = world().find(names::BattlePath)->getComponent<hl::BezierPathComponent>();
        launch_ = path_->closestDistanceAlongPath(world().findWithTag(tags::StartPoint)->position());
        // One a frame, as a player's taps buy them: each tower fires on its own beat.
        if (options.towers)
            for (TowerControl* tower : world().findObjectsOfType<TowerControl>()) {
                tower->Buy(false);
                game_->stepFrames(1);
            }
    }

    hl::World& world() { return game_->world(); }

    /// The dinos of one side, placed and hatched at once, as a launch hatches each.
    void hatchDinos(int count) {
        for (int i = 0; i < count; ++i) {
            const float d = launch_ + 1.f + kSpacing * static_cast<float>(i);
            hl::SceneObject& egg = world().instantiate(*hub_->_Characters.front(),
                                                       path_->pointAtDistance(d, hl::EndOfPath::Stop),
                                                       hl::Quat::euler(0, 0, -90));
            hub_->startRoutine(hub_->EggCrackWait(egg.handle()));
        }
    }

    /// The enemies of the other side, in a file beyond that of `count` dinos, walking towards
    /// the base as a boss sends them: the two files meet at once and fight at their fronts.
    void sendEnemies(int count) {
        for (int i = 0; i < count; ++i) {
            const float d = launch_ + 3.f + kSpacing * static_cast<float>(count + i);
            hl::SceneObject& enemy = world().instantiate(*hub_->_Enemies.front(),
                                                         path_->pointAtDistance(d, hl::EndOfPath::Stop), {});
            enemy.name = names::enemyName(1);
            hub_->trueListEnem.push_back(enemy.handle());
            if (auto* walker = enemy.getComponent<PathFollower>()) {
                walker->followBattlePath();
                walker->endOfPathInstruction = hl::EndOfPath::Reverse;
                walker->setEnabled(true);
            }
            if (hl::SceneObject* model = enemy.child(0)) {
                if (auto* skin =
                        model->child(1) ? model->child(1)->getComponent<hl::SkinnedMeshRenderer>() : nullptr)
                    skin->setEnabled(true);
                if (auto* animator = model->getComponent<hl::Animator>()) animator->setInteger("Control", 1);
            }
        }
    }

    /// Frame `f`'s share of each second's 600 pickups from the middle of the field and 100
    /// projectiles from the towers' muzzles at the enemies.
    void volley(int f) {
        const int inSecond = f % 60;
        if (options_.bunched && inSecond != 0) return;
        // Shots [first, last) of the second, and as many payments.
        const int first = options_.bunched ? 0 : kShotsPerSecond * inSecond / 60;
        const int last = options_.bunched ? kShotsPerSecond : kShotsPerSecond * (inSecond + 1) / 60;
        const int payment =
            options_.bunched ? MoneyManager::kMostPickupsPerPayment : kPickupsPerSecond / kShotsPerSecond;
        const int payments = options_.bunched ? kPickupsPerSecond / payment : last - first;
        for (int i = 0; i < payments; ++i)
            if (auto* money = MoneyManager::Instance().get()) {
                const int paid = (options_.bunched ? i : first + i) * payment;
                money->CreateMoney(payment, false,
                                   path_->pointAtDistance(launch_ + 2.f + 0.1f * static_cast<float>(paid),
                                                          hl::EndOfPath::Stop));
            }
        std::vector<hl::SceneObject*> targets;
        for (const auto& enemy : hub_->trueListEnem)
            if (enemy) targets.push_back(enemy.get());
        if (targets.empty()) return;
        const hl::SceneObject* spear = hub_->TowerAttackerWeapon.get();
        for (int i = first; i < last && spear; ++i) {
            const hl::Vec3 from =
                path_->pointAtDistance(launch_ + 4.f + 0.6f * static_cast<float>(i), hl::EndOfPath::Stop) +
                hl::Vec3{0, 4, 0};
            hl::SceneObject& shot = world().instantiate(*spear, from, hl::Quat::identity());
            if (auto* weapon = shot.getComponent<Weapon>())
                weapon->GoToTarget(targets[static_cast<std::size_t>(i) % targets.size()], 1, false);
        }
    }

    /// Runs `frames` frames with their share of the volleys when asked; milliseconds each.
    /// Out of line, so that an instruction count can be told to take these frames alone
    /// (valgrind --tool=callgrind --toggle-collect='*timeFrames*').
    [[gnu::noinline]] std::vector<double> timeFrames(int frames) {
        std::vector<double> ms;
        ms.reserve(static_cast<std::size_t>(frames));
        for (int f = 0; f < frames; ++f) {
            // The game makes its shots and payments inside the frame.
            const auto start = Clock::now();
            if (options_.volleys) volley(f);
            world().frame(kFrame);
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        return ms;
    }

    void settle(double seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f)
            world().frame(kFrame);
    }

    float pathLength() const { return path_->length(); }

    int unitsOnPath() {
        int n = 0;
        for (const auto* list : {&hub_->trueListCh, &hub_->trueListEnem})
            for (const auto& unit : *list)
                n += unit && unit->activeInHierarchy() ? 1 : 0;
        return n;
    }

    std::string error;
    int level = 0;
    std::string levelName;

  private:
    Options options_;
    std::unique_ptr<hl::testing::GameDriver> game_;
    Grabber* hub_ = nullptr;
    hl::BezierPathComponent* path_ = nullptr;
    float launch_ = 0;
};

void report(benchmark::State& state, Battle& battle, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))]; };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.back();
    state.counters["units_end"] = battle.unitsOnPath();
    state.counters["colliders"] = static_cast<double>(hl::Physics::of(battle.world()).colliderCount());
    state.counters["contacts"] = static_cast<double>(hl::Physics::of(battle.world()).contactCount());
    state.SetLabel("level " + std::to_string(battle.level) + " " + battle.levelName + ", path " +
                   std::to_string(static_cast<int>(battle.pathLength())));
}

void BM_StressSteady(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Battle battle({static_cast<int>(state.range(0)), true, true, state.range(1) != 0});
        if (!battle.error.empty()) return state.SkipWithError(battle.error.c_str());
        battle.hatchDinos(static_cast<int>(state.range(0)) / 2);
        battle.sendEnemies(static_cast<int>(state.range(0)) / 2);
        battle.settle(3.5); // the shells are gone
        state.ResumeTiming();
        report(state, battle, battle.timeFrames(180));
    }
}
BENCHMARK(BM_StressSteady)
    ->ArgsProduct({{200}, {0, 1}})
    ->ArgNames({"units", "bunched"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_StressAfterHatch(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Battle battle({static_cast<int>(state.range(0)), true, true, state.range(1) != 0});
        if (!battle.error.empty()) return state.SkipWithError(battle.error.c_str());
        battle.sendEnemies(static_cast<int>(state.range(0)) / 2);
        battle.settle(0.5);
        battle.hatchDinos(static_cast<int>(state.range(0)) / 2);
        state.ResumeTiming();
        report(state, battle, battle.timeFrames(180));
    }
}
BENCHMARK(BM_StressAfterHatch)
    ->ArgsProduct({{200}, {0, 1}})
    ->ArgNames({"units", "bunched"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// range(1): 1 times the 3 s after the hatch, 0 the 3 s after that.
void BM_UnitGrowth(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Battle battle({units, false, false});
        if (!battle.error.empty()) return state.SkipWithError(battle.error.c_str());
        battle.sendEnemies(units / 2);
        battle.hatchDinos(units / 2);
        if (state.range(1) == 0) battle.settle(3.5);
        state.ResumeTiming();
        report(state, battle, battle.timeFrames(180));
    }
}
BENCHMARK(BM_UnitGrowth)
    ->ArgsProduct({{25, 50, 100, 200, 400}, {1, 0}})
    ->ArgNames({"units", "hatching"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();

#include "battle/Boss.h"

#include <algorithm>

#include "battle/AttackEnemy.h"
#include "battle/PathFollower.h"
#include "battle/StageControl.h"
#include "battle/UnitParts.h"
#include "board/EggCrackCPI.h"
#include "board/Grabber.h"
#include "core/ComponentOn.h"
#include "core/DinoLayout.h"
#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "core/SceneNames.h"
#include "flow/UIManager.h"
#include "platform/core/World.h"
#include "platform/misc/ContinuousRotation.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"
#include "services/GameDesignManager.h"
#include "services/SoundManager.h"

namespace hatchline {
namespace {

/// Model sizes of the enemies of levels 1 to 5, by template position.
constexpr float kEnemyScales[] = {2.172112f, 2.869279f, 1.90506f, 1.7f, 1.4f};
/// A boss spawns again only once its last enemy is this far from the spawn point.
constexpr float kSpawnSpacing = 40;
/// Nor while an ally stands this close to the spawn point: it is next in line for the boss, and
/// an enemy hatched onto it would meet it back to front, each waiting on the other for good.
constexpr float kSpawnClearance = 6;
constexpr float kEggScale = 86;
constexpr float kMaxEnemyLevel = 7;

/// Whether an ally stands where an enemy spawned at `point` would step onto the path.
bool allyNear(const Grabber& hub, const hl::SceneObject& point) {
    hl::BezierPathComponent* path = PathFollower::battlePathOf(point.world());
    const hl::Vec3 landing = path ? path->closestPointOnPath(point.position()) : point.position();
    for (const auto& handle : hub.trueListCh)
        if (const hl::SceneObject* ally = handle.get();
            ally && hl::distance(ally->position(), landing) < kSpawnClearance)
            return true;
    return false;
}

} // namespace

// At wake rather than on the first frame: a new stage starts its bosses' spawning in the frame
// it shows them, before their first frame, and the first check must still wait enemySpawnTime.
void Boss::awake() {
    _Counter = enemySpawnTime;
}

void Boss::start() {
    hl::World& world = this->world();
    grab = componentOn<Grabber>(world.find(names::Grabber));
    uiman = componentOn<UIManager>(world.findWithTag(tags::Canvas));
    stage = componentOn<StageControl>(world.find(names::Stages));
    _gameDesignManager = componentOn<GameDesignManager>(world.find(names::GameDesignManager));
    enemyMaxLevel = std::min(enemyMaxLevel, static_cast<int>(kMaxEnemyLevel));
}

void Boss::update() {
    hl::SceneObject* body = unit::model(&object());
    auto* fight = body ? body->getComponent<AttackEnemy>() : nullptr;
    StageControl* stages = stage.get();
    if (!fight || fight->tempHealth > 0 || cnt || !stages || stages->howManyStages != stages->stageCount)
        return;
    if (spawning_) stopRoutine(spawning_);
    unit::setControl(body, control::Dying);
    SoundManager::Play(GameSound::BossFalls);
    if (hl::SceneObject* ray = object().findChild(names::RayLayer)) ray->setActive(false);
    cnt = true;
    Grabber* hub = grab.get();
    if (!hub) return;
    hub->SuccDeelay();
    if (hub->trueListCh.empty()) return;
    for (const auto& ally : hub->trueListCh) {
        unit::setPaused(ally.get(), true);
        unit::setModelControl(ally.get(), control::Standing);
    }
    SavedPrefs::setInt(keys::LevelTekrar, 0);
}

hl::Routine Boss::EnemySpawnn() {
    co_await hl::wait(_Counter);
    // A fallen or left-behind boss spawns nothing more, whichever component runs the cycle.
    if (cnt || !object().activeInHierarchy()) co_return;
    Grabber* hub = grab.get();
    hl::SceneObject* spawnPoint = object().findChild(children::EnemyStart);
    if (hub && spawnPoint && hub->isGameActive && !isAttacked && !allyNear(*hub, *spawnPoint)) {
        const float cap = _gameDesignManager ? _gameDesignManager->maximumEnemySpawnDelay : 10.f;
        if (hl::SceneObject* last = tempEnem.get()) {
            if (hl::distance(last->position(), spawnPoint->position()) > kSpawnSpacing) {
                spawnEnemy(*spawnPoint);
                _Counter += static_cast<float>(_Delayt);
                if (_Counter >= cap) _Counter = cap;
            }
        } else {
            spawnEnemy(*spawnPoint);
            _Counter += static_cast<float>(_Delayt);
        }
    }
    spawning_ = startRoutine(EnemySpawnn());
}

void Boss::spawnEnemy(hl::SceneObject& spawnPoint) {
    Grabber& hub = *grab;
    hl::World& world = this->world();
    const int a = world.random().range(0, enemyMaxLevel);
    if (a >= static_cast<int>(hub._Enemies.size()) || !hub._Enemies[static_cast<size_t>(a)]) return;
    const hl::Vec3 at = spawnPoint.position();
    hl::SceneObject& enemy = world.instantiate(*hub._Enemies[static_cast<size_t>(a)], at, {});
    hub.trueListEnem.push_back(enemy.handle());
    enemy.name = names::enemyName(a + 1);

    if (a < static_cast<int>(hub.enemyEggs.size()) && hub.enemyEggs[static_cast<size_t>(a)]) {
        hl::SceneObject& egg =
            world.instantiate(*hub.enemyEggs[static_cast<size_t>(a)], at - hl::Vec3{10, 0, 0}, {});
        world.tweens().scale(egg, {kEggScale, kEggScale, kEggScale}, 1.f);
        egg.setParent(&enemy, true);
        startRoutine(CrackEgg(egg.handle(), enemy.handle()));
    }

    const size_t sized = std::min(std::size(kEnemyScales), hub._Enemies.size());
    for (size_t i = 0; i < sized; ++i) {
        if (!hub._Enemies[i] || hub._Enemies[i]->name != enemy.name) continue;
        if (hl::SceneObject* body = unit::model(&enemy)) {
            const float s = kEnemyScales[i];
            world.tweens().scale(*body, {s, s, s}, 1.2f);
        }
        break;
    }

    if (PathFollower* walker = unit::follower(&enemy)) {
        walker->followBattlePath();
        walker->endOfPathInstruction = hl::EndOfPath::Reverse;
        walker->setEnabled(true);
    }
    unit::setModelControl(&enemy, control::Walking);
    tempEnem = enemy.handle();
}

hl::Routine Boss::CrackEgg(hl::Handle<hl::SceneObject> egg, hl::Handle<hl::SceneObject> enemy) {
    co_await hl::wait(1.f);
    hl::SceneObject* body = unit::model(enemy.get());
    if (hl::SceneObject* skin = body ? body->child(dino_layout::kBody) : nullptr)
        if (auto* renderer = skin->getComponent<hl::SkinnedMeshRenderer>()) renderer->setEnabled(true);
    hl::SceneObject* shell = egg.get();
    if (!shell) co_return;
    shell->setParent(nullptr, true);
    if (auto* spin = shell->getComponent<hl::ContinuousRotation>()) spin->setEnabled(false);
    if (auto* burst = shell->getComponent<EggCrackCPI>()) burst->Crack();
    SoundManager::Play(GameSound::EnemyHatch);
}

} // namespace hatchline

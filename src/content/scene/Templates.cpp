/*
 * Builds the dino, enemy and egg templates on first request and caches handles to them in the
 * world. contentTemplates holds the set shared by all levels; levelEnemyTemplates starts from that
 * set and replaces the enemies a level defines for itself, keeping one list per level index.
 */
#include "content/scene/Templates.h"

#include <map>

#include "content/models/DinoTemplate.h"
#include "content/models/EnemyTemplate.h"
#include "content/wiring/BattleWiring.h"
#include "content/wiring/Wiring.h"
#include "core/DinoLayout.h"
#include "core/SceneNames.h"

namespace hatchline {

const ContentTemplates& contentTemplates(hl::World& world, const LevelData& data) {
    struct Cache {
        bool built = false;
        ContentTemplates templates;
    };
    // Each function declares its own Cache, and these are distinct types, so the two entries in
    // the world's statics do not collide.
    Cache& cache = world.statics<Cache>();
    if (cache.built) return cache.templates;
    registerGameLayers(world);
    for (size_t i = 0; i < data.dinos.size(); ++i) {
        hl::SceneObject& dino = buildDinoTemplate(world, data.dinos[i]);
        attachDinoComponents(dino, data.dinos[i], static_cast<int>(i));
        cache.templates.dinos.push_back(dino.handle());
        cache.templates.dinoPortraits.push_back(
            hl::capturePortrait(*dino_layout::model(dino), "Dino" + std::to_string(data.dinos[i].level)));
    }
    // Runs after the loop because it takes the complete dino list.
    attachMergeTemplates(cache.templates.dinos);
    for (const EnemyStats& stats : data.enemies) {
        hl::SceneObject& enemy = buildEnemyTemplate(world, stats);
        attachEnemyComponents(enemy, stats);
        cache.templates.enemies.push_back(enemy.handle());
        hl::SceneObject& egg = buildEnemyEgg(world, stats);
        attachEnemyEggComponents(egg);
        cache.templates.enemyEggs.push_back(egg.handle());
    }
    cache.built = true;
    return cache.templates;
}

std::vector<hl::Handle<hl::SceneObject>> levelEnemyTemplates(hl::World& world, const LevelData& data,
                                                             size_t levelIndex) {
    // A level's own enemies are built once per world, like the shared ones.
    struct Cache {
        std::map<size_t, std::vector<hl::Handle<hl::SceneObject>>> byLevel;
    };
    Cache& cache = world.statics<Cache>();
    if (auto found = cache.byLevel.find(levelIndex); found != cache.byLevel.end()) return found->second;
    // A copy, so the replacements below leave the shared templates unchanged for other levels.
    std::vector<hl::Handle<hl::SceneObject>> enemies = contentTemplates(world, data).enemies;
    for (const EnemyStats& stats : data.levels.at(levelIndex).enemies) {
        hl::SceneObject& enemy = buildEnemyTemplate(world, stats);
        attachEnemyComponents(enemy, stats);
        // Levels count from 1 and the list from 0: an enemy of level 3 replaces entry 2. A level
        // with no shared entry, 0 included, throws instead of extending the list.
        enemies.at(static_cast<size_t>(stats.level - 1)) = enemy.handle();
    }
    return cache.byLevel[levelIndex] = enemies;
}

} // namespace hatchline

/*
 * Queues a body mesh for each enemy and dino of a level, then a component makes one mesh's data
 * per update, from the back of the queue.
 */
#include "content/models/MeshWarmup.h"

#include "content/models/DinoTemplate.h"
#include "content/models/EnemyTemplate.h"
#include "platform/core/World.h"

namespace hatchline {

void MeshWarmup::update() {
    if (pending.empty()) {
        // With the queue empty the component switches itself off, so it costs no further updates.
        setEnabled(false);
        return;
    }
    pending.back()->data();
    pending.pop_back();
}

void addMeshWarmup(hl::World& world, const LevelData& data) {
    auto& warmup = world.createObject("MeshWarmup").addComponent<MeshWarmup>();
    for (const EnemyStats& enemy : data.enemies)
        warmup.pending.push_back(sharedEnemyBody(enemy.level));
    for (const DinoStats& dino : data.dinos)
        warmup.pending.push_back(sharedDinoBody(dino.level));
}

} // namespace hatchline

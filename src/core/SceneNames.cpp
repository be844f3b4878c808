/*
 * Builds the numbered names and tags, and registers the game's own layers.
 */
#include "core/SceneNames.h"

#include "platform/core/World.h"

namespace hatchline {

std::string names::dinoName(int level) {
    return "LV" + std::to_string(level);
}
std::string names::enemyName(int level) {
    return "EnemyLV" + std::to_string(level);
}
// Level 12 gives "LV12", equal to the constant tags::LV12, so the format must stay in step with
// that constant.
std::string tags::levelTag(int level) {
    return "LV" + std::to_string(level);
}

void registerGameLayers(hl::World& world) {
    for (const char* name : {layers::Hold, layers::Raycast, layers::Platform, layers::PlatformUpgrade,
                             layers::FreeEgg, layers::MeteorArea, layers::Piece})
        world.layers().add(name);
}

} // namespace hatchline

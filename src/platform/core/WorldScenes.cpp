// Loading scenes from the build list, and objects that survive a load.
#include "platform/core/World.h"

namespace hl {

void World::dontDestroyOnLoad(SceneObject& object) {
    if (object.isTemplate()) return;
    if (object.parent_) object.setParent(nullptr);
    object.setSceneRecursively(kSurvivorScene);
    hierarchyChanged(object);
}

void World::loadScene(int index) {
    pendingScene_ = index;
}

void World::loadSceneNow(int index) {
    doLoadScene(index);
}

void World::doLoadScene(int index) {
    if (index < 0 || index >= sceneCount()) {
        console_.error("scene index " + std::to_string(index) + " is not in the build list (" +
                       std::to_string(sceneCount()) + " scenes)");
        return;
    }
    for (auto* r : std::vector<SceneObject*>(roots_))
        if (r->sceneId_ != kSurvivorScene) destroy(*r);
    processDestruction();
    // A scene load is a save point: the writer starts committing at once and syncs while the next
    // scene is built and played; the game does not wait for the disk.
    store_->startCommit();
    sceneIndex_ = index;
    ++sceneId_;
    hierarchyChanged();
    building_ = true;
    buildList_[static_cast<size_t>(index)](*this);
    building_ = false;
    // Every component of the scene wakes and enables before any first frame runs.
    for (auto* r : std::vector<SceneObject*>(roots_))
        if (r->sceneId_ == sceneId_ && r->active_) activateTree(*r);
    runHooks(FramePhase::AfterSceneLoad);
}

} // namespace hl

#include "flow/LevelManager.h"

#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "flow/UIManager.h"
#include "platform/core/World.h"
#include "platform/math/Numbers.h"

namespace hatchline {

void LevelManager::awake() {
    // One chooser per run: a second loader scene must not add a second set of handlers.
    for (LevelManager* other : world().findObjectsOfType<LevelManager>()) {
        if (other != this && other->object().sceneId() == hl::kSurvivorScene) {
            world().destroy(object());
            return;
        }
    }
    world().dontDestroyOnLoad(object());
    UIManager::OnLoadNextLevel().add(this, &LevelManager::LoadNextLevel);
    UIManager::OnRetry().add(this, &LevelManager::LoadSameLevel);
    startRoutine(LoadLevel());
}

void LevelManager::LoadNextLevel() {
    SavedPrefs::setInt(keys::Level, hl::addSaturated(SavedPrefs::getInt(keys::Level, 0), 1));
    startRoutine(LoadLevel());
}

void LevelManager::LoadSameLevel() {
    startRoutine(LoadLevel());
}

hl::Routine LevelManager::LoadLevel() {
    const int saved = SavedPrefs::getInt(keys::Level, 0);
    const int last = world().sceneCount() - 1;
    // Without a level scene there is nothing to load (and nothing to cycle through).
    if (last < 1) co_return;
    if (saved > last) {
        level = saved % last;
        if (level == 0) level = last;
    } else if (saved < 2) {
        level = 1;
        SavedPrefs::setInt(keys::Level, 1);
    } else {
        level = saved;
    }
    co_await hl::wait(1.f);
    world().loadScene(level);
}

} // namespace hatchline

#pragma once
// A level scene as objects in a world: camera rig with the board, the field with the march
// path and the launch point, the interface, and the objects the game's managers sit on.
#include <memory>
#include <vector>

#include "content/data/LevelData.h"
#include "content/interface/BattleInterface.h"
#include "content/interface/LevelInterface.h"
#include "content/interface/PauseInterface.h"
#include "content/models/BattleField.h"
#include "content/models/Board.h"
#include "content/models/Field.h"
#include "content/models/MeteorContent.h"
#include "platform/core/World.h"

namespace hatchline {

struct LevelSceneObjects {
    int levelIndex = 0; // into LevelData::levels
    hl::SceneObject* camera = nullptr;
    hl::SceneObject* boardRig = nullptr;
    BoardObjects board;
    FieldObjects field;
    LevelInterface ui;
    hl::SceneObject* gameDesignManager = nullptr;
    hl::SceneObject* grabber = nullptr;
    hl::SceneObject* tutorialManager = nullptr;
    hl::SceneObject* stages = nullptr;
    std::vector<hl::SceneObject*> camPoints;
    hl::SceneObject* chCam = nullptr;
    hl::SceneObject* cardOpen = nullptr;
    hl::SceneObject* adImage = nullptr;
    BattleObjects battle;
    BattleInterface battleUi;
    PauseInterface pauseUi;
    MeteorObjects meteor;
};

struct LoaderSceneObjects {
    hl::SceneObject* levelManager = nullptr;
    hl::SceneObject* adNetworkManager = nullptr;
    hl::SceneObject* logManager = nullptr;
    hl::SceneObject* attributionManager = nullptr;
    hl::SceneObject* hapticManager = nullptr;
};

/// Builds level `levelIndex` of `data` (the scene at build index levelIndex + 1) and wires it.
LevelSceneObjects buildLevelScene(hl::World& world, const LevelData& data, int levelIndex);
/// Build index 0: the level manager and the service objects that live for the whole run.
LoaderSceneObjects buildLoaderScene(hl::World& world);

/// What a build index holds: the loader, a fight level (`levels[levelIndex]`) or the bonus run.
struct BuildEntry {
    enum class Kind { Loader, Level, Bonus } kind = Kind::Loader;
    int levelIndex = -1;
};
/// The loader, then the levels in order, with the bonus run at every `BonusRun.every`-th
/// index (5, 10, ...) between them; the list ends with a fight level.
std::vector<BuildEntry> buildOrder(const LevelData& data);
/// The build index of `levels[levelIndex]`.
int buildIndexOfLevel(const LevelData& data, int levelIndex);

/// The game's build list, in buildOrder.
std::vector<hl::SceneFactory> gameBuildList(std::shared_ptr<const LevelData> data);

} // namespace hatchline

#pragma once
// A player in a level: the driver on a build list of the loader and level scenes, with what
// the player reads on screen and what the level flow keeps.
#include <initializer_list>
#include <string>
#include <utility>

#include "LevelScene.h"
#include "core/Keys.h"
#include "flow/MoneyManager.h"
#include "flow/UIManager.h"
#include "platform/ui/Graphic.h"
#include "support/GameDriver.h"

namespace hatchline::testing {

class LevelPlay {
  public:
    /// Loads level scene `index` directly (no loader) with `level` saved and `money` saved
    /// unless negative.
    explicit LevelPlay(int level = 2, float money = -1, LevelSetup setup = {}, int levels = 5, int index = 1)
        : driver_(buildList(levels, setup)) {
        driver_.console().setCapture(true);
        aimAtInterface(driver_.world());
        driver_.store().setInt(keys::Level, level);
        if (money >= 0) driver_.store().setFloat(keys::Money, money);
        driver_.loadScene(index);
        driver_.stepFrames(1);
    }

    hl::testing::GameDriver& driver() { return driver_; }
    hl::World& world() { return driver_.world(); }
    UIManager& ui() { return *world().findWithTag("Canvas")->getComponent<UIManager>(); }
    MoneyManager& money() { return *MoneyManager::Instance(); }
    float saved() { return driver_.store().getFloat(keys::Money, 0); }

    /// The object at `path` from the canvas ("FullscreenSuccess/CoinValue").
    hl::SceneObject* canvasObject(const std::string& path) {
        return world().findWithTag("Canvas")->findChild(path);
    }
    std::string text(const std::string& path) {
        hl::SceneObject* object = canvasObject(path);
        hl::Text* label = object ? object->getComponentInChildren<hl::Text>(true) : nullptr;
        return label ? label->text : "<no label at " + path + ">";
    }
    bool shown(const std::string& path) {
        hl::SceneObject* object = canvasObject(path);
        return object && object->activeInHierarchy();
    }

    /// Real seconds of frames, whatever the game time scale.
    void stepRealSeconds(double seconds) { driver_.stepFrames(static_cast<int>(seconds * 60 + 0.5)); }

  private:
    hl::testing::GameDriver driver_;
};

/// Counts the raises of an event while it lives.
class EventCount {
  public:
    explicit EventCount(hl::Event<>& event) : event_(event), id_(event.add([this] { ++count; })) {}
    ~EventCount() { event_.remove(id_); }
    EventCount(const EventCount&) = delete;
    EventCount& operator=(const EventCount&) = delete;
    int count = 0;

  private:
    hl::Event<>& event_;
    uint64_t id_;
};

} // namespace hatchline::testing

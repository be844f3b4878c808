#pragma once
// A player at the board: the driver on the board scene, with the gestures and looks the
// board tests share.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BoardScene.h"
#include "board/CharacterManager.h"
#include "board/Grabber.h"
#include "board/Platformss.h"
#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "core/SceneNames.h"
#include "platform/camera/Camera.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/services/Services.h"
#include "platform/ui/UiLayout.h"
#include "support/GameDriver.h"

namespace hatchline::testing {

class BoardPlay {
  public:
    /// `savedInts` are in the store before the scene starts.
    explicit BoardPlay(BoardSetup setup = {}, float money = 0,
                       std::vector<std::pair<std::string, int>> savedInts = {})
        : driver_({boardScene(setup)}) {
        // Past the first level, so that the start money does not replace the balance.
        driver_.store().setInt(keys::Level, 2);
        driver_.store().setFloat(keys::Money, money);
        for (const auto& [key, value] : savedInts)
            driver_.store().setInt(key, value);
        driver_.loadScene(0);
        // The guide loads its saved step as the scene starts; these tests choose their own.
        grab().tutCount = setup.tutCount;
        driver_.stepFrames(1);
    }

    hl::testing::GameDriver& driver() { return driver_; }
    hl::World& world() { return driver_.world(); }
    Grabber& grab() { return *world().find(names::Grabber)->getComponent<Grabber>(); }
    hl::SceneObject& platformObject(int id) { return *world().find("Slot" + std::to_string(id))->child(0); }
    Platformss& platform(int id) { return *platformObject(id).getComponent<Platformss>(); }
    float money() { return SavedPrefs::getFloat(keys::Money); }

    hl::Vec2 screenOf(hl::Vec3 point) {
        hl::Vec3 s = hl::Camera::mainOf(world())->worldToScreenPoint(point);
        return {s.x, s.y};
    }
    /// A tap on the middle of a platform.
    void tapPlatform(int id) {
        driver_.tap(screenOf(platformObject(id).position()));
        driver_.stepFrames(2); // the delayed placement of a new egg
    }
    /// The dino standing on (or belonging to) platform `id`, if any.
    hl::SceneObject* dinoOf(int id) {
        hl::SceneObject* found = nullptr;
        world().forEachActive([&](hl::SceneObject& o) {
            auto* numbers = o.getComponent<CharacterManager>();
            if (numbers && numbers->currentPlatform == &platformObject(id)) found = &o;
            return found == nullptr;
        });
        return found;
    }
    int dinoCount() { return static_cast<int>(world().findObjectsOfType<CharacterManager>().size()); }
    /// Presses on the dino of platform `id` (the dino must exist).
    void pickUp(int id) { driver_.press(screenOf(dinoOf(id)->position())); }
    /// The pointer in the world's x/z at screen height `screenY`.
    void moveTo(hl::Vec3 point) { driver_.move(screenOf(point)); }
    /// Moves the pointer over `point` and holds it there a moment.
    void hoverAt(hl::Vec3 point) {
        moveTo(point);
        driver_.stepFrames(3);
    }
    /// Picks up the dino of platform `from`, lays it on the dino of platform `onto`, lets go.
    void dropOnto(int from, int onto) {
        pickUp(from);
        hoverAt(dinoOf(onto)->position());
        driver_.release();
    }
    void tapBuyButton() {
        float x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(hl::screenRectOf(*world().find(names::BuyDino), x, y, w, h));
        driver_.tap({x + w / 2, y + h / 2});
    }
    hl::SceneObject& launchPoint() { return *world().findWithTag(tags::StartPoint); }
    /// Carries the dino of platform `id` until the pointer is over the launch point, lets go.
    void launch(int id) {
        pickUp(id);
        hoverAt(launchPoint().position());
        driver_.release();
    }
    std::vector<hl::HapticPattern> haptics() {
        std::vector<hl::HapticPattern> out;
        for (const auto& play : hl::services().recordingHaptics()->plays())
            out.push_back(play.pattern);
        return out;
    }

  private:
    hl::testing::GameDriver driver_;
};

} // namespace hatchline::testing

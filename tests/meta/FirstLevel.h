#pragma once
// A player on the shipped first level scene, with the save they bring (empty: a first-time
// player), and what they see of the guide and the speed object.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/CharacterManager.h"
#include "board/Grabber.h"
#include "content/data/LevelData.h"
#include "content/scene/LevelScene.h"
#include "core/SceneNames.h"
#include "meta/Speeding.h"
#include "meta/TutorialControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "support/GameDriver.h"
#include "support/ShippedContent.h"

namespace hatchline::testing {

inline hl::testing::DriverOptions savedInts(const std::vector<std::pair<std::string, int>>& ints,
                                            float money = -1) {
    hl::testing::DriverOptions options;
    if (money >= 0) {
        hl::StoreSetting setting;
        setting.key = "Money";
        setting.type = hl::StoreSetting::Type::Float;
        setting.floatValue = money;
        options.settings.push_back(setting);
    }
    for (const auto& [key, value] : ints) {
        hl::StoreSetting setting;
        setting.key = key;
        setting.type = hl::StoreSetting::Type::Int;
        setting.intValue = value;
        options.settings.push_back(setting);
    }
    return options;
}

// The guide's step hints, by child index of "TutorialManager".
inline constexpr int kBuyHint = 0, kPickUpHint = 1, kHatchHint = 2, kMergeHint = 3, kBuyMoreHint = 4;

class FirstLevel {
  public:
    /// `money` is saved too unless negative; `before` runs before the level loads.
    explicit FirstLevel(const std::vector<std::pair<std::string, int>>& saved = {}, float money = -1,
                        const std::function<void(hl::World&)>& before = {})
        : game(gameBuildList(content_test::shipped()), savedInts(saved, money)) {
        if (before) before(game.world());
        game.loadScene(1);
        game.stepFrames(1);
    }

    hl::testing::GameDriver game;

    hl::World& world() { return game.world(); }
    Grabber& grab() { return *world().find(names::Grabber)->getComponent<Grabber>(); }
    TutorialControl& guide() {
        return *world().find(names::TutorialManager)->getComponent<TutorialControl>();
    }
    Speeding& speed() { return *world().find(names::SpeedUpp)->getComponent<Speeding>(); }
    int step() { return grab().tutCount; }
    float timeScale() { return world().time().timeScale; }
    int saved(const std::string& key) { return game.store().getInt(key, -1); }

    /// The step hints shown now, by index (0 to 4).
    std::vector<int> shownHints() {
        std::vector<int> shown;
        for (int i = 0; i <= kBuyMoreHint; ++i)
            if (world().find(names::TutorialManager)->child(i)->activeInHierarchy()) shown.push_back(i);
        return shown;
    }
    bool hintShown(const char* name) {
        hl::SceneObject* hint = world().find(names::TutorialManager)->findChild(name);
        return hint && hint->activeInHierarchy();
    }
    std::string hintText(int index) {
        return world().find(names::TutorialManager)->child(index)->getComponentInChildren<hl::Text>()->text;
    }
    bool interactable(const char* name) {
        return world().find(name)->getComponent<hl::Button>()->interactable;
    }

    static std::string platform(int slot) { return "Board/Slot" + std::to_string(slot) + "/Platform"; }
    /// The dino whose platform is that of `slot`, if any.
    hl::SceneObject* dinoOn(int slot) {
        hl::SceneObject* cell = world().find(names::Board)->findChild(platform(slot).substr(6));
        for (hl::SceneObject* dino : world().findAllWithTag(tags::drag))
            if (dino->getComponent<CharacterManager>()->currentPlatform == cell) return dino;
        return nullptr;
    }

    void start() {
        game.tapObject(children::StartButton);
        game.stepSeconds(0.2);
    }
    /// Starts the level (unless it has begun) and plays the guide up to its merge step (5):
    /// buys, hatches, buys two.
    void playToMergeStep() {
        if (world().find(children::StartButton)) start();
        game.tapObject(names::BuyDino);
        game.stepFrames(2);
        game.dragObjects(platform(1), "StartPoint", 0.5f);
        game.stepSeconds(0.3);
        for (int i = 0; i < 2; ++i) {
            game.tapObject(names::BuyDino);
            game.stepFrames(2);
        }
        ASSERT_EQ(step(), 5);
    }
    /// Steps single frames until `shown` holds, at most `frames`; false if it never did.
    template <class Condition> bool stepUntil(Condition shown, int frames = 2000) {
        for (int frame = 0; frame < frames && !shown(); ++frame)
            game.stepFrames(1);
        return shown();
    }
    void tapSpeed(int times) {
        for (int i = 0; i < times; ++i)
            game.tapObject(names::SpeedUpp);
    }
};

} // namespace hatchline::testing

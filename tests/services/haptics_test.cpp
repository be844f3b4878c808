// Haptic kinds reach the haptics library unchanged, and the manager keeps its engine ready.
#include <gtest/gtest.h>

#include "platform/services/RecordingHaptics.h"
#include "platform/services/Services.h"
#include "services/HapticManager.h"
#include "services/Vibrations.h"
#include "support/GameDriver.h"

namespace hatchline {
namespace {

TEST(Haptics, EveryKindAndShortcutPlaysItsPatternWithoutFallbacks) {
    hl::testing::GameDriver driver({[](hl::World&) {}});
    hl::RecordingHaptics& haptics = *hl::services().recordingHaptics();
    // Pairs each shortcut, a plain function without arguments, with the pattern it has to play.
    const std::pair<void (*)(), hl::HapticPattern> shortcuts[] = {
        {Vibrations::Selection, hl::HapticPattern::Selection},
        {Vibrations::Succes, hl::HapticPattern::Success},
        {Vibrations::Warning, hl::HapticPattern::Warning},
        {Vibrations::Failure, hl::HapticPattern::Failure},
        {Vibrations::Light, hl::HapticPattern::LightImpact},
        {Vibrations::Medium, hl::HapticPattern::MediumImpact},
        {Vibrations::Heavy, hl::HapticPattern::HeavyImpact},
        {Vibrations::Rigid, hl::HapticPattern::RigidImpact},
        {Vibrations::Soft, hl::HapticPattern::SoftImpact}};
    for (const auto& [shortcut, pattern] : shortcuts) {
        shortcut();
        // Fatal, because the next line reads through the result, which is empty until something
        // has been played.
        ASSERT_TRUE(haptics.lastPlayed());
        EXPECT_EQ(haptics.lastPlayed()->pattern, pattern);
    }
    // The kinds are passed on by number, so the values 0 to 9 of HapticType and HapticPattern have
    // to agree; renumbering either one alone fails here.
    for (int kind = 0; kind <= 9; ++kind) {
        HapticManager::Haptic(static_cast<HapticType>(kind));
        EXPECT_EQ(static_cast<int>(haptics.lastPlayed()->pattern), kind);
        const hl::HapticOptions options = haptics.lastPlayed()->options;
        EXPECT_FALSE(options.fallbackToVibration);
        EXPECT_FALSE(options.gamepadRumble);
        EXPECT_TRUE(options.allControllers);
    }
    // 9 shortcuts and 10 kinds, played without a frame between them, make 19.
    EXPECT_EQ(haptics.playCount(), 19u) << "one play per call, no rate limit";
}

TEST(Haptics, TheManagerSurvivesSceneLoadsAndHoldsTheEngineWhileEnabled) {
    auto withManager = [](hl::World& world) {
        world.createObject("HapticManager").addComponent<HapticManager>();
    };
    // The second scene creates no manager of its own, so one found there can only have come over
    // from the first.
    hl::testing::GameDriver driver({withManager, [](hl::World& world) { world.createObject("Level"); }});
    hl::RecordingHaptics& haptics = *hl::services().recordingHaptics();
    driver.loadScene(0);
    EXPECT_TRUE(haptics.engineRunning());
    driver.loadScene(1);
    driver.stepFrames(1);
    hl::SceneObject* manager = driver.world().find("HapticManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(haptics.engineRunning());
    // Disabling the component is enough to stop the engine; the object needn't be destroyed.
    manager->getComponent<HapticManager>()->setEnabled(false);
    EXPECT_FALSE(haptics.engineRunning());
    // Counted over the whole run: the scene load neither stopped the engine for good nor
    // initialised it a second time.
    EXPECT_EQ(haptics.engineInitializations(), 1);
}

} // namespace
} // namespace hatchline

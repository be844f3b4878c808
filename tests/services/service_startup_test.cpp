// Start-up of the attribution and analytics services: activations at start and at every
// resume, the analytics start at once or after the consent answer on iOS, and the advertiser
// tracking flag that never claims a consent the user has not given.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/services/RecordingAttribution.h"
#include "services/AdPlay.h"
#include "services/AttributionManager.h"

namespace hatchline {
namespace {

using Calls = std::vector<std::string>;

// Adds the attribution manager to the loader scene, next to the ad wrapper, and gives access to
// the recorded calls of both services. A test first arranges the services and then calls start(),
// which loads the scene and creates the managers.
struct StartupPlay : testing::AdPlay {
    explicit StartupPlay(hl::RuntimePlatform platform)
        : AdPlay([](hl::World& world) {
              world.createObject("AttributionManager").addComponent<AttributionManager>();
          }) {
        // Runs after the base has built the driver and before start(), so the managers already
        // find this platform when they are created.
        hl::services().setPlatform(platform);
    }
    hl::RecordingAttribution& attribution() { return *hl::services().recordingAttribution(); }
    hl::RecordingAnalytics& analytics() { return *hl::services().recordingAnalytics(); }
    Calls attributionCalls() { return attribution().log().texts(); }
    Calls analyticsCalls() { return analytics().log().texts(); }
};

TEST(ServiceStartup, OnAndroidAnalyticsStartsOnTheFirstFrameAndTheFirstActivationFollowsInitialising) {
    StartupPlay play(hl::RuntimePlatform::Android);
    play.start();
    // Loading the scene only asks for the initialisation; its answer, and the activation that
    // depends on it, arrive with the first frame.
    EXPECT_EQ(play.attributionCalls(), Calls{"initialize"});
    EXPECT_TRUE(play.analyticsCalls().empty());
    play.driver.stepFrames(1);
    EXPECT_EQ(play.analyticsCalls(), Calls{"start"});
    EXPECT_EQ(play.attributionCalls(), (Calls{"initialize", "initialized", "activate app"}));
}

TEST(ServiceStartup, AnAlreadyInitialisedSdkIsToldAtOnce) {
    struct Case {
        hl::RuntimePlatform platform;
        Calls calls;
    };
    for (const Case& c : {Case{hl::RuntimePlatform::Android, {"activate app", "advertiser tracking on"}},
                          Case{hl::RuntimePlatform::IPhone, {"activate app"}}}) {
        StartupPlay play(c.platform);
        // Set before start(), so the manager finds the SDK ready and skips "initialize". No frame
        // is stepped here: the calls have to come during the scene load itself.
        play.attribution().setInitialized(true);
        play.start();
        EXPECT_EQ(play.attributionCalls(), c.calls) << hl::runtimePlatformName(c.platform);
    }
}

TEST(ServiceStartup, OnIosAnalyticsWaitsForTheConsentAnswerAndTheFlagFollowsIt) {
    struct Case {
        hl::TrackingConsent answer;
        const char* flag;
    };
    // Only an explicit authorisation turns the flag on; a request that ends undetermined counts as
    // a refusal.
    for (const Case& c : {Case{hl::TrackingConsent::Authorized, "advertiser tracking on"},
                          Case{hl::TrackingConsent::Denied, "advertiser tracking off"},
                          Case{hl::TrackingConsent::Restricted, "advertiser tracking off"},
                          Case{hl::TrackingConsent::NotDetermined, "advertiser tracking off"}}) {
        SCOPED_TRACE(std::string(hl::trackingConsentName(c.answer)));
        StartupPlay play(hl::RuntimePlatform::IPhone);
        // Without a scripted answer the request stays open until the test answers it below.
        play.analytics().setScriptedConsent(std::nullopt);
        play.start();
        play.driver.stepFrames(30);
        EXPECT_TRUE(play.analytics().isTrackingRequestOpen());
        EXPECT_FALSE(play.analytics().isStarted());
        // The activation doesn't wait for the consent, and no tracking flag is reported while the
        // question is open.
        EXPECT_EQ(play.attributionCalls(), (Calls{"initialize", "initialized", "activate app"}));

        play.analytics().answerTrackingRequest(c.answer);
        play.driver.stepFrames(1);
        EXPECT_TRUE(play.analytics().isStarted());
        // The flag is the last call, one frame after the answer. Analytics starts whatever the
        // answer was.
        EXPECT_EQ(play.attributionCalls().back(), c.flag);
    }
}

TEST(ServiceStartup, EveryResumeReportsAnActivationAcrossLevelLoads) {
    StartupPlay play(hl::RuntimePlatform::Android);
    play.start();
    play.driver.stepFrames(2);
    play.driver.loadScene(1);
    // Makes the next resume go through the whole sequence again, "initialize", "initialized" and
    // "activate app", instead of the activation alone.
    play.attribution().setInitialized(false); // as if it had lost its state meanwhile
    hl::services().setAppPaused(true);
    play.driver.stepFrames(1);
    EXPECT_EQ(play.attributionCalls().size(), 3u) << "a pause reports nothing";
    hl::services().setAppPaused(false);
    play.driver.stepFrames(1);
    // Pause and resume fall between two frames, yet the resume still has to be reported. The SDK
    // is initialised again by now, so this adds one call: 3 from the start, 3 from the first
    // resume and 1 here.
    hl::services().setAppPaused(true);
    hl::services().setAppPaused(false);
    play.driver.stepFrames(1);
    EXPECT_EQ(play.attributionCalls(), (Calls{"initialize", "initialized", "activate app", "initialize",
                                              "initialized", "activate app", "activate app"}));
}

} // namespace
} // namespace hatchline

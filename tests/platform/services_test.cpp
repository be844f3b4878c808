// Service settings (SDK key, running platform), the recording attribution, analytics and
// haptics backends, and how Services joins the frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/World.h"
#include "platform/services/AdSettings.h"
#include "platform/services/RecordingAttribution.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdNetwork.h"

using namespace hl;

namespace {

// Sets (or clears, with nullptr) an environment variable for one scope.
class ScopedEnv {
  public:
    // The old value is copied before the environment changes, because the pointer getenv returns
    // may be overwritten by setenv or unsetenv.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // A variable that was unset before is unset again rather than left as an empty string. Nested
    // scopes unwind in reverse order, so each one puts back what it found.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Kept as a pointer, not copied, so the name must outlive the scope; the string literals and
    // constant passed here do.
    const char* name_;
    // Empty means the variable did not exist, which is different from existing with an empty
    // value.
    std::optional<std::string> old_;
};

struct TempDir {
    // The process id and the test's name keep parallel runs apart. A TempDir can only be made
    // inside a running test, since current_test_info() is null elsewhere.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("hl-services-" + std::to_string(getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir() { std::filesystem::remove_all(path); }
    // Parent directories are made first, so a nested name such as hatchline/ads.conf works. An
    // existing file is truncated, and the temporary stream closes at the end of its statement, so
    // the text is on file before the path is returned.
    std::filesystem::path write(const std::string& relative, const std::string& text) const {
        auto file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file;
    }
};

// Call this before Services::of, so that lines logged while the services are being made are
// captured as well. Debug level is needed because the backends' call lines are checked at that
// level.
void capture(World& world) {
    world.console().setMinimumLevel(LogLevel::Debug);
    world.console().setCapture(true);
    world.console().setEcho(false);
}

// A callback target that is a component, so a test can destroy its object while a request is
// pending and see what becomes of the callback.
struct Consenter : ComponentBase<Consenter> {
    // Every answer is kept, not just the last, so one delivered twice fails the comparison.
    std::vector<TrackingConsent> answers;
    void onAnswer(TrackingConsent answer) { answers.push_back(answer); }
    int initialised = 0;
    void onInitialised() { ++initialised; }
};

} // namespace

TEST(AdSdkKey, ComesFromTheEnvironmentElseTheConfigFile) {
    TempDir dir;
    struct FileCase {
        const char* text;
        const char* key;
    } files[] = {
        {"sdk_key=abc_DEF_123\n", "abc_DEF_123"},
        {"# operator settings\n  sdk_key = spaced  \r\nsdk_key=second\n", "spaced"},
        {"other=1\nsdk_keys=no\n", ""},
        {"sdk_key=\n", ""},
    };
    // Each case overwrites the same file. The second shows that blanks and a carriage return
    // around the value are trimmed and that the first sdk_key line wins; the third that sdk_keys
    // is not taken for sdk_key.
    for (const auto& f : files)
        EXPECT_EQ(readSdkKeyFile(dir.write("case.conf", f.text)), f.key) << f.text;
    EXPECT_EQ(readSdkKeyFile(dir.path / "missing.conf"), "");

    dir.write("hatchline/ads.conf", "sdk_key=from_file\n");
    // Declared after dir, so the variable is restored before the directory it points to is
    // removed.
    ScopedEnv xdg("XDG_CONFIG_HOME", dir.path.c_str());
    struct EnvCase {
        const char* env;
        const char* key;
    } envs[] = {{nullptr, "from_file"}, {"from_env", "from_env"}, {"   ", "from_file"}};
    // A value of blanks only counts as no key, so the third case falls back to the file just as
    // the unset one does.
    for (const auto& e : envs) {
        ScopedEnv key(kAdSdkKeyVariable, e.env);
        EXPECT_EQ(loadAdSdkKey(), e.key) << (e.env ? e.env : "(unset)");
    }
}

TEST(AdSdkKey, NeverAppearsOnTheConsole) {
    std::string key;
    // Builds an 86-character key, long enough that a shortened form of it in a log line would
    // still be recognisable.
    for (int i = 0; i < 86; ++i)
        key += "Qz8_"[i % 4];
    World world;
    capture(world);
    Services& services = Services::of(world);
    services.setAdSdkKey(key);
    SimulatedAdNetwork& net = *services.simulatedAds();
    net.config().autoCloseSeconds = 0;
    net.config().rewardedWatchSeconds = 0;
    net.setSdkKey(services.adSdkKey());
    net.start();
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            world.frame(1 / 60.f);
    };
    // Sixty frames of 1/60 s give the network one second of game time to start, since starting is
    // not immediate.
    run(60);
    ASSERT_TRUE(net.isStarted());
    net.createBanner("B", BannerPosition::BottomCenter);
    net.loadBanner("B");
    net.showBanner("B");
    net.loadRewarded("R");
    // Set before the load it is meant to hit, so the lines written for a failed load are searched
    // for the key too.
    net.failNextLoads(AdFormat::Interstitial);
    net.loadInterstitial("I");
    // A second and a half of frames lets the loads finish before the ads are shown.
    run(90);
    net.showRewarded("R");
    net.showInterstitial("I");
    run(10);

    // The simulated network is a local stand-in: it starts without a key.
    World keyless;
    capture(keyless);
    Services& other = Services::of(keyless);
    std::vector<AdErrorCode> failures;
    // Subscribed before start(), so that no failure could go unnoticed.
    other.ads().startFailed.add([&](const AdError& e) { failures.push_back(e.code); });
    other.ads().setSdkKey("");
    other.ads().start();
    for (int i = 0; i < 60; ++i)
        keyless.frame(1 / 60.f);
    EXPECT_TRUE(other.ads().isStarted());
    EXPECT_TRUE(failures.empty());

    // Counted so that the search below cannot pass merely because nothing was captured.
    size_t lines = 0;
    for (const Console* console : {&world.console(), &keyless.console()})
        for (const auto& line : console->captured()) {
            ++lines;
            // Only the first 12 characters are looked for, so a key that was cut short in the log
            // is caught as well as a whole one.
            EXPECT_EQ(line.text.find(key.substr(0, 12)), std::string::npos) << line.text;
        }
    EXPECT_GT(lines, 5u) << "the network's debug lines were captured";
}

TEST(RuntimePlatformSetting, EnvironmentAndSetterOverrideTheBuild) {
    struct Case {
        const char* env;
        RuntimePlatform expected;
        bool warns;
    } cases[] = {
        {nullptr, builtPlatform(), false},       {"android", RuntimePlatform::Android, false},
        {"IOS", RuntimePlatform::IPhone, false}, {"desktop", RuntimePlatform::Desktop, false},
        {"toaster", builtPlatform(), true},
    };
    // The variable is set before each case's fresh World and Services exist, so the setting is
    // read anew every time. An unknown name such as toaster falls back to the built platform with
    // a warning, and IOS shows that case does not matter.
    for (const auto& c : cases) {
        ScopedEnv env("HATCHLINE_PLATFORM", c.env);
        World world;
        capture(world);
        Services& services = Services::of(world);
        EXPECT_EQ(services.platform(), c.expected) << (c.env ? c.env : "(unset)");
        bool warned = std::ranges::any_of(world.console().captured(),
                                          [](const LogLine& l) { return l.level == LogLevel::Warning; });
        EXPECT_EQ(warned, c.warns) << (c.env ? c.env : "(unset)");
        // The setter wins even where the environment named another platform, as in the android
        // case.
        services.setPlatform(RuntimePlatform::IPhone);
        EXPECT_EQ(services.platform(), RuntimePlatform::IPhone);
    }
}

TEST(RecordingAttribution, InitialisesOnALaterFrameAndRecordsEveryCall) {
    World world;
    capture(world);
    Services& services = Services::of(world);
    Attribution& attribution = services.attribution();
    auto& owner = world.createObject("A").addComponent<Consenter>();
    auto& doomed = world.createObject("B").addComponent<Consenter>();
    world.frame(0.5f);
    attribution.initialize(&owner, &Consenter::onInitialised);
    attribution.initialize(&doomed, &Consenter::onInitialised);
    // Destroyed while its initialise call is pending, so the next frame must complete without
    // calling into a component that is gone.
    world.destroy(doomed.object());
    EXPECT_FALSE(attribution.isInitialized());
    EXPECT_EQ(owner.initialised, 0) << "the completion comes from a frame, not from the call";
    world.frame(0.5f);
    EXPECT_TRUE(attribution.isInitialized());
    EXPECT_EQ(owner.initialised, 1);
    attribution.activateApp();
    attribution.setAdvertiserTrackingEnabled(true);

    const CallLog& log = services.recordingAttribution()->log();
    // The whole list is compared: two initialize calls lead to a single initialized entry, and
    // nothing else may be logged.
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"initialize", "initialize", "initialized",
                                                     "activate app", "advertiser tracking on"}));
    EXPECT_NEAR(log.calls().front().gameTime, 1. / 3., 1e-6); // a frame delta is capped at 1/3 s
    EXPECT_TRUE(std::ranges::any_of(world.console().captured(), [](const LogLine& l) {
        return l.level == LogLevel::Debug && l.text == "attribution: activate app";
    }));
}

TEST(RecordingAnalytics, TheConsentAnswerIsScriptedAndComesFromALaterFrame) {
    for (auto answer : {TrackingConsent::NotDetermined, TrackingConsent::Restricted, TrackingConsent::Denied,
                        TrackingConsent::Authorized}) {
        World world;
        Services& services = Services::of(world);
        services.recordingAnalytics()->setScriptedConsent(answer);
        auto& listener = world.createObject("L").addComponent<Consenter>();
        services.analytics().requestTrackingAuthorization(&listener, &Consenter::onAnswer);
        EXPECT_TRUE(listener.answers.empty());
        world.frame(1 / 60.f);
        EXPECT_EQ(listener.answers, std::vector<TrackingConsent>{answer});
    }

    // Unscripted, the dialog stays open until answered; a listener destroyed meanwhile hears nothing.
    World world;
    Services& services = Services::of(world);
    RecordingAnalytics& analytics = *services.recordingAnalytics();
    analytics.setScriptedConsent(std::nullopt);
    auto& kept = world.createObject("K").addComponent<Consenter>();
    auto& gone = world.createObject("G").addComponent<Consenter>();
    analytics.requestTrackingAuthorization(&kept, &Consenter::onAnswer);
    analytics.requestTrackingAuthorization(&gone, &Consenter::onAnswer);
    // Half a second of frames passes without an answer, showing that time alone does not close the
    // request.
    for (int i = 0; i < 30; ++i)
        world.frame(1 / 60.f);
    EXPECT_TRUE(analytics.isTrackingRequestOpen());
    world.destroy(gone.object());
    analytics.answerTrackingRequest(TrackingConsent::Authorized);
    world.frame(1 / 60.f);
    EXPECT_EQ(kept.answers, std::vector<TrackingConsent>{TrackingConsent::Authorized});
    EXPECT_FALSE(analytics.isTrackingRequestOpen());
    analytics.start();
    EXPECT_TRUE(analytics.isStarted());
    // One answer line serves both pending requests.
    EXPECT_EQ(analytics.log().texts(),
              (std::vector<std::string>{"request tracking authorization", "request tracking authorization",
                                        "tracking answer: authorized", "start"}));
}

TEST(RecordingHaptics, RecordsPlaysWithGameTimeAndDrivesTheShake) {
    World world;
    Services& services = Services::of(world);
    Haptics& haptics = services.haptics();
    RecordingHaptics& recorder = *services.recordingHaptics();
    // Thirty frames of 1/60 s bring both game time and real time to 0.5 s.
    for (int i = 0; i < 30; ++i)
        world.frame(1 / 60.f);
    haptics.play(HapticPattern::LightImpact);
    world.time().timeScale = 0; // a paused game still gives feedback, stamped with the stopped game time
    // With the time scale at 0 these frames move only real time, from 0.5 s to 1.0 s.
    for (int i = 0; i < 30; ++i)
        world.frame(1 / 60.f);
    haptics.play(HapticPattern::HeavyImpact);
    haptics.play(HapticPattern::MediumImpact);

    ASSERT_EQ(recorder.plays().size(), 3u);
    const auto& p = recorder.plays();
    EXPECT_EQ(p[0].pattern, HapticPattern::LightImpact);
    EXPECT_EQ(p[1].pattern, HapticPattern::HeavyImpact);
    EXPECT_EQ(p[2].pattern, HapticPattern::MediumImpact);
    EXPECT_NEAR(p[0].gameTime, 0.5, 1e-6);
    EXPECT_NEAR(p[1].gameTime, 0.5, 1e-6);
    EXPECT_NEAR(p[1].realTime, 1.0, 1e-6);
    EXPECT_EQ(p[1].frame, p[2].frame) << "two plays in one frame are both kept";
    // The last play is the medium one, yet the shake below has the heavy one's strength, so it
    // does not simply follow the latest play.
    EXPECT_EQ(recorder.lastPlayed()->pattern, HapticPattern::MediumImpact);

    // The shake follows the strongest recent pattern, fading in real time.
    EXPECT_FLOAT_EQ(recorder.shakeStrength(0.2f), hapticStrength(HapticPattern::HeavyImpact));
    // Six frames are 0.1 s, half of the 0.2 s fade, so half the strength is left. Game time is
    // still stopped, so a fade that ran on it would not move.
    for (int i = 0; i < 6; ++i)
        world.frame(1 / 60.f);
    EXPECT_NEAR(recorder.shakeStrength(0.2f), 0.5f * hapticStrength(HapticPattern::HeavyImpact), 1e-3);
    // Another six frames complete the 0.2 s, and the strength must be exactly zero, not merely
    // small.
    for (int i = 0; i < 6; ++i)
        world.frame(1 / 60.f);
    EXPECT_EQ(recorder.shakeStrength(0.2f), 0.f);

    haptics.initializeEngine();
    EXPECT_TRUE(recorder.engineRunning());
    haptics.releaseEngine();
    EXPECT_FALSE(recorder.engineRunning());
    EXPECT_EQ(recorder.engineInitializations(), 1);

    // A recorder limited to two plays: after three, playCount() still says 3, but plays() has
    // dropped the oldest, Selection, and begins with Warning.
    RecordingHaptics bounded(world, 2);
    for (auto kind : {HapticPattern::Selection, HapticPattern::Warning, HapticPattern::RigidImpact})
        bounded.play(kind);
    EXPECT_EQ(bounded.playCount(), 3u);
    ASSERT_EQ(bounded.plays().size(), 2u);
    EXPECT_EQ(bounded.plays().front().pattern, HapticPattern::Warning);
}

// Services made on first use from inside a frame hook add their own hook while the hook list is
// being walked; the running hook must survive that (its captures are read after the call).
TEST(ServicesAccess, FirstUseFromInsideAFrameHook) {
    World world;
    int plays = 0;
    SystemHooks hooks;
    // The first frame makes the services and later frames find them again. The increment comes
    // after that call on purpose, as it reads a capture once the hook list has grown.
    hooks.afterInput = [&world, &plays] {
        Services::of(world).haptics().play(HapticPattern::Selection);
        ++plays;
    };
    world.addHooks(std::move(hooks));
    for (int i = 0; i < 3; ++i)
        world.frame(1 / 60.f);
    EXPECT_EQ(plays, 3);
    // Three recorded plays show that every frame reached the same Services and that the play made
    // during its creation was kept.
    EXPECT_EQ(Services::of(world).recordingHaptics()->playCount(), 3u);
}

// The simulated ad network: callback sequences, delivery from the frame, failures that cost
// nothing, and the reward that always comes before the close.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdNetwork.h"

using namespace hl;

namespace {

// The step times in the cases below are built on these delays: a load requested at 0 is due at
// 0.5, and an ad shown at 1 has been watched by 2.
SimulatedAdConfig testConfig() {
    SimulatedAdConfig c;
    c.startDelay = 0;
    c.loadDelay = 0.5f;
    c.rewardedWatchSeconds = 1;
    return c;
}

// A world with the simulated network and a log of every callback it raises.
struct AdRig {
    World world;
    SimulatedAdNetwork* net = nullptr;
    std::vector<std::string> log;
    bool inRequest = false;
    int raisedDuringRequest = 0;

    // The handlers are attached before the network starts, so no callback can slip by unlogged.
    // Without the start flag the network stays unstarted, for the case that tests requests made
    // too early.
    explicit AdRig(SimulatedAdConfig config, float timeScale = 1, bool start = true) {
        world.time().timeScale = timeScale;
        Services& services = Services::of(world);
        services.setAds(std::make_unique<SimulatedAdNetwork>(world, config));
        // A borrowed pointer: the network was handed over to the services.
        net = services.simulatedAds();
        subscribe();
        net->setSdkKey("any-key");
        if (start) {
            // Starting completes from the frame as well, even with a delay of 0, so frames have to
            // run until it reports itself started.
            net->start();
            while (!net->isStarted())
                world.frame(1 / 60.f);
        }
    }
    // Unscaled time goes on at time scale 0. With scaled time the waiting loops of the tests would
    // never end in a paused world.
    double clock() const { return world.time().unscaledTime; }
    void note(std::string text) {
        // Callbacks belong to the frame. One that arrives while a request is still on the stack is
        // counted here, and the tests expect that count to be 0.
        if (inRequest) ++raisedDuringRequest;
        log.push_back(std::move(text));
    }
    bool has(std::string_view text) const { return std::ranges::find(log, text) != log.end(); }
    // Takes the request as a function so the flag covers just the time of the call.
    void request(const std::function<void(SimulatedAdNetwork&)>& act) {
        inRequest = true;
        act(*net);
        inRequest = false;
    }

    template <class Events> void subscribeCommon(Events& events, const std::string& format) {
        // The handlers keep their own copy of the format name, since they run long after this
        // function has returned. They also hold this rig's address, so a rig must stay where it
        // was built.
        events.loaded.add(
            [this, format](const std::string& id, const AdInfo&) { note(format + " loaded " + id); });
        events.loadFailed.add([this, format](const std::string& id, const AdError& e) {
            note(format + " load failed " + id + ": " + std::string(adErrorName(e.code)));
        });
        events.clicked.add(
            [this, format](const std::string& id, const AdInfo&) { note(format + " clicked " + id); });
        events.revenuePaid.add([this, format](const std::string& id, const AdInfo& info) {
            // The amount is checked here and left out of the log, which keeps the expected
            // sequences free of it.
            EXPECT_GT(info.revenue, 0);
            note(format + " revenue " + id);
        });
    }
    template <class Events> void subscribeFullScreen(Events& events, const std::string& format) {
        // Interstitial and rewarded ads share these handlers; the reward exists for rewarded ads
        // only and is added in subscribe().
        subscribeCommon(events, format);
        events.displayed.add(
            [this, format](const std::string& id, const AdInfo&) { note(format + " displayed " + id); });
        events.displayFailed.add([this, format](const std::string& id, const AdError& e, const AdInfo&) {
            note(format + " display failed " + id + ": " + std::string(adErrorName(e.code)));
        });
        events.hidden.add(
            [this, format](const std::string& id, const AdInfo&) { note(format + " hidden " + id); });
    }
    void subscribe() {
        subscribeCommon(net->bannerEvents, "banner");
        subscribeFullScreen(net->interstitialEvents, "interstitial");
        subscribeFullScreen(net->rewardedEvents, "rewarded");
        net->rewardedEvents.receivedReward.add(
            [this](const std::string& id, const AdReward& r, const AdInfo&) {
                note("rewarded reward " + id + ": " + std::to_string(r.amount) + " " + r.label);
            });
    }
};

struct Step {
    double at; // real seconds after the start
    std::function<void(AdRig&)> act;
};

struct SequenceCase {
    const char* name;
    SimulatedAdConfig config;
    std::vector<Step> steps;
    double until;
    std::vector<std::string> expected;
    // Runs after the sequence has been compared, while the rig is still alive, for state the log
    // does not show.
    std::function<void(AdRig&)> after = {};
    bool start = true;
};

// Requests go through AdRig::request so that a callback raised inside a request is caught.
std::function<void(AdRig&)> req(std::function<void(SimulatedAdNetwork&)> act) {
    // The returned step owns a copy of the act, so it can be stored in the table and run once per
    // time scale.
    return [act](AdRig& rig) { rig.request(act); };
}

std::vector<SequenceCase> sequenceCases() {
    // Each variant changes one setting of the same base, so a different outcome comes from that
    // setting.
    SimulatedAdConfig base = testConfig();
    SimulatedAdConfig atClose = base;
    atClose.rewardTiming = RewardTiming::AtClose;
    SimulatedAdConfig autoClose = base;
    autoClose.autoCloseSeconds = 2;
    SimulatedAdConfig noFill = base;
    noFill.fillRate = 0;
    auto loadR = req([](auto& n) { n.loadRewarded("R"); });
    auto showR = req([](auto& n) { n.showRewarded("R"); });
    auto close = req([](auto& n) { n.closeShownAd(); });
    // Shared by three cases that earn the reward in different ways: by watching, at the close, and
    // with automatic closing. The log is the same for all; the check at 2.5 seconds tells the
    // first two apart.
    const std::vector<std::string> watched = {"rewarded loaded R", "rewarded displayed R",
                                              "rewarded revenue R", "rewarded reward R: 1 Reward",
                                              "rewarded hidden R"};
    return {
        {"a failed load costs nothing and the retry fills",
         base,
         {{0, req([](auto& n) {
               // The failure has to be ordered before the load it is meant for. It is used up by
               // that load, so the retry at 1 fills by 1.5, the show at 2 is watched by 3, and the
               // close at 4 comes after the reward.
               n.failNextLoads(AdFormat::Rewarded);
               n.loadRewarded("R");
           })},
          {1, loadR},
          {2, showR},
          {4, close}},
         5,
         {"rewarded load failed R: network error", "rewarded loaded R", "rewarded displayed R",
          "rewarded revenue R", "rewarded reward R: 1 Reward", "rewarded hidden R"}},
        {"a show with nothing loaded fails alone, puts nothing on screen, and blocks nothing",
         base,
         {{0, req([](auto& n) {
               // Two formats fail one after the other to show that neither failure keeps the
               // screen occupied; the load and show that follow must work as usual.
               n.showRewarded("R");
               n.showInterstitial("I");
           })},
          {0.1, [](AdRig& rig) { EXPECT_FALSE(rig.net->isShowing()); }},
          {0.2, loadR},
          {1, showR},
          {3, close}},
         4,
         {"rewarded display failed R: not ready", "interstitial display failed I: not ready",
          "rewarded loaded R", "rewarded displayed R", "rewarded revenue R", "rewarded reward R: 1 Reward",
          "rewarded hidden R"}},
        {"closed before the watch time: hidden without a reward",
         base,
         {{0, loadR}, {1, showR}, {1.5, close}},
         3,
         {"rewarded loaded R", "rewarded displayed R", "rewarded revenue R", "rewarded hidden R"}},
        {"reward when watched comes while the ad is still on screen",
         base,
         {{0, loadR},
          {1, showR},
          {2.5, [](AdRig& rig) { EXPECT_TRUE(rig.has("rewarded reward R: 1 Reward")); }},
          {3, close}},
         4,
         watched},
        {"reward at close comes just before hidden",
         atClose,
         {{0, loadR},
          {1, showR},
          {2.5, [](AdRig& rig) { EXPECT_FALSE(rig.has("rewarded reward R: 1 Reward")); }},
          {3, close}},
         4,
         watched},
        {"auto close for headless runs gives the reward first",
         autoClose,
         {{0, loadR}, {1, showR}},
         4,
         watched,
         [](AdRig& rig) { EXPECT_FALSE(rig.net->isShowing()); }},
        {"a failed show uses up the ad and a new load serves the next show",
         base,
         {{0, req([](auto& n) {
               // Arming a failed show does not touch the load, which still succeeds. The show at 1
               // then fails and takes the loaded ad with it, so a second load is needed before the
               // show at 2.
               n.failNextShows(AdFormat::Rewarded);
               n.loadRewarded("R");
           })},
          {1, showR},
          {1.2, [](AdRig& rig) { EXPECT_FALSE(rig.net->isRewardedReady("R") || rig.net->isShowing()); }},
          {1.3, loadR},
          {2, showR},
          {4, close}},
         5,
         {"rewarded loaded R", "rewarded display failed R: display failed", "rewarded loaded R",
          "rewarded displayed R", "rewarded revenue R", "rewarded reward R: 1 Reward", "rewarded hidden R"}},
        {"one full-screen ad at a time; clicks and close of an interstitial",
         base,
         {{0, req([](auto& n) {
               // Both ads are loaded by 0.5. The rewarded show at 1.1 is refused while the
               // interstitial is up, but the refusal does not use up the ad: the show at 2 works
               // without another load.
               n.loadRewarded("R");
               n.loadInterstitial("I");
           })},
          {1, req([](auto& n) { n.showInterstitial("I"); })},
          {1.1, showR},
          {1.2, req([](auto& n) { n.clickShownAd(); })},
          {1.5, close},
          {2, showR},
          {3.5, close}},
         4,
         {"rewarded loaded R", "interstitial loaded I", "interstitial displayed I", "interstitial revenue I",
          "rewarded display failed R: already showing", "interstitial clicked I", "interstitial hidden I",
          "rewarded displayed R", "rewarded revenue R", "rewarded reward R: 1 Reward", "rewarded hidden R"}},
        {"fill rate 0 never fills",
         noFill,
         {{0, loadR},
          {1, loadR},
          {2, loadR},
          {3, req([](auto& n) { n.loadInterstitial("I"); })},
          {3.8, showR}},
         4,
         {"rewarded load failed R: no fill", "rewarded load failed R: no fill",
          "rewarded load failed R: no fill", "interstitial load failed I: no fill",
          "rewarded display failed R: not ready"},
         [](AdRig& rig) {
             // A load that was not filled must leave neither format ready.
             EXPECT_FALSE(rig.net->isRewardedReady("R") || rig.net->isInterstitialReady("I"));
         }},
        {"a banner is created, loaded and shown; an uncreated one fails to load",
         base,
         {{0, req([](auto& n) {
               // The banner must be created before its background or load can refer to it. It is
               // loaded by 0.5 and shown at 0.7; X is loaded without being created and fails.
               n.createBanner("B", BannerPosition::BottomCenter);
               n.setBannerBackgroundColor("B", Color::white());
               n.loadBanner("B");
           })},
          {0.7, req([](auto& n) { n.showBanner("B"); })},
          {0.8, req([](auto& n) { n.loadBanner("X"); })}},
         1,
         {"banner loaded B", "banner revenue B", "banner load failed X: no ad unit"},
         [](AdRig& rig) {
             const BannerView* view = rig.net->banner("B");
             // Inside a lambda a failed ASSERT leaves only the lambda, which is enough to keep the
             // null view from being read below.
             ASSERT_NE(view, nullptr);
             EXPECT_TRUE(view->loaded && view->visible);
             EXPECT_EQ(view->background, Color::white());
         }},
        {"before the start every request fails",
         base,
         {{0, loadR}, {0.1, showR}},
         1,
         {"rewarded load failed R: not started", "rewarded display failed R: not started"},
         [](AdRig& rig) { EXPECT_FALSE(rig.net->isRewardedReady("R")); },
         false},
    };
}

} // namespace

// Ad callbacks run in real time: a game paused at time scale 0 gets the same sequence.
TEST(SimulatedAds, CallbackSequencesAtTimeScalesOneAndZero) {
    // Every case runs in a fresh rig for each time scale, so no loaded ad or armed failure carries
    // over.
    for (const auto& c : sequenceCases()) {
        for (float scale : {1.f, 0.f}) {
            AdRig rig(c.config, scale, c.start);
            // The start has already taken some frames, so step times count from here.
            const double t0 = rig.clock();
            for (const auto& step : c.steps) {
                // The clock is a sum of frame times and may end up a rounding error short of a
                // step's time. The small allowance keeps that from delaying the step by a whole
                // frame.
                while (rig.clock() - t0 + 1e-9 < step.at)
                    rig.world.frame(1 / 60.f);
                step.act(rig);
            }
            // Running on past the last step gives late or surplus callbacks the chance to appear
            // in the log and fail the comparison.
            while (rig.clock() - t0 < c.until)
                rig.world.frame(1 / 60.f);
            EXPECT_EQ(rig.log, c.expected) << c.name << " at time scale " << scale;
            EXPECT_EQ(rig.raisedDuringRequest, 0) << c.name << ": a callback was raised inside a request";
            if (c.after) c.after(rig);
        }
    }
}

TEST(SimulatedAds, CallbacksWaitForTheFrameEvenWhenDueAtOnce) {
    SimulatedAdConfig config = testConfig();
    // With no delay at all the results are due the moment they are requested, so only the rule
    // about frames can hold them back.
    config.loadDelay = 0;
    config.rewardedWatchSeconds = 0;
    AdRig rig(config);
    rig.request([](auto& n) { n.loadRewarded("R"); });
    EXPECT_TRUE(rig.log.empty());
    EXPECT_FALSE(rig.net->isRewardedReady("R")) << "ready only once its callback is delivered";
    rig.world.frame(1 / 60.f);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"rewarded loaded R"}));

    // A handler that reloads on hidden is served on a later frame, not inside the same pass.
    rig.net->rewardedEvents.hidden.add(
        [&](const std::string& id, const AdInfo&) { rig.net->loadRewarded(id); });
    // Shown and closed within one request, before any frame. As the watch time is 0, the reward is
    // still earned.
    rig.request([](auto& n) {
        n.showRewarded("R");
        n.closeShownAd();
    });
    EXPECT_FALSE(rig.net->isShowing()) << "closing takes the ad off screen at once";
    rig.log.clear();
    rig.world.frame(1 / 60.f);
    // The screen was cleared at the close, yet all four callbacks arrive afterwards, together in
    // one frame and in their usual order. The reload made by the hidden handler is not among them.
    EXPECT_EQ(rig.log, (std::vector<std::string>{"rewarded displayed R", "rewarded revenue R",
                                                 "rewarded reward R: 1 Reward", "rewarded hidden R"}));
    // The reload has no delay either, so the very next frame delivers it.
    rig.world.frame(1 / 60.f);
    EXPECT_EQ(rig.log.back(), "rewarded loaded R");
    EXPECT_EQ(rig.raisedDuringRequest, 0);
}

TEST(SimulatedAds, OutcomesAreDeterministicPerSeedAndFollowTheFillRate) {
    // Plays 60 rounds of load and show in a rig of its own and returns one digit per round, 1 for
    // a fill. A new rig per call starts the random sequence afresh from its seed.
    auto outcomes = [](uint64_t seed) {
        SimulatedAdConfig config = testConfig();
        config.fillRate = 0.5f;
        config.seed = seed;
        AdRig rig(config);
        std::string filled;
        for (int i = 0; i < 60; ++i) {
            rig.net->loadInterstitial("I");
            // 40 frames are about 0.67 seconds, enough for the load delay of 0.5.
            for (int f = 0; f < 40; ++f)
                rig.world.frame(1 / 60.f);
            bool ready = rig.net->isInterstitialReady("I");
            filled += ready ? '1' : '0';
            // Showing uses up the ad, so the next round's answer comes from its own load and not
            // from one left over.
            if (ready) {
                rig.net->showInterstitial("I");
                rig.net->closeShownAd();
            }
            // Lets the callbacks of show and close go out before the next load is requested.
            rig.world.frame(1 / 60.f);
        }
        return filled;
    };
    std::string a = outcomes(7);
    // Compares whole sequences, so one differing round is enough to fail.
    EXPECT_EQ(a, outcomes(7));
    EXPECT_NE(a, outcomes(8));
    auto fills = std::ranges::count(a, '1');
    // At a fill rate of 0.5 about 30 of the 60 rounds should fill. The bounds allow 16 to 44, wide
    // enough for ordinary chance and narrow enough to catch a rate that is ignored.
    EXPECT_GT(fills, 15);
    EXPECT_LT(fills, 45);
}

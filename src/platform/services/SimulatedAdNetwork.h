#pragma once
// The default ad backend: a local network that fills, fails and shows ads on a script, in real
// time. A shown full-screen ad stays on screen until closed: after its length (autoCloseSeconds)
// in runs without a window; the window draws it as an overlay with a countdown and a close
// control, calls closeShownAd, and turns the automatic close off. All outcomes are drawn from the network's
// own seeded generator, so they never disturb the game's random sequence.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Random.h"
#include "platform/services/AdMediation.h"

namespace hl {

class World;

/// When a rewarded video reports its reward; either way the reward comes before the close.
enum class RewardTiming {
    WhenWatched, // as soon as the watch time has passed, while the ad is still on screen
    AtClose,     // at the close, just before hidden, if the watch time has passed by then
};

struct SimulatedAdConfig {
    float fillRate = 1;             // chance in 0..1 that a load finds an ad
    float startDelay = 0.5f;        // real seconds from start() to `started`; a real SDK takes a while, and
                                    // listeners that subscribe on their first frame rely on it
    float loadDelay = 1;            // real seconds from a load request to its answer
    float rewardedWatchSeconds = 5; // play time a rewarded video needs to earn its reward
    // Close a shown ad after this long on screen, as a run without a window must; < 0: never
    // (the window, whose close control the player uses). 5 s is an ad's length.
    float autoCloseSeconds = 5;
    RewardTiming rewardTiming = RewardTiming::WhenWatched;
    AdReward reward{"Reward", 1};
    double revenuePerImpression = 0.01;
    uint64_t seed = 1;
};

/// The full-screen ad on screen.
struct ShownAd {
    AdInfo info;
    double shownAt = 0;     // real time of the show
    float watchSeconds = 0; // play time until the reward (0 for interstitials)
    bool rewardQueued = false;
};

/// A banner's size in the interface's reference pixels (1080 x 1920, scaled to the screen as
/// the interface is): a phone banner's 320 x 50 points on a 360-point-wide screen. The game
/// keeps a strip of this height at the bottom of the screen clear for it.
inline constexpr float kBannerReferenceWidth = 960, kBannerReferenceHeight = 150;

/// A created banner, for the front end to draw.
struct BannerView {
    BannerPosition position = BannerPosition::BottomCenter;
    Color background = Color::clear();
    bool loaded = false;
    bool visible = false;
};

class SimulatedAdNetwork final : public AdMediation {
  public:
    explicit SimulatedAdNetwork(World& world, SimulatedAdConfig config = {});

    void setSdkKey(std::string key) override;
    void start() override;
    bool isStarted() const override { return started_; }

    void createBanner(const std::string& adUnitId, BannerPosition position) override;
    void setBannerBackgroundColor(const std::string& adUnitId, Color color) override;
    void loadBanner(const std::string& adUnitId) override;
    void showBanner(const std::string& adUnitId) override;
    void hideBanner(const std::string& adUnitId) override;
    void destroyBanner(const std::string& adUnitId) override;

    void loadInterstitial(const std::string& adUnitId) override { load(AdFormat::Interstitial, adUnitId); }
    bool isInterstitialReady(const std::string& adUnitId) const override {
        return isReady(AdFormat::Interstitial, adUnitId);
    }
    void showInterstitial(const std::string& adUnitId) override { show(AdFormat::Interstitial, adUnitId); }

    void loadRewarded(const std::string& adUnitId) override { load(AdFormat::Rewarded, adUnitId); }
    bool isRewardedReady(const std::string& adUnitId) const override {
        return isReady(AdFormat::Rewarded, adUnitId);
    }
    void showRewarded(const std::string& adUnitId) override { show(AdFormat::Rewarded, adUnitId); }

    bool isShowing() const override { return shown_.has_value(); }
    void dispatch() override;

    // --- scripting
    /// Changes take effect from the next request.
    SimulatedAdConfig& config() { return config_; }
    const SimulatedAdConfig& config() const { return config_; }
    /// The next `count` load requests of this format fail with a network error.
    void failNextLoads(AdFormat format, int count = 1);
    /// The next `count` shows of a loaded ad of this format fail (the ad is used up).
    void failNextShows(AdFormat format, int count = 1);

    // --- the ad on screen (front end, tests)
    const ShownAd* shownAd() const { return shown_ ? &*shown_ : nullptr; }
    double secondsOnScreen() const;
    /// Real seconds until the shown rewarded video earns its reward; 0 once earned or for others.
    double secondsUntilReward() const;
    void clickShownAd();
    /// Takes the ad off screen: its reward first if earned, then hidden. Always allowed.
    void closeShownAd();

    const BannerView* banner(const std::string& adUnitId) const;
    const std::map<std::string, BannerView>& banners() const { return banners_; }

  private:
    enum class SlotState { Empty, Loading, Ready };
    using SlotKey = std::pair<AdFormat, std::string>;
    struct Pending {
        double due;
        uint64_t seq;
        std::function<void()> run;
    };

    double now() const;
    void post(double delay, std::function<void()> run);
    void load(AdFormat format, const std::string& adUnitId);
    bool isReady(AdFormat format, const std::string& adUnitId) const;
    void show(AdFormat format, const std::string& adUnitId);
    struct FormatEvents {
        AdInfoEvent* loaded;
        AdErrorEvent* loadFailed;
        AdInfoEvent* displayed;
        AdDisplayErrorEvent* displayFailed;
        AdInfoEvent* clicked;
        AdInfoEvent* revenuePaid;
        AdInfoEvent* hidden;
    };
    FormatEvents eventsOf(AdFormat format);
    /// Queues one callback of `info`'s format, picked from its events.
    void postInfo(AdInfoEvent* FormatEvents::*which, const AdInfo& info, std::string_view what);
    void postLoadFailed(const AdInfo& info, AdError error, double delay = 0);
    void postDisplayFailed(const AdInfo& info, AdError error);
    AdInfo makeInfo(AdFormat format, const std::string& adUnitId, bool withCreative);
    void postRewardIfWatched();
    void trace(const AdInfo& info, std::string_view what) const;

    World& world_;
    SimulatedAdConfig config_;
    Random random_;
    std::string sdkKey_; // never leaves this object
    bool starting_ = false;
    bool started_ = false;
    std::map<SlotKey, SlotState> slots_;
    std::map<std::string, BannerView> banners_;
    std::map<AdFormat, int> loadFailures_, showFailures_;
    std::optional<ShownAd> shown_;
    std::vector<Pending> pending_;
    uint64_t nextSeq_ = 0;
    uint64_t nextCreative_ = 1;
};

} // namespace hl

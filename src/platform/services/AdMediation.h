#pragma once
// The ad-mediation SDK as the game sees it: an SDK key, a start with its notification, and the
// three formats (banner, interstitial, rewarded video), each addressed by ad-unit id.
//
// Every callback is an Event raised on the main thread from the world's frame: a backend
// queues what its network reports and raises it in `dispatch()`, which Services calls once per
// frame in real time (so a game paused at time scale 0 still hears from its ads). Nothing is
// raised from inside a request call. A new backend supplies the pure virtual functions below;
// the order of callbacks it must keep:
//   full-screen ad: displayed, revenue paid, [clicked], [received reward], hidden
//   a rewarded video's reward always comes before its hidden; a failed show gives
//   displayFailed alone, and neither a failed load nor a failed show blocks later requests.
#include <string>

#include "platform/core/Event.h"
#include "platform/math/Vec.h"

namespace hl {

enum class AdFormat { Banner, Interstitial, Rewarded };

enum class AdErrorCode {
    NoFill,         // the network had no ad to give
    NetworkError,   // the request failed on the way
    NotStarted,     // the SDK has not started (or could not start)
    NoSdkKey,       // started without a key
    NoAdUnit,       // empty ad-unit id, or a banner that was never created
    NotReady,       // show without a loaded ad
    AlreadyShowing, // another full-screen ad is on screen
    DisplayFailed,  // the ad was loaded but could not be shown
};

struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Banner;
    std::string networkName;
    std::string creativeId;
    double revenue = 0; // what the impression earned, in dollars
};

struct AdError {
    AdErrorCode code = AdErrorCode::NetworkError;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

enum class BannerPosition { TopLeft, TopCenter, TopRight, Centered, BottomLeft, BottomCenter, BottomRight };

/// Callbacks take the ad-unit id first, then what the network tells about the ad.
using AdInfoEvent = Event<const std::string&, const AdInfo&>;
using AdErrorEvent = Event<const std::string&, const AdError&>;
using AdDisplayErrorEvent = Event<const std::string&, const AdError&, const AdInfo&>;
using AdRewardEvent = Event<const std::string&, const AdReward&, const AdInfo&>;

struct BannerEvents {
    AdInfoEvent loaded;
    AdErrorEvent loadFailed;
    AdInfoEvent clicked;
    AdInfoEvent revenuePaid;
};

struct InterstitialEvents {
    AdInfoEvent loaded;
    AdErrorEvent loadFailed;
    AdInfoEvent displayed;
    AdDisplayErrorEvent displayFailed;
    AdInfoEvent clicked;
    AdInfoEvent revenuePaid;
    AdInfoEvent hidden;
};

struct RewardedEvents {
    AdInfoEvent loaded;
    AdErrorEvent loadFailed;
    AdInfoEvent displayed;
    AdDisplayErrorEvent displayFailed;
    AdInfoEvent clicked;
    AdInfoEvent revenuePaid;
    AdRewardEvent receivedReward;
    AdInfoEvent hidden;
};

class AdMediation {
  public:
    AdMediation() = default;
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;
    virtual ~AdMediation() = default;

    // --- the SDK
    /// Passes the operator's key; the backend keeps it to itself and never logs it.
    virtual void setSdkKey(std::string key) = 0;
    /// Starts the SDK; `started` or `startFailed` follows from a later frame.
    virtual void start() = 0;
    virtual bool isStarted() const = 0;
    Event<> started;
    Event<const AdError&> startFailed;

    // --- banner (created once per ad unit, then loaded, shown and hidden)
    virtual void createBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void setBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
    virtual void loadBanner(const std::string& adUnitId) = 0;
    virtual void showBanner(const std::string& adUnitId) = 0;
    virtual void hideBanner(const std::string& adUnitId) = 0;
    virtual void destroyBanner(const std::string& adUnitId) = 0;
    BannerEvents bannerEvents;

    // --- interstitial
    virtual void loadInterstitial(const std::string& adUnitId) = 0;
    virtual bool isInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void showInterstitial(const std::string& adUnitId) = 0;
    InterstitialEvents interstitialEvents;

    // --- rewarded video
    virtual void loadRewarded(const std::string& adUnitId) = 0;
    virtual bool isRewardedReady(const std::string& adUnitId) const = 0;
    virtual void showRewarded(const std::string& adUnitId) = 0;
    RewardedEvents rewardedEvents;

    /// Whether a full-screen ad (interstitial or rewarded video) is on screen.
    virtual bool isShowing() const = 0;
    /// Raises what is due; called by Services once per frame on the main thread.
    virtual void dispatch() = 0;
};

std::string_view adFormatName(AdFormat format);
std::string_view adErrorName(AdErrorCode code);

} // namespace hl

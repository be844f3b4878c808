#pragma once
// The outside services of a run: ad mediation, attribution, analytics, haptics, the running
// platform and the app's pause state. One Services per world, holding the backends chosen at
// start (local simulated and recording ones by default); tests replace or script them.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Event.h"
#include "platform/services/AdMediation.h"
#include "platform/services/Attribution.h"
#include "platform/services/Haptics.h"
#include "platform/services/RuntimePlatform.h"

namespace hl {

class World;
class SimulatedAdNetwork;
class RecordingAttribution;
class RecordingAnalytics;
class RecordingHaptics;

class Services {
  public:
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    /// The services of `world`, made with the default backends on first use. Their callbacks
    /// are delivered once per frame, right after input sampling.
    static Services& of(World& world);

    AdMediation& ads() { return *ads_; }
    Attribution& attribution() { return *attribution_; }
    Analytics& analytics() { return *analytics_; }
    Haptics& haptics() { return *haptics_; }

    // Replacing the ad backend drops every subscription made to the old one's callbacks, so do
    // it before the game subscribes, and never from inside one of its callbacks.
    void setAds(std::unique_ptr<AdMediation> ads);

    /// The default backends, for scripting and for the front end; null once replaced.
    SimulatedAdNetwork* simulatedAds();
    RecordingAttribution* recordingAttribution();
    RecordingAnalytics* recordingAnalytics();
    RecordingHaptics* recordingHaptics();

    /// The build's platform unless HATCHLINE_PLATFORM (desktop, android, ios) or setPlatform says otherwise.
    RuntimePlatform platform() const { return platform_; }
    void setPlatform(RuntimePlatform platform) { platform_ = platform; }

    /// The operator's ad SDK key (setAdSdkKey, else the environment or config file, read once).
    /// Pass it straight to ads().setSdkKey; never keep it in a component field or print it.
    const std::string& adSdkKey();
    void setAdSdkKey(std::string key) { adSdkKey_ = std::move(key); }

    /// Ads switched off for this run (the command line's --no-ads), whatever the game's own
    /// setting says.
    bool adsSwitchedOff() const { return adsSwitchedOff_; }
    void setAdsSwitchedOff(bool off) { adsSwitchedOff_ = off; }

    /// The app went to the background (true) or came back (false); the front end reports it.
    /// It is also a reason of the game pause (Time::pause), as is a full-screen ad on screen.
    void setAppPaused(bool paused);
    bool appPaused() const { return appPaused_; }
    Event<bool> appPauseChanged;

    /// The player asked for less motion: front ends shake no view and flash nothing.
    void setReducedMotion(bool reduced) { reducedMotion_ = reduced; }
    bool reducedMotion() const { return reducedMotion_; }

  private:
    void attach(World& world);
    void dispatch();
    void followShownAd();

    World* world_ = nullptr;
    std::unique_ptr<AdMediation> ads_;
    std::unique_ptr<Attribution> attribution_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<Haptics> haptics_;
    RuntimePlatform platform_ = builtPlatform();
    std::optional<std::string> adSdkKey_;
    bool appPaused_ = false;
    bool reducedMotion_ = false;
    bool adsSwitchedOff_ = false;
};

/// The services of the current world.
Services& services();

} // namespace hl

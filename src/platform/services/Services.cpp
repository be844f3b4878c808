/*
 * Holds a world's service backends and connects them to its frame. The first Services::of() for a
 * world creates the default backends and registers two hooks: one delivers due callbacks after
 * input, the other updates the ad pause at the end of the frame. Pausing for an ad and pausing for
 * the background use separate reasons on the world's clock.
 */
#include "platform/services/Services.h"

#include <cstdlib>

#include "platform/core/World.h"
#include "platform/services/AdSettings.h"
#include "platform/services/RecordingAttribution.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/services/SimulatedAdNetwork.h"

namespace hl {

Services::Services() = default;
Services::~Services() = default;

Services& Services::of(World& world) {
    Services& s = world.statics<Services>();
    if (!s.world_) s.attach(world);
    return s;
}

Services& services() {
    return Services::of(World::current());
}

void Services::attach(World& world) {
    world_ = &world;
    ads_ = std::make_unique<SimulatedAdNetwork>(world);
    attribution_ = std::make_unique<RecordingAttribution>(world);
    analytics_ = std::make_unique<RecordingAnalytics>(world);
    haptics_ = std::make_unique<RecordingHaptics>(world);
    if (const char* env = std::getenv("HATCHLINE_PLATFORM"); env && *env) {
        // An unknown name leaves platform_ as it was and only logs a warning.
        if (auto platform = parseRuntimePlatform(env))
            platform_ = *platform;
        else
            world.console().warning("HATCHLINE_PLATFORM='" + std::string(env) +
                                    "' is not desktop, android or ios; running as " +
                                    std::string(runtimePlatformName(platform_)));
    }
    // Real time: ad callbacks must reach a game that is paused at time scale 0.
    SystemHooks hooks;
    hooks.order = HookOrder::Services;
    // Looks the services up on each call instead of capturing a pointer, so the hook does nothing
    // when the world has none.
    hooks.afterInput = [&world] {
        if (Services* services = world.staticsIfAny<Services>()) services->dispatch();
    };
    // Checked again at the end of the frame, so an ad shown during the frame stops the game
    // from the next time step on.
    hooks.endOfFrame = [&world] {
        if (Services* services = world.staticsIfAny<Services>()) services->followShownAd();
    };
    world.addHooks(std::move(hooks));
}

void Services::dispatch() {
    attribution_->dispatch();
    analytics_->dispatch();
    ads_->dispatch();
    // Follows the ad callbacks, so an ad they opened or closed is reflected in the pause at once.
    followShownAd();
}

void Services::followShownAd() {
    world_->time().setPaused(PauseReason::Ad, ads_->isShowing());
}

// Null is ignored, so there is always a backend to dispatch to. The old one is destroyed along
// with its events: pointers to it dangle, and handlers subscribed there are not carried over.
void Services::setAds(std::unique_ptr<AdMediation> ads) {
    if (ads) ads_ = std::move(ads);
}

// Null once setAds() has installed a backend of another type.
SimulatedAdNetwork* Services::simulatedAds() {
    return dynamic_cast<SimulatedAdNetwork*>(ads_.get());
}
RecordingAttribution* Services::recordingAttribution() {
    return dynamic_cast<RecordingAttribution*>(attribution_.get());
}
RecordingAnalytics* Services::recordingAnalytics() {
    return dynamic_cast<RecordingAnalytics*>(analytics_.get());
}
RecordingHaptics* Services::recordingHaptics() {
    return dynamic_cast<RecordingHaptics*>(haptics_.get());
}

const std::string& Services::adSdkKey() {
    // Read once and then kept, even when empty, so a later change to the environment or the file
    // goes unnoticed.
    if (!adSdkKey_) adSdkKey_ = loadAdSdkKey();
    return *adSdkKey_;
}

void Services::setAppPaused(bool paused) {
    // Repeated reports of the same state raise no event.
    if (paused == appPaused_) return;
    appPaused_ = paused;
    // The clock is updated before the event, so handlers already find the new pause state in
    // place.
    if (world_) world_->time().setPaused(PauseReason::Background, paused);
    appPauseChanged.raise(paused);
}

} // namespace hl

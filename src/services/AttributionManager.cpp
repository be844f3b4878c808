/*
 * Drives the attribution and analytics SDKs from one component that survives scene loads. At awake
 * and at each return from a pause, attribution is activated if it is already up, and otherwise
 * initialized with ActivateApp as the callback. Analytics takes its own path from start: off
 * iPhone it begins at once, while on iPhone OnTrackingAnswer hands the consent answer to one
 * listener, which sets the tracking flag and then starts analytics.
 */
#include "services/AttributionManager.h"

#include "platform/core/World.h"
#include "platform/services/Services.h"

namespace hatchline {
namespace {

bool onIPhone(hl::World& world) {
    return hl::Services::of(world).platform() == hl::RuntimePlatform::IPhone;
}

} // namespace

void AttributionManager::awake() {
    world().dontDestroyOnLoad(object());
    hl::Services& services = hl::Services::of(world());
    services.appPauseChanged.add(this, &AttributionManager::OnApplicationPause);
    hl::Attribution& attribution = services.attribution();
    if (attribution.isInitialized()) {
        attribution.activateApp();
        // On iOS the flag waits for the user's consent answer instead of claiming it up front.
        if (!onIPhone(world())) attribution.setAdvertiserTrackingEnabled(true);
    } else {
        attribution.initialize(this, &AttributionManager::ActivateApp);
    }
}

void AttributionManager::start() {
    if (onIPhone(world()))
        hl::Services::of(world()).analytics().requestTrackingAuthorization(
            this, &AttributionManager::OnTrackingAnswer);
    else
        StartAnalytics();
}

// Acts on the resume half of a pause only: false activates the app again, true does nothing.
void AttributionManager::OnApplicationPause(bool paused) {
    if (!paused) ActivateOrInitialize();
}

void AttributionManager::ActivateOrInitialize() {
    hl::Attribution& attribution = hl::Services::of(world()).attribution();
    if (attribution.isInitialized())
        attribution.activateApp();
    else
        attribution.initialize(this, &AttributionManager::ActivateApp);
}

void AttributionManager::ActivateApp() {
    hl::Services::of(world()).attribution().activateApp();
}

// Runs one listener for each answer. Three of them pass false as the tracking flag and only
// Authorized passes true, but analytics starts after any of the four, so a refusal does not hold
// it back.
void AttributionManager::OnTrackingAnswer(hl::TrackingConsent answer) {
    switch (answer) {
    case hl::TrackingConsent::NotDetermined:
        return ATTListenerNotDetermined();
    case hl::TrackingConsent::Restricted:
        return ATTListenerRestricted();
    case hl::TrackingConsent::Denied:
        return ATTListenerDenied();
    case hl::TrackingConsent::Authorized:
        return ATTListenerAuthorized();
    }
}

void AttributionManager::ATTListenerNotDetermined() {
    // An undecided answer is treated like a refusal. The flag is set before analytics starts, and
    // the other listeners keep the same order.
    SetTrackingFromConsent(false);
    StartAnalytics();
}

void AttributionManager::ATTListenerRestricted() {
    SetTrackingFromConsent(false);
    StartAnalytics();
}

void AttributionManager::ATTListenerDenied() {
    SetTrackingFromConsent(false);
    StartAnalytics();
}

void AttributionManager::ATTListenerAuthorized() {
    SetTrackingFromConsent(true);
    StartAnalytics();
}

void AttributionManager::SetTrackingFromConsent(bool authorized) {
    hl::Attribution& attribution = hl::Services::of(world()).attribution();
    if (attribution.isInitialized()) attribution.setAdvertiserTrackingEnabled(authorized);
}

void AttributionManager::StartAnalytics() {
    hl::Services::of(world()).analytics().start();
}

} // namespace hatchline

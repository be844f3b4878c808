#pragma once
// Starts the attribution SDK and tells it of every app activation, and starts the analytics
// SDK, on iOS only once the user has answered the tracking-consent request. Lives for the run.
#include "platform/core/Component.h"
#include "platform/services/Attribution.h"

namespace hatchline {

class AttributionManager : public hl::ComponentBase<AttributionManager> {
  public:
    // The four answers to the tracking-consent request; each starts the analytics SDK.
    void ATTListenerNotDetermined();
    void ATTListenerRestricted();
    void ATTListenerDenied();
    void ATTListenerAuthorized();

    void awake() override;
    void start() override;

  private:
    void OnApplicationPause(bool paused);
    void OnTrackingAnswer(hl::TrackingConsent answer);
    void ActivateOrInitialize();
    void ActivateApp();
    void StartAnalytics();
    void SetTrackingFromConsent(bool authorized);
};

} // namespace hatchline

#pragma once
// The attribution and analytics SDKs: started, told of app activations, and (on iOS) asked for
// tracking consent. Completions and answers arrive on the main thread from a later frame.
#include <functional>
#include <string_view>

#include "platform/core/Handle.h"

namespace hl {

class Attribution {
  public:
    Attribution() = default;
    Attribution(const Attribution&) = delete;
    Attribution& operator=(const Attribution&) = delete;
    virtual ~Attribution() = default;

    virtual bool isInitialized() const = 0;
    /// Initialises the SDK; `onInitialized` runs from a later frame once it is.
    virtual void initialize(std::function<void()> onInitialized) = 0;
    virtual void activateApp() = 0;
    virtual void setAdvertiserTrackingEnabled(bool enabled) = 0;
    /// Runs what is due; called by Services once per frame on the main thread.
    virtual void dispatch() {}

    /// initialize() with a member of a component, called only if the component still lives.
    template <class T> void initialize(T* owner, void (T::*method)()) {
        initialize([target = Handle<T>(owner), method] {
            if (T* o = target.get()) (o->*method)();
        });
    }
};

enum class TrackingConsent { NotDetermined, Restricted, Denied, Authorized };
std::string_view trackingConsentName(TrackingConsent consent);

class Analytics {
  public:
    Analytics() = default;
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;
    virtual ~Analytics() = default;

    virtual void start() = 0;
    virtual bool isStarted() const = 0;
    /// Asks the user for tracking consent (the iOS dialog); the answer comes from a later frame.
    virtual void requestTrackingAuthorization(std::function<void(TrackingConsent)> onAnswer) = 0;
    virtual void dispatch() {}

    /// requestTrackingAuthorization() answered to a component's member, only while it lives.
    template <class T> void requestTrackingAuthorization(T* listener, void (T::*method)(TrackingConsent)) {
        requestTrackingAuthorization([target = Handle<T>(listener), method](TrackingConsent answer) {
            if (T* o = target.get()) (o->*method)(answer);
        });
    }
};

} // namespace hl

/*
 * Stands in for the attribution and analytics SDKs by logging requests and queueing their
 * callbacks. Each dispatch() empties the queue and runs what it held, so no callback runs inside
 * the request that passed it.
 */
#include "platform/services/RecordingAttribution.h"

#include <utility>

namespace hl {

std::string_view trackingConsentName(TrackingConsent consent) {
    switch (consent) {
    case TrackingConsent::NotDetermined:
        return "not determined";
    case TrackingConsent::Restricted:
        return "restricted";
    case TrackingConsent::Denied:
        return "denied";
    case TrackingConsent::Authorized:
        break;
    }
    return "authorized";
}

void RecordingAttribution::initialize(std::function<void()> onInitialized) {
    log_.record("initialize");
    completions_.push_back(std::move(onInitialized));
}

void RecordingAttribution::setAdvertiserTrackingEnabled(bool enabled) {
    log_.record(std::string("advertiser tracking ") + (enabled ? "on" : "off"));
}

void RecordingAttribution::dispatch() {
    if (completions_.empty()) return;
    // Initialisations asked for by these completions finish on the next frame.
    auto due = std::exchange(completions_, {});
    // Set before the callbacks run, so that they already see isInitialized() return true.
    initialized_ = true;
    log_.record("initialized");
    for (auto& done : due)
        if (done) done();
}

void RecordingAnalytics::start() {
    started_ = true;
    log_.record("start");
}

void RecordingAnalytics::requestTrackingAuthorization(std::function<void(TrackingConsent)> onAnswer) {
    log_.record("request tracking authorization");
    listeners_.push_back(std::move(onAnswer));
    // An answer already waiting is kept. With no scripted answer this stays empty, and the request
    // remains open until answerTrackingRequest() supplies one.
    if (!answer_) answer_ = scripted_;
}

void RecordingAnalytics::dispatch() {
    if (listeners_.empty() || !answer_) return;
    // Answer and listeners are both taken out before anyone is called, so a listener that asks
    // again opens a fresh request for a later dispatch. All listeners waiting now get the same
    // answer.
    TrackingConsent answer = *std::exchange(answer_, std::nullopt);
    auto due = std::exchange(listeners_, {});
    log_.record("tracking answer: " + std::string(trackingConsentName(answer)));
    for (auto& listener : due)
        if (listener) listener(answer);
}

} // namespace hl

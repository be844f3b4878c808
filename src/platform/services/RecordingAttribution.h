#pragma once
// The default attribution and analytics backends: they record every call (tests read them)
// and answer on the next frame. The consent dialog's answer is scripted.
#include <functional>
#include <optional>
#include <vector>

#include "platform/services/Attribution.h"
#include "platform/services/CallLog.h"

namespace hl {

class RecordingAttribution final : public Attribution {
  public:
    explicit RecordingAttribution(World& world) : log_(world, "attribution") {}

    bool isInitialized() const override { return initialized_; }
    void initialize(std::function<void()> onInitialized) override;
    void activateApp() override { log_.record("activate app"); }
    void setAdvertiserTrackingEnabled(bool enabled) override;
    void dispatch() override;
    using Attribution::initialize;

    /// As if an earlier initialisation of this run had finished.
    void setInitialized(bool initialized) { initialized_ = initialized; }
    const CallLog& log() const { return log_; }

  private:
    CallLog log_;
    bool initialized_ = false;
    std::vector<std::function<void()>> completions_;
};

class RecordingAnalytics final : public Analytics {
  public:
    explicit RecordingAnalytics(World& world) : log_(world, "analytics") {}

    void start() override;
    bool isStarted() const override { return started_; }
    void requestTrackingAuthorization(std::function<void(TrackingConsent)> onAnswer) override;
    void dispatch() override;
    using Analytics::requestTrackingAuthorization;

    /// The answer the dialog gives on the frame after it is asked; empty: it waits for
    /// answerTrackingRequest. Denied unless scripted.
    void setScriptedConsent(std::optional<TrackingConsent> answer) { scripted_ = answer; }
    /// Answers the open dialog (on the next frame).
    void answerTrackingRequest(TrackingConsent answer) { answer_ = answer; }
    bool isTrackingRequestOpen() const { return !listeners_.empty(); }
    const CallLog& log() const { return log_; }

  private:
    CallLog log_;
    bool started_ = false;
    std::optional<TrackingConsent> scripted_ = TrackingConsent::Denied;
    std::optional<TrackingConsent> answer_;
    std::vector<std::function<void(TrackingConsent)>> listeners_;
};

} // namespace hl

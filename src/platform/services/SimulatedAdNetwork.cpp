/*
 * Plays an ad SDK locally: requests change slot, banner and shown-ad state, and their answers
 * reach the game as events. No event is raised inside the call that caused it; post queues a
 * callback in pending_ with a due time, and dispatch, run once per frame, raises those that have
 * come due. An ad unit's slot goes from Empty through Loading to Ready, and showing a full-screen
 * ad empties it again. Until the delayed answer to start, loads, shows and banner creation are
 * refused.
 */
#include "platform/services/SimulatedAdNetwork.h"

#include <algorithm>
#include <iterator>

#include "platform/core/World.h"

namespace hl {

namespace {
// Slack for comparing accumulated real time with due times.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

SimulatedAdNetwork::SimulatedAdNetwork(World& world, SimulatedAdConfig config)
    : world_(world), config_(config), random_(config.seed) {}

// Unscaled time, because a full-screen ad is itself a reason of the game pause, and its countdown
// and close must go on meanwhile.
double SimulatedAdNetwork::now() const {
    return world_.time().unscaledTime;
}

// A negative delay counts as zero, and even zero waits for dispatch. The sequence number keeps
// callbacks with equal due times in queueing order, which the reward before hidden relies on.
void SimulatedAdNetwork::post(double delay, std::function<void()> run) {
    pending_.push_back({now() + std::max(0.0, delay), nextSeq_++, std::move(run)});
}

void SimulatedAdNetwork::trace(const AdInfo& info, std::string_view what) const {
    world_.console().debug("ads: " + std::string(adFormatName(info.format)) + " '" + info.adUnitId + "' " +
                           std::string(what));
}

// Banners have no displayed, displayFailed or hidden event. postInfo checks for the null;
// postDisplayFailed does not, so it must not be given a banner.
SimulatedAdNetwork::FormatEvents SimulatedAdNetwork::eventsOf(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return {&bannerEvents.loaded,  &bannerEvents.loadFailed,  nullptr, nullptr,
                &bannerEvents.clicked, &bannerEvents.revenuePaid, nullptr};
    case AdFormat::Interstitial:
        return {&interstitialEvents.loaded,    &interstitialEvents.loadFailed,
                &interstitialEvents.displayed, &interstitialEvents.displayFailed,
                &interstitialEvents.clicked,   &interstitialEvents.revenuePaid,
                &interstitialEvents.hidden};
    case AdFormat::Rewarded:
        break;
    }
    return {&rewardedEvents.loaded,        &rewardedEvents.loadFailed, &rewardedEvents.displayed,
            &rewardedEvents.displayFailed, &rewardedEvents.clicked,    &rewardedEvents.revenuePaid,
            &rewardedEvents.hidden};
}

// `which` is resolved to an event when the callback runs. info and what are copied into it, since
// the caller's may be gone by then.
void SimulatedAdNetwork::postInfo(AdInfoEvent* FormatEvents::*which, const AdInfo& info,
                                  std::string_view what) {
    post(0, [this, which, info, what = std::string(what)] {
        trace(info, what);
        if (AdInfoEvent* event = eventsOf(info.format).*which) event->raise(info.adUnitId, info);
    });
}

void SimulatedAdNetwork::postLoadFailed(const AdInfo& info, AdError error, double delay) {
    post(delay, [this, info, error] {
        trace(info, "load failed: " + std::string(adErrorName(error.code)));
        eventsOf(info.format).loadFailed->raise(info.adUnitId, error);
    });
}

void SimulatedAdNetwork::postDisplayFailed(const AdInfo& info, AdError error) {
    post(0, [this, info, error] {
        trace(info, "display failed: " + std::string(adErrorName(error.code)));
        eventsOf(info.format).displayFailed->raise(info.adUnitId, error, info);
    });
}

// With a creative, the info stands for one impression: it takes the next number ("sim-1", then
// "sim-2") and the revenue configured at this moment. Requests and failures use up no number.
AdInfo SimulatedAdNetwork::makeInfo(AdFormat format, const std::string& adUnitId, bool withCreative) {
    AdInfo info{adUnitId, format, "Simulated", {}, 0};
    if (withCreative) {
        info.creativeId = "sim-" + std::to_string(nextCreative_++);
        info.revenue = config_.revenuePerImpression;
    }
    return info;
}

// ---------------------------------------------------------------- the SDK

void SimulatedAdNetwork::setSdkKey(std::string key) {
    sdkKey_ = std::move(key);
}

void SimulatedAdNetwork::start() {
    if (started_ || starting_) return;
    starting_ = true;
    // A local stand-in that sends nothing anywhere needs no key; a real network's would.
    post(config_.startDelay, [this] {
        starting_ = false;
        started_ = true;
        world_.console().debug("ads: started");
        started.raise();
    });
}

// ---------------------------------------------------------------- loads

void SimulatedAdNetwork::load(AdFormat format, const std::string& adUnitId) {
    AdInfo info = makeInfo(format, adUnitId, false);
    if (!started_) return postLoadFailed(info, {AdErrorCode::NotStarted, "the SDK has not started"});
    if (adUnitId.empty()) return postLoadFailed(info, {AdErrorCode::NoAdUnit, "empty ad-unit id"});
    if (format == AdFormat::Banner && !banners_.contains(adUnitId))
        return postLoadFailed(info, {AdErrorCode::NoAdUnit, "no banner was created for this ad unit"});

    SlotKey key{format, adUnitId};
    SlotState& state = slots_[key];
    // One request at a time per ad unit: the answer of the one in flight serves this one too.
    if (state == SlotState::Loading) return;
    if (state == SlotState::Ready) return postInfo(&FormatEvents::loaded, info, "loaded");

    state = SlotState::Loading;
    std::optional<AdError> failure;
    // An injected failure skips the draw. Otherwise a number is drawn even at a fill rate of 1, so
    // changing the rate does not shift later draws. At a rate of 0.25, a draw of 0.1 finds an ad
    // and 0.3 gives NoFill.
    if (int& injected = loadFailures_[format]; injected > 0) {
        --injected;
        failure = AdError{AdErrorCode::NetworkError, "injected load failure"};
    } else if (!(random_.value() < config_.fillRate || config_.fillRate >= 1)) {
        failure = AdError{AdErrorCode::NoFill, "no fill"};
    }
    post(config_.loadDelay, [this, key, info, failure] {
        auto it = slots_.find(key);
        if (it == slots_.end() || it->second != SlotState::Loading) return; // banner destroyed meanwhile
        if (failure) {
            // Changed before the event is raised, so that a handler calling load again starts a
            // new request instead of being ignored as Loading.
            it->second = SlotState::Empty;
            trace(info, "load failed: " + std::string(adErrorName(failure->code)));
            eventsOf(info.format).loadFailed->raise(info.adUnitId, *failure);
            return;
        }
        it->second = SlotState::Ready;
        trace(info, "loaded");
        if (info.format == AdFormat::Banner) {
            BannerView& view = banners_[info.adUnitId];
            view.loaded = true;
            // A banner shown before its ad arrived earns its impression now; a hidden one earns it
            // in showBanner.
            if (view.visible)
                postInfo(&FormatEvents::revenuePaid, makeInfo(info.format, info.adUnitId, true),
                         "revenue paid");
        }
        eventsOf(info.format).loaded->raise(info.adUnitId, info);
    });
}

bool SimulatedAdNetwork::isReady(AdFormat format, const std::string& adUnitId) const {
    auto it = slots_.find({format, adUnitId});
    return started_ && it != slots_.end() && it->second == SlotState::Ready;
}

// Counts add up: calls with 2 and 3 fail five loads. A load refused early, already in flight or
// already Ready uses none of them.
void SimulatedAdNetwork::failNextLoads(AdFormat format, int count) {
    loadFailures_[format] += std::max(0, count);
}
void SimulatedAdNetwork::failNextShows(AdFormat format, int count) {
    showFailures_[format] += std::max(0, count);
}

// ---------------------------------------------------------------- banners

void SimulatedAdNetwork::createBanner(const std::string& adUnitId, BannerPosition position) {
    if (!started_ || adUnitId.empty()) {
        world_.console().debug("ads: banner '" + adUnitId + "' not created: " +
                               (started_ ? "empty ad-unit id" : "the SDK has not started"));
        return;
    }
    banners_[adUnitId].position = position;
}

void SimulatedAdNetwork::setBannerBackgroundColor(const std::string& adUnitId, Color color) {
    if (auto it = banners_.find(adUnitId); it != banners_.end()) it->second.background = color;
}

void SimulatedAdNetwork::loadBanner(const std::string& adUnitId) {
    load(AdFormat::Banner, adUnitId);
}

void SimulatedAdNetwork::showBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    // Showing a visible banner again must not count a second impression; hiding and showing a
    // loaded one does.
    if (it == banners_.end() || it->second.visible) return;
    it->second.visible = true;
    if (it->second.loaded)
        postInfo(&FormatEvents::revenuePaid, makeInfo(AdFormat::Banner, adUnitId, true), "revenue paid");
}

void SimulatedAdNetwork::hideBanner(const std::string& adUnitId) {
    if (auto it = banners_.find(adUnitId); it != banners_.end()) it->second.visible = false;
}

// The slot goes with the view. Left at Ready, it would announce an ad for a banner created later
// under the same id, whose loaded flag is still false.
void SimulatedAdNetwork::destroyBanner(const std::string& adUnitId) {
    banners_.erase(adUnitId);
    slots_.erase({AdFormat::Banner, adUnitId});
}

const BannerView* SimulatedAdNetwork::banner(const std::string& adUnitId) const {
    auto it = banners_.find(adUnitId);
    return it == banners_.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- full-screen ads

void SimulatedAdNetwork::show(AdFormat format, const std::string& adUnitId) {
    AdInfo info = makeInfo(format, adUnitId, false);
    if (!started_) return postDisplayFailed(info, {AdErrorCode::NotStarted, "the SDK has not started"});
    if (shown_) return postDisplayFailed(info, {AdErrorCode::AlreadyShowing, "another ad is on screen"});
    auto it = slots_.find({format, adUnitId});
    if (it == slots_.end() || it->second != SlotState::Ready)
        return postDisplayFailed(info, {AdErrorCode::NotReady, "no ad is loaded"});

    it->second = SlotState::Empty;
    if (int& injected = showFailures_[format]; injected > 0) {
        --injected;
        return postDisplayFailed(info, {AdErrorCode::DisplayFailed, "injected display failure"});
    }
    info = makeInfo(format, adUnitId, true);
    float watch = format == AdFormat::Rewarded ? std::max(0.f, config_.rewardedWatchSeconds) : 0.f;
    // isShowing is true from here on, though `displayed` is raised only at the next dispatch.
    shown_ = ShownAd{info, now(), watch, false};
    postInfo(&FormatEvents::displayed, info, "displayed");
    postInfo(&FormatEvents::revenuePaid, info, "revenue paid");
}

double SimulatedAdNetwork::secondsOnScreen() const {
    return shown_ ? now() - shown_->shownAt : 0;
}

// With 5 seconds to watch and 3.5 on screen this gives 1.5.
double SimulatedAdNetwork::secondsUntilReward() const {
    if (!shown_ || shown_->info.format != AdFormat::Rewarded || shown_->rewardQueued) return 0;
    return std::max(0.0, shown_->watchSeconds - secondsOnScreen());
}

void SimulatedAdNetwork::postRewardIfWatched() {
    if (!shown_ || shown_->info.format != AdFormat::Rewarded || shown_->rewardQueued) return;
    // Frame times add up inexactly: 4.9999995 seconds on screen must count as the full 5.
    if (secondsOnScreen() + kTimeEpsilon < shown_->watchSeconds) return;
    shown_->rewardQueued = true;
    // info and reward are copied, because closeShownAd may empty shown_ before this callback runs.
    post(0, [this, info = shown_->info, reward = config_.reward] {
        trace(info, "received reward");
        rewardedEvents.receivedReward.raise(info.adUnitId, reward, info);
    });
}

void SimulatedAdNetwork::clickShownAd() {
    if (shown_) postInfo(&FormatEvents::clicked, shown_->info, "clicked");
}

// Closing at 3 of 5 watch seconds queues only hidden. Under AtClose this is the one place that
// queues the reward.
void SimulatedAdNetwork::closeShownAd() {
    if (!shown_) return;
    // Queued in this order, the reward is always raised before the close.
    postRewardIfWatched();
    postInfo(&FormatEvents::hidden, shown_->info, "hidden");
    // Emptied before hidden is raised, so a handler of hidden can show another loaded ad at once.
    shown_.reset();
}

// ---------------------------------------------------------------- delivery

void SimulatedAdNetwork::dispatch() {
    // Done before the due callbacks are collected, so a reward or close found here goes out in
    // this same pass. With the default 5 seconds for both, the reward is queued first, then
    // hidden.
    if (shown_) {
        if (config_.rewardTiming == RewardTiming::WhenWatched) postRewardIfWatched();
        if (config_.autoCloseSeconds >= 0 && secondsOnScreen() + kTimeEpsilon >= config_.autoCloseSeconds)
            closeShownAd();
    }
    // Callbacks queued by the handlers of this pass wait for the next frame.
    const double t = now() + kTimeEpsilon;
    const uint64_t seqLimit = nextSeq_;
    auto firstDue = std::stable_partition(pending_.begin(), pending_.end(),
                                          [&](const Pending& p) { return p.due > t || p.seq >= seqLimit; });
    // Taken out of pending_ before any of them runs, because a handler may post and so reallocate
    // that vector under the loop.
    std::vector<Pending> due(std::make_move_iterator(firstDue), std::make_move_iterator(pending_.end()));
    pending_.erase(firstDue, pending_.end());
    // A long frame can make several due together; one due at 2.5 runs before one due at 3.0,
    // whichever was queued first.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (auto& p : due)
        p.run();
}

} // namespace hl

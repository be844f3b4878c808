/*
 * Draws the simulated ad network's banners and full-screen ad over the game and decides whether
 * the game or the ad gets each pointer contact. For each frame, route filters the pointer events
 * before the game sees them, and decorate adds to the finished draw list. Both take their geometry
 * from closeControl and bannerBoxes, so a press is tested against the same boxes that are drawn,
 * as long as the world and the draw list have the same size. Who owns a contact is settled when it
 * is pressed and remembered between calls until its release.
 */
#include "app/window/ServiceOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/World.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdNetwork.h"

namespace hl {

namespace {

// The overlay is laid out in the interface's reference pixels (1080 x 1920, Expand), so it
// reads at 540 x 960 and scales like the game's own interface.
float unitOf(int width, int height) {
    // The smaller ratio wins, so the whole reference layout fits on any shape of screen: 540 x 960
    // gives 0.5, and 1920 x 1080 gives min(1.78, 0.5625) = 0.5625.
    return std::min(static_cast<float>(width) / 1080.f, static_cast<float>(height) / 1920.f);
}

// Null unless a full-screen ad is showing right now, so callers can use the result as the test for
// that as well.
SimulatedAdNetwork* shownAds(World& world) {
    // Asking Services::of would create the services of a game that uses none.
    Services* services = world.staticsIfAny<Services>();
    SimulatedAdNetwork* ads = services ? services->simulatedAds() : nullptr;
    return ads && ads->isShowing() ? ads : nullptr;
}

// Unlike shownAds, this also answers while no full-screen ad is up, which is when banners matter.
SimulatedAdNetwork* simulated(World& world) {
    Services* services = world.staticsIfAny<Services>();
    return services ? services->simulatedAds() : nullptr;
}

std::string seconds(double s) {
    // Rounded up, so 4.2 reads "5 s" and "0 s" appears only once the time has run out; a negative
    // rest also reads "0 s".
    const int whole = static_cast<int>(std::ceil(std::max(s, 0.0)));
    return std::to_string(whole) + " s";
}

} // namespace

// Boxes are in screen pixels from the bottom-left corner. Drawing and hit testing both use them,
// so a change here moves the picture and its touch area together.
std::vector<ServiceOverlay::Box> ServiceOverlay::bannerBoxes(const SimulatedAdNetwork& ads, int width,
                                                             int height) {
    const float u = unitOf(width, height);
    const float w = kBannerReferenceWidth * u, h = kBannerReferenceHeight * u;
    const float sw = static_cast<float>(width), sh = static_cast<float>(height);
    std::vector<Box> out;
    for (const auto& [unit, banner] : ads.banners()) {
        // A banner that is hidden or still loading gets no box, so it neither shows nor takes
        // presses.
        if (!banner.loaded || !banner.visible) continue;
        // Start at the bottom centre. The first switch moves only x and the second only y, so a
        // bottom centre banner needs no case in either.
        float x = (sw - w) * 0.5f, y = 0;
        switch (banner.position) {
        case BannerPosition::TopLeft:
        case BannerPosition::BottomLeft:
            x = 0;
            break;
        case BannerPosition::TopRight:
        case BannerPosition::BottomRight:
            x = sw - w;
            break;
        default:
            break;
        }
        switch (banner.position) {
        case BannerPosition::TopLeft:
        case BannerPosition::TopCenter:
        case BannerPosition::TopRight:
            y = sh - h;
            break;
        case BannerPosition::Centered:
            y = (sh - h) * 0.5f;
            break;
        default:
            break;
        }
        out.push_back({x, y, w, h});
    }
    return out;
}

// Items are appended back to front: the white box, the tag, then the two texts.
void appendBanners(const SimulatedAdNetwork& ads, int width, int height, std::vector<UiDraw>& out) {
    const float u = unitOf(width, height);
    for (const ServiceOverlay::Box& box : ServiceOverlay::bannerBoxes(ads, width, height)) {
        out.push_back(UiDraw::image(box.x, box.y, box.w, box.h, Color{1, 1, 1, 1}));
        // Marked plainly as a test ad, as a network's test creatives are.
        UiDraw tag = UiDraw::image(box.x + 18.f * u, box.y + box.h * 0.5f - 30.f * u, 190.f * u, 60.f * u,
                                   Color{0.95f, 0.70f, 0.10f, 1}, SpriteShape::RoundedRect);
        tag.cornerRadius = 12.f * u;
        out.push_back(tag);
        out.push_back(UiDraw::label(tag.x, tag.y, tag.w, tag.h, "Test ad", 36.f * u,
                                    Color{0.10f, 0.10f, 0.12f, 1}, true));
        // In reference units the tag spans 18 to 208 from the banner's left edge, so this text
        // starts 12 clear of it at 220 and ends 20 short of the right edge.
        out.push_back(UiDraw::label(box.x + 220.f * u, box.y, box.w - 240.f * u, box.h,
                                    "Banner (simulated network)", 44.f * u, Color{0.25f, 0.28f, 0.35f, 1}));
    }
}

// On a 1080 x 1920 screen this is a 132 pixel square at (900, 1740); at 540 x 960 everything
// halves, to 66 pixels at (450, 870).
ServiceOverlay::Box ServiceOverlay::closeControl(int width, int height) {
    const float u = unitOf(width, height);
    const float size = 132.f * u, margin = 48.f * u;
    return {static_cast<float>(width) - margin - size, static_cast<float>(height) - margin - size, size,
            size};
}

// The mouse gets an id of its own whatever its event's fingerId says, so mouse and fingers can
// share the held lists.
int ServiceOverlay::contact(const PointerEvent& e) {
    using K = PointerEvent::Kind;
    return e.kind == K::MouseDown || e.kind == K::MouseUp || e.kind == K::MouseMove ? -1 : e.fingerId;
}

void ServiceOverlay::route(World& world, std::vector<PointerEvent>& events) {
    using K = PointerEvent::Kind;
    // Looked up once for the whole batch: an ad closed by one event still counts as showing for
    // the events after it in this call.
    SimulatedAdNetwork* ads = shownAds(world);
    const Box close = closeControl(world.screenWidth(), world.screenHeight());
    SimulatedAdNetwork* network = simulated(world);
    const std::vector<Box> banners =
        network ? bannerBoxes(*network, world.screenWidth(), world.screenHeight()) : std::vector<Box>{};
    auto onBanner = [&](const PointerEvent& e) {
        return std::any_of(banners.begin(), banners.end(),
                           [&](const Box& b) { return b.contains(e.x, e.y); });
    };
    std::vector<PointerEvent> kept;
    kept.reserve(events.size());
    for (const PointerEvent& e : events) {
        const int id = contact(e);
        const bool press = e.kind == K::MouseDown || e.kind == K::TouchBegan;
        const bool release = e.kind == K::MouseUp || e.kind == K::TouchEnded || e.kind == K::TouchCancelled;
        const auto game = std::find(gameHeld_.begin(), gameHeld_.end(), id);
        const auto onAd = std::find(adHeld_.begin(), adHeld_.end(), id);
        // The contact began on an ad or a banner, so the game never saw it go down and must not
        // see it come up. Closing needs both press and release on the control; a press there that
        // slides off does nothing. A cancelled touch, or a release after the ad has gone, only
        // clears the entry.
        if (release && onAd != adHeld_.end()) {
            // Taken before the erase, which invalidates onAd. The two lists are matched by index,
            // so an entry must leave both together.
            const auto index = static_cast<size_t>(onAd - adHeld_.begin());
            const bool pressedOnClose = adHeldOnClose_[index];
            adHeld_.erase(onAd);
            adHeldOnClose_.erase(adHeldOnClose_.begin() + static_cast<std::ptrdiff_t>(index));
            if (ads && e.kind != K::TouchCancelled) {
                if (pressedOnClose && close.contains(e.x, e.y))
                    ads->closeShownAd();
                else if (!pressedOnClose)
                    ads->clickShownAd();
            }
            continue;
        }
        // A press on the banner is the banner's, as a real one takes its taps.
        if ((ads || onBanner(e)) && press) {
            adHeld_.push_back(id);
            // False for a press on a banner with no full-screen ad up, since there is no close
            // control then.
            adHeldOnClose_.push_back(ads && close.contains(e.x, e.y));
            continue;
        }
        if (ads && !release && game == gameHeld_.end()) continue; // hovering over the ad
        if (ads && e.kind == K::MouseMove) continue;              // the game's held contact waits
        if (press) gameHeld_.push_back(id);
        // The push above may have moved the vector and made this iterator stale, but an event is
        // never both a press and a release, so it is not used after a push.
        if (release && game != gameHeld_.end()) gameHeld_.erase(game);
        kept.push_back(e);
    }
    events.swap(kept);
}

// Positions are offsets from the screen's centre with y growing upwards, and later items lie over
// earlier ones.
void appendAdOverlay(const SimulatedAdNetwork& ads, int width, int height, std::vector<UiDraw>& out) {
    const ShownAd* shown = ads.shownAd();
    if (!shown) return;
    const float u = unitOf(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float cx = w * 0.5f, cy = h * 0.5f;
    const Color ink{0.96f, 0.97f, 1.f, 1.f}, muted{0.70f, 0.74f, 0.82f, 1.f};

    out.push_back(UiDraw::image(0, 0, w, h, Color{0.05f, 0.06f, 0.10f, 0.94f}));
    // The panel reaches 320 units above and below the centre. Inside it, from the top, the title
    // takes 60 to 280, the format -40 to 40, the countdown -170 to -80 and the bar -250 to -222.
    const float panelW = 860.f * u, panelH = 640.f * u;
    UiDraw panel = UiDraw::image(cx - panelW * 0.5f, cy - panelH * 0.5f, panelW, panelH,
                                 Color{0.16f, 0.19f, 0.27f, 1.f}, SpriteShape::RoundedRect);
    panel.cornerRadius = 48.f * u;
    out.push_back(panel);

    const bool rewarded = shown->info.format == AdFormat::Rewarded;
    out.push_back(
        UiDraw::label(cx - panelW * 0.5f, cy + 60.f * u, panelW, 220.f * u, "Test ad", 160.f * u, ink, true));
    out.push_back(UiDraw::label(cx - panelW * 0.5f, cy - 40.f * u, panelW, 80.f * u,
                                rewarded ? "Rewarded video (simulated)" : "Interstitial (simulated)",
                                48.f * u, muted));

    // Up to two parts joined by a middle dot (the two escaped bytes are its UTF-8 form). A
    // rewarded ad 3.2 s from its reward, closing after 10 s and shown for 1.8 s, reads "Reward in
    // 4 s", the dot, then "Closes in 9 s". Without a reward or an automatic close it stays empty
    // and no label is added.
    std::string countdown;
    const double untilReward = ads.secondsUntilReward();
    const float autoClose = ads.config().autoCloseSeconds;
    if (rewarded && untilReward > 0)
        countdown = "Reward in " + seconds(untilReward);
    else if (rewarded)
        countdown = "Reward earned";
    // A negative setting leaves the closing time out.
    if (autoClose >= 0) {
        if (!countdown.empty()) countdown += "  \xC2\xB7  ";
        countdown += "Closes in " + seconds(autoClose - ads.secondsOnScreen());
    }
    if (!countdown.empty())
        out.push_back(UiDraw::label(cx - panelW * 0.5f, cy - 170.f * u, panelW, 90.f * u, countdown, 60.f * u,
                                    Color{1.f, 0.84f, 0.30f, 1.f}, true));

    // How much of the video has played towards its reward.
    if (rewarded && shown->watchSeconds > 0) {
        const float barW = 600.f * u, barH = 28.f * u, barY = cy - 250.f * u;
        UiDraw track = UiDraw::image(cx - barW * 0.5f, barY, barW, barH, Color{0.08f, 0.09f, 0.13f, 1.f},
                                     SpriteShape::RoundedRect);
        track.cornerRadius = barH * 0.5f;
        out.push_back(track);
        // Copied from the track, so both have the same rectangle and rounding and only the filled
        // part differs.
        UiDraw played = track;
        played.color = Color{1.f, 0.84f, 0.30f, 1.f};
        played.fill = FillMethod::Horizontal;
        // With 5 s to watch and 2 s left the bar is 1 - 2/5 = 0.6 full. The enclosing check on
        // watchSeconds keeps this from dividing by zero.
        played.fillAmount = std::clamp(1.f - static_cast<float>(untilReward) / shown->watchSeconds, 0.f, 1.f);
        out.push_back(played);
    }

    const ServiceOverlay::Box close = ServiceOverlay::closeControl(width, height);
    out.push_back(UiDraw::image(close.x, close.y, close.w, close.h, Color{0.92f, 0.93f, 0.96f, 1.f},
                                SpriteShape::Circle));
    // The cross as two turned bars, so it needs no glyph.
    for (float turn : {45.f, -45.f}) {
        // Both bars share the circle's centre: 0.2 + 0.6/2 and 0.45 + 0.1/2 are each 0.5 of its
        // size.
        UiDraw bar = UiDraw::image(close.x + close.w * 0.2f, close.y + close.h * 0.45f, close.w * 0.6f,
                                   close.h * 0.1f, Color{0.12f, 0.14f, 0.20f, 1.f}, SpriteShape::RoundedRect);
        bar.rotation = turn;
        out.push_back(bar);
    }
    // Sits below the circle with a gap of 8 units (64 down, 56 tall), and is 40 units wider on
    // each side to leave room for the word.
    out.push_back(UiDraw::label(close.x - 40.f * u, close.y - 64.f * u, close.w + 80.f * u, 56.f * u, "close",
                                36.f * u, muted));
}

bool ServiceOverlay::adOnScreen(World& world) {
    return shownAds(world) != nullptr;
}

void ServiceOverlay::decorate(World& world, DrawList& list) const {
    Services* services = world.staticsIfAny<Services>();
    if (!services) return;
    if (SimulatedAdNetwork* ads = shownAds(world)) {
        appendAdOverlay(*ads, list.width, list.height, list.screenUi);
        return; // the ad covers the game: no shake behind it
    }
    if (SimulatedAdNetwork* ads = services->simulatedAds())
        appendBanners(*ads, list.width, list.height, list.screenUi);
    // Without recorded haptics there is no strength to read, and the view stays still.
    const RecordingHaptics* haptics = services->recordingHaptics();
    if (!shake || !haptics || services->reducedMotion()) return;
    const float strength = haptics->shakeStrength(0.25f);
    if (strength <= 0) return;
    // A few hundredths of a unit in the camera's own axes, wobbling fast: felt, not seen as a move.
    const auto t = static_cast<float>(world.time().unscaledTime);
    // At strength 1 the view moves at most 0.06 units along each axis, and less as the strength
    // falls. The clock is the unscaled one, so the wobble does not depend on the game's time
    // scale.
    const float reach = 0.06f * strength;
    const Vec3 offset{reach * std::sin(t * 47.f), reach * std::cos(t * 53.f), 0};
    // Multiplied on the left, the offset applies after the world has been turned into camera
    // space, so it means sideways and up whichever way the camera faces. Only this list's view
    // changes.
    list.view = Mat4::trs(offset, Quat::identity(), Vec3::one()) * list.view;
}

} // namespace hl

/*
 * Feeds hand-built SDL events to a PointerTranslator and compares the pointer events that come
 * out. Mouse positions go in as window points and finger positions as fractions of the window;
 * both come out as drawable pixels counted from the bottom left. The translator remembers which
 * contacts are down, so the order of events within a test is part of what is tested.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/window/PointerTranslator.h"

namespace hl {
namespace {

using Kind = PointerEvent::Kind;

SDL_Event button(bool down, int x, int y, Uint32 which = 0, Uint8 which_button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = which_button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The size check returns from this helper before the loop could index past the shorter list.
void expectEvents(const std::vector<PointerEvent>& got, const std::vector<PointerEvent>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].kind, want[i].kind);
        EXPECT_FLOAT_EQ(got[i].x, want[i].x);
        EXPECT_FLOAT_EQ(got[i].y, want[i].y);
        EXPECT_EQ(got[i].fingerId, want[i].fingerId);
    }
}

// A high-DPI window: 540 x 960 points, 1080 x 1920 pixels.
class PointerTranslatorTest : public ::testing::Test {
  protected:
    void SetUp() override { translator.setSizes(540, 960, 1080, 1920); }
    // Contacts stay down between calls, since the fixture's one translator handles them all; each
    // test starts with a new one.
    std::vector<PointerEvent> feed(std::initializer_list<SDL_Event> events) {
        std::vector<PointerEvent> out;
        for (const SDL_Event& e : events)
            translator.translate(e, out);
        return out;
    }
    PointerTranslator translator;
};

// Points double into pixels and y flips: 20 points from the top are 40 pixels, and 1920 - 40 =
// 1880.
TEST_F(PointerTranslatorTest, MouseBecomesDrawablePixelsFromTheBottomLeft) {
    expectEvents(
        feed({button(true, 10, 20), motion(100, 960), button(false, 540, 0)}),
        {{Kind::MouseDown, 20, 1880, 0}, {Kind::MouseMove, 200, 0, 0}, {Kind::MouseUp, 1080, 1920, 0}});
}

// SDL also reports touches as mouse events marked SDL_TOUCH_MOUSEID, which would count a finger
// twice if they got through. The finger itself lands at 0.25 * 1080 = 270 and (1 - 0.75) * 1920 =
// 480.
TEST_F(PointerTranslatorTest, TouchesAreSeenOnceAndOtherButtonsNotAtAll) {
    expectEvents(feed({button(true, 10, 20, SDL_TOUCH_MOUSEID), motion(30, 40, SDL_TOUCH_MOUSEID),
                       button(false, 10, 20, SDL_TOUCH_MOUSEID), button(true, 5, 5, 0, SDL_BUTTON_RIGHT),
                       finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f)}),
                 {{Kind::TouchBegan, 270, 480, 0}});
}

// Finger 1001 takes id 0 and 1002 takes id 1. Lifting 1001 frees 0, so 1003 gets 0 although 1 is
// still in use.
TEST_F(PointerTranslatorTest, FingersTakeTheLowestFreeIdAndUnknownOnesAreIgnored) {
    expectEvents(feed({
                     finger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f),
                     finger(SDL_FINGERDOWN, 1002, 0.f, 1.f),
                     finger(SDL_FINGERDOWN, 1001, 0.9f, 0.9f), // already down: not a new contact
                     finger(SDL_FINGERMOTION, 1002, 1.f, 0.f),
                     finger(SDL_FINGERUP, 1001, 0.5f, 0.5f),
                     finger(SDL_FINGERMOTION, 1001, 0.5f, 0.5f), // lifted: nothing
                     finger(SDL_FINGERUP, 999, 0.5f, 0.5f),      // never seen
                     finger(SDL_FINGERDOWN, 1003, 0.5f, 0.25f),
                 }),
                 {{Kind::TouchBegan, 540, 960, 0},
                  {Kind::TouchBegan, 0, 0, 1},
                  {Kind::TouchMoved, 1080, 1920, 1},
                  {Kind::TouchEnded, 540, 960, 0},
                  {Kind::TouchBegan, 540, 1440, 0}});
}

TEST_F(PointerTranslatorTest, LosingFocusEndsEveryContactStillDown) {
    feed({finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 6, 0.25f, 0.5f),
          finger(SDL_FINGERMOTION, 6, 0.1f, 0.5f), button(true, 10, 20)});
    std::vector<PointerEvent> out;
    // Each contact ends where it was last seen: the second finger had moved to 0.1, hence 108 and
    // not 270. The held mouse button ends as an ordinary release at its press position, after the
    // fingers.
    translator.cancelAll(out);
    expectEvents(out, {{Kind::TouchCancelled, 540, 960, 0},
                       {Kind::TouchCancelled, 108, 960, 1},
                       {Kind::MouseUp, 20, 1880, 0}});
    // Nothing is left to end, and a lifted finger after the cancel is unknown.
    out.clear();
    translator.cancelAll(out);
    translator.translate(finger(SDL_FINGERUP, 5, 0.5f, 0.5f), out);
    translator.translate(button(false, 10, 20), out);
    EXPECT_TRUE(out.empty());
}

} // namespace
} // namespace hl

/*
 * Checks how a path tells its subscribers about edits: an edit first puts the new shape in place
 * and then calls the listeners in the order they subscribed, within the same call. Listeners may
 * unsubscribe themselves or others, subscribe new ones or edit the path again while being called.
 * Subscriptions belong to one path object and do not travel with a copy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/path/BezierPath.h"

namespace hl {
namespace {

BezierPath straight(float length) {
    return BezierPath(PathShape{{{0, 0, 0}, {length, 0, 0}}});
}

TEST(PathChange, EveryEditNotifiesAfterTheNewShapeIsInPlace) {
    BezierPath path = straight(10);
    std::vector<float> lengthsSeen;
    path.subscribe([&] { lengthsSeen.push_back(path.length()); });

    path.setAnchors({{0, 0, 0}, {20, 0, 0}});
    path.setAnchor(1, {30, 0, 0});
    path.setAnchor(5, {99, 0, 0}); // not an anchor: no edit, no call
    path.setClosed(true);
    path.setShape(PathShape{{{0, 0, 0}, {0, 0, 5}}});

    ASSERT_EQ(lengthsSeen.size(), 4u);
    EXPECT_NEAR(lengthsSeen[0], 20.f, 1e-3f);
    EXPECT_NEAR(lengthsSeen[1], 30.f, 1e-3f);
    EXPECT_NEAR(lengthsSeen[2], 60.f, 1e-3f); // there and back
    EXPECT_NEAR(lengthsSeen[3], 5.f, 1e-3f);
}

TEST(PathChange, SubscriptionChangesDuringANotification) {
    BezierPath path = straight(10);
    std::vector<std::string> log;
    ChangeNotifier::Id self = 0, later = 0, added = 0;
    path.subscribe([&] { log.push_back("first"); });
    // Captures self by reference because the id is known only once subscribe has returned, which
    // is before any notification.
    self = path.subscribe([&] {
        log.push_back("self");
        path.unsubscribe(self);
        path.unsubscribe(later);
        if (added == 0) added = path.subscribe([&] { log.push_back("added"); });
    });
    later = path.subscribe([&] { log.push_back("later"); });
    path.subscribe([&] { log.push_back("last"); });

    path.setAnchor(1, {11, 0, 0});
    // Removed ones stop at once, the one added waits for the next notification.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "self", "last"}));

    log.clear();
    path.setAnchor(1, {12, 0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"first", "last", "added"}));
}

TEST(PathChange, UnsubscribedAndCopiedPathsStayQuiet) {
    BezierPath path = straight(10);
    int calls = 0;
    ChangeNotifier::Id id = path.subscribe([&] { ++calls; });
    BezierPath copy = path;
    copy.setAnchor(1, {5, 0, 0});
    EXPECT_EQ(calls, 0);
    EXPECT_NEAR(path.length(), 10.f, 1e-3f);

    path.unsubscribe(id);
    // Unsubscribing an id that is already gone must do no harm.
    path.unsubscribe(id);
    path.setAnchor(1, {5, 0, 0});
    EXPECT_EQ(calls, 0);
}

// An edit made by a listener notifies again; the outer walk must survive the nested one.
TEST(PathChange, ListenerThatEditsThePath) {
    BezierPath path = straight(10);
    int outer = 0, inner = 0;
    ChangeNotifier::Id editor = 0;
    editor = path.subscribe([&] {
        ++outer;
        // Must come before the edit: still subscribed, this listener would call itself through
        // setAnchor without end.
        path.unsubscribe(editor);
        path.setAnchor(1, {50, 0, 0});
    });
    path.subscribe([&] { ++inner; });
    path.setAnchor(1, {20, 0, 0});
    EXPECT_EQ(outer, 1);
    // The nested edit to 50 calls this listener first, then the outer walk for 20 resumes and
    // calls it again. Both calls find the path at 50.
    EXPECT_EQ(inner, 2);
    EXPECT_NEAR(path.length(), 50.f, 1e-3f);
}

} // namespace
} // namespace hl

// The single-instance lookup across scene reloads, absence, inactivity and destruction.
#include <gtest/gtest.h>

#include "core/AdImage.h"
#include "platform/core/World.h"

using namespace hatchline;

namespace {

// Leaves the scene to each test, since the lookup is tried with one component, with none and with
// several.
struct SingletonTest : ::testing::Test {
    hl::World world;
    void SetUp() override { world.console().setEcho(false); }
    AdImage& addAdImage(const char* name = "AdImage") {
        return world.createObject(name).addComponent<AdImage>();
    }
};

} // namespace

TEST_F(SingletonTest, AfterASceneReloadTheNewScenesComponentIsFound) {
    world.setBuildList({[](hl::World& w) { w.createObject("AdImage").addComponent<AdImage>(); }});
    world.loadSceneNow(0);
    // A handle, not a raw pointer, is kept across the reload: it turns false when its component is
    // gone, which a pointer could not show.
    hl::Handle<AdImage> first = AdImage::Instance();
    ASSERT_TRUE(first);

    world.loadSceneNow(0);
    hl::Handle<AdImage> second = AdImage::Instance();
    EXPECT_FALSE(first) << "the old scene's component is gone";
    ASSERT_TRUE(second);
    EXPECT_EQ(second.get(), world.find("AdImage")->getComponent<AdImage>());
}

TEST_F(SingletonTest, NothingWhileAbsentThenFoundOnceAdded) {
    world.setBuildList({[](hl::World&) {}});
    world.loadSceneNow(0);
    // This first, fruitless lookup matters: finding nothing must not be remembered, or the
    // component added next would be missed.
    EXPECT_FALSE(AdImage::Instance());

    AdImage& added = addAdImage();
    EXPECT_EQ(AdImage::Instance().get(), &added);
}

TEST_F(SingletonTest, InactiveObjectsAreSkippedAndADestroyedInstanceGivesWayToTheNext) {
    world.setBuildList({[](hl::World&) {}});
    world.loadSceneNow(0);
    // Created first and then deactivated, so it would be the first candidate in every later search
    // if inactive objects counted.
    AdImage& hidden = addAdImage("Hidden");
    hidden.object().setActive(false);
    EXPECT_FALSE(AdImage::Instance());

    AdImage& first = addAdImage("First");
    AdImage& second = addAdImage("Second");
    EXPECT_EQ(AdImage::Instance().get(), &first);
    // Inactivity counts only during a search. The first component was found while active and stays
    // the answer, although "Hidden" in the same state was never chosen.
    first.object().setActive(false);
    EXPECT_EQ(AdImage::Instance().get(), &first) << "kept until destroyed, not searched again";

    world.destroy(first.object());
    world.frame(1 / 60.f);
    // With the kept one destroyed a new search runs. It has to pass over "Hidden" again and settle
    // on the active second.
    EXPECT_EQ(AdImage::Instance().get(), &second);
}

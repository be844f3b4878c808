// A kept hub is what a search of the scene would find, after each change that could make the
// kept one stale: by name and by tag.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/SceneHubs.h"
#include "platform/core/World.h"

using namespace hatchline;

namespace {

// Pairs the kept lookup with the plain search it must agree with, so one test body covers names
// and tags alike.
struct Lookup {
    const char* what;
    std::function<hl::SceneObject*(hl::World&)> kept;
    std::function<hl::SceneObject*(hl::World&)> search;
    std::function<void(hl::SceneObject&, const std::string&)> call; // names or tags an object
};

// The name or tag is set directly on the object, without telling the lookup. A kept hub can thus
// go stale unannounced, and the lookup has to notice that when it is next asked.
const Lookup kLookups[] = {
    {"name", [](hl::World& w) { return findHub(w, "Hub"); }, [](hl::World& w) { return w.find("Hub"); },
     [](hl::SceneObject& o, const std::string& key) { o.name = key; }},
    {"tag", [](hl::World& w) { return findTaggedHub(w, "Hub"); },
     [](hl::World& w) { return w.findWithTag("Hub"); },
     [](hl::SceneObject& o, const std::string& key) { o.tag = key; }},
};

hl::SceneObject& make(hl::World& world, const Lookup& lookup, const std::string& key) {
    hl::SceneObject& object = world.createObject("Object");
    lookup.call(object, key);
    return object;
}

} // namespace

// The steps build on each other: every comparison also leaves the lookup with its latest answer,
// and the next change is chosen to make that answer wrong. Reordering or dropping a step changes
// what the later ones test.
TEST(SceneHubsTest, KeptHubIsWhatASearchFindsThroughEachChange) {
    for (const Lookup& lookup : kLookups) {
        SCOPED_TRACE(lookup.what);
        hl::World world;
        world.console().setEcho(false);
        // The scene builder holds references to this turn's lookup, which is fine because the
        // world using it ends with the same turn of the loop.
        world.setBuildList({[&](hl::World& w) { make(w, lookup, "Hub"); }});
        world.loadSceneNow(0);
        auto same = [&](const char* after) {
            SCOPED_TRACE(after);
            EXPECT_EQ(lookup.kept(world), lookup.search(world));
        };
        hl::SceneObject* first = lookup.kept(world);
        ASSERT_NE(first, nullptr);
        same("first");

        // The second object starts under another key, so deactivating the first leaves nothing to
        // find and both lookups must return null.
        hl::SceneObject& second = make(world, lookup, "Other");
        first->setActive(false);
        same("the kept one deactivated: none");
        lookup.call(second, "Hub");
        same("another so called");
        first->setActive(true);
        // Two changes before one comparison: the kept object loses the key just as the first
        // becomes findable again, so the answer must move back.
        lookup.call(second, "Other");
        same("active again");
        lookup.call(*first, "Renamed");
        same("the kept one no longer so called");
        lookup.call(second, "Hub");
        same("another so called");
        world.destroy(second);
        // The frame lets the destruction take effect. The first object is still called "Renamed"
        // at this point, so nothing is left to find.
        world.frame(1 / 60.f);
        same("the kept one destroyed");
        lookup.call(*first, "Hub");
        same("called so again");

        world.loadSceneNow(0);
        same("after a reload");
        // Two null results would also count as equal, so this makes sure the reloaded scene's hub
        // was really found.
        EXPECT_NE(lookup.kept(world), nullptr);
    }
}

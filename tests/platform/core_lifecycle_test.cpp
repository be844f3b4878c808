// Lifecycle order, copies and handles: the rules the game's start-up and merges rely on.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

#include "platform/core/World.h"

using namespace hl;

namespace {

// Where Logger and Keeper write. Null means nothing is recorded; the fixture points it at its own
// log for the length of one test.
std::vector<std::string>* g_log = nullptr;

// Records each lifecycle call as "id.call". The id is copied with the component, so a copy of a
// template logger "T" logs as T too.
struct Logger : ComponentBase<Logger> {
    std::string id;
    explicit Logger(std::string i = "") : id(std::move(i)) {}
    void note(const char* what) {
        if (g_log) g_log->push_back(id + "." + what);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixed"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

struct Idle : ComponentBase<Idle> {};

// Handles of both kinds, one into the copied tree and one out of it, alone and in a list. A handle
// has to be named in visitRefs for a copy to redirect it.
struct Holder : ComponentBase<Holder> {
    Handle<SceneObject> inside;
    Handle<SceneObject> outside;
    std::vector<Handle<SceneObject>> list;
    void visitRefs(RefVisitor& v) override { v(inside, outside, list); }
};

// The log is declared before the world, so it outlives the world when the members are destroyed in
// reverse.
struct LifecycleTest : ::testing::Test {
    std::vector<std::string> log;
    World world;
    void SetUp() override {
        g_log = &log;
        world.console().setEcho(false);
    }
    // Runs before the fixture's members are destroyed, so the world's own teardown finds no log
    // and writes nothing.
    void TearDown() override { g_log = nullptr; }
};

} // namespace

TEST_F(LifecycleTest, SceneLoadWakesEverythingBeforeAnyFirstFrame) {
    // Everything here is built before anything wakes. That is why Off, which is active when it
    // gets its component and switched off afterwards, never wakes at all.
    world.setBuildList({[](World& w) {
        auto& a = w.createObject("A");
        a.addComponent<Logger>("A");
        auto& b = w.createObject("B", &a);
        b.addComponent<Logger>("B");
        auto& off = w.createObject("Off");
        off.addComponent<Logger>("Off");
        off.setActive(false);
        auto& disabled = w.createObject("Disabled");
        disabled.addComponent<Logger>("D").setEnabled(false);
    }});
    world.loadSceneNow(0);
    // Waking goes object by object, awake and enable together. D is on an active object but
    // disabled itself, so it gets its awake and no enable.
    EXPECT_EQ(log, (std::vector<std::string>{"A.awake", "A.enable", "B.awake", "B.enable", "D.awake"}));
    log.clear();
    world.frame(0.02f);
    // First frames before the first physics step, then per-step and per-frame calls.
    EXPECT_EQ(log,
              (std::vector<std::string>{"A.start", "B.start", "A.fixed", "B.fixed", "A.update", "B.update"}));
}

TEST_F(LifecycleTest, CopyWakesDuringTheCopyAndStartsBeforeItsFirstUpdate) {
    auto& tpl = world.createTemplate("Egg");
    tpl.addComponent<Logger>("T");
    world.frame(1 / 60.f);
    EXPECT_TRUE(log.empty()) << "a template never wakes";

    // The copy's awake and enable have run by the time this returns; its start waits for the next
    // frame.
    SceneObject& copy = world.instantiate(tpl);
    EXPECT_EQ(copy.name, "Egg(Clone)");
    EXPECT_EQ(log, (std::vector<std::string>{"T.awake", "T.enable"}));
    log.clear();
    world.frame(1 / 60.f);
    EXPECT_EQ(log, (std::vector<std::string>{"T.start", "T.fixed", "T.update"}));
    // The template itself is never a result of find, though its name would match.
    EXPECT_EQ(world.find("Egg"), nullptr);
    EXPECT_EQ(world.find("Egg(Clone)"), &copy);
}

TEST_F(LifecycleTest, DeactivateDisablesAndReactivateEnablesWithoutASecondAwake) {
    auto& o = world.createObject("O");
    o.addComponent<Logger>("O");
    // Gets awake, enable and start out of the way, so the log below holds only what the switching
    // causes.
    world.frame(0.f);
    log.clear();
    o.setActive(false);
    world.frame(0.02f);
    o.setActive(true);
    world.frame(0.f);
    // The frame while it was off adds nothing. Coming back brings an enable and an update, but no
    // second awake or start.
    EXPECT_EQ(log, (std::vector<std::string>{"O.disable", "O.enable", "O.update"}));
}

TEST_F(LifecycleTest, CopyRemapsReferencesInsideTheTreeAndKeepsOutsideOnes) {
    auto& outside = world.createObject("Outside");
    auto& tpl = world.createTemplate("Unit");
    auto& child = world.createObject("Body", &tpl);
    auto& h = tpl.addComponent<Holder>();
    h.inside = child.handle();
    h.outside = outside.handle();
    h.list = {child.handle(), outside.handle()};

    SceneObject& copy = world.instantiate(tpl);
    auto* ch = copy.getComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    // The handle went to the template's Body and must now lead to the copy's own. Without the
    // remapping every copy would work on the template's child.
    EXPECT_EQ(ch->inside.get(), copy.findChild("Body"));
    EXPECT_NE(ch->inside.get(), &child);
    // Outside is not part of the copied tree, so both the single handle and the list entry keep
    // their target.
    EXPECT_EQ(ch->outside.get(), &outside);
    EXPECT_EQ(ch->list[0].get(), copy.findChild("Body"));
    EXPECT_EQ(ch->list[1].get(), &outside);
}

namespace {
// Like Holder, but also with a handle to a component, which a copy must map to the matching
// component of its own tree.
struct Links : ComponentBase<Links> {
    Handle<SceneObject> object;
    Handle<Component> component;
    std::vector<Handle<SceneObject>> list;
    void visitRefs(RefVisitor& v) override { v(object, component, list); }
};
struct Plain : ComponentBase<Plain> {};
struct Sliced : Plain {}; // copies as a Plain: it does not clone itself
} // namespace

// Unit{Body{Head}, Tail}: references between children, to the root and to components land in
// each copy's own tree, whatever was copied before and however the original changed since.
TEST_F(LifecycleTest, EveryCopyPointsIntoItsOwnTree) {
    auto& outside = world.createObject("Outside");
    auto& tpl = world.createTemplate("Unit");
    auto& body = world.createObject("Body", &tpl);
    auto& head = world.createObject("Head", &body);
    auto& tail = world.createObject("Tail", &tpl);
    auto& onHead = head.addComponent<Links>();
    auto& onTail = tail.addComponent<Links>();
    // References go upwards to the root as well as sideways. onHead and onTail point at each
    // other, so whichever is copied first refers to a component that has no copy yet.
    onHead.object = tpl.handle();
    onHead.component = Handle<Component>(&onTail);
    onHead.list = {body.handle(), outside.handle(), head.handle()};
    onTail.object = head.handle();
    onTail.component = Handle<Component>(&onHead);

    // Checks each reference against objects found by path in the copy itself. The outside entry of
    // the list is the one that must not have moved.
    auto expectOwnTree = [&](SceneObject& copy, const char* what) {
        SCOPED_TRACE(what);
        SceneObject* h = copy.findChild("Body/Head");
        SceneObject* t = copy.findChild("Tail");
        ASSERT_TRUE(h && t);
        auto* lh = h->getComponent<Links>();
        auto* lt = t->getComponent<Links>();
        EXPECT_EQ(lh->object.get(), &copy);
        EXPECT_EQ(lh->component.get(), lt);
        ASSERT_EQ(lh->list.size(), 3u);
        EXPECT_EQ(lh->list[0].get(), copy.findChild("Body"));
        EXPECT_EQ(lh->list[1].get(), &outside);
        EXPECT_EQ(lh->list[2].get(), h);
        EXPECT_EQ(lt->object.get(), h);
        EXPECT_EQ(lt->component.get(), lh);
    };
    SceneObject& first = world.instantiate(tpl);
    expectOwnTree(first, "a copy of the template");
    // The source is now a copy, whose handles already point into its own tree. They must be mapped
    // from there, not from the template it once came from.
    SceneObject& second = world.instantiate(first);
    expectOwnTree(second, "a copy of that copy");
    // Copying only reads its source: the first copy's references must be what they were.
    expectOwnTree(first, "the first copy, after its own copy");

    // Edited after its first copies: a new child, a reference moved to it, a list grown.
    auto& wing = world.createObject("Wing", &tpl);
    onTail.object = wing.handle();
    onHead.list.push_back(wing.handle());
    // Taken after the edits, so it must show the template as it is now. Anything remembered from
    // the earlier copies would miss Wing and the fourth list entry.
    SceneObject& third = world.instantiate(tpl);
    EXPECT_EQ(third.findChild("Tail")->getComponent<Links>()->object.get(), third.findChild("Wing"));
    ASSERT_EQ(third.findChild("Body/Head")->getComponent<Links>()->list.size(), 4u);
    EXPECT_EQ(third.findChild("Body/Head")->getComponent<Links>()->list[3].get(), third.findChild("Wing"));
    // Copies made earlier are independent, so the new child doesn't appear in them.
    EXPECT_EQ(first.findChild("Wing"), nullptr);

    // Another tree pointing into one copied before keeps pointing at the original.
    auto& other = world.createTemplate("Other");
    auto& intoUnit = other.addComponent<Links>();
    // Head belongs to Unit, not to the tree being copied here. That Unit was copied before must
    // not lead this reference into one of those copies.
    intoUnit.object = head.handle();
    intoUnit.component = Handle<Component>(&onTail);
    SceneObject& otherCopy = world.instantiate(other);
    EXPECT_EQ(otherCopy.getComponent<Links>()->object.get(), &head);
    EXPECT_EQ(otherCopy.getComponent<Links>()->component.get(), &onTail);

    // A class that does not clone itself is copied as its base, and found as nothing more.
    auto& slicedTpl = world.createTemplate("Sliced");
    slicedTpl.addComponent<Sliced>();
    ASSERT_NE(slicedTpl.getComponent<Sliced>(), nullptr);
    SceneObject& slicedCopy = world.instantiate(slicedTpl);
    EXPECT_NE(slicedCopy.getComponent<Plain>(), nullptr);
    // Cloning goes through Plain's base, so the copy is really a Plain. A lookup by the type of
    // the original must not hand it out as a Sliced.
    EXPECT_EQ(slicedCopy.getComponent<Sliced>(), nullptr);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto& o = world.createObject("Doomed");
    o.addComponent<Logger>("X");
    auto& child = world.createObject("Kid", &o);
    // Handles to the object, its child and its component: destroying the parent has to kill all
    // three.
    Handle<SceneObject> h = o.handle(), hc = child.handle();
    Handle<Logger> hl = o.getComponent<Logger>();
    world.frame(0.f);
    log.clear();

    world.destroy(o);
    EXPECT_TRUE(h) << "a doomed object can still be read in the same frame";
    EXPECT_EQ(h->name, "Doomed");
    world.frame(0.f);
    EXPECT_FALSE(h);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hl);
    // Testing a dead handle is allowed and gives false; reaching through it throws.
    EXPECT_THROW((void)h->name, DeadHandleError);
    // It still gets its update in the frame it was doomed in. Disable and destroy follow at the
    // end of that frame.
    EXPECT_EQ(log, (std::vector<std::string>{"X.update", "X.disable", "X.destroy"}));

    // A new object reusing the slot is not reachable through the old handle.
    world.createObject("Newcomer");
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTime) {
    auto& o = world.createObject("Fx");
    Handle<SceneObject> h = o.handle();
    world.destroy(o, 1.f);
    world.time().timeScale = 0;
    // Two seconds of real frames at a time scale of 0, twice the delay, without using up any of
    // it.
    for (int i = 0; i < 120; ++i)
        world.frame(1 / 60.f);
    EXPECT_TRUE(h) << "paused game time holds the delay";
    world.time().timeScale = 1;
    // 59 frames are about 0.98 s of game time, still short of the 1 s delay; the frame after them
    // completes it.
    for (int i = 0; i < 59; ++i)
        world.frame(1 / 60.f);
    EXPECT_TRUE(h);
    world.frame(1 / 60.f);
    EXPECT_FALSE(h);
}

namespace {
// Removes itself and adds another during its own update.
struct Spawner : ComponentBase<Spawner> {
    // A counter shared by the whole chain of spawners. It must be set before the first update,
    // which writes through it.
    int* updates;
    explicit Spawner(int* u = nullptr) : updates(u) {}
    void update() override {
        ++*updates;
        auto& o = world().createObject("Spawned");
        o.addComponent<Spawner>(updates);
        // Takes effect only at the end of the frame, so the component stays valid while its own
        // update is still running.
        world().destroy(object());
    }
};
} // namespace

// In each frame one spawner updates, leaves a successor and dies. If a component added during the
// pass were called in that same pass, each successor would create the next and the frame would
// never end.
TEST_F(LifecycleTest, ComponentsAddedOrRemovedDuringTheirOwnUpdateFollowTheListRule) {
    int updates = 0;
    world.createObject("First").addComponent<Spawner>(&updates);
    for (int frame = 1; frame <= 5; ++frame) {
        world.frame(1 / 60.f);
        EXPECT_EQ(updates, frame) << "one spawner updates per frame; the new one waits a frame";
    }
    // Five were destroyed, one at the end of each frame, and only the latest successor is left.
    EXPECT_EQ(world.roots().size(), 1u);
}

// Logs its name each frame; `during` runs inside its update.
struct Ticker : ComponentBase<Ticker> {
    std::vector<std::string>* ticks = nullptr;
    std::function<void()> during;
    void update() override {
        ticks->push_back(object().name);
        if (during) during();
    }
};

TEST_F(LifecycleTest, PerFrameCallsKeepTheWakeOrderWhateverIsSwitchedOnOrOff) {
    std::vector<std::string> ticks;
    std::map<std::string, Ticker*> by;
    // The names are out of alphabetical order on purpose of the check: the ticks must follow the
    // order of creation, not the order of the map that holds the pointers.
    for (const char* name : {"E", "S", "A", "B", "C"}) {
        by[name] = &world.createObject(name).addComponent<Ticker>();
        by[name]->ticks = &ticks;
    }
    // Runs one frame and returns a copy of its ticks; clearing first keeps the frames apart.
    auto frame = [&] {
        ticks.clear();
        world.frame(1 / 60.f);
        return ticks;
    };
    using Ticks = std::vector<std::string>;
    EXPECT_EQ(frame(), (Ticks{"E", "S", "A", "B", "C"}));
    by["E"]->setEnabled(false);
    by["B"]->object().setActive(false);
    // A disabled component and a deactivated object are both passed over, and the others close
    // ranks without changing order.
    EXPECT_EQ(frame(), (Ticks{"S", "A", "C"}));
    // Switched on again by S during the pass: B, whose place is still ahead, is called in it; E,
    // whose place is behind, from the next frame; C, switched off and on, once.
    by["S"]->during = [&] {
        by["E"]->setEnabled(true);
        by["B"]->object().setActive(true);
        by["C"]->setEnabled(false);
        by["C"]->setEnabled(true);
        by["S"]->during = nullptr;
    };
    // C is switched off and on before its turn and is still called just once: it takes its old
    // place instead of being added a second time.
    EXPECT_EQ(frame(), (Ticks{"S", "A", "B", "C"}));
    // E has returned to the front, its place from the wake order, and not to the end where a late
    // enable might put it.
    EXPECT_EQ(frame(), (Ticks{"E", "S", "A", "B", "C"}));
    // A destroyed one is called until the end of the frame; one added comes last.
    world.destroy(by["A"]->object());
    // Created between frames, so F wakes and is called in the very next one, after all that woke
    // before it.
    world.createObject("F").addComponent<Ticker>().ticks = &ticks;
    EXPECT_EQ(frame(), (Ticks{"E", "S", "A", "B", "C", "F"}));
    EXPECT_EQ(frame(), (Ticks{"E", "S", "B", "C", "F"}));
}

TEST_F(LifecycleTest, SurvivorsOutliveSceneLoads) {
    world.setBuildList({[](World& w) {
                            auto& keep = w.createObject("LevelManager");
                            w.dontDestroyOnLoad(keep);
                            w.createObject("Loader");
                        },
                        [](World& w) { w.createObject("Level"); }});
    world.loadSceneNow(0);
    // Unlike loadSceneNow this only asks for the load. The running frame can finish with the old
    // scene's objects intact.
    world.loadScene(1);
    EXPECT_NE(world.find("Loader"), nullptr) << "the load waits for the end of the frame";
    world.frame(0.f);
    EXPECT_EQ(world.find("Loader"), nullptr);
    EXPECT_NE(world.find("Level"), nullptr);
    // Kept by dontDestroyOnLoad, while Loader from the same scene went with it.
    EXPECT_NE(world.find("LevelManager"), nullptr);
    EXPECT_EQ(world.activeSceneIndex(), 1);
}

TEST_F(LifecycleTest, FindingSkipsInactiveAndTemplatesButChildLookupDoesNot) {
    auto& board = world.createObject("Board");
    auto& slot = world.createObject("Slot1", &board);
    auto& plat = world.createObject("Platform", &slot);
    plat.tag = "Platforms";
    plat.addComponent<Idle>();
    // Only the slot is switched off. Platform's own flag stays on, but an inactive parent is
    // enough to hide it from the world's lookups.
    slot.setActive(false);
    // Same name as the board's platform, so the lookup by name must skip it both now and after the
    // slot is shown again.
    world.createTemplate("Platform");
    EXPECT_EQ(world.find("Platform"), nullptr);
    EXPECT_EQ(world.findWithTag("Platforms"), nullptr);
    EXPECT_EQ(world.findObjectOfType<Idle>(), nullptr);
    // A path from a known parent reaches inactive children too, which lets code find what it is
    // about to switch on.
    EXPECT_EQ(board.findChild("Slot1/Platform"), &plat);
    EXPECT_EQ(board.child(0), &slot);
    slot.setActive(true);
    EXPECT_EQ(world.find("Platform"), &plat);
    EXPECT_EQ(world.findAllWithTag("Platforms").size(), 1u);
}

TEST_F(LifecycleTest, SceneLoadCommitsTheStore) {
    char dir[] = "/tmp/hl-world-store-XXXXXX";
    // mkdtemp replaces the X's in place, so the name has to be a writable array and not a string
    // literal.
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string path = std::string(dir) + "/save.db";
    // The scene load hands the commit to the writer at once: no later frame, flush or close is
    // needed for a reader to see the value once the writer has had time for its syncs. (The save
    // is the running game's own, so no reader can look earlier.)
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child process plays the game: it opens the store, sets a value and changes scene.
    if (child == 0) {
        World w;
        w.console().setEcho(false);
        w.store().open(path);
        w.setBuildList({[](World&) {}, [](World& x) { x.createObject("Level"); }});
        w.loadSceneNow(0);
        w.store().setInt("Level", 3);
        w.loadScene(1);
        // The requested load is carried out at the end of this frame, and with it the commit.
        w.frame(0.f);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        // Leaves without running destructors, so closing the world or its store can't be what
        // saved the value.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells a child that crashed or failed from one that ended normally, before its file is read.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    {
        // A store of its own in the parent process, opened after the child is gone, so the value
        // can only come from the file.
        Console console;
        console.setEcho(false);
        KeyValueStore reader(console);
        reader.open(path);
        EXPECT_EQ(reader.getInt("Level"), 3);
    }
    std::filesystem::remove_all(dir);
}

namespace {
// Lets a test run code inside an update; without a function set it does nothing.
struct Hook : ComponentBase<Hook> {
    std::function<void(Hook&)> onUpdate;
    void update() override {
        if (onUpdate) onUpdate(*this);
    }
};

std::vector<std::string> namesOf(const std::vector<SceneObject*>& list) {
    std::vector<std::string> out;
    for (auto* o : list)
        out.push_back(o->name);
    return out;
}
} // namespace

// Finding keeps its walking order between lookups; every change to the hierarchy, names or tags
// must show in the next lookup, also when it happens in the middle of a frame.
TEST_F(LifecycleTest, FindingSeesEveryChangeMadeSinceTheLastLookup) {
    // One change to a fresh world, and the names that findAllWithTag must then return. The order
    // counts as well as the set.
    struct Case {
        const char* change;
        std::function<void(World&)> apply;
        std::vector<std::string> eggs; // findAllWithTag("Egg"), in order
    };
    // Each case starts from the roots A, B, C and Plain with D under C, all but Plain tagged Egg.
    // The walk takes a parent, then its children, then the next root. Moving D under A thus gives
    // A, D, B, C; moving C to the front takes D along and gives C, D, A, B. A survivor comes after
    // the scene's other roots.
    const std::vector<Case> cases = {
        {"nothing", [](World&) {}, {"A", "B", "C", "D"}},
        {"rename", [](World& w) { w.find("A")->name = "B"; }, {"B", "B", "C", "D"}},
        {"re-tag", [](World& w) { w.find("C")->tag = "Untagged"; }, {"A", "B", "D"}},
        {"deactivate", [](World& w) { w.find("C")->setActive(false); }, {"A", "B"}},
        {"re-parent under A", [](World& w) { w.find("D")->setParent(w.find("A")); }, {"A", "D", "B", "C"}},
        {"sibling order", [](World& w) { w.find("C")->setSiblingIndex(0); }, {"C", "D", "A", "B"}},
        {"survivor", [](World& w) { w.dontDestroyOnLoad(*w.find("A")); }, {"B", "C", "D", "A"}},
        {"created", [](World& w) { w.createObject("E").tag = "Egg"; }, {"A", "B", "C", "D", "E"}},
        {"created hidden and moved to the front",
         [](World& w) {
             // E carries the tag but is hidden before any lookup, so the result stays as it was.
             // Only the walk's inner order has changed.
             auto& e = w.createObject("E", w.find("A"));
             e.tag = "Egg";
             e.setActive(false);
             e.setSiblingIndex(0);
         },
         {"A", "B", "C", "D"}},
        {"created under a hidden one that is then shown",
         [](World& w) {
             // E itself is never switched: it becomes visible through its parent, and the lookup
             // has to notice that too.
             auto& p = w.createObject("P");
             p.setActive(false);
             w.createObject("E", &p).tag = "Egg";
             p.setActive(true);
         },
         {"A", "B", "C", "D", "E"}},
        {"destroyed",
         [](World& w) {
             w.destroy(*w.find("B"));
             // The destroy is carried out at the end of a frame; until then B would still be
             // found.
             w.frame(0.02f);
         },
         {"A", "C", "D"}},
        {"created and found in one update",
         [](World& w) {
             // The change and both lookups happen inside one update. The first lookup settles the
             // walking order, so the second fails if that order were refreshed only between
             // frames.
             auto& hook = w.find("A")->addComponent<Hook>();
             std::vector<std::string> seen;
             hook.onUpdate = [&](Hook& h) {
                 EXPECT_EQ(h.world().findAllWithTag("Egg").size(), 4u);
                 h.world().createObject("E").tag = "Egg";
                 seen = namesOf(h.world().findAllWithTag("Egg"));
                 h.onUpdate = nullptr;
             };
             // Runs the hook here, while the local list it writes to still exists.
             w.frame(0.02f);
             EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C", "D", "E"}));
         },
         {"A", "B", "C", "D", "E"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        World w;
        w.console().setEcho(false);
        for (const char* name : {"A", "B", "C"})
            w.createObject(name).tag = "Egg";
        w.createObject("D", w.find("C")).tag = "Egg";
        w.createObject("Plain");
        // Without this walk there would be no remembered order to go stale, and the cases would
        // prove nothing.
        ASSERT_EQ(namesOf(w.findAllWithTag("Egg")).size(), 4u); // a first walk before the change
        c.apply(w);
        SceneObject* walked = w.find("B"); // the first lookup after a change walks the tree
        const auto eggs = w.findAllWithTag("Egg");
        EXPECT_EQ(namesOf(eggs), c.eggs);
        // find must agree with the first B in walking order. After the rename there are two, and
        // the renamed A comes first; after the destroy there is none and both give null.
        auto firstB = std::find_if(eggs.begin(), eggs.end(), [](SceneObject* o) { return o->name == "B"; });
        EXPECT_EQ(w.find("B"), firstB == eggs.end() ? nullptr : *firstB);
        // The lookup right after the change and one made later from the remembered order must give
        // the same object.
        EXPECT_EQ(walked, w.find("B"));
    }
}

// A component disabled before its first frame waits; once enabled again it keeps its place in
// the queue, ahead of components enabled after it.
TEST_F(LifecycleTest, AWaitingFirstFrameKeepsItsPlaceWhenEnabledAgain) {
    auto& obj = world.createObject("Obj");
    auto& early = obj.addComponent<Logger>("early");
    // Disabled before any frame has run, so its start is still due. The two frames below must not
    // run it, nor lose it.
    early.setEnabled(false);
    world.frame(0.02f);
    world.frame(0.02f);
    auto& late = obj.addComponent<Logger>("late");
    late.setEnabled(false);
    // late is enabled before early is, yet early must start first: the place in the queue counts,
    // not the moment of enabling.
    late.setEnabled(true);
    early.setEnabled(true);
    log.clear();
    world.frame(0.02f);
    // Guards the two index reads below if fewer calls were logged.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "early.start");
    EXPECT_EQ(log[1], "late.start");
    EXPECT_TRUE(early.hasStarted() && late.hasStarted());
}

// World poses are remembered between reads; a change anywhere up the chain must show at once.
TEST_F(LifecycleTest, WorldPoseFollowsEveryChangeUpTheChain) {
    struct Case {
        const char* change;
        std::function<void(SceneObject& top, SceneObject& mid, SceneObject& leaf, SceneObject& other)> apply;
        Vec3 leafPosition;
    };
    // The leaf stands at (1, 0, 3) in mid, mid at (0, 2, 0) in top, and top at the origin, which
    // gives (1, 2, 3). Doubling top's scale gives (2, 4, 6). Turning mid by 90 degrees about y
    // takes (1, 0, 3) to (3, 0, -1), and mid's height makes it (3, 2, -1). Under Other, which is
    // at x = -5, the local offsets are kept: -5 + 1 = -4.
    const std::vector<Case> cases = {
        {"nothing", [](auto&, auto&, auto&, auto&) {}, {1, 2, 3}},
        {"top moves",
         [](auto& top, auto&, auto&, auto&) {
             top.setLocalPosition({10, 0, 0});
         },
         {11, 2, 3}},
        {"top scales",
         [](auto& top, auto&, auto&, auto&) {
             top.setLocalScale({2, 2, 2});
         },
         {2, 4, 6}},
        {"mid turns",
         [](auto&, auto& mid, auto&, auto&) {
             mid.setLocalEulerAngles({0, 90, 0});
         },
         {3, 2, -1}},
        {"leaf re-parented",
         [](auto&, auto&, auto& leaf, auto& other) { leaf.setParent(&other, false); },
         {-4, 0, 3}},
        {"mid re-parented",
         [](auto&, auto& mid, auto&, auto& other) { mid.setParent(&other, false); },
         {-4, 2, 3}},
        {"copy of the top",
         [](auto& top, auto&, auto& leaf, auto&) {
             auto& copy = top.world().instantiate(top, Vec3{0, 5, 0}, Quat{});
             // The copy's top is at height 5 and mid adds 2, so its leaf is at 7. The original
             // leaf must not move.
             EXPECT_NEAR(copy.findChild("Mid/Leaf")->position().y, 7, 1e-5f);
             (void)leaf;
         },
         {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        World w;
        auto& top = w.createObject("Top");
        auto& mid = w.createObject("Mid", &top);
        mid.setLocalPosition({0, 2, 0});
        auto& leaf = w.createObject("Leaf", &mid);
        leaf.setLocalPosition({1, 0, 3});
        auto& other = w.createObject("Other");
        other.setLocalPosition({-5, 0, 0});
        (void)leaf.position(), (void)leaf.rotation(), (void)leaf.worldToLocal(); // remembered now
        c.apply(top, mid, leaf, other);
        const Vec3 p = leaf.position();
        EXPECT_NEAR(p.x, c.leafPosition.x, 1e-4f);
        EXPECT_NEAR(p.y, c.leafPosition.y, 1e-4f);
        EXPECT_NEAR(p.z, c.leafPosition.z, 1e-4f);
        // The leaf's own position seen from the leaf is its origin. This reads the inverse matrix,
        // which must have followed the change just as the position did.
        const Vec3 back = leaf.inverseTransformPoint(p);
        EXPECT_NEAR(back.x, 0, 1e-4f);
        EXPECT_NEAR(back.z, 0, 1e-4f);
    }

    // A set that leaves the pose as it was, bit for bit, keeps the chain's stamp (and every
    // cache under it); a zero turned negative is a change.
    World w;
    auto& top = w.createObject("Top");
    top.setLocalPosition({1, 0, 0});
    auto& leaf = w.createObject("Leaf", &top);
    // Read from the leaf though only top is changed below: the stamp answers for the whole chain
    // above an object.
    const uint64_t before = leaf.chainStamp();
    top.setLocalPosition({1, 0, 0});
    top.setLocalRotation(Quat{});
    top.setLocalScale({1, 1, 1});
    EXPECT_EQ(leaf.chainStamp(), before);
    // -0 equals 0 in a plain comparison, so this only counts as a change if the bits are compared.
    top.setLocalPosition({1, -0.f, 0});
    EXPECT_NE(leaf.chainStamp(), before);
}

TEST(ChildrenStamp, MovesOnWhenAChildMovesOrLeavesAndNotForGrandchildren) {
    World w;
    auto& holder = w.createObject("Holder");
    auto& other = w.createObject("Other");
    auto& child = w.createObject("Child", &holder);
    auto& grandchild = w.createObject("Grandchild", &child);
    // Taken after the setup, as a later value is only meaningful against an earlier one.
    uint64_t seen = holder.childrenStamp();
    grandchild.setLocalPosition({0, 1, 0});
    holder.setLocalPosition({0, 2, 0});
    // Neither a grandchild's move nor the holder's own is a change of a direct child's transform
    // relative to it.
    EXPECT_EQ(holder.childrenStamp(), seen) << "only its children's own changes count";
    child.setLocalRotation(Quat::euler({0, 30, 0}));
    EXPECT_GT(holder.childrenStamp(), seen);
    // Read again, so the next check shows the effect of leaving and not of the turn before it.
    seen = holder.childrenStamp();
    child.setParent(&other, true);
    EXPECT_GT(holder.childrenStamp(), seen) << "a child that leaves has moved away from it";
    // Its only child is the one that arrived, so the stamp is that child's transform version.
    EXPECT_EQ(other.childrenStamp(), child.transformVersion());
}

TEST_F(LifecycleTest, ReparentingCarriesTheWholeSubtreeIntoTemplatesAndOut) {
    auto& tpl = world.createTemplate("Shelf");
    auto& stage = world.createObject("Stage");
    auto& top = world.createObject("Top");
    auto& leaf = world.createObject("Leaf", &top);
    leaf.addComponent<Logger>("L");
    world.frame(0.f);
    log.clear();

    // Only Top is moved, but Leaf below it must turn into a template as well, and its running
    // component has to be disabled.
    top.setParent(&tpl);
    EXPECT_TRUE(leaf.isTemplate());
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_EQ(world.find("Leaf"), nullptr);
    world.frame(0.f);
    EXPECT_EQ(log, (std::vector<std::string>{"L.disable"})) << "a template's subtree stays inert";

    log.clear();
    top.setParent(&stage);
    EXPECT_FALSE(leaf.isTemplate());
    EXPECT_TRUE(leaf.activeInHierarchy());
    world.frame(0.f);
    // It had woken and started before it went in, so coming out brings an enable and an update but
    // neither of those again.
    EXPECT_EQ(log, (std::vector<std::string>{"L.enable", "L.update"}));
}

TEST(Worlds, TheCurrentWorldIsTheLatestOneAliveWhateverOrderTheyDieIn) {
    // Whatever was current before this test, possibly nothing; the test has to end in the same
    // state.
    World* before = World::currentOrNull();
    auto first = std::make_unique<World>();
    auto second = std::make_unique<World>();
    Handle<SceneObject> inSecond = second->createObject("Kept").handle();
    // The older world dies first. That must neither unset the current one nor break handles into
    // it.
    first.reset();
    EXPECT_EQ(World::currentOrNull(), second.get());
    EXPECT_NE(inSecond.get(), nullptr);
    second.reset();
    EXPECT_EQ(World::currentOrNull(), before);

    auto outer = std::make_unique<World>();
    auto inner = std::make_unique<World>();
    // Here the newest dies first, so the one made before it becomes current again.
    inner.reset();
    EXPECT_EQ(World::currentOrNull(), outer.get());
}

namespace {
// Three kinds of per-frame work, each with a counter: an update, a repeated call and a routine.
struct Busy : ComponentBase<Busy> {
    int updates = 0, calls = 0, resumes = 0;
    void update() override { ++updates; }
    void call() { ++calls; }
    // Never ends by itself; each frame resumes it once and it waits again.
    Routine loop() {
        for (;;) {
            co_await nextFrame();
            ++resumes;
        }
    }
};
} // namespace

TEST(Worlds, AWorldRunsItsOwnFrameWhileAnotherIsCurrent) {
    World older;
    auto& busy = older.createObject("Busy").addComponent<Busy>();
    busy.invokeRepeating(&Busy::call, 0.1f, 0.1f);
    busy.startRoutine(busy.loop());
    // From here on the newer world is the current one, so anything in older's frame that asked for
    // the current world would reach the wrong one.
    World newer;
    for (int i = 0; i < 3; ++i)
        older.frame(0.1f);
    EXPECT_EQ(busy.updates, 3);
    // The first call is due after 0.1 s and then one every 0.1 s, so three frames of 0.1 s make
    // three calls.
    EXPECT_EQ(busy.calls, 3);
    EXPECT_EQ(busy.resumes, 3);
}

namespace {
// Each N is a type of its own, and so has its own entry among a world's statics. The destructor
// logs which one ended.
template <int N> struct Keeper {
    int value = 0;
    ~Keeper() {
        if (g_log) g_log->push_back("gone " + std::to_string(N));
    }
};
} // namespace

TEST_F(LifecycleTest, EachWorldKeepsItsOwnStaticsAndEndsThemLastMadeFirst) {
    {
        World first;
        // Asking with staticsIfAny must not create the object; only statics does.
        EXPECT_EQ(first.staticsIfAny<Keeper<1>>(), nullptr);
        // Made in the order 2, 1, the reverse of their numbers, so the order of their ends can't
        // be mistaken for sorting by number.
        first.statics<Keeper<2>>().value = 2;
        first.statics<Keeper<1>>().value = 1;
        {
            World second;
            EXPECT_EQ(second.staticsIfAny<Keeper<2>>(), nullptr);
            second.statics<Keeper<2>>().value = 20;
            // Writing 20 in the second world leaves the first world's value alone.
            EXPECT_EQ(first.statics<Keeper<2>>().value, 2);
        }
        // The second world's end destroyed its own Keeper<2> only; the first world's two are still
        // there.
        EXPECT_EQ(log, std::vector<std::string>{"gone 2"});
        EXPECT_EQ(first.staticsIfAny<Keeper<1>>(), &first.statics<Keeper<1>>());
        EXPECT_EQ(first.staticsIfAny<Keeper<1>>()->value, 1);
        log.clear();
    }
    // Keeper<1> was made last and goes first, so a static can still rely on those made before it
    // while it ends.
    EXPECT_EQ(log, (std::vector<std::string>{"gone 1", "gone 2"}));
}

// Trigger and collision callbacks as the game sees them: enter, stay and leave over steps,
// the silent drop of disabled, inactive and destroyed colliders, and re-registration on a
// layer change or a body switched between kinematic and not.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using namespace hl;

namespace {

// Writes "enter B", "stay B", "exit B" (the other collider's object name) into a shared log.
struct Recorder : ComponentBase<Recorder> {
    std::vector<std::string>* log = nullptr;
    void note(const char* what, Collider& other) {
        if (log) log->push_back(std::string(what) + " " + other.object().name);
    }
    void onTriggerEnter(Collider& o) override { note("enter", o); }
    void onTriggerStay(Collider& o) override { note("stay", o); }
    void onTriggerExit(Collider& o) override { note("exit", o); }
    void onCollisionEnter(Collider& o) override { note("hit", o); }
    void onCollisionExit(Collider& o) override { note("part", o); }
};

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts)
        out += (out.empty() ? "" : ",") + p;
    return out;
}

// A trigger "A" at the origin with a recorder, and a box "B" beside it.
struct ContactTest : ::testing::Test {
    World world;
    std::vector<std::string> log;
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    BoxCollider* bBox = nullptr;

    void SetUp() override {
        world.console().setEcho(false);
        a = &world.createObject("A");
        a->addComponent<BoxCollider>().isTrigger = true;
        a->addComponent<Recorder>().log = &log;
        b = &world.createObject("B");
        bBox = &b->addComponent<BoxCollider>();
    }

    // One frame of exactly one physics step; returns what A heard in it.
    std::string step() {
        log.clear();
        world.frame(0.02f);
        return joined(log);
    }
};

struct SequenceCase {
    const char* name;
    Vec3 bStart;
    // Run before frame i (0-based); the frame's one step follows.
    std::function<void(ContactTest&, int)> act;
    std::vector<std::string> heard; // by A, per step
};

const Vec3 kInside{0.5f, 0, 0};
const Vec3 kAway{5, 0, 0};

class ContactSequences : public ContactTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(ContactSequences, AHearsThisPerStep) {
    const SequenceCase& c = GetParam();
    b->setPosition(c.bStart);
    std::vector<std::string> heard;
    for (int i = 0; i < static_cast<int>(c.heard.size()); ++i) {
        if (c.act) c.act(*this, i);
        heard.push_back(step());
    }
    EXPECT_EQ(heard, c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ContactSequences,
    ::testing::Values(
        SequenceCase{"OverlapFromTheStart", kInside, nullptr, {"enter B", "stay B", "stay B"}},
        SequenceCase{"MovingInAndOut",
                     kAway,
                     [](ContactTest& t, int i) {
                         if (i == 1) t.b->setPosition(kInside);
                         if (i == 3) t.b->setPosition(kAway);
                     },
                     {"", "enter B", "stay B", "exit B", ""}},
        SequenceCase{"TouchingFacesCount", {1, 0, 0}, nullptr, {"enter B", "stay B"}},
        // Turned so that the bounding boxes meet but the boxes do not, until B grows in place
        // (no transform change), then shrinks back.
        SequenceCase{"GrowingAndShrinkingInPlace",
                     {1.15f, 0.8f, 0},
                     [](ContactTest& t, int i) {
                         if (i == 0) t.b->setRotation(Quat::euler(0, 0, 45));
                         if (i == 2) t.bBox->size = {1.5f, 1.5f, 1.5f};
                         if (i == 4) t.bBox->size = {1, 1, 1};
                     },
                     {"", "", "enter B", "stay B", "exit B", ""}},
        SequenceCase{"DisablingDropsSilently",
                     kInside,
                     [](ContactTest& t, int i) {
                         if (i == 2) t.bBox->setEnabled(false);
                         if (i == 4) t.bBox->setEnabled(true);
                     },
                     {"enter B", "stay B", "", "", "enter B"}},
        SequenceCase{"DisableAndEnableBetweenStepsStartsAnew",
                     kInside,
                     [](ContactTest& t, int i) {
                         if (i == 2) {
                             t.bBox->setEnabled(false);
                             t.bBox->setEnabled(true);
                         }
                     },
                     {"enter B", "stay B", "enter B", "stay B"}},
        SequenceCase{"DeactivatingDropsSilently",
                     kInside,
                     [](ContactTest& t, int i) {
                         if (i == 2) t.b->setActive(false);
                         if (i == 4) t.b->setActive(true);
                     },
                     {"enter B", "stay B", "", "", "enter B"}},
        SequenceCase{"DeactivatingAParentDropsSilently",
                     kInside,
                     [](ContactTest& t, int i) {
                         if (i == 0) t.b->setParent(&t.world.createObject("Holder"));
                         if (i == 2) t.b->parent()->setActive(false);
                     },
                     {"enter B", "stay B", "", ""}},
        // What moves a collider's object from above: its holder's holder, and a new holder.
        SequenceCase{"MovingWhatHoldsItFromAboveMovesIt",
                     kInside,
                     [](ContactTest& t, int i) {
                         if (i == 0)
                             t.b->setParent(&t.world.createObject("Holder", &t.world.createObject("Rig")));
                         if (i == 2) t.world.find("Rig")->setPosition(kAway);
                         if (i == 4) t.world.find("Rig")->setPosition({});
                         if (i == 6) t.b->parent()->setParent(&t.world.createObject("Far"));
                         if (i == 7) t.b->parent()->parent()->setPosition(kAway);
                     },
                     {"enter B", "stay B", "exit B", "", "enter B", "stay B", "stay B", "exit B"}},
        // Destruction takes effect at the end of the frame: the frame's step still sees it.
        SequenceCase{"DestroyingDropsSilentlyAtTheEndOfTheFrame",
                     kInside,
                     [](ContactTest& t, int i) {
                         if (i == 2) t.world.destroy(*t.b);
                     },
                     {"enter B", "stay B", "stay B", "", ""}},
        SequenceCase{"DestroyingTheColliderAlone",
                     kInside,
                     [](ContactTest& t, int i) {
                         if (i == 1) t.world.destroy(*t.bBox);
                     },
                     {"enter B", "stay B", ""}},
        SequenceCase{"ReLayeringLeavesThenEntersAgain",
                     kInside,
                     [](ContactTest& t, int i) {
                         if (i == 2) t.b->setLayer(t.world.layers().add("Hold"));
                     },
                     {"enter B", "stay B", "exit B", "enter B", "stay B"}},
        SequenceCase{"ReLayeringTheTriggerItself",
                     kInside,
                     [](ContactTest& t, int i) {
                         if (i == 1) t.a->setLayer(t.world.layers().add("Hold"));
                     },
                     {"enter B", "exit B", "enter B"}},
        SequenceCase{"ReLayeringTwiceInOneFrameIsOneReRegistration",
                     kInside,
                     [](ContactTest& t, int i) {
                         if (i == 1) {
                             t.b->setLayer(t.world.layers().add("Hold"));
                             t.b->setLayer(Layers::kDefault);
                         }
                     },
                     {"enter B", "exit B", "enter B", "stay B"}},
        SequenceCase{"ReLayeringWhileApartChangesNothing",
                     kAway,
                     [](ContactTest& t, int i) {
                         if (i == 1) t.b->setLayer(t.world.layers().add("Hold"));
                         if (i == 2) t.b->setPosition(kInside);
                     },
                     {"", "", "enter B", "stay B"}},
        SequenceCase{"ReLayeringOntoAnIgnoredLayerLeavesForGood",
                     kInside,
                     [](ContactTest& t, int i) {
                         if (i == 1) {
                             int hold = t.world.layers().add("Hold");
                             Physics::of(t.world).ignoreLayerCollision(Layers::kDefault, hold);
                             t.b->setLayer(hold);
                         }
                     },
                     {"enter B", "exit B", "", ""}},
        SequenceCase{"ChangingTheMatrixEndsTheContact",
                     kInside,
                     [](ContactTest& t, int i) {
                         if (i == 2) Physics::of(t.world).ignoreLayerCollision(0, 0);
                         if (i == 3) Physics::of(t.world).ignoreLayerCollision(0, 0, false);
                     },
                     {"enter B", "stay B", "exit B", "enter B"}},
        SequenceCase{"ReLayeringThenLeavingTheSameFrame",
                     kInside,
                     [](ContactTest& t, int i) {
                         if (i == 1) {
                             t.b->setLayer(t.world.layers().add("Hold"));
                             t.b->setPosition(kAway);
                         }
                     },
                     {"enter B", "exit B", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Callbacks come leaves first, then enters, then stays, each in the order the colliders were
// registered, even when switched-on colliders took freed slots in another order.
TEST_F(ContactTest, CallbacksComeInRegistrationOrderWhateverSlotsTheyHold) {
    b->setPosition(kAway);
    std::vector<BoxCollider*> boxes;
    for (const char* name : {"C1", "C2", "C3", "C4"}) {
        SceneObject& o = world.createObject(name);
        o.setPosition(kInside);
        boxes.push_back(&o.addComponent<BoxCollider>());
    }
    EXPECT_EQ(step(), "enter C1,enter C2,enter C3,enter C4");
    boxes[0]->setEnabled(false);
    boxes[3]->setEnabled(false);
    EXPECT_EQ(step(), "stay C2,stay C3") << "switched off, they leave silently";
    // C1 takes the slot C4 left, and C4 the one C1 left; both now register after C2 and C3.
    boxes[0]->setEnabled(true);
    boxes[3]->setEnabled(true);
    boxes[1]->object().setPosition(kAway);
    EXPECT_EQ(step(), "exit C2,enter C1,enter C4,stay C3");
    EXPECT_EQ(step(), "stay C3,stay C1,stay C4");
}

// The same with hundreds of contacts whose colliders come back in freed slots in shuffled order,
// the trigger itself registered again among them.
TEST_F(ContactTest, ManyContactsComeInRegistrationOrderAfterTheirSlotsAreShuffled) {
    b->setPosition(kAway);
    std::vector<BoxCollider*> boxes;
    std::vector<std::string> order; // of registration
    for (int i = 0; i < 300; ++i) {
        SceneObject& o = world.createObject("C" + std::to_string(i));
        o.setPosition(kInside);
        boxes.push_back(&o.addComponent<BoxCollider>());
        order.push_back(o.name);
    }
    step();
    auto stays = [&] {
        std::string out;
        for (const std::string& name : order)
            out += (out.empty() ? "stay " : ",stay ") + name;
        return out;
    };
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<BoxCollider*> off;
        for (std::size_t i = static_cast<std::size_t>(round); i < boxes.size();
             i += 2 + static_cast<std::size_t>(round))
            off.push_back(boxes[i]);
        for (BoxCollider* box : off)
            box->setEnabled(false);
        if (round == 2) a->getComponent<BoxCollider>()->setEnabled(false);
        step();
        // Back in the reverse order, so each takes the slot another left.
        for (auto it = off.rbegin(); it != off.rend(); ++it) {
            (*it)->setEnabled(true);
            std::erase(order, (*it)->object().name);
            order.push_back((*it)->object().name);
            if (round == 2 && it - off.rbegin() == 20) a->getComponent<BoxCollider>()->setEnabled(true);
        }
        step();
        EXPECT_EQ(step(), stays());
    }
}

TEST_F(ContactTest, BothObjectsHearEveryContactButDisabledComponentsHearNothing) {
    b->setPosition(kInside);
    std::vector<std::string> bLog;
    auto& bRecorder = b->addComponent<Recorder>();
    bRecorder.log = &bLog;
    auto& quiet = a->addComponent<Recorder>();
    std::vector<std::string> quietLog;
    quiet.log = &quietLog;
    quiet.setEnabled(false);

    EXPECT_EQ(step(), "enter B");
    EXPECT_EQ(joined(bLog), "enter A") << "the non-trigger side hears it too";
    bRecorder.setEnabled(false);
    EXPECT_EQ(step(), "stay B");
    EXPECT_EQ(joined(bLog), "enter A");
    EXPECT_TRUE(quietLog.empty());
}

TEST_F(ContactTest, TheBodysObjectHearsItsChildrensContacts) {
    // B's collider hangs under a body; the body's object also hears of the contact.
    SceneObject& carrier = world.createObject("Carrier");
    carrier.addComponent<Rigidbody>().useGravity = false;
    std::vector<std::string> carrierLog;
    carrier.addComponent<Recorder>().log = &carrierLog;
    b->setParent(&carrier);
    b->setPosition(kInside);

    EXPECT_EQ(step(), "enter B");
    EXPECT_EQ(joined(carrierLog), "enter A");
}

TEST_F(ContactTest, AColliderTakenFromUnderItsBodyIsNoLongerThatBodys) {
    // B hangs under a moving body and hits the solid A; handed to a plain holder where it
    // stands, it is a static collider beside a static one: the collision ends.
    a->getComponent<BoxCollider>()->isTrigger = false;
    SceneObject& carrier = world.createObject("Carrier");
    carrier.addComponent<Rigidbody>().useGravity = false;
    b->setParent(&carrier);
    b->setPosition(kInside);
    EXPECT_EQ(step(), "hit B");
    EXPECT_EQ(step(), "");
    b->setParent(&world.createObject("Holder"));
    EXPECT_EQ(step(), "part B");
    b->setParent(&carrier);
    EXPECT_EQ(step(), "hit B") << "and back under the body, it is the body's again";
    world.destroy(*carrier.getComponent<Rigidbody>());
    EXPECT_EQ(step(), "");
    EXPECT_EQ(step(), "part B") << "without its body it is static again";
}

TEST_F(ContactTest, SwitchingACarriedBodyToKinematicLeavesThenEntersAgain) {
    // A carried model over a resting one: at the drop its bodies turn kinematic and its layers
    // change in the same frame; the resting side sees the contact end, then begin again.
    SceneObject& model = world.createObject("Model");
    auto& body = model.addComponent<Rigidbody>();
    body.useGravity = false;
    b->setParent(&model);
    model.setPosition(kInside);
    bBox->isTrigger = true;

    EXPECT_EQ(step(), "enter B");
    EXPECT_EQ(step(), "stay B");
    body.setKinematic(true);
    b->setLayer(world.layers().add("Hold"));
    EXPECT_EQ(step(), "exit B");
    EXPECT_EQ(step(), "enter B");
    body.setKinematic(true); // no change: no re-registration
    EXPECT_EQ(step(), "stay B");
    body.setKinematic(false);
    // Several steps in one frame: the leave and the new enter land in consecutive steps.
    log.clear();
    world.frame(0.06f);
    EXPECT_EQ(joined(log), "exit B,enter B,stay B");
}

TEST_F(ContactTest, CollisionsNeedAMovingBody) {
    std::vector<std::string> bLog;
    b->addComponent<Recorder>().log = &bLog;
    a->getComponent<BoxCollider>()->isTrigger = false;
    b->setPosition(kInside);
    EXPECT_EQ(step(), "") << "two static colliders raise nothing";

    auto& body = b->addComponent<Rigidbody>();
    body.useGravity = false;
    body.setKinematic(true);
    EXPECT_EQ(step(), "") << "nor does a kinematic body";
    body.setKinematic(false);
    EXPECT_EQ(step(), "");
    EXPECT_EQ(step(), "hit B");
    EXPECT_EQ(joined(bLog), "hit A");
    EXPECT_EQ(step(), "") << "collisions have no stay";
    b->setPosition(kAway);
    EXPECT_EQ(step(), "part B");

    b->setPosition(kInside);
    EXPECT_EQ(step(), "hit B");
    a->getComponent<BoxCollider>()->isTrigger = true;
    EXPECT_EQ(step(), "part B,enter B") << "a collider turned trigger changes the contact's kind";
}

TEST_F(ContactTest, LayerMatrixDecidesWhichLayersTouch) {
    Physics& physics = Physics::of(world);
    const int hold = world.layers().add("Hold"), ray = world.layers().add("Raycast");
    physics.ignoreLayerCollision(hold, ray);
    EXPECT_TRUE(physics.getIgnoreLayerCollision(ray, hold)) << "the matrix is symmetric";
    EXPECT_FALSE(physics.getIgnoreLayerCollision(hold, hold));
    b->setPosition(kInside);
    struct Case {
        int aLayer, bLayer;
        bool touch;
    };
    for (Case c : {Case{hold, ray, false}, Case{ray, hold, false}, Case{hold, hold, true}, Case{ray, 0, true},
                   Case{hold, 0, true}}) {
        a->setLayer(c.aLayer);
        b->setLayer(c.bLayer);
        step(); // the re-registration's step
        EXPECT_EQ(step(), c.touch ? "enter B" : "") << c.aLayer << " with " << c.bLayer;
    }
}

// Removes its own object, or switches its own collider off, from inside its callback.
struct SelfRemover : ComponentBase<SelfRemover> {
    bool destroyObject = false;
    int calls = 0;
    void onTriggerEnter(Collider&) override {
        ++calls;
        if (destroyObject)
            world().destroy(object());
        else
            getComponent<BoxCollider>()->setEnabled(false);
    }
    void onTriggerStay(Collider&) override { ++calls; }
    void onTriggerExit(Collider&) override { ++calls; }
};

TEST_F(ContactTest, AColliderSwitchedOffInItsOwnCallbackGetsNoMoreCalls) {
    // B registered after A, so A hears each event first and B second.
    b->setPosition(kInside);
    auto& remover = b->addComponent<SelfRemover>();
    std::vector<std::string> bLog;
    b->addComponent<Recorder>().log = &bLog;
    EXPECT_EQ(step(), "enter B");
    EXPECT_EQ(remover.calls, 1);
    EXPECT_TRUE(bLog.empty()) << "the rest of B's components no longer hear the dropped contact";
    EXPECT_EQ(step(), "");
    EXPECT_EQ(remover.calls, 1);
}

TEST_F(ContactTest, AnObjectDestroyingItselfInItsCallbackLeavesQuietly) {
    b->setPosition(kInside);
    auto& remover = b->addComponent<SelfRemover>();
    remover.destroyObject = true;
    Handle<SceneObject> gone(b);
    log.clear();
    world.frame(0.04f); // two steps: the doomed object still takes part until the frame ends
    EXPECT_EQ(joined(log), "enter B,stay B");
    EXPECT_FALSE(gone);
    EXPECT_EQ(step(), "");
    EXPECT_EQ(Physics::of(world).colliderCount(), 1u);
}

// Makes a copy of itself next to the trigger when it first touches it.
struct Spawner : ComponentBase<Spawner> {
    void onTriggerEnter(Collider&) override {
        if (object().name != "B") return;
        SceneObject& twin = world().createObject("Twin");
        twin.addComponent<BoxCollider>();
        twin.setPosition({-0.5f, 0, 0});
    }
};

TEST_F(ContactTest, AColliderMadeInACallbackJoinsAtTheNextStep) {
    b->setPosition(kInside);
    b->addComponent<Spawner>();
    EXPECT_EQ(step(), "enter B");
    EXPECT_EQ(step(), "enter Twin,stay B") << "enters come before stays";
}

TEST_F(ContactTest, TemplatesTakeNoPartAndTheirCopiesDoFromTheNextStep) {
    b->setPosition(kAway);
    SceneObject& egg = world.createTemplate("Egg");
    egg.addComponent<BoxCollider>();
    EXPECT_EQ(Physics::of(world).colliderCount(), 2u);
    EXPECT_EQ(step(), "");
    world.instantiate(egg, kInside, Quat::identity());
    EXPECT_EQ(Physics::of(world).colliderCount(), 3u);
    EXPECT_EQ(step(), "enter Egg(Clone)");
}

} // namespace

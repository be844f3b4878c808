// Ray and sphere queries through the component API, and presses on colliders through
// scripted pointer input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

using namespace hl;

namespace {

// Keeps the hits in the order the query gave them, so comparing the result with a list checks the
// order as well as the members.
std::vector<std::string> names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits)
        out.push_back(h.object()->name);
    return out;
}

// A miss becomes the word "nothing", so a table of cases can expect a miss the same way as a hit
// and a failure prints readable names.
std::string nameOf(const std::optional<RaycastHit>& hit) {
    return hit ? hit->object()->name : "nothing";
}

// Three colliders in a row along +x, each a different shape, 1 unit thick.
struct QueryTest : ::testing::Test {
    World world;
    SceneObject* box = nullptr;
    SceneObject* ball = nullptr;
    SceneObject* capsule = nullptr;
    Physics* physics = nullptr;

    // The colliders keep their default sizes, so along the x axis the box spans 1.5 to 2.5, the
    // ball 3.5 to 4.5 and the capsule 5.5 to 6.5. The distances in the tests below follow from
    // these numbers. They are also registered in this order, which the sphere queries rely on.
    void SetUp() override {
        world.console().setEcho(false);
        box = &world.createObject("Box");
        box->addComponent<BoxCollider>();
        box->setPosition({2, 0, 0});
        ball = &world.createObject("Ball");
        ball->addComponent<SphereCollider>();
        ball->setPosition({4, 0, 0});
        capsule = &world.createObject("Capsule");
        capsule->addComponent<CapsuleCollider>();
        capsule->setPosition({6, 0, 0});
        physics = &Physics::of(world);
    }
};

TEST_F(QueryTest, RayFindsTheNearestCollider) {
    auto hit = physics->raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object(), box);
    // The box centre is at 2 and its half size is 0.5, so the near face is 1.5 away and its normal
    // points back at the ray.
    EXPECT_FLOAT_EQ(hit->distance, 1.5f);
    EXPECT_NEAR(hit->point.x, 1.5f, 1e-5f);
    EXPECT_NEAR(hit->normal.x, -1.f, 1e-5f);
    EXPECT_EQ(hit->collider.get(), box->getComponent<Collider>());

    EXPECT_EQ(nameOf(physics->raycast({0, 0, 0}, {1, 0, 0}, 1.4f)), "nothing") << "short of the box";
    // The direction has length 2 but the limit still counts world units: the face at 1.5 is
    // reached by a limit of exactly 1.5.
    EXPECT_EQ(nameOf(physics->raycast({0, 0, 0}, {2, 0, 0}, 1.5f)), "Box")
        << "distance in world units, inclusive";
    EXPECT_EQ(nameOf(physics->raycast({0, 0, 0}, {-1, 0, 0})), "nothing");
    // raycastAll answers nearest first.
    EXPECT_EQ(names(physics->raycastAll({0, 0, 0}, {1, 0, 0})),
              (std::vector<std::string>{"Box", "Ball", "Capsule"}));
    // Seen from x = 10 looking back, the capsule begins at 3.5, the ball at 5.5 and the box at
    // 7.5. A limit of 5.5 therefore just includes the ball and leaves the box out, and the order
    // is reversed because it follows distance, not registration.
    EXPECT_EQ(names(physics->raycastAll({10, 0, 0}, {-1, 0, 0}, 5.5f)),
              (std::vector<std::string>{"Capsule", "Ball"}));
}

TEST_F(QueryTest, RaysSkipMaskedLayersAndIgnoreRaycastByDefault) {
    const int platform = world.layers().add("Platform");
    struct Case {
        const char* name;
        int boxLayer, ballLayer;
        uint32_t mask;
        const char* expected;
    };
    // The lookup goes by name and takes no world, so the layer has to be added before this line.
    const uint32_t platformOnly = Physics::layerMask("Platform");
    for (Case c : {
             Case{"default mask, default layers", 0, 0, Layers::kDefaultRaycastMask, "Box"},
             Case{"Ignore Raycast is skipped by default", Layers::kIgnoreRaycast, 0,
                  Layers::kDefaultRaycastMask, "Ball"},
             Case{"but hit when asked for", Layers::kIgnoreRaycast, 0, 1u << Layers::kIgnoreRaycast, "Box"},
             Case{"a mask of one layer", 0, platform, platformOnly, "Ball"},
             Case{"a mask of no layer", 0, 0, 0u, "nothing"},
         }) {
        // Both layers are set for each case, so no case inherits a layer from the one before it.
        box->setLayer(c.boxLayer);
        ball->setLayer(c.ballLayer);
        // The distance is passed as infinity only to reach the mask parameter behind it.
        EXPECT_EQ(nameOf(physics->raycast({0, 0, 0}, {1, 0, 0}, Physics::kInfinity, c.mask)), c.expected)
            << c.name;
    }
    EXPECT_EQ(platformOnly, 1u << platform);
    // A name that is no layer adds no bit; the known names around it still count.
    EXPECT_EQ(Physics::layerMask("Platform", "Nope", "UI"), (1u << platform) | (1u << Layers::kUI));
}

TEST_F(QueryTest, RaysSeeTriggersAndWhereObjectsStandNowButNotSwitchedOffColliders) {
    box->getComponent<BoxCollider>()->isTrigger = true;
    EXPECT_EQ(nameOf(physics->raycast({0, 0, 0}, {1, 0, 0})), "Box") << "triggers are hit";

    // The collider is still a trigger here, so it is the switch alone that takes it out and lets
    // the ray go on to the ball.
    box->getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(nameOf(physics->raycast({0, 0, 0}, {1, 0, 0})), "Ball");
    // This switches off the whole object rather than its collider, and the ray must pass it just
    // the same.
    ball->setActive(false);
    EXPECT_EQ(nameOf(physics->raycast({0, 0, 0}, {1, 0, 0})), "Capsule");

    // No frame in between: the query follows the move at once.
    capsule->setPosition({0, 0, 3});
    // With box and ball off, the capsule was the last thing on the x axis, so its old place must
    // now be empty.
    EXPECT_EQ(nameOf(physics->raycast({0, 0, 0}, {1, 0, 0})), "nothing");
    EXPECT_EQ(nameOf(physics->raycast({0, 0, 0}, {0, 0, 1})), "Capsule");
    capsule->getComponent<CapsuleCollider>()->direction = 2; // now lying along z: its near end at 2
    // Standing upright the capsule would be met at 2.5, its centre at 3 less the radius 0.5. Lying
    // along z it reaches 1 from its centre, so 3 - 1 = 2. Only a plain field was written, with no
    // move of the object to announce it.
    EXPECT_FLOAT_EQ(physics->raycast({0, 0, 0}, {0, 0, 1})->distance, 2.f);
}

TEST_F(QueryTest, RayFromInsideHitsAtItsOrigin) {
    // The origin lies within the box, whose faces along z are at -0.5 and 0.5. The answer must be
    // distance 0, not the 0.5 to the face where the ray leaves.
    auto hit = physics->raycast({2, 0.2f, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object(), box);
    EXPECT_EQ(hit->distance, 0.f);
}

TEST_F(QueryTest, OverlapSphereMeetsEachShapeByItsRealOutline) {
    struct Case {
        const char* name;
        Vec3 center;
        float radius;
        std::vector<std::string> expected;
    };
    // Box at x=2 (half 0.5), ball at x=4 (r 0.5), capsule at x=6 (r 0.5, y from -1 to 1).
    for (const Case& c : {
             // A touch counts: 1 + 0.5 just reaches the face at 1.5. For the corner cases the
             // nearest corner is (1.5, 0.5, 0.5), which is 0.3 away on each axis, so about 0.52 in
             // all: radius 0.5 misses and 0.6 hits. The point beside the ball is about 0.69 from
             // its centre, 0.19 outside the surface, though it lies within the ball's bounding
             // box. Above the capsule, whose top is at y = 1, the gaps are 0.6 and 0.4 against a
             // radius of 0.5.
             Case{"touching the box face", {1, 0, 0}, 0.5f, {"Box"}},
             Case{"inside the bounds of the box corner, outside the box", {1.2f, 0.8f, 0.8f}, 0.5f, {}},
             Case{"on the box corner", {1.2f, 0.8f, 0.8f}, 0.6f, {"Box"}},
             Case{"between box and ball", {3, 0, 0}, 0.45f, {}},
             Case{"reaching both", {3, 0, 0}, 0.5f, {"Box", "Ball"}},
             Case{"beside the ball, diagonally short", {4.4f, 0.4f, 0.4f}, 0.1f, {}},
             Case{"above the capsule's cap", {6, 1.6f, 0}, 0.5f, {}},
             Case{"at the capsule's cap", {6, 1.4f, 0}, 0.5f, {"Capsule"}},
             Case{"beside the capsule's side", {6.9f, 0.5f, 0}, 0.45f, {"Capsule"}},
             Case{"everything", {4, 0, 0}, 10.f, {"Box", "Ball", "Capsule"}},
         }) {
        std::vector<std::string> found;
        for (auto& h : physics->overlapSphere(c.center, c.radius))
            found.push_back(h->object().name);
        // The comparison is ordered, so the cases with several names also hold the query to
        // registration order.
        EXPECT_EQ(found, c.expected) << c.name;
    }
    // The two kinds of query have different defaults: a ray leaves this layer out unless asked, a
    // sphere query does not. With the ray's mask passed in, the ball drops out and box and capsule
    // remain.
    ball->setLayer(Layers::kIgnoreRaycast);
    EXPECT_EQ(physics->overlapSphere({4, 0, 0}, 10.f).size(), 3u) << "all layers by default";
    EXPECT_EQ(physics->overlapSphere({4, 0, 0}, 10.f, Layers::kDefaultRaycastMask).size(), 2u);
}

TEST_F(QueryTest, OverlapSphereAnswersInRegistrationOrder) {
    // Switching a collider off takes it out of the registration order, and switching it on puts it
    // at the end. Code that depends on the order of answers must expect this after each switch.
    box->getComponent<BoxCollider>()->setEnabled(false);
    box->getComponent<BoxCollider>()->setEnabled(true); // registered again: now the latest
    std::vector<std::string> found;
    for (auto& h : physics->overlapSphere({4, 0, 0}, 10.f))
        found.push_back(h->object().name);
    // The order has nothing to do with distance either: box and capsule stand equally far from the
    // centre, yet one comes last and the other does not.
    EXPECT_EQ(found, (std::vector<std::string>{"Ball", "Capsule", "Box"}));
}

// Queries one after another in a frame, with nothing, a move, a new collider or a new size
// between them: each answers from where the shapes stand at that moment.
TEST_F(QueryTest, BackToBackQueriesEachSeeTheShapesAsTheyStandThen) {
    // Reports the objects' names, so a second collider on the same object shows up under that
    // object's name.
    auto namesAt = [&](Vec3 centre, float radius) {
        std::vector<std::string> found;
        for (auto& h : physics->overlapSphere(centre, radius))
            found.push_back(h->object().name);
        return found;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(namesAt({4, 0, 0}, 0.1f), Names{"Ball"});
    // Asking again with no change in between must give the same answer, whether or not the first
    // query left work behind that the second can reuse.
    EXPECT_EQ(namesAt({4, 0, 0}, 0.1f), Names{"Ball"}) << "nothing changed";

    // 100 queries, the ball a step further before each: always found where it is, never behind.
    for (int i = 1; i <= 100; ++i) {
        // The ball moves 0.2 along z each time and ends at z = 20, far from where it was at the
        // last step.
        const Vec3 at{4, 0, 0.2f * static_cast<float>(i)};
        ball->setPosition(at);
        ASSERT_EQ(namesAt(at, 0.1f), Names{"Ball"}) << "step " << i;
        // Ball and query reach 0.5 + 0.1 = 0.6 together, so 1.2 behind the ball is clear of it. A
        // shape lagging by 4 to 8 steps of 0.2 would be found here.
        ASSERT_EQ(namesAt(at - Vec3{0, 0, 1.2f}, 0.1f), Names{}) << "step " << i;
    }

    // A collider added to an object that stands still, and a size changed with no move.
    box->addComponent<SphereCollider>().radius = 2;
    EXPECT_EQ(namesAt({2, 1.8f, 0}, 0.1f), Names{"Box"}) << "the new ball around the box";
    // A plain field write that no setter sees, on an object that did not move: the next query has
    // to notice the size by itself. The sphere now ends at 1, short of the query's lower edge at
    // 1.7.
    box->getComponent<SphereCollider>()->radius = 1;
    EXPECT_EQ(namesAt({2, 1.8f, 0}, 0.1f), Names{}) << "the ball shrank";

    // A parent's move carries its child's shape.
    SceneObject& child = world.createObject("Child");
    child.addComponent<BoxCollider>();
    // With false the child keeps its local pose, which is zero, so it lands at the capsule's
    // centre.
    child.setParent(capsule, false);
    EXPECT_EQ(namesAt({6, 0, 0}, 0.1f), (Names{"Capsule", "Child"}));
    // Only the parent is written to. The child's own local position stays as it was, so a check of
    // that alone would miss the move.
    capsule->setPosition({6, 10, 0});
    EXPECT_EQ(namesAt({6, 10, 0}, 0.1f), (Names{"Capsule", "Child"}));
    EXPECT_EQ(namesAt({6, 0, 0}, 0.1f), Names{});
}

// A query that leaves a layer out passes over the colliders on it that moved or came since the
// last one; the queries after it still see them where they stand, new and moved alike.
TEST_F(QueryTest, AQueryThatLeavesALayerOutLetsTheNextOnesSeeItsCollidersWhereTheyStand) {
    const int other = world.layers().add("Other");
    // Every bit but the one of the new layer.
    const uint32_t withoutOther = ~(1u << other);
    auto namesAt = [&](Vec3 centre, uint32_t mask) {
        std::vector<std::string> found;
        for (auto& h : physics->overlapSphere(centre, 0.1f, mask))
            found.push_back(h->object().name);
        return found;
    };
    using Names = std::vector<std::string>;
    ball->setLayer(other);
    // The step gives a starting point, so that everything changed below counts as changed since
    // the last step: one collider that is new and two that moved.
    physics->step();
    SceneObject& fresh = world.createObject("Fresh");
    fresh.setLayer(other);
    fresh.addComponent<BoxCollider>();
    fresh.setPosition({0, 5, 0});
    ball->setPosition({4, 3, 0});
    box->setPosition({2, 3, 0});
    // This query comes first on purpose. It meets the pending changes while two of the three are
    // masked out, and must neither report those nor mark them as dealt with.
    EXPECT_EQ(namesAt({2, 3, 0}, withoutOther), Names{"Box"});
    EXPECT_EQ(namesAt({4, 3, 0}, withoutOther), Names{}) << "the ball's layer is left out";
    EXPECT_EQ(namesAt({4, 3, 0}, Physics::kAllLayers), Names{"Ball"}) << "moved";
    EXPECT_EQ(namesAt({0, 5, 0}, Physics::kAllLayers), Names{"Fresh"}) << "new";
    // The ball's place from before the move must be empty as well, or it would be found in two
    // places.
    EXPECT_EQ(namesAt({4, 0, 0}, Physics::kAllLayers), Names{});
    // The same again with a step instead of a query afterwards: the move is passed over by a
    // masked query, then the step runs, and the ball must still be found at its new place.
    ball->setPosition({4, 6, 0});
    EXPECT_EQ(namesAt({4, 6, 0}, withoutOther), Names{});
    physics->step();
    EXPECT_EQ(namesAt({4, 6, 0}, 1u << other), Names{"Ball"}) << "after a step";
}

// A shape deep in a turned and scaled chain, after each kind of change up the chain (and a pose
// set again unchanged): the physics sees it exactly where its collider, placed anew, says.
TEST_F(QueryTest, ShapesFollowEveryChangeUpTheirChainExactly) {
    SceneObject& rig = world.createObject("Rig");
    // An uneven scale above a turned child makes the result depend on the order in which the chain
    // is combined, so a shortcut in that order shows up as a different hit.
    rig.setLocalRotation(Quat::euler({0, 30, 0}));
    rig.setLocalScale({2, 1, 1.5f});
    SceneObject& arm = world.createObject("Arm");
    arm.setParent(&rig, false);
    arm.setLocalPosition({1, 0.5f, 0});
    arm.setLocalRotation(Quat::euler({0, 0, 40}));
    SceneObject& other = world.createObject("Other");
    other.setLocalPosition({-3, 1, 2});
    SceneObject& hand = world.createObject("Hand");
    hand.setParent(&arm, false);
    // These three locals hide the fixture's members of the same names; below, box, capsule and
    // ball mean the colliders on the hand. The centres set off from the object's origin make turns
    // and scales of the chain move the shapes, not just reorient them.
    auto& box = hand.addComponent<BoxCollider>();
    box.center = {0.3f, 0, 0};
    box.size = {1, 0.5f, 2};
    auto& capsule = hand.addComponent<CapsuleCollider>();
    capsule.direction = 2;
    auto& ball = hand.addComponent<SphereCollider>();
    ball.center = {0, 1, 0};

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes build on one another, so their order matters: each starts from the pose the ones
    // before it left. The lambdas hold references to the locals above and must not outlive this
    // test.
    const std::vector<Change> changes = {
        {"as built", [] {}},
        {"the hand moves",
         [&] {
             hand.setLocalPosition({0.5f, -0.25f, 0.75f});
         }},
        {"the hand is set where it stands", [&] { hand.setLocalPosition(hand.localPosition()); }},
        {"the hand moves back", [&] { hand.setLocalPosition({}); }},
        {"the rig moves",
         [&] {
             rig.setLocalPosition({0, 2, 1});
         }},
        {"the hand moves under the moved rig",
         [&] {
             hand.setLocalPosition({-0.5f, 0, 0.25f});
         }},
        {"the arm turns",
         [&] {
             arm.setLocalRotation(Quat::euler({10, 0, 70}));
         }},
        {"the rig is set as it stands", [&] { rig.setLocalScale(rig.localScale()); }},
        {"the rig grows",
         [&] {
             rig.setLocalScale({1, 3, 1});
         }},
        {"the hand turns and moves",
         [&] {
             hand.setLocalRotation(Quat::euler({0, 45, 0}));
             hand.setLocalPosition({0.25f, 0.25f, 0});
         }},
        {"the hand shrinks",
         [&] {
             hand.setLocalScale({0.5f, 0.5f, 0.5f});
         }},
        {"the box grows",
         [&] {
             // Alters only the collider's field; nothing in the chain of transforms changes.
             box.size = {2, 1, 3};
         }},
        {"the hand goes under another parent", [&] { hand.setParent(&other, false); }},
        {"the hand moves there",
         [&] {
             hand.setLocalPosition({1, 1, 1});
         }},
    };
    for (const Change& change : changes) {
        change.apply();
        for (Collider* c : std::vector<Collider*>{&box, &capsule, &ball}) {
            // The collider works out its shape from the chain at this moment, which serves as the
            // reference for whatever the physics holds.
            const Shape placed = c->worldShape();
            const Vec3 centre = hl::bounds(placed).center();
            for (Vec3 along : {Vec3::right(), Vec3::up(), Vec3::forward()}) {
                // The ray is aimed through the middle of the shape from 5 units off, along each
                // axis in turn, so the reference ray must hit and a shift in any direction alters
                // some distance.
                const Ray ray{centre - along * 5.f, along};
                const auto want = hl::raycast(ray, placed, 20);
                ASSERT_TRUE(want) << change.what;
                std::optional<RaycastHit> got;
                // All hits are searched because the three shapes sit on one object and may cover
                // each other; the nearest hit could belong to another collider.
                for (const RaycastHit& h : physics->raycastAll(ray.origin, ray.direction, 20))
                    if (h.collider.get() == c) got = h;
                ASSERT_TRUE(got) << change.what;
                // Compared exactly, with no tolerance: the physics has to arrive at the same
                // floats as the collider, so a pose updated by small increments would fail here.
                EXPECT_EQ(got->distance, want->distance) << change.what;
                EXPECT_EQ(got->point, want->point) << change.what;
            }
        }
        // The frame comes after the checks, so each change is queried before any step has seen it
        // and the next change starts from a stepped world.
        world.frame(0.02f);
    }
}

// Many changes between steps (moves, colliders switched off, on again into a freed slot, new
// ones) with a query after each: every answer is what a model of the field says, in
// registration order, however many changes have piled up since the last step.
TEST_F(QueryTest, QueriesBetweenStepsFollowEveryChangeInRegistrationOrder) {
    // The model's record of one ball. The serial stands for its place in the registration order
    // and is renewed when the collider is switched on again.
    struct Ball {
        SceneObject* object;
        float x;
        bool on;
        int serial;
    };
    std::vector<Ball> field;
    int serials = 0;
    auto add = [&](float x) {
        SceneObject& o = world.createObject("B" + std::to_string(field.size()));
        // The collider is registered before the object is placed, so a query must use the later
        // position. At y = 20 the row is clear of the fixture's three shapes.
        o.addComponent<SphereCollider>().radius = 0.3f;
        o.setPosition({x, 20, 0});
        field.push_back({&o, x, true, serials++});
    };
    for (int i = 0; i < 120; ++i)
        add(static_cast<float>(i));
    world.frame(0.02f);
    for (int k = 0; k < 400; ++k) {
        // The multiplier 7 scatters the moves over the field instead of walking along it. A ball
        // that is off may be picked too; its new x must then hold once it is on again.
        Ball& moved = field[static_cast<std::size_t>(k * 7) % field.size()];
        moved.x = static_cast<float>((k * 13) % 120) + 0.25f;
        moved.object->setPosition({moved.x, 20, 0});
        const float at = moved.x; // the adds below may move the field, and `moved` with it
        if (k % 5 == 0) {
            Ball& off = field[static_cast<std::size_t>(k * 3) % field.size()];
            // The pick may already be off, which changes neither the collider nor the model.
            off.object->getComponent<SphereCollider>()->setEnabled(false);
            off.on = false;
        }
        if (k % 7 == 0)
            for (Ball& b : field)
                if (!b.on) {
                    // At most one ball comes back at a time, the first one in the field that is
                    // off. It keeps its name and its place in the field but gets a new serial, so
                    // it answers after all those already registered.
                    b.object->getComponent<SphereCollider>()->setEnabled(true);
                    b.on = true;
                    b.serial = serials++;
                    break;
                }
        if (k % 11 == 0) add(static_cast<float>(k % 120) + 0.5f);
        // True only at k = 149 and k = 299, so up to 150 rounds of changes pile up between steps.
        if (k % 150 == 149) world.frame(0.02f);

        const float radius = 1.2f;
        std::vector<const Ball*> expected;
        // Two spheres meet when their centres are no further apart than the sum of radii, 1.5. The
        // query centre ends in .25 and the balls in .0, .25 or .5, so gaps such as 1.25 and 1.75
        // occur but never 1.5 itself, and rounding cannot decide a case.
        for (const Ball& b : field)
            if (b.on && std::abs(b.x - at) <= radius + 0.3f) expected.push_back(&b);
        // The field is in creation order, which stops matching registration order as soon as one
        // ball has been switched on again.
        std::sort(expected.begin(), expected.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
        std::vector<std::string> want, got;
        for (const Ball* b : expected)
            want.push_back(b->object->name);
        for (auto& h : physics->overlapSphere({at, 20, 0}, radius))
            got.push_back(h->object().name);
        ASSERT_EQ(got, want) << "after change " << k;
    }
}

// Counts presses on its object.
struct PressCounter : ComponentBase<PressCounter> {
    int presses = 0;
    void onMouseDown() override { ++presses; }
};

// A camera at z = -10 looking along +z at a box at the origin.
struct PressTest : ::testing::Test {
    World world;
    SceneObject* target = nullptr;
    PressCounter* counter = nullptr;

    void SetUp() override {
        world.console().setEcho(false);
        // The middle of this screen is (270, 480). A press there goes straight along the camera's
        // axis to the box; the tests use it as the sure hit.
        world.setScreenSize(540, 960);
        SceneObject& cam = world.createObject("Camera");
        cam.tag = "MainCamera";
        cam.addComponent<Camera>();
        cam.setPosition({0, 0, -10});
        target = &world.createObject("SpeedUpp");
        target->addComponent<BoxCollider>();
        counter = &target->addComponent<PressCounter>();
    }

    // Both events are queued before the first frame, so a press and release within one frame must
    // still count. The second frame would expose a press that is reported again.
    void tap(float x, float y) {
        world.input().push(PointerEvent{PointerEvent::Kind::MouseDown, x, y});
        world.input().push(PointerEvent{PointerEvent::Kind::MouseUp, x, y});
        world.frame(1 / 60.f);
        world.frame(1 / 60.f);
    }
};

TEST_F(PressTest, APressOnTheColliderCallsItsObjectOnce) {
    tap(270, 480);
    EXPECT_EQ(counter->presses, 1);
    tap(10, 10);
    EXPECT_EQ(counter->presses, 1) << "a press beside it";

    // Held pointer: only the frame it went down counts.
    world.input().push(PointerEvent{PointerEvent::Kind::MouseDown, 270, 480});
    // The button goes down once and is not released during these five frames, so the count rises
    // by one, from 1 to 2.
    for (int i = 0; i < 5; ++i)
        world.frame(1 / 60.f);
    EXPECT_EQ(counter->presses, 2);
}

TEST_F(PressTest, OnlyTheFirstColliderOnTheRayIsPressed) {
    SceneObject& wall = world.createObject("Wall");
    wall.addComponent<BoxCollider>();
    auto& wallCounter = wall.addComponent<PressCounter>();
    // Puts the wall's near face at z = -3.5, ahead of the target's at -0.5 on the same ray.
    wall.setPosition({0, 0, -3});
    tap(270, 480);
    EXPECT_EQ(wallCounter.presses, 1);
    EXPECT_EQ(counter->presses, 0);

    wall.setLayer(Layers::kIgnoreRaycast);
    tap(270, 480);
    // The wall has not moved; the ray now goes through it to the box behind.
    EXPECT_EQ(counter->presses, 1) << "Ignore Raycast does not block presses";

    // Only the counting component is disabled. The collider under it stays on and still receives
    // the ray.
    counter->setEnabled(false);
    tap(270, 480);
    EXPECT_EQ(counter->presses, 1) << "disabled components are not told";
}

TEST_F(PressTest, TouchesPressToo) {
    world.input().push(PointerEvent{PointerEvent::Kind::TouchBegan, 270, 480, 0});
    world.frame(1 / 60.f);
    EXPECT_EQ(counter->presses, 1);
}

TEST_F(PressTest, AWorldAimsItsPressesThroughItsOwnCameraWhileAnotherIsCurrent) {
    World other; // the latest alive, so current; its camera looks away from the box
    SceneObject& away = other.createObject("Camera");
    away.tag = "MainCamera";
    away.addComponent<Camera>();
    away.setPosition({0, 0, 10});
    // Only this world runs frames. Aimed through the other camera, the ray would start at z = 10
    // and lead away from the box, and the count would stay 0.
    tap(270, 480);
    EXPECT_EQ(counter->presses, 1);
}

TEST_F(PressTest, NoPressBeyondTheFarPlaneOrWithoutAMainCamera) {
    // The box is still on the camera's axis, so distance is the only thing that keeps the press
    // from it.
    target->setPosition({0, 0, 2000});
    tap(270, 480);
    EXPECT_EQ(counter->presses, 0);
    target->setPosition({0, 0, 0});
    // The box is back where a press on it counts, which leaves the missing tag as the only reason
    // for none. The camera itself still exists and is enabled.
    world.find("Camera")->tag = "Untagged";
    tap(270, 480);
    EXPECT_EQ(counter->presses, 0);
}

} // namespace

// Materials shared between renderers, and what the draw list shows of a scene.
#include <gtest/gtest.h>

#include <array>

#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/Portrait.h"
#include "platform/render/Renderer.h"
#include "ui_fixture.h"

using namespace hl;

namespace {

// Gives a new empty mesh on each call, so a mesh's address identifies the one renderer it was put
// on. drawOf relies on this: two renderers with the same mesh could not be told apart in a draw
// list.
std::shared_ptr<const Mesh> newMesh() {
    return std::make_shared<Mesh>(MeshData{});
}

// Adds a renderer of type R with a mesh of its own and hands it the given material, null included.
// The mesh line is dropped at compile time for SpriteRenderer, whose picture comes from its sprite
// field instead.
template <class R = MeshRenderer> R& addRenderer(SceneObject& o, MaterialPtr material = nullptr) {
    auto& r = o.addComponent<R>();
    if constexpr (!std::is_same_v<R, SpriteRenderer>) r.mesh = newMesh();
    r.setSharedMaterial(std::move(material));
    return r;
}

// Finds the first draw with this very mesh, by address and not by content, or null when the
// renderer was left out. The result points into the list, so the list must stay alive and
// unchanged while it is used.
const MeshDraw* drawOf(const DrawList& list, const Mesh* mesh) {
    for (const auto& d : list.meshes)
        if (d.mesh.get() == mesh) return &d;
    return nullptr;
}

// Compares all 16 elements with an absolute tolerance, since the two matrices may come from
// differently ordered float products.
void expectMatrixNear(const Mat4& a, const Mat4& b) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a.m[i], b.m[i], 1e-5f) << "element " << i;
}

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

} // namespace

TEST(Materials, SharedColourReachesEveryUserAndAnOwnCopySeparates) {
    World world;
    auto shared = std::make_shared<Material>(kGreen, "greenMat");
    // Both renderers get the same Material object, and the template below gets it too, so one
    // write to its colour can be watched through four owners.
    auto& a = addRenderer(world.createObject("A"), shared);
    auto& b = addRenderer(world.createObject("B"), shared);
    auto& tpl = world.createTemplate("Platform");
    addRenderer(tpl, shared);
    auto& copy = *world.instantiate(tpl).getComponent<MeshRenderer>();

    // Builds a new list on each call, so every check sees the materials as they are at that
    // moment. The temporary list lives until the end of the full expression, and the colour is
    // returned by value, so nothing dangles. A renderer that is not drawn would mean a null
    // dereference here.
    auto colourOf = [&](const MeshRenderer& r) { return drawOf(buildDrawList(world), r.mesh.get())->color; };
    shared->color = kRed;
    EXPECT_EQ(colourOf(a), kRed);
    EXPECT_EQ(colourOf(b), kRed);
    EXPECT_EQ(colourOf(copy), kRed) << "a template's copy shares the template's material";

    // The call to material() is what separates A: it swaps in a private copy before the write
    // lands. Reading through sharedMaterial() makes no such copy, which is why the checks below
    // use it.
    a.material()->color = kBlue;
    EXPECT_EQ(colourOf(a), kBlue);
    EXPECT_EQ(colourOf(b), kRed) << "writing through material() changes only that renderer";
    EXPECT_EQ(shared->color, kRed);
    EXPECT_NE(a.sharedMaterial(), shared);
    EXPECT_EQ(a.material(), a.sharedMaterial()) << "the own copy is made once";

    shared->color = kGreen;
    EXPECT_EQ(colourOf(a), kBlue) << "an own copy no longer follows the shared material";
    EXPECT_EQ(colourOf(b), kGreen);

    // Drops the private copy made above. The next material() call must therefore copy again, or
    // the red written below would leak into the shared green.
    a.setMaterial(shared);
    EXPECT_EQ(colourOf(a), kGreen) << "assigning a material shares it again";
    a.material()->color = kRed;
    EXPECT_EQ(shared->color, kGreen) << "and the next write copies again";
}

TEST(DrawListContents, OnlyEnabledRenderersOfActiveObjectsAreDrawnWithTheirPoseAndColour) {
    World world;
    world.setScreenSize(540, 960);
    auto& cam = world.createObject("Camera");
    cam.tag = "MainCamera";
    cam.setPosition({0, 10, -10});
    cam.setEulerAngles({45, 0, 0});
    auto& camera = cam.addComponent<Camera>();
    camera.backgroundColor = kBlue;

    auto mat = std::make_shared<Material>(kGreen);
    auto& parent = world.createObject("Dino");
    parent.setPosition({1, 2, 3});
    // The turned and scaled parent, with a turned child in between, makes the body's world matrix
    // depend on the whole chain; a draw that used just the local pose would not match
    // localToWorld() below.
    parent.setEulerAngles({0, 90, -90});
    parent.setLocalScale({2, 2, 2});
    auto& root = addRenderer(parent, mat);
    auto& model = world.createObject("Model", &parent);
    model.setLocalPosition({0, 1, 0});
    model.setLocalEulerAngles({0, 0, 90});
    auto& body = world.createObject("Body", &model);
    body.setLocalPosition({0.5f, 0, 0});
    body.setLayer(4);
    auto& skinned = addRenderer<SkinnedMeshRenderer>(body, mat);
    auto& hiddenBody = addRenderer<SkinnedMeshRenderer>(world.createObject("Shell", &model), mat);
    hiddenBody.setEnabled(false);

    auto& disabled = addRenderer(world.createObject("Off"));
    disabled.setEnabled(false);
    auto& inactive = world.createObject("Inactive");
    // The child itself stays active and its renderer enabled; it must vanish purely because its
    // parent is switched off.
    auto& underInactive = addRenderer(world.createObject("Kid", &inactive));
    inactive.setActive(false);
    auto& tpl = world.createTemplate("Template");
    auto& inTemplate = addRenderer(world.createObject("Part", &tpl));

    auto& icon = world.createObject("Icon", &parent);
    auto& sprite = addRenderer<SpriteRenderer>(icon, std::make_shared<Material>(Color{1, 1, 1, 0.5f}));
    sprite.sprite = SpriteShape::Coin;
    sprite.color = kRed;
    sprite.size = {2, 1};

    world.frame(1 / 60.f);
    DrawList list = buildDrawList(world);
    EXPECT_EQ(list.width, 540);
    EXPECT_EQ(list.height, 960);
    expectMatrixNear(list.view, camera.viewMatrix());
    expectMatrixNear(list.projection, camera.projectionMatrix());
    EXPECT_EQ(list.cameraPosition, cam.position());
    EXPECT_EQ(list.clearColor, kBlue);
    {
        World other; // current from here on: the list still comes through the drawn world's camera
        SceneObject& elsewhere = other.createObject("Camera");
        elsewhere.tag = "MainCamera";
        elsewhere.addComponent<Camera>().backgroundColor = kRed;
        EXPECT_EQ(buildDrawList(world).clearColor, kBlue);
    }

    // Two of the six mesh renderers remain: the parent's own and the body's. The others drop out
    // for different reasons: two disabled components, an inactive parent and membership of a
    // template.
    ASSERT_EQ(list.meshes.size(), 2u);
    EXPECT_NE(drawOf(list, root.mesh.get()), nullptr);
    const MeshDraw* bodyDraw = drawOf(list, skinned.mesh.get());
    ASSERT_NE(bodyDraw, nullptr);
    expectMatrixNear(bodyDraw->model, body.localToWorld());
    EXPECT_EQ(bodyDraw->color, kGreen);
    EXPECT_EQ(bodyDraw->layer, 4);
    // Takes the addresses of the mesh members, so the loop handles mesh and skinned renderers
    // alike without copying the shared pointers.
    for (auto* absent : {&hiddenBody.mesh, &disabled.mesh, &underInactive.mesh, &inTemplate.mesh})
        EXPECT_EQ(drawOf(list, absent->get()), nullptr);

    ASSERT_EQ(list.worldUi.size(), 1u);
    const UiDraw& s = list.worldUi[0];
    EXPECT_TRUE(s.world);
    EXPECT_EQ(s.sprite, SpriteShape::Coin);
    EXPECT_EQ(s.color, (Color{1, 0, 0, 0.5f})) << "sprite colour times material colour";
    // The rectangle is centred on the object's origin: size 2 by 1 gives a corner at -2/2 = -1 and
    // -1/2 = -0.5, with the full width and height kept. The model matrix then places it in the
    // world.
    EXPECT_EQ((std::array{s.x, s.y, s.w, s.h}), (std::array{-1.f, -0.5f, 2.f, 1.f}));
    expectMatrixNear(s.model, icon.localToWorld());

    // Showing the body and hiding the parent take effect in the next list.
    hiddenBody.setEnabled(true);
    EXPECT_NE(drawOf(buildDrawList(world), hiddenBody.mesh.get()), nullptr);
    // Everything drawn in this scene hangs below the parent, the icon included, so both lists must
    // become empty. No frame runs between the switch and the new list.
    parent.setActive(false);
    list = buildDrawList(world);
    EXPECT_TRUE(list.meshes.empty());
    EXPECT_TRUE(list.worldUi.empty());
}

TEST(DrawListContents, TheInterfaceAndThenThePassesFollowTheRenderers) {
    test::UiWorld ui;
    World& world = ui.world;
    addRenderer(world.createObject("A"));
    ui.box("Bar", nullptr, 0, 0, 100, 100).addComponent<Image>();
    std::vector<std::string> ran;
    // Makes a pass that logs its name. The returned function outlives this call, so it holds the
    // name by copy, while the log is held by reference and must outlive the world's use of the
    // passes.
    auto pass = [&](std::string name) {
        return [&ran, name](World&, DrawList& out) {
            EXPECT_EQ(out.meshes.size(), 1u) << "renderers come first";
            EXPECT_EQ(out.screenUi.size(), 1u) << "then the interface";
            ran.push_back(name);
        };
    };
    // Passes run by ascending order number, and equal numbers keep the order in which they were
    // added. This one is added first but runs last because of its 1000.
    DrawListBuilder::addPass(world, "joystick", pass("joystick"), 1000);
    DrawListBuilder::addPass(world, "overlay", pass("old overlay"), 0);
    DrawListBuilder::addPass(world, "labels", pass("labels"), 0);
    DrawListBuilder::addPass(world, "overlay", pass("overlay"), 0); // replaced in place
    DrawListBuilder::addPass(
        world, "late",
        [&](World& w, DrawList&) {
            ran.push_back("late");
            // Added while the passes run: from the next list on.
            DrawListBuilder::addPass(w, "added", pass("added"), -1);
            DrawListBuilder::removePass(w, "labels");
        },
        5);

    buildDrawList(world);
    EXPECT_EQ(ran, (std::vector<std::string>{"overlay", "labels", "late", "joystick"}));
    ran.clear();
    buildDrawList(world);
    EXPECT_EQ(ran, (std::vector<std::string>{"added", "overlay", "late", "joystick"}));
}

TEST(DrawListContents, SeveralRenderersOnOneObjectAndRenderersComingAndGoing) {
    World world;
    auto& o = world.createObject("Egg");
    auto& shell = addRenderer(o);
    auto& band = addRenderer(o);
    auto& label = addRenderer<SpriteRenderer>(o);
    EXPECT_EQ(buildDrawList(world).meshes.size(), 2u);
    EXPECT_EQ(buildDrawList(world).worldUi.size(), 1u);

    world.destroy(band);
    world.destroy(label);
    // The list is checked after a full frame, so the test does not pin down whether destroyed
    // renderers leave at once or later in the frame.
    world.frame(1 / 60.f);
    DrawList list = buildDrawList(world);
    ASSERT_EQ(list.meshes.size(), 1u);
    EXPECT_EQ(list.meshes[0].mesh, shell.mesh);
    EXPECT_TRUE(list.worldUi.empty());

    // A renderer added to a live object, and one on an object shown later, are drawn too.
    auto& late = addRenderer(o);
    auto& hidden = world.createObject("Hidden");
    hidden.setActive(false);
    // The renderer is added while its object is inactive, so it must be picked up by the later
    // activation and not just by being added. No frame runs before the list is built.
    auto& shownLater = addRenderer(hidden);
    hidden.setActive(true);
    list = buildDrawList(world);
    EXPECT_NE(drawOf(list, late.mesh.get()), nullptr);
    EXPECT_NE(drawOf(list, shownLater.mesh.get()), nullptr);
}

TEST(Portraits, APictureKeepsATemplatesMeshesAsItWouldShowThem) {
    World world;
    SceneObject& model = world.createTemplate("Creature");
    model.setLocalPosition({5, 0, 0});
    model.setLocalScale({2, 2, 2});
    SceneObject& body = world.createObject("Body", &model);
    body.setLocalPosition({0, 1, 0});
    auto& skin = addRenderer<SkinnedMeshRenderer>(body, std::make_shared<Material>(kGreen));
    skin.setEnabled(false); // as templates keep bodies until the creature appears
    SceneObject& hidden = world.createObject("Hidden", &model);
    // The reverse of the body: the renderer is enabled but its object is inactive. Together they
    // show that the portrait goes by the object's state and disregards the renderer's switch.
    addRenderer(hidden, std::make_shared<Material>(kRed));
    hidden.setActive(false);

    auto picture = capturePortrait(model, "Creature");
    EXPECT_EQ(picture->name(), "Creature");
    ASSERT_EQ(picture->meshes().size(), 1u) << "a switched-off body counts; an inactive child does not";
    const MeshDraw& d = picture->meshes()[0];
    EXPECT_EQ(d.mesh, skin.mesh);
    EXPECT_EQ(d.color, kGreen);
    // The body's origin is at (0, 1, 0) in the model; scale 2 makes that (0, 2, 0), and the
    // model's position adds 5 in x, giving (5, 2, 0).
    EXPECT_EQ(d.model.transformPoint({0, 0, 0}), (Vec3{5, 2, 0})) << "placed by the model's own transform";
    EXPECT_NE(capturePortrait(model, "Creature")->id(), picture->id()) << "each picture is told apart";
}

/*
 * Builds the demo world and drives its small behaviours. buildDemoScene creates the 3D objects
 * first, then calls buildInterface for the canvas, and demoBuildList offers it as the single entry
 * of a scene list. The helpers in the unnamed namespace create objects with their components and
 * return references, so callers can adjust the result. At run time the components take over: Orbit
 * and FillCycle work out their state afresh from game time, ReplayState keeps a due time between
 * updates, PointerMarker follows the input, and TapCounter waits for its button's click.
 */
#include "app/demo/DemoScene.h"

#include <cmath>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/misc/ContinuousRotation.h"
#include "platform/render/Material.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WorldLabel.h"

namespace hl {

void Orbit::update() {
    // Whole turns are dropped in double before narrowing to float, so the angle stays precise
    // however long the game runs. With a period of 4, time 5 gives 1.25 turns, a fraction of 0.25
    // and an angle of a quarter circle, which puts the object at centre + (0, 0, radius). The
    // period must not be zero.
    const double turns = world().time().time / period;
    const float angle = static_cast<float>((turns - std::floor(turns)) * 2.0 * 3.14159265358979323846);
    object().setPosition(centre + Vec3{std::cos(angle), 0, std::sin(angle)} * radius);
}

// Casts a ray from the camera through the pointer and solves origin.y + distance * direction.y = 0
// for the ground. From a height of 9 with direction.y at -0.6, the distance is 15. Without a main
// camera, or with the button up, the object stays where it last was.
void PointerMarker::update() {
    const Input& input = world().input();
    Camera* camera = Camera::mainOf(world());
    if (!camera || !input.getMouseButton()) return;
    const auto [origin, direction] = camera->screenPointToRay(input.mousePosition());
    // The small margin also turns away nearly level rays, whose division below would throw the
    // object far out.
    if (direction.y >= -1e-4f) return; // the ray never comes down to the ground
    const float distance = -origin.y / direction.y;
    object().setPosition(origin + direction * distance);
}

// Runs as the tap button's onClick listener, connected in buildInterface. The count goes up even
// when there is no label to show it.
void TapCounter::onTap() {
    ++taps;
    if (label) label->text = "Taps: " + std::to_string(taps);
}

void FillCycle::update() {
    // Keeping the fraction alone makes the bar jump back to empty at the end of a period: with a
    // period of 4, time 3 shows 0.75 and time 5 shows 0.25.
    const double cycles = world().time().time / period;
    if (image) image->fillAmount = static_cast<float>(cycles - std::floor(cycles));
}

void ReplayState::update() {
    const double now = world().time().time;
    // A negative due_ means nothing is scheduled yet, so the first update plays nothing and sets
    // the first replay one period ahead. If that is at time 10 with a period of 3, the replay is
    // due at 13; a frame at 13.02 plays it and sets the next to 16, not 16.02.
    if (due_ < 0) due_ = now + period;
    if (now < due_) return;
    due_ += period; // keeps the overshoot, so the rhythm does not drift with the frame rate
    if (Animator* animator = object().getComponent<Animator>()) animator->play(state);
}

namespace {

// The mesh is built on the first call and shared by the board's three platforms, which get their
// size from their own object's scale.
std::shared_ptr<const Mesh> slabMesh() {
    static const auto mesh = std::make_shared<Mesh>(procedural::roundedBox({1, 1, 1}, 0.12f, 3));
    return mesh;
}

// The mesh may be shared between objects, but a new material is made per call, named after the
// object, so changing one object's material leaves the others alone.
MeshRenderer& show(SceneObject& o, std::shared_ptr<const Mesh> mesh, Color color) {
    auto& renderer = o.addComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.setSharedMaterial(std::make_shared<Material>(color, o.name));
    return renderer;
}

// Position and size are local to the parent, so a creature's parts move along with its model.
SceneObject& part(World& world, SceneObject& parent, const char* name, PrimitiveKind kind, Vec3 at, Vec3 size,
                  Color color) {
    SceneObject& o = world.createObject(name, &parent);
    o.setLocalPosition(at);
    o.setLocalScale(size);
    show(o, Mesh::primitive(kind), color);
    return o;
}

// A small creature from spheres, facing the camera (-z), its "Control" parameter set to
// `control`, with its state's name floating above it.
void creature(World& world, const std::string& name, Vec3 at, Color color, int control, const char* state) {
    // The root holds place and heading, while the Animator sits on the Model child. The label
    // hangs from the root beside Model, so moving or sinking the model does not carry the label
    // with it.
    SceneObject& root = world.createObject(name);
    root.setPosition(at);
    // The head is built towards +z, so half a turn about y points it at -z, where the camera
    // stands.
    root.setRotation(Quat::euler(0, 180, 0));
    SceneObject& model = world.createObject("Model", &root);
    Animator& animator = model.addComponent<Animator>();
    animator.setInteger("Control", control);
    // Control 3 is paired with "Die" in buildDemoScene. The same string names the animator state
    // to replay and fills the label, so it must match a state the Animator knows.
    if (control == 3) {
        auto& replay = model.addComponent<ReplayState>();
        replay.state = state;
    }
    const Color dark{color.r * 0.65f, color.g * 0.65f, color.b * 0.65f, 1};
    part(world, model, "Body", PrimitiveKind::Sphere, {0, 0.45f, 0}, {0.75f, 0.6f, 0.9f}, color);
    part(world, model, "Head", PrimitiveKind::Sphere, {0, 0.9f, 0.35f}, {0.5f, 0.45f, 0.5f}, color);
    part(world, model, "Tail", PrimitiveKind::Sphere, {0, 0.4f, -0.55f}, {0.25f, 0.25f, 0.5f}, dark);
    for (float x : {-0.12f, 0.12f})
        part(world, model, "Eye", PrimitiveKind::Sphere, {x, 0.98f, 0.58f}, {0.09f, 0.09f, 0.09f},
             Color::bytes(30, 30, 40));

    SceneObject& sign = world.createObject("Label", &root);
    sign.setLocalPosition({0, 1.6f, 0});
    Text& text = WorldLabel::build(sign, state, 44.f, 0.012f, 200.f, 70.f);
    text.bold = true;
}

// Callers anchor to the top or bottom middle of the canvas, with a negative y offset from the top
// and a positive one from the bottom.
RectTransform& place(SceneObject& o, Vec2 anchor, Vec2 position, Vec2 size) {
    return o.addComponent<RectTransform>().place(anchor, {0.5f, 0.5f}, position, size);
}

// The text goes on a child stretched over its parent, so it takes its area from the parent's
// rectangle.
Text& label(World& world, SceneObject& parent, const char* name, const std::string& text, float size) {
    SceneObject& o = world.createObject(name, &parent);
    o.addComponent<RectTransform>().stretch();
    Text& t = o.addComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.bold = true;
    return t;
}

// Image and Button share one object, so a caller holding the returned Button can reach the image
// through object(), as the locked button does to change its corners.
Button& button(World& world, SceneObject& canvas, const char* name, Vec2 position, Vec2 size, Color color,
               const std::string& text) {
    SceneObject& o = world.createObject(name, &canvas);
    place(o, {0.5f, 0}, position, size);
    auto& image = o.addComponent<RoundedImage>();
    image.color = color;
    image.cornerRadius = 36;
    Button& b = o.addComponent<Button>();
    b.colors.pressedColor = Color::bytes(170, 170, 170);
    b.colors.disabledColor = Color::bytes(150, 150, 150, 150);
    label(world, o, "Text", text, 56);
    return b;
}

void buildInterface(World& world) {
    SceneObject& canvas = world.createObject("Canvas");
    canvas.addComponent<Canvas>();

    SceneObject& title = world.createObject("Title", &canvas);
    place(title, {0.5f, 1}, {0, -90}, {1000, 110});
    label(world, title, "Text", "Hatchline engine demo", 66);

    // The fill bar: a dark track and a green fill that refills every four seconds.
    SceneObject& bar = world.createObject("FillBar", &canvas);
    place(bar, {0.5f, 1}, {0, -200}, {720, 60});
    auto& track = bar.addComponent<RoundedImage>();
    track.color = Color{0.08f, 0.12f, 0.18f, 0.6f};
    track.cornerRadius = 30;
    SceneObject& fill = world.createObject("Fill", &bar);
    // An inset of 8 on each side leaves 44 of the track's 60 in height. Both corner radii are half
    // of their heights, 22 and 30, so the ends are round and the rim is even.
    fill.addComponent<RectTransform>().stretch(8, 8, 8, 8);
    auto& fillImage = fill.addComponent<RoundedImage>();
    fillImage.color = Color::bytes(110, 215, 90);
    fillImage.cornerRadius = 22;
    fillImage.fillMethod = FillMethod::Horizontal;
    fillImage.fillAmount = 0;
    // The cycle sits on the bar but writes to the child's image, so the track itself stays full.
    auto& cycle = bar.addComponent<FillCycle>();
    cycle.image = fillImage;

    SceneObject& counter = world.createObject("TapLabel", &canvas);
    place(counter, {0.5f, 0}, {0, 430}, {640, 100});
    Text& counterText = counter.addComponent<Text>();
    counterText.text = "Taps: 0";
    counterText.fontSize = 64;
    counterText.bold = true;

    // The bottom row is laid out by hand around the middle: the star spans x from -435 to -305,
    // this button from -210 to 210 and the locked one from 250 to 490. Widening one means moving
    // its neighbours.
    Button& tap =
        button(world, canvas, "TapButton", {0, 270}, {420, 150}, Color::bytes(60, 150, 235), "Tap me");
    auto& tapCounter = tap.object().addComponent<TapCounter>();
    tapCounter.label = counterText;
    tap.onClick.addListener(tapCounter, &TapCounter::onTap);

    Button& locked =
        button(world, canvas, "LockedButton", {370, 270}, {240, 150}, Color::bytes(235, 120, 60), "Locked");
    locked.interactable = false;
    // Half of the button's height of 150, replacing the radius of 36 that button() sets.
    locked.object().getComponent<RoundedImage>()->cornerRadius = 75; // a pill

    SceneObject& star = world.createObject("Star", &canvas);
    place(star, {0.5f, 0}, {-370, 270}, {130, 130});
    auto& starImage = star.addComponent<Image>();
    starImage.sprite = SpriteShape::Star;
    starImage.color = Color::bytes(255, 205, 60);
    starImage.raycastTarget = false;
    star.addComponent<ContinuousRotation>().speed = 60;
}

} // namespace

void buildDemoScene(World& world) {
    SceneObject& camera = world.createObject("Main Camera");
    camera.tag = "MainCamera";
    camera.addComponent<Camera>();
    camera.setPosition({0, 9, -9});
    camera.lookAt({0, 0, 0.5f});

    SceneObject& ground = world.createObject("Ground");
    // Deep enough to reach below the bottom of a portrait screen.
    ground.setLocalScale({8.4f, 0.1f, 20});
    // Half the thickness of 0.1 below zero puts the top face at y = 0, the plane PointerMarker
    // aims at and the creatures stand on.
    ground.setPosition({0, -0.05f, -2.5f});
    show(ground, Mesh::primitive(PrimitiveKind::Cube), Color::bytes(110, 175, 80));

    SceneObject& board = world.createObject("Board");
    board.setPosition({0, 0, 2});
    // The slots land at x = -2, 0 and 2. A platform is 0.2 high and raised by 0.1, so it rests on
    // the ground; the middle one gets the brown colour.
    for (int i = 0; i < 3; ++i) {
        SceneObject& slot = world.createObject("Slot" + std::to_string(i + 1), &board);
        slot.setLocalPosition({-2.f + 2.f * static_cast<float>(i), 0, 0});
        SceneObject& platform = world.createObject("Platform", &slot);
        platform.setLocalScale({1.5f, 0.2f, 1.5f});
        platform.setLocalPosition({0, 0.1f, 0});
        show(platform, slabMesh(), i == 1 ? Color::bytes(150, 130, 110) : Color::bytes(90, 200, 110));
    }

    SceneObject& box = world.createObject("Box");
    box.setPosition({-2, 0.5f, -1.5f});
    show(box, Mesh::primitive(PrimitiveKind::Cube), Color::bytes(235, 110, 60));

    SceneObject& sphere = world.createObject("Sphere");
    auto& orbit = sphere.addComponent<Orbit>();
    orbit.centre = {1.5f, 0.5f, -1.5f};
    // This is the orbit's position at angle 0, so the sphere is already on its circle before the
    // first update.
    sphere.setPosition(orbit.centre + Vec3{orbit.radius, 0, 0});
    show(sphere, Mesh::primitive(PrimitiveKind::Sphere), Color::bytes(70, 120, 230));

    const Color colors[] = {Color::bytes(120, 200, 80), Color::bytes(250, 200, 60), Color::bytes(230, 90, 60),
                            Color::bytes(150, 90, 210)};
    // The index ties three things together: the colour, the state name and the "Control" value
    // passed to the animator. Reordering one array alone would put wrong names over the creatures.
    // Their x positions run from -3.3 to 3.3 in steps of 2.2.
    const char* states[] = {"Idle", "Walk", "Fight", "Die"};
    for (int i = 0; i < 4; ++i)
        creature(world, std::string("Creature") + states[i], {-3.3f + 2.2f * static_cast<float>(i), 0, 4.8f},
                 colors[i], i, states[i]);

    // PointerMarker moves the parent, while the flat scale stays on the disc below it.
    SceneObject& marker = world.createObject("Marker");
    marker.addComponent<PointerMarker>();
    SceneObject& disc = world.createObject("Disc", &marker);
    disc.setLocalScale({0.5f, 0.03f, 0.5f});
    show(disc, Mesh::primitive(PrimitiveKind::Cylinder), Color::bytes(255, 240, 160));

    buildInterface(world);
}

std::vector<SceneFactory> demoBuildList() {
    return {buildDemoScene};
}

} // namespace hl

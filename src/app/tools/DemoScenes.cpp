/*
 * Builds complete DrawLists from fixed coordinates and a time value, so the same arguments
 * describe the same picture. showcase() and stress() set the list's size, call lookAt(), then
 * append meshes and world labels, and finish with hud(). That order matters: lookAt() needs the
 * size for its aspect ratio, and worldText() turns labels towards the camera position that
 * lookAt() stored. Small builders such as dino(), egg() and tree() reduce each figure to add()
 * calls, which combine position, rotation and size into one matrix per mesh.
 */
#include "app/tools/DemoScenes.h"

#include <cmath>
#include <string>

#include "platform/render/ProceduralMeshes.h"

namespace hl::demo {

namespace {

std::shared_ptr<const Mesh> prim(PrimitiveKind kind) {
    return Mesh::primitive(kind);
}

// The static is built on the first call and reused, so all nine platforms of the board point at
// one mesh instead of generating nine. coneMesh() and eggMesh() work the same way.
std::shared_ptr<const Mesh> slabMesh() {
    static auto mesh = std::make_shared<Mesh>(procedural::roundedBox({2.f, 0.35f, 2.f}, 0.14f, 3));
    return mesh;
}
std::shared_ptr<const Mesh> coneMesh() {
    static auto mesh = std::make_shared<Mesh>(procedural::cone(1.f, 0.5f, 14));
    return mesh;
}
std::shared_ptr<const Mesh> eggMesh() {
    static auto mesh = std::make_shared<Mesh>(procedural::ellipsoid({0.42f, 0.56f, 0.42f}, 20, 12));
    return mesh;
}

// Position comes before size in the arguments, both as Vec3, so swapping them compiles without
// complaint. The transform is composed by Mat4::trs, and the list shares ownership of the mesh.
void add(DrawList& list, const std::shared_ptr<const Mesh>& mesh, Vec3 pos, Vec3 size, Color color,
         Quat rot = Quat::identity()) {
    list.meshes.push_back({mesh, Mat4::trs(pos, rot, size), color});
}

// Twelve level colours that differ in lightness as well as hue.
Color levelColor(int level) {
    // Levels count from 1: level 1 takes entry 0, level 12 takes entry 11 and level 13 wraps back
    // to entry 0. Level 0 would index -1, so callers must pass at least 1.
    static const Color palette[12] = {
        Color::bytes(120, 200, 80),  Color::bytes(60, 140, 230), Color::bytes(250, 200, 60),
        Color::bytes(230, 90, 60),   Color::bytes(150, 90, 210), Color::bytes(40, 180, 170),
        Color::bytes(250, 140, 190), Color::bytes(140, 90, 50),  Color::bytes(30, 70, 140),
        Color::bytes(210, 230, 120), Color::bytes(200, 40, 110), Color::bytes(240, 240, 235),
    };
    return palette[(level - 1) % 12];
}

// A dino from the body plan: body, head, tail, legs; `facing` is its yaw in degrees.
void dino(DrawList& list, Vec3 at, float size, Color color, float facing, bool spikes = false) {
    Quat yaw = Quat::euler(0, facing, 0);
    // Offsets are given for a dino of size 1 that faces +z. They are scaled, turned by the yaw and
    // then moved to `at`. For the boss (size 2, facing 180, at z 28) the head offset {0, 1, 0.45}
    // becomes {0, 2, 0.9}, turns to {0, 2, -0.9} and lands at z 27.1, on the camera's side of the
    // body.
    auto place = [&](Vec3 local) { return at + yaw * (local * size); };
    // Tail and legs use the body colour at 70 percent, with alpha set to 1 whatever the body's
    // alpha is.
    Color dark{color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, 1};
    add(list, prim(PrimitiveKind::Sphere), place({0, 0.55f, 0}), Vec3{0.8f, 0.65f, 1.0f} * size, color, yaw);
    add(list, prim(PrimitiveKind::Sphere), place({0, 1.0f, 0.45f}), Vec3{0.55f, 0.5f, 0.6f} * size, color,
        yaw);
    add(list, prim(PrimitiveKind::Sphere), place({0.14f, 1.08f, 0.72f}), Vec3{0.1f, 0.1f, 0.1f} * size,
        Color::bytes(30, 30, 40), yaw);
    add(list, prim(PrimitiveKind::Sphere), place({-0.14f, 1.08f, 0.72f}), Vec3{0.1f, 0.1f, 0.1f} * size,
        Color::bytes(30, 30, 40), yaw);
    // The tail is tilted in the body's own frame first and turned with the body afterwards. With
    // the product the other way round, the tilt would be about the world's x axis and the tail
    // would lean wrongly for a turned dino.
    add(list, prim(PrimitiveKind::Capsule), place({0, 0.5f, -0.6f}), Vec3{0.25f, 0.35f, 0.25f} * size, dark,
        yaw * Quat::euler(-70, 0, 0));
    for (float x : {-0.25f, 0.25f})
        for (float z : {-0.25f, 0.25f})
            add(list, prim(PrimitiveKind::Cylinder), place({x, 0.15f, z}), Vec3{0.2f, 0.15f, 0.2f} * size,
                dark, yaw);
    // Three cones run along the back, at local z 0.2, -0.05 and -0.3.
    if (spikes)
        for (int i = 0; i < 3; ++i)
            add(list, coneMesh(), place({0, 0.85f, 0.2f - 0.25f * float(i)}), Vec3{0.2f, 0.3f, 0.2f} * size,
                Color::bytes(240, 230, 220), yaw);
}

void egg(DrawList& list, Vec3 at, Color color, float wobble) {
    Quat tilt = Quat::euler(0, 0, wobble);
    Color band{color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 1};
    // The lift of 0.56 equals the y extent handed to the ellipsoid in eggMesh(), so the two must
    // change together.
    add(list, eggMesh(), at + Vec3{0, 0.56f, 0}, Vec3::one(), color, tilt);
    add(list, prim(PrimitiveKind::Cylinder), at + tilt * Vec3{0, 0.5f, 0}, {0.9f, 0.06f, 0.9f}, band, tilt);
}

// Both the offsets and the sizes are multiplied by `size`, so trunk and crown stay joined at any
// scale and `at` remains the point on the ground.
void tree(DrawList& list, Vec3 at, float size) {
    add(list, prim(PrimitiveKind::Cylinder), at + Vec3{0, 0.5f * size, 0}, Vec3{0.3f, 0.5f, 0.3f} * size,
        Color::bytes(120, 80, 50));
    add(list, coneMesh(), at + Vec3{0, 0.8f * size, 0}, Vec3{1.6f, 2.0f, 1.6f} * size,
        Color::bytes(50, 130, 70));
}

// A label facing the camera above a world point.
UiDraw worldText(const DrawList& list, Vec3 at, std::string s, float size, Color color) {
    // The 4 x 1 box starts at (-2, -0.5), which centres it on its own origin, so the model matrix
    // puts the middle of the text at `at`.
    UiDraw d = UiDraw::label(-2, -0.5f, 4, 1, std::move(s), size, color, true);
    d.world = true;
    // The rotation looks along the line from the camera to the label, so each label gets its own
    // angle. It reads list.cameraPosition, which is why lookAt() has to run before any label is
    // made.
    Vec3 toCamera = list.cameraPosition - at;
    d.model = Mat4::trs(at, Quat::lookRotation(-toCamera), Vec3::one());
    return d;
}

// The top bar and the bottom buttons, laid out on the 1080 x 1920 reference and scaled.
void hud(DrawList& list, float time) {
    // The scale follows the height alone: a 540 x 960 window gives 0.5, so the 400 x 110 panel
    // becomes 200 x 55. Items on the right are placed from `w`, so a wider window moves them
    // outwards instead of stretching them. y grows upwards, hence `h - ...` for the top bar.
    float s = static_cast<float>(list.height) / 1920.f;
    float w = static_cast<float>(list.width), h = static_cast<float>(list.height);
    auto& ui = list.screenUi;
    Color panel{0.08f, 0.12f, 0.22f, 0.55f};
    ui.push_back(UiDraw::image(30 * s, h - 150 * s, 400 * s, 110 * s, panel, SpriteShape::RoundedRect));
    ui.push_back(UiDraw::image(45 * s, h - 140 * s, 90 * s, 90 * s, Color::white(), SpriteShape::Coin));
    ui.push_back(UiDraw::label(150 * s, h - 150 * s, 270 * s, 110 * s, "12,480", 64 * s, Color::white(), true,
                               TextAlign::Left));
    ui.push_back(
        UiDraw::label(w - 400 * s, h - 150 * s, 370 * s, 110 * s, "Level 3", 60 * s, Color::white(), true));
    // Base health on the one bar, stage markers below it.
    ui.push_back(UiDraw::image(140 * s, h - 230 * s, w - 280 * s, 44 * s, {0.1f, 0.1f, 0.15f, 0.7f},
                               SpriteShape::RoundedRect));
    // Inset by 6 units on each side of the dark bar behind it: x goes from 140 to 146, the width
    // loses 12 more and the height drops from 44 to 32.
    UiDraw health = UiDraw::image(146 * s, h - 224 * s, w - 292 * s, 32 * s, Color::bytes(90, 220, 90),
                                  SpriteShape::RoundedRect);
    health.fill = FillMethod::Horizontal;
    health.fillAmount = 0.72f;
    ui.push_back(health);
    for (int i = 0; i < 3; ++i) {
        // Marker centres lie 90 units apart around the middle, and 24 is half a marker. At scale 1
        // and width 1080 the first starts at 540 - 90 - 24 = 426 and is centred on 450.
        float x = w * 0.5f + static_cast<float>(i - 1) * 90 * s - 24 * s;
        ui.push_back(UiDraw::image(x, h - 300 * s, 48 * s, 48 * s, Color::white(), SpriteShape::Circle));
        // The first two markers get a star, inset by 8 so that 32 units fit inside the circle's
        // 48.
        if (i < 2)
            ui.push_back(UiDraw::image(x + 8 * s, h - 292 * s, 32 * s, 32 * s, Color::bytes(255, 190, 40),
                                       SpriteShape::Star));
    }
    // Buy button with its price.
    float bw = 420 * s, bh = 170 * s, bx = w * 0.5f - bw * 0.5f, by = 60 * s;
    // A darker copy, 10 units lower, is pushed before the button's face and shows as a rim beneath
    // it.
    ui.push_back(UiDraw::image(bx, by - 10 * s, bw, bh, Color::bytes(40, 120, 40), SpriteShape::RoundedRect));
    ui.push_back(UiDraw::image(bx, by, bw, bh, Color::bytes(90, 200, 70), SpriteShape::RoundedRect));
    ui.push_back(UiDraw::label(bx, by + 70 * s, bw, 90 * s, "BUY", 70 * s, Color::white(), true));
    ui.push_back(UiDraw::image(bx + 120 * s, by + 18 * s, 54 * s, 54 * s, Color::white(), SpriteShape::Coin));
    ui.push_back(UiDraw::label(bx + 185 * s, by + 10 * s, 200 * s, 70 * s, "150", 50 * s, Color::white(),
                               true, TextAlign::Left));
    // Meteor button: cooling down, shown by a radial fill.
    float mx = 60 * s, my = 80 * s, ms = 150 * s;
    ui.push_back(UiDraw::image(mx, my, ms, ms, Color::bytes(230, 110, 40), SpriteShape::Circle));
    UiDraw cooldown = UiDraw::image(mx, my, ms, ms, {0, 0, 0, 0.45f}, SpriteShape::Circle);
    cooldown.fill = FillMethod::Radial360;
    cooldown.fillOrigin = 2;
    // Swings between 0.25 and 0.45 so that the radial fill is seen at changing angles; the "3s"
    // text stays fixed.
    cooldown.fillAmount = 0.35f + 0.1f * std::sin(time);
    ui.push_back(cooldown);
    ui.push_back(UiDraw::label(mx, my, ms, ms, "3s", 54 * s, Color::white(), true));
    // Card button with an arrow that says an upgrade is ready.
    float cx = w - 210 * s, cy = 80 * s;
    ui.push_back(UiDraw::image(cx, cy, ms, ms, Color::bytes(70, 110, 220), SpriteShape::RoundedRect));
    ui.push_back(UiDraw::label(cx, cy, ms, ms, "x2", 56 * s, Color::white(), true));
    ui.push_back(UiDraw::image(cx + 100 * s, cy + 100 * s, 70 * s, 80 * s, Color::bytes(80, 230, 80),
                               SpriteShape::Arrow));
    // A downward arrow (mirrored) over the slot to tap, and the tutorial hand.
    ui.push_back(UiDraw::image(w * 0.5f - 40 * s, h * 0.40f + 100 * s, 80 * s, -100 * s,
                               Color::bytes(255, 230, 60), SpriteShape::Arrow));
    // The hand moves 20 units up and down, once in about 1.6 seconds.
    float bob = 20 * s * std::sin(time * 4.f);
    ui.push_back(UiDraw::image(w * 0.5f + 60 * s, by + 60 * s + bob, 160 * s, 180 * s, Color::white(),
                               SpriteShape::Hand));
}

} // namespace

// Set the list's width and height before calling this: the projection takes its aspect ratio from
// them, and a height of 0 would divide by zero. The view matrix is the inverse of the camera's own
// placement in the world. `target` has to differ from `position`, or there is no direction to look
// in.
void lookAt(DrawList& list, Vec3 position, Vec3 target, float fovY) {
    list.cameraPosition = position;
    list.view = Mat4::trs(position, Quat::lookRotation(target - position), Vec3::one()).inverse();
    list.projection = Mat4::perspective(
        fovY, static_cast<float>(list.width) / static_cast<float>(list.height), 0.3f, 200.f);
}

// Time moves only some parts: the eggs rock, the allies step forward up to 2.5 units and start
// again, the "+25" rises, and parts of the interface move. Enemies and boss keep their places.
DrawList showcase(int width, int height, float time) {
    DrawList list;
    list.width = width;
    list.height = height;
    lookAt(list, {0, 13, -14.5f}, {0, 0, 4.5f});

    add(list, prim(PrimitiveKind::Plane), {0, 0, 20}, {6, 1, 8}, Color::bytes(110, 180, 80));
    // The path's top lies slightly above the ground plane at y 0, so the two surfaces don't
    // compete for the same depth.
    add(list, prim(PrimitiveKind::Cube), {0, 0.01f, 26}, {3.2f, 0.02f, 46}, Color::bytes(235, 210, 150));

    // The board: three by three platforms near the camera.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Columns stand at x -2.4, 0 and 2.4, rows at z -3.5, -1.1 and 1.3. Slots are numbered
            // row by row from 0 to 8.
            Vec3 at{static_cast<float>(col - 1) * 2.4f, 0.18f, -3.5f + static_cast<float>(row) * 2.4f};
            int slot = row * 3 + col;
            // Slot 8 is the locked one. The test `slot % 3 == 0` picks out the first column (slots
            // 0, 3 and 6) for the green surface.
            Color surface = slot == 8
                                ? Color::bytes(150, 130, 110)
                                : (slot % 3 == 0 ? Color::bytes(120, 210, 110) : Color::bytes(225, 225, 215));
            add(list, slabMesh(), at, Vec3::one(), surface);
            // 0.18 is just over half the 0.35 height given to the slab mesh, so figures stand on
            // the surface and not inside it.
            Vec3 top = at + Vec3{0, 0.18f, 0};
            if (slot == 8) {
                UiDraw lock =
                    UiDraw::image(-0.5f, -0.5f, 1, 1, Color::bytes(250, 210, 80), SpriteShape::Padlock);
                lock.world = true;
                lock.model = Mat4::trs(top + Vec3{0, 0.8f, 0}, Quat::lookRotation(top - list.cameraPosition),
                                       Vec3::one());
                list.worldUi.push_back(lock);
                list.worldUi.push_back(
                    worldText(list, top + Vec3{0, 0.05f, -0.3f}, "500", 0.45f, Color::white()));
            } else if (slot % 2 == 0) {
                // Even slots 0, 2, 4 and 6 hold eggs of level 1 to 4; slot 8 never gets here
                // because the lock branch takes it first. Adding the slot number to the sine's
                // phase keeps the eggs from rocking in step, by at most 6 degrees.
                int level = slot / 2 + 1;
                egg(list, top, levelColor(level), 6.f * std::sin(time * 3.f + static_cast<float>(slot)));
                list.worldUi.push_back(
                    worldText(list, top + Vec3{0, 1.55f, 0}, std::to_string(level), 0.6f, Color::white()));
            } else {
                // Odd slots 1, 3, 5 and 7 take the colours of levels 3, 5, 7 and 9.
                dino(list, top, 0.9f, levelColor(slot + 2), 0);
            }
        }

    // Allies walking up the path, enemies coming down, the boss at the end.
    for (int i = 0; i < 3; ++i)
        dino(list,
             {-0.6f + 0.6f * static_cast<float>(i), 0,
              6.f + 2.5f * static_cast<float>(i) + std::fmod(time, 2.5f)},
             0.8f, levelColor(i + 2), 0);
    // Facing 180 turns them towards the camera. They stand at z 16, 18, 20 and 22, and the second
    // and fourth carry spikes.
    for (int i = 0; i < 4; ++i)
        dino(list, {0.8f - 0.5f * static_cast<float>(i), 0, 16.f + 2.f * static_cast<float>(i)}, 0.8f,
             Color::bytes(130, 80, 150), 180, i % 2 == 1);
    dino(list, {0, 0, 28}, 2.f, Color::bytes(170, 60, 80), 180, true);
    for (int i = 0; i < 5; ++i) {
        Quat around = Quat::euler(0, 72.f * static_cast<float>(i), 0);
        add(list, coneMesh(), Vec3{0, 2.55f, 28.9f} + around * Vec3{0.35f, 0, 0}, {0.25f, 0.45f, 0.25f},
            Color::bytes(255, 200, 40));
    }
    list.worldUi.push_back(worldText(list, {0, 4.6f, 28}, "BOSS", 1.2f, Color::bytes(255, 90, 90)));
    // The text climbs from y 2.2 to 3.2 within a second, then jumps back and starts again.
    list.worldUi.push_back(
        worldText(list, {-2.f, 2.2f + std::fmod(time, 1.f), 8}, "+25", 0.7f, Color::bytes(255, 220, 80)));

    for (float z : {4.f, 12.f, 20.f, 30.f}) {
        // The remainder staggers this row: z 4, 12, 20 and 30 give x -6.5, -5.5, -7.5 and -5.5.
        tree(list, {-5.5f - std::fmod(z, 3.f), 0, z}, 1.2f);
        tree(list, {5.f + std::fmod(z, 2.f), 0, z + 3}, 1.f);
        add(list, prim(PrimitiveKind::Sphere), {3.5f, 0.1f, z + 1.5f}, {0.9f, 0.5f, 0.7f},
            Color::bytes(150, 150, 160));
    }
    // A see-through effect sphere over the boss.
    add(list, prim(PrimitiveKind::Sphere), {1.2f, 1.5f, 26}, {1.2f, 1.2f, 1.2f}, {1.f, 0.6f, 0.2f, 0.45f});
    hud(list, time);
    return list;
}

// The load grows with two counts: each shape adds one mesh entry and each label one world label,
// on top of a fixed ground and the same hud() as the showcase. A count of zero or less adds
// nothing.
DrawList stress(int width, int height, int shapes, int labels, float time) {
    DrawList list;
    list.width = width;
    list.height = height;
    lookAt(list, {0, 14, -14}, {0, 0, 8});
    add(list, prim(PrimitiveKind::Plane), {0, 0, 15}, {5, 1, 6}, Color::bytes(110, 180, 80));
    const PrimitiveKind kinds[] = {PrimitiveKind::Cube, PrimitiveKind::Sphere, PrimitiveKind::Capsule,
                                   PrimitiveKind::Cylinder};
    int columns = 20;
    for (int i = 0; i < shapes; ++i) {
        // Rows of 20 are centred on x 0, from -10.45 to 10.45. With 500 shapes there are 25 rows,
        // the last at z 29.6.
        float x = (static_cast<float>(i % columns) - static_cast<float>(columns - 1) * 0.5f) * 1.1f;
        float z = -4.f + static_cast<float>(i / columns) * 1.4f;
        // A quarter turn per second, with 7 degrees between neighbours so that they don't all show
        // the same side.
        Quat spin = Quat::euler(0, time * 90.f + static_cast<float>(i) * 7.f, 0);
        add(list, prim(kinds[i % 4]), {x, 0.5f, z}, {0.6f, 0.6f, 0.6f}, levelColor(i % 12 + 1), spin);
    }
    for (int i = 0; i < labels; ++i) {
        // Labels go over every tenth shape and wrap at the end: with 500 shapes, label 49 sits
        // over shape 490 and label 50 is back at shape 0. The max() keeps the remainder from
        // dividing by zero when there are no shapes. The position formula must match the one in
        // the loop above.
        int index = (i * 10) % std::max(shapes, 1);
        float x = (static_cast<float>(index % columns) - static_cast<float>(columns - 1) * 0.5f) * 1.1f;
        float z = -4.f + static_cast<float>(index / columns) * 1.4f;
        list.worldUi.push_back(
            worldText(list, {x, 1.4f, z}, "Lv " + std::to_string(i % 12 + 1), 0.5f, Color::white()));
    }
    hud(list, time);
    return list;
}

} // namespace hl::demo

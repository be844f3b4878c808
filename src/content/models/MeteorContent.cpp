#include "content/models/MeteorContent.h"

#include <cmath>
#include <string>

#include "content/interface/UiParts.h"
#include "content/models/Effects.h"
#include "content/models/Parts.h"
#include "content/models/Shapes.h"
#include "content/scene/BoardLayout.h"
#include "core/SceneNames.h"
#include "platform/math/Numbers.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/ui/Button.h"

namespace hatchline {
namespace {

namespace pm = hl::procedural;
using hl::Vec3;

/// Where the meteor falls from: high over the field, just above the top of the view, so it is
/// seen coming all the way down. It rides on the camera from stage to stage.
constexpr Vec3 kSkyPoint{3, 30, 30};
/// The trail streams back towards where the meteor came from.
constexpr Vec3 kTrailStep{0.1f, 0.4f, -0.7f};

hl::SceneObject& buildMeteorTemplate(hl::World& world) {
    hl::SceneObject& root = world.createTemplate("Meteor");
    hl::SceneObject& blast = world.createObject("Explosion", &root);
    const hl::Color fire[] = {hl::Color::bytes(255, 170, 40), hl::Color::bytes(255, 90, 30),
                              hl::Color::bytes(90, 80, 70)};
    const auto sphere = shapes::ellipsoid({0.5f, 0.5f, 0.5f}, 10, 6);
    for (int i = 0; i < 22; ++i) {
        // Spread over the upper half by the golden angle.
        const float k = (static_cast<float>(i) + 0.5f) / 22.f;
        const float y = 0.1f + 0.8f * k;
        const float ring = std::sqrt(1 - y * y);
        const float a = static_cast<float>(i) * 2.39996f;
        parts::solid(world, blast, "Particle" + std::to_string(i + 1), sphere, fire[i % 3],
                     Vec3{std::cos(a) * ring, y, std::sin(a) * ring} * 0.3f)
            .setLocalScale({0.7f, 0.7f, 0.7f});
    }
    auto& burst = blast.addComponent<Burst>();
    burst.reach = 4.5f;
    burst.lifetime = 0.9f;
    burst.lift = 1.2f;
    blast.setActive(false); // child 0, shown on impact
    parts::solid(world, root, "Rock", shapes::ellipsoid({0.9f, 0.8f, 0.85f}, 12, 8),
                 hl::Color::bytes(92, 60, 48));
    parts::solid(world, root, "Flame", shapes::ellipsoid({1.25f, 1.2f, 1.25f}, 14, 8),
                 hl::Color::bytes(255, 140, 30, 150));
    for (int i = 1; i <= 6; ++i) {
        const float k = static_cast<float>(i);
        const float size = 1.1f - 0.15f * k;
        parts::solid(world, root, "Trail" + std::to_string(i), shapes::ellipsoid({size, size, size}, 10, 6),
                     hl::Color::bytes(255, 200 - 20 * i, 60, 200 - 28 * i), kTrailStep * k);
    }
    return root;
}

hl::SceneObject& buildButton(hl::World& world, hl::SceneObject& canvas, const LevelData& data) {
    // The dim disc behind shows the button while its fill recharges.
    ui::image(ui::element(world, canvas, "MeteorBack", {0, 0}, {120, 880}, {180, 180}),
              hl::Color::bytes(70, 40, 30, 170), hl::SpriteShape::Circle)
        .raycastTarget = false;
    hl::SceneObject& button = ui::element(world, canvas, "MeteorButton", {0, 0}, {120, 880}, {180, 180});
    hl::Image& fill = ui::image(button, hl::Color::bytes(230, 110, 40), hl::SpriteShape::Circle);
    fill.fillMethod = hl::FillMethod::Radial360;
    fill.fillOrigin = 2;
    fill.fillAmount = 0;
    // Shut until its first recharge.
    button.addComponent<hl::Button>().interactable = false;

    // Child 0: the purchase overlay over the whole button, so the button takes no press before.
    hl::SceneObject& overlay = ui::filling(world, button, "MeteorBuy");
    ui::image(overlay, hl::Color::bytes(20, 24, 32, 200), hl::SpriteShape::Circle);
    overlay.addComponent<hl::Button>();
    ui::text(ui::element(world, overlay, "Price", {0.5f, 0}, {0, 38}, {180, 60}),
             "$" + hl::floatText(data.meteor.meteorPrice), 44, ui::kGold);

    ui::image(ui::element(world, button, "Icon", {0.5f, 0.5f}, {0, 0}, {90, 90}),
              hl::Color::bytes(255, 230, 150), hl::SpriteShape::Star)
        .raycastTarget = false;
    ui::text(ui::element(world, button, "Label", {0.5f, 0}, {0, -28}, {220, 50}), "METEOR", 36);
    return button;
}

} // namespace

MeteorObjects buildMeteor(hl::World& world, hl::SceneObject* camera, hl::SceneObject& canvas,
                          const LevelData& data) {
    hl::SceneObject& sky = world.createObject(names::MeteorStart);
    sky.setPosition(kSkyPoint);
    if (camera) sky.setParent(camera, true);
    struct Cache {
        hl::Handle<hl::SceneObject> meteor;
    };
    Cache& cache = world.statics<Cache>();
    if (!cache.meteor) cache.meteor = buildMeteorTemplate(world).handle();
    return {&buildButton(world, canvas, data), cache.meteor};
}

} // namespace hatchline

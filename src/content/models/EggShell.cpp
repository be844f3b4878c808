/*
 * Builds an egg as a holder with three children made in a fixed order: the whole shell, the loose
 * pieces, the glow. buildEnemyEgg moves them to another root in that same order, so a new child
 * belongs after these. Sizes follow stats.size and tints follow stats.color. The holder's origin
 * is the egg's foot, with the shell rising to 2 * h along +y.
 */
#include "content/models/EggShell.h"

#include <cmath>
#include <numbers>
#include <string>

#include "content/models/Parts.h"
#include "content/models/Shapes.h"
#include "core/DinoLayout.h"
#include "core/SceneNames.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WorldLabel.h"

namespace hatchline {
namespace {

namespace pm = hl::procedural;
using namespace dino_layout;

hl::Color colorOf(const Rgb& c) {
    return {c.r, c.g, c.b, 1};
}

void buildLevelBadge(hl::World& world, hl::SceneObject& shell, const DinoStats& stats, float size) {
    hl::SceneObject& label = world.createObject("LevelLabel", &shell);
    // Measured from the foot: the egg's full height plus a gap of 0.45 that does not grow with
    // size. Being under the whole shell, the label is hidden along with it.
    label.setLocalPosition({0, 2 * kEggHalfHeight * size + 0.45f, 0});
    hl::Text& text = hl::WorldLabel::build(label, std::to_string(stats.level), 64.f, 0.01f, 96.f, 96.f);
    text.bold = true;
    text.color = hl::Color::white();
    hl::SceneObject& badge = world.createObject("Badge", &label);
    badge.setSiblingIndex(0); // under the number
    badge.addComponent<hl::RectTransform>().stretch();
    auto& disc = badge.addComponent<hl::Image>();
    disc.sprite = hl::SpriteShape::Circle;
    disc.color = parts::shade(colorOf(stats.color), 0.45f);
    disc.raycastTarget = false;
}

} // namespace

hl::SceneObject& buildEggShell(hl::World& world, hl::SceneObject& parent, const DinoStats& stats) {
    const float s = stats.size;
    const hl::Color color = colorOf(stats.color);
    const float r = kEggRadius * s, h = kEggHalfHeight * s;
    hl::SceneObject& egg = world.createObject("EggShell", &parent);

    hl::SceneObject& whole = world.createObject("Shell", &egg);
    parts::solid(world, whole, "Egg", shapes::ellipsoid({r, h, r}, 24, 16), color, {0, h, 0});
    // The band's radius is 3 % larger than the egg's widest, so it stands out of the surface
    // instead of sinking into it.
    parts::solid(world, whole, "Band", shapes::cylinder(0.2f * s, r * 1.03f, 24), parts::shade(color, 0.6f),
                 {0, h * 0.95f, 0});
    buildLevelBadge(world, whole, stats, s);

    // Curved-looking fragments: thin slabs tangent to the shell, in two rings.
    hl::SceneObject& pieces = world.createObject("Pieces", &egg);
    pieces.setActive(false);
    auto look = parts::material(color);
    const int pieceLayer = world.layers().nameToLayer(layers::Piece);
    for (int i = 0; i < kPieceCount; ++i) {
        // Odd indexes go to the upper ring, even ones to the lower. If the count were 8, index 1
        // would stand high at 45 degrees and index 2 low at 90.
        const bool upper = i % 2 == 1;
        const float angle = 360.f * static_cast<float>(i) / kPieceCount;
        const float rad = angle * std::numbers::pi_v<float> / 180.f;
        const float y = upper ? h * 1.45f : h * 0.6f;
        const float ring = upper ? r * 0.75f : r * 0.95f;
        hl::SceneObject& piece = parts::solid(world, pieces, "Piece" + std::to_string(i + 1),
                                              shapes::box({0.55f * r, 0.6f * h, 0.08f * s}), look,
                                              {std::sin(rad) * ring, y, std::cos(rad) * ring});
        // The yaw is the angle that placed the piece, so its thin z side faces out from the egg's
        // axis; the upper ring also leans back to follow the narrowing top.
        piece.setLocalEulerAngles({upper ? -25.f : 0.f, angle, 0});
        piece.tag = tags::Piece;
        piece.setLayer(pieceLayer);
        // Same box as the mesh above; change both together.
        piece.addComponent<hl::BoxCollider>().size = {0.55f * r, 0.6f * h, 0.08f * s};
        auto& body = piece.addComponent<hl::Rigidbody>();
        // Kinematic holds the piece in place against gravity and forces until something frees it.
        body.setKinematic(true);
        // Heavy enough that the hatch's blast throws it about a unit high, not up past the view.
        body.mass = 4;
    }

    hl::SceneObject& glow = world.createObject("Glow", &egg);
    glow.setLocalPosition({0, 0.02f, 0});
    glow.setLocalEulerAngles({90, 0, 0}); // flat on the platform
    auto& disc = glow.addComponent<hl::SpriteRenderer>();
    disc.sprite = hl::SpriteShape::Circle;
    disc.size = {2.6f * r, 2.6f * r};
    disc.color = parts::shade(color, 1.3f).withAlpha(0.45f);
    return egg;
}

} // namespace hatchline

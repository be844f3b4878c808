/*
 * Builds the battle's short-lived effects as templates and plays the particle ones. buildBurst
 * sets small spheres just off a root's centre and puts a Burst on that root; start() notes where
 * each child stands and how big it is, and update() works out each frame from those notes, so the
 * two lists and the child order must stay in step. effectTemplates() builds the whole set on the
 * first call for a world and keeps it in that world's statics, so later calls return the same
 * handles.
 */
#include "content/models/Effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/looks/BattleLooks.h"
#include "content/models/Parts.h"
#include "content/models/Shapes.h"
#include "core/SceneNames.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/WorldLabel.h"

namespace hatchline {

void Burst::start() {
    begin_ = world().time().time;
    // Particles move and fade for the eye alone: a world nobody sees leaves them where they are.
    if (!world().shown()) return;
    // From here from_[i] and scale_[i] belong to child i. In a world that is not shown both stay
    // empty, so update() moves nothing and merely waits out the lifetime.
    for (hl::SceneObject* particle : object().children()) {
        from_.push_back(particle->localPosition());
        scale_.push_back(particle->localScale());
        if (auto* renderer = particle->getComponent<hl::Renderer>()) renderer->material(); // fades alone
    }
}

void Burst::update() {
    // Game time as a share of the lifetime, held at 1 once that has run out. With a lifetime of
    // 0.6, 0.3 s in gives t = 0.5 and out = 0.75: three quarters of the way travelled, size at 65
    // %, alpha 0.5.
    const float t = std::clamp(static_cast<float>((world().time().time - begin_) / lifetime), 0.f, 1.f);
    const float out = 1 - (1 - t) * (1 - t); // fast start, soft stop
    const auto& particles = object().children();
    for (size_t i = 0; i < particles.size() && i < from_.size(); ++i) {
        hl::SceneObject& p = *particles[i];
        // The start offset doubles as the flight direction; a particle sitting on the origin has
        // none to normalize, so it goes straight up.
        hl::Vec3 dir = from_[i].length() > 1e-4f ? from_[i].normalized() : hl::Vec3::up();
        // Measured from the start place, not from the last frame's, so the frame rate does not
        // change the path.
        p.setLocalPosition(from_[i] + dir * (reach * out) + hl::Vec3::up() * (lift * out));
        p.setLocalScale(scale_[i] * (1 - 0.7f * t));
        if (auto* renderer = p.getComponent<hl::Renderer>()) {
            hl::Color c = renderer->material()->color;
            renderer->material()->color = c.withAlpha(1 - t);
        }
    }
    // Played out: it holds still until the game destroys it, so it need not be asked again.
    if (t >= 1) setEnabled(false);
}

hl::SceneObject& buildBurst(hl::World& world, std::string name, int count,
                            const std::vector<hl::Color>& colors, float particleSize, float reach,
                            float lifetime, float lift) {
    hl::SceneObject& root = world.createTemplate(std::move(name));
    auto sphere = shapes::ellipsoid({0.5f, 0.5f, 0.5f}, 10, 6);
    for (int i = 0; i < count; ++i) {
        // Directions spread over a sphere by the golden angle, a little above the ground.
        const float k = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        // With count = 10, k runs from 0.05 to 0.95 and y from 0.19 to 0.91. The ring radius then
        // makes dir a unit vector, so the angle turns it without changing its length.
        const float y = 0.15f + 0.8f * k;
        const float ring = std::sqrt(std::max(0.f, 1 - y * y));
        const float a = static_cast<float>(i) * 2.39996f;
        hl::Vec3 dir{std::cos(a) * ring, y, std::sin(a) * ring};
        // colors must hold at least one entry, as the index wraps by its size. The 0.15 offset is
        // what gives Burst a direction to read.
        hl::SceneObject& p = parts::solid(world, root, "Particle" + std::to_string(i + 1), sphere,
                                          colors[static_cast<size_t>(i) % colors.size()], dir * 0.15f);
        p.setLocalScale({particleSize, particleSize, particleSize});
    }
    auto& burst = root.addComponent<Burst>();
    burst.reach = reach;
    burst.lifetime = lifetime;
    burst.lift = lift;
    return root;
}

namespace {

hl::SceneObject& buildMoneyLabel(hl::World& world) {
    hl::SceneObject& root = world.createTemplate("MoneyText");
    root.tag = tags::MoneyCnv;
    hl::Text& text = hl::WorldLabel::build(root, "+0", 64.f, 0.012f, 240.f, 90.f);
    text.bold = true;
    text.color = hl::Color::bytes(241, 198, 13);
    root.addComponent<FloatingLabel>();
    return root;
}

hl::SceneObject& buildFakeMesh(hl::World& world) {
    hl::SceneObject& root = world.createTemplate("StartPointMark");
    parts::solid(world, root, "Disc", shapes::cylinder(0.05f, 1.2f, 28), hl::Color::bytes(120, 120, 110),
                 {0, 0.03f, 0});
    return root;
}

} // namespace

const EffectTemplates& effectTemplates(hl::World& world) {
    struct Cache {
        bool built = false;
        EffectTemplates effects;
    };
    Cache& cache = world.statics<Cache>();
    if (cache.built) return cache.effects;
    const hl::Color white = hl::Color::white(), cream = hl::Color::bytes(255, 244, 214),
                    gold = hl::Color::bytes(255, 206, 60), pink = hl::Color::bytes(255, 120, 170),
                    sky = hl::Color::bytes(110, 200, 255), green = hl::Color::bytes(110, 220, 120),
                    red = hl::Color::bytes(235, 70, 60), grey = hl::Color::bytes(150, 150, 150);
    EffectTemplates& e = cache.effects;
    e.CreateDinoVFX = buildBurst(world, "CreatePuff", 10, {white, cream}, 0.35f, 0.9f, 0.6f, 0.3f).handle();
    e.MergeVFX = buildBurst(world, "MergeBurst", 16, {gold, white, pink}, 0.25f, 1.8f, 0.7f, 0.2f).handle();
    e.successVFX =
        buildBurst(world, "SuccessBurst", 30, {gold, pink, sky, green}, 0.4f, 5.f, 2.f, 3.f).handle();
    e.stageSucc =
        buildBurst(world, "StageConfetti", 24, {gold, pink, sky, green}, 0.3f, 4.f, 1.6f, 2.5f).handle();
    e.baseVFX = buildBurst(world, "BaseHit", 10, {red, gold}, 0.3f, 1.4f, 0.5f, 0).handle();
    e.failVFX = buildBurst(world, "FailSmoke", 14, {grey, white}, 0.5f, 2.f, 1.5f, 1.5f).handle();
    e.SlotOpenVFX = buildBurst(world, "SlotOpenSparkle", 14, {gold, white}, 0.25f, 1.5f, 0.8f, 0.8f).handle();
    e.moneyTx = buildMoneyLabel(world).handle();
    e.fakeMesh = buildFakeMesh(world).handle();
    // Set last, once each handle above is filled in.
    cache.built = true;
    return e;
}

} // namespace hatchline

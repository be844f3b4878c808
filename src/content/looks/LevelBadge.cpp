/*
 * Builds a numbered disc under a unit and, late in each frame, sizes and places it from the unit's
 * position on screen. The size is chosen in pixels and converted back to world units; the place
 * starts over the head and is pushed sideways in screen space when it meets an active boss of the
 * current stage. Boss boxes come from a cache shared by the badges of a world, refreshed when its
 * inputs change. Where the world is not shown, the component switches itself off at start.
 */
#include "content/looks/LevelBadge.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "battle/PathFollower.h"
#include "battle/StageControl.h"
#include "content/looks/ScreenSize.h"
#include "core/ComponentOn.h"
#include "core/SceneHubs.h"
#include "core/SceneNames.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/math/Quat.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WorldLabel.h"

namespace hatchline {
namespace {

constexpr float kPixels = 96, kUnitsPerPixel = 0.01f;

// Starts inside out, so the first point added sets all four edges and a box with no points reads
// as empty.
struct ScreenBox {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    void add(hl::Vec3 p) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        bottom = std::min(bottom, p.y), top = std::max(top, p.y);
    }
    bool empty() const { return left > right; }
    bool overlaps(const ScreenBox& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

/// Where a boss covers the screen: its body's box up to its health bar.
ScreenBox bossBox(const hl::Camera& camera, const hl::SceneObject& body, const hl::BoxCollider& collider,
                  const hl::SceneObject* bar) {
    ScreenBox box;
    const hl::Vec3 half = collider.size.get() * 0.5f;
    // The three low bits of `corner` pick the signs of x, y and z: corner 5 is +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
        const hl::Vec3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                             corner & 4 ? half.z : -half.z};
        const hl::Vec3 p = camera.worldToScreenPoint(body.transformPoint(collider.center.get() + local));
        // A corner behind the camera would project to a misleading place, so the boss then counts
        // as covering nothing and badges do not step aside from it.
        if (p.z <= 0) return {};
        box.add(p);
    }
    if (bar) box.add(camera.worldToScreenPoint(bar->position()));
    return box;
}

// Bit for bit: equal inputs give the very box the last badge got.
template <class T> bool same(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

/// Every badge of the field steps aside from the same bosses: each boss's box is worked out
/// once for what it is made of (the camera's matrices and screen, the body's pose and box, the
/// bar's place), not once per badge.
struct BossBoxes {
    // What the box was computed from, kept beside the result. An input added to bossBox must also
    // be stored and compared here, or badges would use a stale box.
    struct Entry {
        hl::Mat4 view, projection, body;
        int width = 0, height = 0;
        hl::Vec3 center, size, bar;
        bool hasBar = false;
        ScreenBox box;
    };
    static constexpr std::size_t kMostBosses = 64;
    std::unordered_map<const hl::SceneObject*, Entry> byBoss;

    ScreenBox of(const hl::Camera& camera, hl::SceneObject& boss) {
        const hl::SceneObject* body = boss.findChild(names::RayLayer);
        const hl::BoxCollider* collider = body ? body->getComponent<hl::BoxCollider>() : nullptr;
        if (!collider) return {};
        const hl::SceneObject* bar = boss.child(1);
        Entry now;
        now.view = camera.viewMatrix();
        now.projection = camera.projectionMatrix();
        now.width = camera.world().screenWidth();
        now.height = camera.world().screenHeight();
        now.body = body->localToWorld();
        now.center = collider->center;
        now.size = collider->size;
        now.hasBar = bar != nullptr;
        if (bar) now.bar = bar->position();
        // Keys are addresses that may outlive their bosses; they are looked up but not
        // dereferenced. Clearing comes before the insertion, so the reference taken below stays
        // valid.
        if (byBoss.size() > kMostBosses) byBoss.clear(); // bosses of levels gone
        auto [at, added] = byBoss.try_emplace(&boss);
        Entry& kept = at->second;
        // A new entry has no box yet, so it is computed even if the inputs happen to match the
        // defaults. The comparison also covers an address reused by another boss.
        if (added || !same(kept.view, now.view) || !same(kept.projection, now.projection) ||
            kept.width != now.width || kept.height != now.height || !same(kept.body, now.body) ||
            !same(kept.center, now.center) || !same(kept.size, now.size) || kept.hasBar != now.hasBar ||
            !same(kept.bar, now.bar)) {
            now.box = bossBox(camera, *body, *collider, bar);
            kept = now;
        }
        return kept.box;
    }
};

} // namespace

void LevelBadge::start() {
    hl::SceneObject& badge = world().createObject("LevelBadge", &object());
    hl::Text& text =
        hl::WorldLabel::build(badge, std::to_string(level), 66.f, kUnitsPerPixel, kPixels, kPixels);
    text.bold = true;
    text.color = hl::Color::white();
    hl::SceneObject& disc = world().createObject("Disc", &badge);
    disc.setSiblingIndex(0); // under the number
    disc.addComponent<hl::RectTransform>().stretch();
    auto& image = disc.addComponent<hl::Image>();
    image.sprite = hl::SpriteShape::Circle;
    image.color = hl::Color{color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, 0.92f};
    image.raycastTarget = false;
    // Hidden until lateUpdate finds the unit's PathFollower enabled.
    badge.setActive(false);
    badge_ = badge.handle();
    // Only a badge somebody sees keeps clear of the boss (lateUpdate); one nobody sees leaves
    // the per-frame calls, which would only find that out again every frame.
    if (world().shown())
        stage_ = componentOn<StageControl>(findHub(world(), names::Stages));
    else
        setEnabled(false);
}

void LevelBadge::lateUpdate() {
    hl::SceneObject* badge = badge_.get();
    if (!badge || !world().shown()) return;
    const PathFollower* walker = getComponent<PathFollower>();
    const bool marching = walker && walker->enabled();
    if (badge->activeSelf() != marching) badge->setActive(marching);
    const hl::Camera* camera = viewingCamera(world());
    if (!marching || !camera) return;
    const float scale = pixelsPerUnitAt(*camera, object().position());
    if (scale <= 0) return;
    const float screenWidth = static_cast<float>(world().screenWidth());
    // On a screen 1080 pixels wide the bounds are about 36.7 and 60.5 pixels. A unit 2 high at 20
    // pixels per unit asks for 32 and gets 36.7; at 25 it asks for 40 and keeps it.
    const float pixels =
        std::clamp(height * scale * unitShare, minimumShare * screenWidth, maximumShare * screenWidth);
    const float size = pixels / scale; // world units
    // The label's scale is world units per reference pixel.
    badge->setLocalScale(hl::Vec3{1, 1, 1} * (size / kPixels));

    // The centre sits 0.6 of the badge's size above the head; half of that is the badge itself,
    // which leaves a gap of a tenth.
    const hl::Vec3 top = object().position() + hl::Vec3{0, height + size * 0.6f, 0};
    hl::Vec3 at = camera->worldToScreenPoint(top);
    ScreenBox mine;
    mine.add({at.x - pixels / 2, at.y - pixels / 2, 0});
    mine.add({at.x + pixels / 2, at.y + pixels / 2, 0});
    // Beside the boss rather than over it, on the unit's side.
    StageControl* stage = stage_.get();
    // The stage count is one-based. A count of 0 wraps to a huge index, which the size check below
    // rejects.
    const size_t current = stage ? static_cast<size_t>(stage->stageCount - 1) : 0;
    hl::SceneObject* point =
        stage && current < stage->bossPoints.size() ? stage->bossPoints[current].get() : nullptr;
    bool aside = false;
    hl::SceneObject* bosses = point ? point->child(0) : nullptr; // "Bosses"
    for (int i = 0; bosses && i < bosses->childCount(); ++i) {
        hl::SceneObject& boss = *bosses->child(i);
        if (!boss.activeInHierarchy() || boss.tag != tags::Boss) continue;
        const ScreenBox box = world().statics<BossBoxes>().of(*camera, boss);
        if (box.empty() || !box.overlaps(mine)) continue;
        const float margin = pixels * 0.15f;
        // The badge leaves by the side of the boss's middle it is already on. For a box from 400
        // to 600 and a 40 pixel badge at 450, the margin is 6 and the badge moves to 400 - 20 - 6
        // = 374.
        const bool left = at.x <= (box.left + box.right) / 2;
        at.x = left ? std::min(at.x, box.left - pixels / 2 - margin)
                    : std::max(at.x, box.right + pixels / 2 + margin);
        aside = true;
        // The next boss has to be tested against the moved badge, not the place it left.
        mine = {};
        mine.add({at.x - pixels / 2, at.y - pixels / 2, 0});
        mine.add({at.x + pixels / 2, at.y + pixels / 2, 0});
    }
    // Only x was changed, so `at` still carries the depth of `top` and the badge returns to the
    // world at that depth.
    badge->setPosition(aside ? camera->screenToWorldPoint(at) : top);
}

} // namespace hatchline

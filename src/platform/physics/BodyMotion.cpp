// What moves inside the physics: rigid bodies each step, characters when told to.
#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Penetration.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace hl {

namespace {

// Bodies stay this far inside what they rest on, so that a resting contact stays a contact
// from step to step instead of flickering between touching and not.
constexpr float kRestingSlop = 0.005f;
// Tangential speed lost per unit of normal speed stopped (sliding friction).
constexpr float kFriction = 0.6f;
// Spin kept per step while touching: pieces on the ground stop turning.
constexpr float kContactSpinKept = 0.8f;
constexpr int kPushPasses = 4;
// How far around a pushed shape's box its candidates are gathered: a share of its largest half
// extent, and at least this much.
constexpr float kPushMargin = 0.25f;
constexpr float kPushMarginMin = 0.01f;
// A body slower than these for this many steps in a row falls asleep.
constexpr float kSleepSpeed = 0.05f;
constexpr float kSleepSpin = 0.05f;
constexpr int kStepsToSleep = 25;

bool related(const SceneObject& a, const SceneObject& b) {
    return &a == &b || a.isChildOf(&b) || b.isChildOf(&a);
}

bool contains(const Aabb& outer, const Aabb& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.min.z <= inner.min.z &&
           inner.max.x <= outer.max.x && inner.max.y <= outer.max.y && inner.max.z <= outer.max.z;
}

} // namespace

template <class Pushed>
Vec3 Physics::pushOut(Shape& shape, const BoxAxes* axes, const Aabb& box0, const SceneObject& mover,
                      bool staticOnly, float slop, Pushed&& pushed) {
    // A translated box keeps its axes.
    const Obb* shapeBox = axes ? std::get_if<Obb>(&shape) : nullptr;
    const uint32_t touches = collisionMask(mover.layer());
    Vec3 total;
    std::vector<int>& candidates = pushCandidates_;
    // In locals: the calls below could otherwise change them for all the compiler knows, and
    // every candidate would read them again.
    const Aabb* const boxes = boxes_.data();
    const Proxy* const proxies = proxies_.data();
    // One query, over the shape's box and a margin, serves every pass whose box stays inside it.
    Aabb gathered = Aabb::empty();
    for (int pass = 0; pass < kPushPasses; ++pass) {
        const Aabb box = pass == 0 ? box0 : shapeBox ? bounds(*shapeBox, *axes) : bounds(shape);
        if (!contains(gathered, box)) {
            const Vec3 half = box.halfExtents();
            const float margin = kPushMargin * std::max({half.x, half.y, half.z}) + kPushMarginMin;
            gathered = {box.min - Vec3{margin, margin, margin}, box.max + Vec3{margin, margin, margin}};
            candidates.clear();
            (staticOnly ? supports_ : broad_).forEachOverlapping(gathered, [&](int id) {
                candidates.push_back(id);
            });
            std::sort(candidates.begin(), candidates.end()); // the same order on every run
        }
        bool moved = false;
        for (int id : candidates) {
            if (!overlaps(boxes[static_cast<std::size_t>(id)], box)) continue;
            const Proxy& p = proxies[static_cast<std::size_t>(id)];
            if (!p.collider || p.collider->isTrigger) continue;
            if (staticOnly && p.body && !p.body->isKinematic()) continue;
            const SceneObject& other = p.collider->object();
            if ((touches & (1u << (other.layer() & 31))) == 0 || related(mover, other)) continue;
            auto pen = penetration(shape, shapeBox ? axes : nullptr, shapes_[static_cast<std::size_t>(id)],
                                   axesOf(static_cast<std::size_t>(id)));
            if (!pen) continue;
            pushed(*pen);
            if (pen->depth > slop) {
                Vec3 offset = pen->normal * (pen->depth - slop);
                translate(shape, offset);
                total += offset;
                moved = true;
            }
        }
        if (!moved) break;
    }
    return total;
}

void Physics::moveBodies() {
    // The step has synced every shape, so only the shapes of bodies moved here need bringing
    // up to date afterwards.
    const float dt = world_->time().fixedDeltaTime;
    if (sleepers_ > 0) wakeTouched();
    wakeBoxes_.clear();
    std::size_t sleeping = 0;
    for (Rigidbody* body : bodies_) {
        if (body->kinematic_) {
            body->grounded_ = false;
            body->pendingAcceleration_ = {};
            continue;
        }
        SceneObject& obj = body->object();
        if (body->sleeping_) {
            // Anything given to it, or a move of its object, wakes it; so does what it rests on
            // (wakeTouched). Asleep it keeps lying where it lay.
            const bool still = body->velocity.sqrLength() == 0 && body->angularVelocity.sqrLength() == 0 &&
                               body->pendingAcceleration_.sqrLength() == 0 &&
                               obj.chainStamp() == body->sleepPose_;
            if (still) {
                ++sleeping;
                continue;
            }
            body->sleeping_ = false;
        }
        body->grounded_ = false;
        body->velocity += body->pendingAcceleration_ * dt;
        body->pendingAcceleration_ = {};
        if (body->useGravity) body->velocity += gravity * dt;
        body->velocity *= std::clamp(1.f - body->drag * dt, 0.f, 1.f);
        body->angularVelocity *= std::clamp(1.f - body->angularDrag * dt, 0.f, 1.f);

        obj.setPosition(obj.position() + body->velocity * dt);
        if (float spin = body->angularVelocity.length(); spin > 1e-6f)
            obj.setRotation(Quat::angleAxis(spin * dt * kRad2Deg, body->angularVelocity / spin) *
                            obj.rotation());
        restBody(*body);

        if (body->velocity.sqrLength() >= kSleepSpeed * kSleepSpeed ||
            body->angularVelocity.sqrLength() >= kSleepSpin * kSleepSpin) {
            body->stillSteps_ = 0;
        } else if (++body->stillSteps_ >= kStepsToSleep) {
            body->sleeping_ = true;
            body->velocity = {};
            body->angularVelocity = {};
            body->sleepPose_ = obj.chainStamp();
            ++sleeping;
        }
    }
    sleepers_ = sleeping;
    updateBroadPhase();
}

void Physics::wakeTouched() {
    for (const Aabb& box : wakeBoxes_)
        broad_.forEachOverlapping(box, [&](int id) {
            if (Rigidbody* body = proxies_[static_cast<std::size_t>(id)].body; body && body->sleeping_)
                body->wake();
        });
}

void Physics::restBody(Rigidbody& body) {
    SceneObject& obj = body.object();
    // The colliders at and below it hold while nothing joins, leaves or moves in the hierarchy
    // and no collider comes or goes.
    std::vector<Collider*>& colliders = body.colliders_;
    const uint64_t hierarchy = world_->hierarchyVersion();
    if (body.collidersHierarchy_ != hierarchy || body.collidersVersion_ != collidersVersion_) {
        colliders.clear();
        // Inactive ones too: they are not registered (no proxy), and the walk need not ask.
        obj.collectComponentsInChildren(colliders, true);
        body.collidersHierarchy_ = hierarchy;
        body.collidersVersion_ = collidersVersion_;
    }
    bool pushed = false;
    for (Collider* c : colliders) {
        if (c->isTrigger || c->proxy_ < 0) continue;
        // Its shape where the body stands now, and the body it belongs to.
        const auto slot = static_cast<std::size_t>(c->proxy_);
        refreshProxy(slot);
        if (proxies_[slot].body != &body) continue;
        Shape shape = shapes_[slot];
        Vec3 offset = pushOut(shape, axesOf(slot), boxes_[slot], c->object(), true, kRestingSlop,
                              [&](const Penetration& pen) {
                                  body.grounded_ = true;
                                  Vec3& v = body.velocity;
                                  float into = dot(v, pen.normal);
                                  if (into >= 0) return;
                                  v -= pen.normal * into;
                                  // Friction: sliding slows by a share of the speed just stopped.
                                  float slide = v.length();
                                  float loss = kFriction * -into;
                                  v = slide <= loss ? Vec3{} : v * (1.f - loss / slide);
                                  body.angularVelocity *= kContactSpinKept;
                              });
        if (offset.sqrLength() > 0) {
            obj.setPosition(obj.position() + offset);
            pushed = true;
        }
    }
    // Everything below the body moved with it, whichever body those colliders belong to; the
    // loop above brought the solid ones there unless a push moved the body again.
    for (Collider* c : colliders)
        if (c->proxy_ >= 0 && (pushed || c->isTrigger)) refreshProxy(static_cast<std::size_t>(c->proxy_));
}

unsigned Physics::moveCharacter(CharacterController& cc, Vec3 motion) {
    syncAll();
    SceneObject& obj = cc.object();
    Shape shape = cc.worldShape();
    const float reach = std::max(std::get<Capsule>(shape).radius * 0.5f, 1e-3f);
    const int steps = std::clamp(static_cast<int>(std::ceil(motion.length() / reach)), 1, 256);
    const float groundCos = std::cos(cc.slopeLimit * kDeg2Rad);
    unsigned flags = kCollidedNone;
    Vec3 total;
    for (int i = 0; i < steps; ++i) {
        Vec3 piece = motion / static_cast<float>(steps);
        translate(shape, piece);
        total += piece;
        total += pushOut(shape, nullptr, bounds(shape), obj, false, 0.f, [&](const Penetration& pen) {
            if (pen.normal.y >= groundCos)
                flags |= kCollidedBelow;
            else if (pen.normal.y <= -groundCos)
                flags |= kCollidedAbove;
            else
                flags |= kCollidedSides;
        });
    }
    obj.setPosition(obj.position() + total);
    return flags;
}

} // namespace hl

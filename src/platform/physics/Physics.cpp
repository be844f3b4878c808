#include "platform/physics/Physics.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace hl {

SceneObject* RaycastHit::object() const {
    Collider* c = collider.get();
    return c ? &c->object() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

Physics::Physics() {
    matrix_.fill(kAllLayers);
}
Physics::~Physics() = default;

Physics& Physics::of(World& world) {
    Physics& p = world.statics<Physics>();
    if (!p.world_) p.attach(world);
    return p;
}

const Layers& Physics::layerRegistry() {
    return World::current().layers();
}

void Physics::attach(World& world) {
    world_ = &world;
    SystemHooks hooks;
    hooks.order = HookOrder::WorldPresses;
    hooks.afterInput = [&world] {
        if (Physics* p = world.staticsIfAny<Physics>()) p->press();
    };
    hooks.physicsStep = [&world] {
        if (Physics* p = world.staticsIfAny<Physics>()) p->step();
    };
    hooks.layerChanged = [&world](SceneObject& o) {
        if (Physics* p = world.staticsIfAny<Physics>()) p->layerChanged(o);
    };
    hooks.componentGone = [&world](Component& c) {
        if (Physics* p = world.staticsIfAny<Physics>()) p->componentGone(c);
    };
    world.addHooks(std::move(hooks));
}

// ---------------------------------------------------------------- layer matrix

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
    for (Rigidbody* body : bodies_)
        body->wake();
    ++matrixVersion_;
    if (ignore) {
        matrix_[ua] &= ~(1u << b);
        matrix_[ub] &= ~(1u << a);
    } else {
        matrix_[ua] |= 1u << b;
        matrix_[ub] |= 1u << a;
    }
}

bool Physics::getIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (matrix_[static_cast<std::size_t>(a)] & (1u << b)) == 0;
}

// ---------------------------------------------------------------- registration

void Physics::add(Collider& c) {
    if (c.proxy_ >= 0) return;
    std::size_t slot;
    if (!freeSlots_.empty()) {
        slot = static_cast<std::size_t>(freeSlots_.back());
        freeSlots_.pop_back();
    } else {
        slot = proxies_.size();
        proxies_.emplace_back();
        shapes_.emplace_back();
        axes_.emplace_back();
        boxes_.push_back(Aabb::empty());
        supportBoxes_.push_back(Aabb::empty());
    }
    proxies_[slot] = Proxy{};
    proxies_[slot].collider = &c;
    proxies_[slot].serial = nextSerial_++;
    boxes_[slot] = Aabb::empty();
    c.proxy_ = static_cast<int>(slot);
    ++liveProxies_;
    ++collidersVersion_;
    c.object().watchTransforms();
    markDirty(slot);
}

void Physics::remove(Collider& c) {
    if (c.proxy_ < 0) return;
    auto slot = static_cast<std::size_t>(c.proxy_);
    noteSupportChange(proxies_[slot], boxes_[slot]);
    // Its contacts end without a leave call: the next step finds their serial gone.
    proxies_[slot] = Proxy{};
    boxes_[slot] = Aabb::empty();
    noteSupport(slot, true);
    freeSlots_.push_back(c.proxy_);
    // The broad phase drops its box at its next update, as it takes a moved one.
    movedSlots_.push_back(c.proxy_);
    c.proxy_ = -1;
    --liveProxies_;
    ++collidersVersion_;
}

void Physics::addBody(Rigidbody& b) {
    if (b.listed_) return;
    b.listed_ = true;
    bodies_.push_back(&b);
}

void Physics::bodyAppeared(Rigidbody& b) {
    std::vector<Collider*>& colliders = attachScratch_;
    colliders.clear();
    b.object().collectComponentsInChildren(colliders, true);
    for (Collider* c : colliders)
        if (c->proxy_ >= 0) {
            proxies_[static_cast<std::size_t>(c->proxy_)].bodyKnown = false;
            markDirty(static_cast<std::size_t>(c->proxy_));
        }
}

void Physics::removeBody(Rigidbody& b) {
    if (!b.listed_) return;
    b.listed_ = false;
    std::erase(bodies_, &b);
}

void Physics::reregister(Collider& c) {
    if (c.proxy_ < 0) return;
    Proxy& p = proxies_[static_cast<std::size_t>(c.proxy_)];
    if (!p.rejoin) rejoined_.push_back(c.proxy_);
    p.rejoin = true;
    p.pairStamp = ++stamps_;
}

void Physics::reregisterAttachedTo(Rigidbody& b) {
    std::vector<Collider*>& colliders = attachScratch_;
    colliders.clear();
    b.object().collectComponentsInChildren(colliders);
    for (Collider* c : colliders)
        if (c->attachedRigidbody() == &b) reregister(*c);
}

void Physics::layerChanged(SceneObject& o) {
    for (auto& comp : o.components())
        if (auto* c = detail::castComponent<Collider>(comp.get())) {
            reregister(*c);
            // What it rests on may no longer hold it.
            if (Rigidbody* body =
                    c->proxy_ >= 0 ? proxies_[static_cast<std::size_t>(c->proxy_)].body : nullptr)
                body->wake();
        }
}

void Physics::componentGone(Component& c) {
    // Told of every component gone (thousands a level): the remembered casts, not dynamic_cast.
    if (auto* col = detail::castComponent<Collider>(&c)) {
        ++collidersVersion_;
        remove(*col);
    } else if (auto* body = detail::castComponent<Rigidbody>(&c)) {
        removeBody(*body);
        // Its colliders belong to a body further up now, or to none.
        for (std::size_t i = 0; i < proxies_.size(); ++i)
            if (Proxy& p = proxies_[i]; p.body == body) {
                p.body = nullptr;
                p.bodyKnown = false;
                p.pairStamp = ++stamps_;
                markDirty(i);
            }
    }
}

bool Physics::live(int slot, uint64_t serial) const {
    return proxies_[static_cast<std::size_t>(slot)].serial == serial;
}

// ---------------------------------------------------------------- shapes

namespace {

template <class T> bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
// Compared as bits, so nothing may pad it.
static_assert(sizeof(ColliderGeometry) ==
              sizeof(ColliderGeometry::Kind) + 2 * sizeof(Vec3) + 2 * sizeof(float) + sizeof(int));

bool sameShape(const Shape& a, const Shape& b) {
    if (a.index() != b.index()) return false;
    return std::visit([&](const auto& x) { return sameBits(x, std::get<std::decay_t<decltype(x)>>(b)); }, a);
}

// Bodies can rest on it: a non-trigger without a moving body.
template <class Slot> bool canSupport(const Slot& p) {
    return !p.collider->isTrigger && !(p.body && !p.body->isKinematic());
}

// How a moved collider's shape follows its object, by the local poses it was placed from.
enum class Follow : uint8_t { Same, Shift, Anew };

template <class Pose> bool samePose(const SceneObject& o, const Pose& pose) {
    return sameBits(o.localPosition(), pose.position) && sameBits(o.localRotation(), pose.rotation) &&
           sameBits(o.localScale(), pose.scale);
}

template <class Pose> Follow follow(const SceneObject& obj, const std::vector<Pose>& chain) {
    if (chain.empty() || !sameBits(obj.localRotation(), chain[0].rotation) ||
        !sameBits(obj.localScale(), chain[0].scale))
        return Follow::Anew;
    std::size_t i = 1;
    for (const SceneObject* o = obj.parent(); o; o = o->parent(), ++i)
        if (i == chain.size() || !samePose(*o, chain[i])) return Follow::Anew;
    if (i != chain.size()) return Follow::Anew;
    return sameBits(obj.localPosition(), chain[0].position) ? Follow::Same : Follow::Shift;
}

} // namespace

bool Physics::refreshProxy(std::size_t slot) {
    Proxy& p = proxies_[slot];
    const SceneObject& obj = p.collider->object();
    const uint64_t pose = obj.chainStamp();
    const bool moved = p.stale || pose != p.poseKey;
    // Which body a collider belongs to changes only with a body at or above it coming or going
    // (bodyAppeared, componentGone), or with a new parent up its chain, which stamps the chain.
    const uint64_t hierarchy = world_->hierarchyVersion();
    if (!p.bodyKnown || (p.hierarchy != hierarchy && pose != p.bodyPose)) {
        Rigidbody* body = p.collider->attachedRigidbody();
        if (body != p.body) p.pairStamp = ++stamps_;
        p.body = body;
        p.bodyKnown = true;
        p.bodyPose = pose;
    }
    p.hierarchy = hierarchy;
    // The collider's own fields are asked only when some collider's fields changed since the
    // last sync, or this one is new.
    const bool asked = p.stale || Collider::fieldStamp() != syncedFieldStamp_;
    const ColliderGeometry geometry = asked ? p.collider->geometry() : p.geometry;
    const bool reshaped = asked && !sameBits(geometry, p.geometry);
    if (!moved && !reshaped) {
        // A switch of trigger or kinematic moves nothing; most steps switch nothing either.
        if (p.support != canSupport(p)) noteSupport(slot, false);
        return false;
    }
    // World poses follow from the local ones up the chain alone, so while those hold (objects
    // set every frame where they stood, a rig whose parent moves nothing), so does the shape;
    // units walk, which only shifts it.
    Follow how = p.stale || reshaped ? Follow::Anew : follow(obj, p.chain);
    if (how == Follow::Shift && !p.shiftable) how = Follow::Anew;
    const SceneObject* parent = obj.parent();
    Shape shape = shapes_[slot];
    Aabb box = boxes_[slot];
    if (how == Follow::Shift) {
        p.chain[0].position = obj.localPosition();
        place(p.form, parent ? p.parentMatrix.transformPoint(obj.localPosition()) : obj.localPosition(),
              shape, box);
    } else if (how == Follow::Anew) {
        p.chain.clear();
        for (const SceneObject* o = &obj; o; o = o->parent())
            p.chain.push_back({o->localPosition(), o->localRotation(), o->localScale()});
        p.parentMatrix = parent ? parent->localToWorld() : Mat4{};
        const Placement at{parent ? p.parentMatrix.transformPoint(obj.localPosition()) : obj.localPosition(),
                           obj.rotation(), obj.lossyScale()};
        p.shiftable = geometry.kind != ColliderGeometry::Kind::UprightCapsule;
        if (p.shiftable) {
            p.form = shapeForm(geometry, at.rotation, at.scale);
            place(p.form, at.position, shape, box);
        } else {
            shape = placeShape(geometry, at);
            box = bounds(shape);
        }
    }
    p.stale = false;
    p.poseKey = pose;
    p.geometry = geometry;
    const Aabb was = boxes_[slot];
    // A shape set back where it stood changes nothing that the broad phase or the last step's
    // overlap tests hold.
    const bool changed = how != Follow::Same && (!sameBits(box, was) || !sameShape(shape, shapes_[slot]));
    shapes_[slot] = shape;
    boxes_[slot] = box;
    if (how == Follow::Anew && p.shiftable) axes_[slot] = p.form.axes;
    noteSupportChange(p, merged(was, box));
    noteSupport(slot, true);
    // A sleeping body's own collider changed under it.
    if (p.body && p.body->sleeping_) p.body->wake();
    if (changed) {
        p.shapeStamp = p.pairStamp = ++stamps_;
        movedSlots_.push_back(static_cast<int>(slot));
    }
    return true;
}

void Physics::noteSupport(std::size_t slot, bool moved) {
    Proxy& p = proxies_[slot];
    const bool support = p.collider && canSupport(p);
    // What was no support and is none still has an empty entry (triggers, pieces in flight).
    if ((!moved || !support) && support == p.support) return;
    p.support = support;
    const Aabb box = support ? boxes_[slot] : Aabb::empty();
    const Aabb& was = supportBoxes_[slot];
    if (box.min == was.min && box.max == was.max) return;
    // A collider that turned into a trigger or onto a moving body no longer holds what lies on
    // it (moves and removals note themselves).
    if (sleepers_ > 0 && box.isEmpty() != was.isEmpty()) wakeBoxes_.push_back(merged(was, box));
    supportBoxes_[slot] = box;
    supportMoved_.push_back(static_cast<int>(slot));
}

void Physics::noteSupportChange(const Proxy& p, const Aabb& box) {
    if (sleepers_ == 0 || !p.collider || p.collider->isTrigger || (p.body && !p.body->isKinematic())) return;
    wakeBoxes_.push_back(box);
}

void Physics::markDirty(std::size_t slot) {
    Proxy& p = proxies_[slot];
    if (p.dirty) return;
    p.dirty = true;
    dirtySlots_.push_back(static_cast<int>(slot));
}

void Physics::takeMoves() {
    // A moved object moves every collider below it; only watched objects lead to one.
    auto below = [&](auto&& self, const SceneObject& o) -> void {
        for (auto& comp : o.components())
            if (auto* c = detail::castComponent<Collider>(comp.get()); c && c->proxy_ >= 0)
                markDirty(static_cast<std::size_t>(c->proxy_));
        for (const SceneObject* child : o.children())
            if (child->watched()) self(self, *child);
    };
    world_->drainMovedWatched([&](const SceneObject& o) { below(below, o); });
}

void Physics::orderDirty() {
    // The order of a sync over every slot, so the broad phase takes the same updates.
    std::sort(dirtySlots_.begin(), dirtySlots_.end());
    dirtySlots_.erase(std::unique(dirtySlots_.begin(), dirtySlots_.end()), dirtySlots_.end());
}

void Physics::syncSlot(std::size_t i, uint64_t hierarchy) {
    Proxy& p = proxies_[i];
    if (p.stale || !p.bodyKnown) {
        refreshProxy(i);
        return;
    }
    // SceneObject::chainStamp's walk, written out: an out-of-line call for every collider
    // costs more than the walk itself.
    uint64_t pose = 0;
    for (const SceneObject* o = &p.collider->object(); o; o = o->parent())
        pose = std::max(pose, o->transformVersion());
    if (pose != p.poseKey || (p.hierarchy != hierarchy && pose != p.bodyPose)) {
        refreshProxy(i);
        return;
    }
    p.hierarchy = hierarchy;
    if (p.support != canSupport(p)) noteSupport(i, false);
}

void Physics::syncShapes() {
    const uint64_t hierarchy = world_->hierarchyVersion();
    const bool fieldsChanged = Collider::fieldStamp() != syncedFieldStamp_;
    takeMoves();
    // A query may have refreshed the shapes since a field changed, but a trigger switched on or
    // off changes what holds bodies up, which only this sync asks.
    if (fieldsChanged || Collider::fieldStamp() != stepFieldStamp_ || supportsUnsure_ || !synced_) {
        for (std::size_t i = 0; i < proxies_.size(); ++i) {
            Proxy& p = proxies_[i];
            p.dirty = false;
            if (!p.collider) continue;
            if (fieldsChanged)
                refreshProxy(i);
            else
                syncSlot(i, hierarchy);
        }
    } else {
        // Nothing but moves, new colliders and bodies changed, and each of those marked its
        // colliders: the others stand as they stood and hold what they held.
        orderDirty();
        for (int slot : dirtySlots_) {
            const auto i = static_cast<std::size_t>(slot);
            proxies_[i].dirty = false;
            if (proxies_[i].collider) syncSlot(i, hierarchy);
        }
    }
    dirtySlots_.clear();
    supportsUnsure_ = false;
    stepFieldStamp_ = Collider::fieldStamp();
    syncedStamp_ = SceneObject::latestTransformStamp();
    syncedFieldStamp_ = Collider::fieldStamp();
    synced_ = true;
}

void Physics::syncAll() {
    syncShapes();
    updateBroadPhase();
}

void Physics::syncForQuery() {
    refreshForQuery();
    updateBroadPhase();
}

void Physics::refreshForQuery(uint32_t layerMask) {
    if (!synced_) return syncShapes();
    // The shapes a full sync would refresh, in the same order, so the broad phase takes the same
    // updates; what else it brings up to date (bodies, supports) only the step needs. With no
    // transform changed anywhere since the last sync, no chain needs walking. A query that sees
    // some layers only leaves the others to the next sync (pieces that a burst just threw are
    // no concern of a shot's search for enemies).
    const uint64_t latest = SceneObject::latestTransformStamp();
    const bool posesMoved = latest != syncedStamp_;
    const bool fieldsChanged = Collider::fieldStamp() != syncedFieldStamp_;
    bool left = false;
    auto look = [&](std::size_t i) {
        const Proxy& p = proxies_[i];
        if (!p.collider) return;
        if (!p.stale && !(posesMoved && p.collider->object().chainStamp() != p.poseKey) &&
            !(fieldsChanged && !sameBits(p.collider->geometry(), p.geometry)))
            return;
        if ((layerMask & (1u << (p.collider->object().layer() & 31))) == 0) {
            left = true;
            return;
        }
        refreshProxy(i);
    };
    // The marks stay for the step's sync, which also looks up bodies and what holds them up.
    takeMoves();
    if (fieldsChanged) {
        for (std::size_t i = 0; i < proxies_.size(); ++i)
            look(i);
    } else {
        orderDirty();
        for (int slot : dirtySlots_)
            look(static_cast<std::size_t>(slot));
    }
    // What was left is found again by the next sync.
    if (left) return;
    syncedStamp_ = latest;
    syncedFieldStamp_ = Collider::fieldStamp();
}

void Physics::updateBroadPhase() {
    // Added colliders are refreshed before any update, so they arrive as moved slots too.
    if (!movedSlots_.empty() || broad_.size() != boxes_.size()) broad_.update(boxes_, movedSlots_);
    movedSlots_.clear();
    if (!supportMoved_.empty() || supports_.size() != supportBoxes_.size())
        supports_.update(supportBoxes_, supportMoved_);
    supportMoved_.clear();
}

// ---------------------------------------------------------------- the step

void Physics::step() {
    ++steps_;
    // Bodies rest on what stands where its object is now.
    syncAll();
    if (!bodies_.empty()) moveBodies();
    findContacts();

    // Re-registered colliders sat this step out; callbacks below may re-register again.
    for (int slot : rejoined_) {
        Proxy& p = proxies_[static_cast<std::size_t>(slot)];
        p.rejoin = false;
        p.pairStamp = ++stamps_;
    }
    rejoined_.clear();

    // Leaves first, so that a unit passing from one trigger into the next ends up held by
    // the new one; then enters, then stays; each in the order of registration serials.
    for (std::vector<Event>* events : {&exits_, &enters_, &stays_}) {
        sortBySerials(*events);
        deliver(*events);
    }
}

void Physics::sortBySerials(std::vector<Event>& events) {
    auto bySerials = [](const Event& a, const Event& b) { return a.contact < b.contact; };
    // Slots are mostly taken in the order of registration.
    if (std::is_sorted(events.begin(), events.end(), bySerials)) return;
    // The two serials of a contact make one key while they fit in 64 bits together (all but
    // the longest runs), and the keys sort by their digits, in a few passes over the events
    // instead of a comparison sort (units' lane triggers come back in new slots all the time).
    // Each pass clears and sums its 2,048 buckets, which a step of a level (some 20 events)
    // does not repay: those few take a comparison sort.
    constexpr int kDigit = 11;
    constexpr std::size_t kBuckets = std::size_t{1} << kDigit;
    const int bits = static_cast<int>(std::bit_width(nextSerial_));
    if (2 * bits > 64 || events.size() < kBuckets / 8)
        return std::sort(events.begin(), events.end(), bySerials);
    std::vector<SortKey>& keys = sortKeys_;
    std::vector<SortKey>& spare = sortSpare_;
    keys.clear();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Contact& c = events[i].contact;
        keys.push_back({c.serialLo << bits | c.serialHi, static_cast<uint32_t>(i)});
    }
    spare.resize(keys.size());
    std::array<uint32_t, kBuckets> starts;
    for (int shift = 0; shift < 2 * bits; shift += kDigit) {
        starts.fill(0);
        for (const SortKey& k : keys)
            ++starts[(k.key >> shift) & (kBuckets - 1)];
        uint32_t at = 0;
        for (uint32_t& start : starts)
            at += std::exchange(start, at);
        for (const SortKey& k : keys)
            spare[starts[(k.key >> shift) & (kBuckets - 1)]++] = k;
        keys.swap(spare);
    }
    sortedEvents_.clear();
    for (const SortKey& k : keys)
        sortedEvents_.push_back(events[k.index]);
    events.swap(sortedEvents_);
}

void Physics::findContacts() {
    broad_.findPairs(pairs_);
    // A pair keeps last step's answer while neither collider changed anything the answer reads
    // (pairStamp) and no collider's fields nor the layer matrix changed; its overlap answer alone
    // while neither shape changed. Both lists are in the order of the pairs; serials tell a
    // slot's new collider from the one tested there before, which is another contact.
    // The walk compares this step's contacts with the last step's as it goes: a contact whose
    // collider left the table (disabled, inactive, destroyed) ends silently. The events are put
    // in serial order before they are delivered, so the order they are found in does not matter.
    // Scratch lists kept between steps; a step never runs inside another's callbacks.
    exits_.clear();
    enters_.clear();
    stays_.clear();
    auto contactOf = [](const PairTest& t) {
        Contact c{t.serialA, t.serialB, t.pair.first, t.pair.second, t.pair, t.kind};
        if (c.serialLo > c.serialHi) {
            std::swap(c.serialLo, c.serialHi);
            std::swap(c.lo, c.hi);
        }
        return c;
    };
    auto ended = [&](const PairTest& old) {
        if (old.contact && live(old.pair.first, old.serialA) && live(old.pair.second, old.serialB))
            exits_.push_back({contactOf(old), Phase::Exit});
    };
    const bool keep = Collider::fieldStamp() == testedFields_ && matrixVersion_ == testedMatrix_;
    testing_.resize(pairs_.size());
    // In locals: the event lists pushed to below could otherwise alias these, and the walk would
    // read them again for every pair.
    const Proxy* const proxies = proxies_.data();
    const PairTest* const tested = tested_.data();
    const std::size_t testedCount = tested_.size();
    const uint64_t testedStamp = testedStamp_;
    PairTest* const testing = testing_.data();
    std::size_t at = 0, n = 0, contacts = 0;
    for (const BoxPair& pair : pairs_) {
        const Proxy& a = proxies[static_cast<std::size_t>(pair.first)];
        const Proxy& b = proxies[static_cast<std::size_t>(pair.second)];
        while (at < testedCount && tested[at].pair < pair)
            ended(tested[at++]);
        const PairTest* last = nullptr;
        if (at < testedCount && tested[at].pair == pair) {
            if (tested[at].serialA == a.serial && tested[at].serialB == b.serial)
                last = &tested[at];
            else
                ended(tested[at]);
            ++at;
        }
        PairTest& test = testing[n++];
        test = last && keep && a.pairStamp <= testedStamp && b.pairStamp <= testedStamp
                   ? *last
                   : testPair(pair, a, b, last);
        if (test.contact) ++contacts;
        if (last && last->contact) {
            if (!test.contact) {
                exits_.push_back({contactOf(*last), Phase::Exit});
            } else if (last->kind != test.kind) {
                exits_.push_back({contactOf(*last), Phase::Exit});
                enters_.push_back({contactOf(test), Phase::Enter});
            } else if (test.kind == ContactKind::Trigger) {
                stays_.push_back({contactOf(test), Phase::Stay});
            }
        } else if (test.contact) {
            enters_.push_back({contactOf(test), Phase::Enter});
        }
    }
    while (at < testedCount)
        ended(tested[at++]);
    tested_.swap(testing_);
    contactCount_ = contacts;
    testedStamp_ = stamps_;
    testedFields_ = Collider::fieldStamp();
    testedMatrix_ = matrixVersion_;
}

bool Physics::shapesMeet(std::size_t a, std::size_t b) const {
    const Obb* boxA = std::get_if<Obb>(&shapes_[a]);
    const Obb* boxB = std::get_if<Obb>(&shapes_[b]);
    if (boxA && boxB) return overlaps(*boxA, axes_[a], *boxB, axes_[b]);
    return overlaps(shapes_[a], shapes_[b]);
}

Physics::PairTest Physics::testPair(const BoxPair& pair, const Proxy& a, const Proxy& b,
                                    const PairTest* last) {
    PairTest test{pair, a.serial, b.serial};
    if (!a.collider || !b.collider || a.rejoin || b.rejoin) return test;
    const SceneObject& oa = a.collider->object();
    const SceneObject& ob = b.collider->object();
    // Colliders of one object, or of one body, are one thing.
    if (&oa == &ob || (a.body && a.body == b.body)) return test;
    if ((matrix_[static_cast<std::size_t>(oa.layer() & 31)] & (1u << (ob.layer() & 31))) == 0) return test;
    if (a.collider->isTrigger || b.collider->isTrigger)
        test.kind = ContactKind::Trigger;
    else if ((a.body && !a.body->isKinematic()) || (b.body && !b.body->isKinematic()))
        test.kind = ContactKind::Collision;
    else
        return test;
    // Most shapes stand still from step to step.
    test.tested = true;
    test.overlap =
        last && last->tested && a.shapeStamp <= testedStamp_ && b.shapeStamp <= testedStamp_
            ? last->overlap
            : shapesMeet(static_cast<std::size_t>(pair.first), static_cast<std::size_t>(pair.second));
    test.contact = test.overlap;
    return test;
}

void Physics::deliver(const std::vector<Event>& events) {
    // The event list is this step's snapshot: colliders made by a callback join at the next
    // step, and a contact whose collider a callback disabled gets no further calls.
    for (const Event& e : events) {
        // Classes without this callback would do nothing with the call.
        const ContactKind kind = e.contact.kind;
        const unsigned wanted = kind == ContactKind::Trigger ? (e.phase == Phase::Enter  ? kHearsTriggerEnter
                                                                : e.phase == Phase::Stay ? kHearsTriggerStay
                                                                                         : kHearsTriggerExit)
                                                             : (e.phase == Phase::Enter ? kHearsCollisionEnter
                                                                : e.phase == Phase::Exit ? kHearsCollisionExit
                                                                                         : 0u);
        // Most contacts reach objects that hear none of it: the collider's object hears of it, and
        // so does its body's object when that is another.
        auto hears = [&](int self) {
            const Proxy& p = proxies_[static_cast<std::size_t>(self)];
            const SceneObject& own = p.collider->object();
            return (own.contactListeners() & wanted) != 0 ||
                   (p.body && &p.body->object() != &own &&
                    (p.body->object().contactListeners() & wanted) != 0);
        };
        const Contact& c = e.contact;
        auto stillOn = [&] { return live(c.lo, c.serialLo) && live(c.hi, c.serialHi); };
        if (stillOn() && hears(c.lo)) deliverSide(e, wanted, c.lo, c.hi);
        if (stillOn() && hears(c.hi)) deliverSide(e, wanted, c.hi, c.lo);
    }
}

void Physics::deliverSide(const Event& e, unsigned wanted, int self, int other) {
    const Contact& c = e.contact;
    auto stillOn = [&] { return live(c.lo, c.serialLo) && live(c.hi, c.serialHi); };
    const Proxy& p = proxies_[static_cast<std::size_t>(self)];
    const SceneObject& own = p.collider->object();
    const SceneObject* carrier = p.body && &p.body->object() != &own ? &p.body->object() : nullptr;
    std::vector<Handle<Component>>& hearers = hearers_;
    hearers.clear();
    for (auto& comp : own.components())
        if (comp->listensForContacts() & wanted) hearers.emplace_back(comp.get());
    if (carrier)
        for (auto& comp : carrier->components())
            if (comp->listensForContacts() & wanted) hearers.emplace_back(comp.get());
    for (const Handle<Component>& h : hearers) {
        Component* comp = h.get();
        if (!comp || !comp->isActiveAndEnabled()) continue;
        if (!stillOn()) return;
        Collider& theirs = *proxies_[static_cast<std::size_t>(other)].collider;
        if (c.kind == ContactKind::Trigger) {
            if (e.phase == Phase::Enter)
                comp->onTriggerEnter(theirs);
            else if (e.phase == Phase::Stay)
                comp->onTriggerStay(theirs);
            else
                comp->onTriggerExit(theirs);
        } else {
            if (e.phase == Phase::Enter)
                comp->onCollisionEnter(theirs);
            else if (e.phase == Phase::Exit)
                comp->onCollisionExit(theirs);
        }
    }
}

} // namespace hl

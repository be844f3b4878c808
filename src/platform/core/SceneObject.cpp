/*
 * Keeps the tree of scene objects and their poses. Each effective change of a local pose or parent
 * takes a new stamp from one global counter; the cached world poses compare the newest stamp on
 * their parent chain with the one they were computed at, and are rebuilt only when the two differ.
 * World setters convert into the parent's space and go through the local setters, so stamping
 * stays in one place. Changes of layer, activity and parent are passed on to the world, which
 * keeps the roots and activates or deactivates whole subtrees.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cstring>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace hl {

// Numbers types from 0 in the order they are first asked for; emplace leaves an existing entry
// alone, so a type keeps its number.
int detail::componentTypeId(const std::type_info& type) {
    static std::unordered_map<std::type_index, int> ids;
    return ids.emplace(std::type_index(type), static_cast<int>(ids.size())).first->second;
}

SceneObject::SceneObject(World& world, std::string n) : name(std::move(n)), world_(&world) {}
// Defaulted here because destroying the component list needs the complete Component type, which
// the header only declares.
SceneObject::~SceneObject() = default;

void SceneObject::setLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    world_->layerChanged(*this);
}

void SceneObject::setLayerRecursively(int layer) {
    setLayer(layer);
    for (auto* c : children_)
        c->setLayerRecursively(layer);
}

bool SceneObject::activeInHierarchy() const {
    if (sceneId_ == kTemplateScene) return false;
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (active == active_) return;
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    active_ = active;
    world_->hierarchyChanged(*this);
    // Under an inactive parent only the flag changes: the subtree was not active before and is not
    // now, so there is nothing to switch.
    if (sceneId_ == kTemplateScene || !parentActive || world_->building_) return;
    if (active)
        world_->activateTree(*this);
    else
        world_->deactivateTree(*this);
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
    // Refusing itself and its own descendants keeps the tree free of cycles, on which the walks up
    // the parent chain would never end.
    if (newParent == parent_ || newParent == this || (newParent && newParent->isChildOf(this))) return;
    // Pose and activity depend on the parent chain, so they are read before parent_ changes.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scl = lossyScale();
    bool wasActive = activeInHierarchy();
    SceneObject* const oldParent = parent_;

    if (parent_)
        std::erase(parent_->children_, this);
    else
        world_->removeRoot(*this);
    parent_ = newParent;
    if (watched_) {
        // Whatever watches it now hears of its new parents' moves too.
        watched_ = false;
        // The flag was cleared first because the walk stops at the first watched object, which
        // would be this one.
        watchTransforms();
    }
    world_->hierarchyChanged(*this);
    // The whole subtree joins the new parent's scene or template, so none of it stays live
    // under a template.
    int sceneId = sceneId_;
    // A survivor made a root joins the world's current scene; a detached template keeps its scene
    // id and so stays a template.
    if (newParent)
        sceneId = newParent->sceneId_;
    else if (sceneId == kSurvivorScene)
        sceneId = world_->sceneId_;
    setSceneRecursively(sceneId);
    if (newParent)
        newParent->children_.push_back(this);
    else
        world_->addRoot(*this);
    if (keepWorldPose) {
        setPosition(pos);
        setRotation(rot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        // A world scale of 2 under a parent scale of 4 gives a local 0.5; on an axis where the
        // parent's scale is 0, the world value is used as it is.
        auto safe = [](float a, float b) { return b != 0 ? a / b : a; };
        setLocalScale({safe(scl.x, ps.x), safe(scl.y, ps.y), safe(scl.z, ps.z)});
    }
    // Needed even if no setter ran or found a difference: the new chain makes the cached world
    // poses stale.
    markTransformChanged();
    // The stamping above reaches only the new parent, so the old one is told here that a child has
    // left.
    if (oldParent) oldParent->childrenStamp_ = transformVersion_;
    if (world_->building_) return;
    bool nowActive = activeInHierarchy();
    if (nowActive && !wasActive) world_->activateTree(*this);
    if (!nowActive && wasActive) world_->deactivateTree(*this);
}

void SceneObject::setSceneRecursively(int sceneId) {
    sceneId_ = sceneId;
    for (auto* c : children_)
        c->setSceneRecursively(sceneId);
}

SceneObject* SceneObject::child(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto* c : at->children_)
            if (c->name == part) {
                next = c;
                break;
            }
        at = next;
        // "a/b" leaves "b" for the next round. A trailing slash leaves nothing, so "a/" finds the
        // same child as "a".
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and gives nullptr, not the object itself.
    return const_cast<SceneObject*>(at == this ? nullptr : at);
}

int SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void SceneObject::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    // Taken out before clamping, so the index counts the other siblings only: among three
    // children, 5 becomes 2, the end of the list.
    std::erase(list, this);
    world_->hierarchyChanged(*this);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

bool SceneObject::isChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name : name;
}

namespace {
// Transform versions are stamps from one counter, so a change anywhere is newer than every cache.
uint64_t g_transformStamp = 0;
} // namespace

// The parent gets the same stamp in childrenStamp_, not in its own version, so its world pose
// caches stay valid. movedListed_ keeps an object from being listed twice.
void SceneObject::markTransformChanged() {
    transformVersion_ = ++g_transformStamp;
    if (parent_) parent_->childrenStamp_ = transformVersion_;
    if (watched_ && !movedListed_) world_->noteWatchedMoved(*this);
}

void SceneObject::watchTransforms() {
    // Stopping at the first watched object is enough, since everything above it is already
    // watched.
    for (SceneObject* o = this; o && !o->watched_; o = o->parent_)
        o->watched_ = true;
}

uint64_t SceneObject::latestTransformStamp() {
    return g_transformStamp;
}

// With stamps 5 here and 9 on the parent the result is 9; a later change to either takes a stamp
// above both, so the maximum must move.
uint64_t SceneObject::chainStamp() const {
    uint64_t stamp = 0;
    for (const SceneObject* o = this; o; o = o->parent_)
        stamp = std::max(stamp, o->transformVersion_);
    return stamp;
}

namespace {
// Bit for bit: a set that leaves the pose as it was keeps the stamp, so the caches up and down
// the chain (world matrices, physics shapes, camera views) stay, as for a camera held still.
template <class T> bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
} // namespace

void SceneObject::setLocalPosition(Vec3 p) {
    if (sameBits(p, localPosition_)) return;
    localPosition_ = p;
    markTransformChanged();
}
void SceneObject::setLocalRotation(Quat r) {
    // Normalized before the comparison because the stored rotation is the normalized one.
    const Quat n = r.normalized();
    if (sameBits(n, localRotation_)) return;
    localRotation_ = n;
    markTransformChanged();
}
void SceneObject::setLocalScale(Vec3 s) {
    if (sameBits(s, localScale_)) return;
    localScale_ = s;
    markTransformChanged();
}

Vec3 SceneObject::position() const {
    if (!parent_) return localPosition_;
    const uint64_t key = chainStamp();
    // Keys start at UINT64_MAX, which no stamp reaches in practice, so the first read computes the
    // value.
    if (key != worldPositionKey_) {
        worldPosition_ = parent_->localToWorld().transformPoint(localPosition_);
        worldPositionKey_ = key;
    }
    return worldPosition_;
}

void SceneObject::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->worldToLocal().transformPoint(p) : p);
}

Quat SceneObject::rotation() const {
    if (!parent_) return localRotation_;
    const uint64_t key = chainStamp();
    if (key != worldRotationKey_) {
        worldRotation_ = parent_->rotation() * localRotation_;
        worldRotationKey_ = key;
    }
    return worldRotation_;
}

void SceneObject::setRotation(Quat r) {
    setLocalRotation(parent_ ? parent_->rotation().inverse() * r : r);
}

// Multiplies the scales axis by axis up the chain without regard to rotations, and is not cached.
Vec3 SceneObject::lossyScale() const {
    return parent_ ? scale(parent_->lossyScale(), localScale_) : localScale_;
}

Mat4 SceneObject::localToWorld() const {
    const uint64_t key = chainStamp();
    if (key != worldMatrixKey_) {
        Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
        worldMatrix_ = parent_ ? parent_->localToWorld() * local : local;
        worldMatrixKey_ = key;
    }
    return worldMatrix_;
}

Mat4 SceneObject::worldToLocal() const {
    const uint64_t key = chainStamp();
    // Has a key of its own, so the inverse is computed only when somebody asks for it.
    if (key != worldInverseKey_) {
        worldInverse_ = localToWorld().inverse();
        worldInverseKey_ = key;
    }
    return worldInverse_;
}

void SceneObject::lookAt(Vec3 target, Vec3 upDir) {
    Vec3 d = target - position();
    // Within about a millionth of a unit of the target there is no usable direction, so the
    // rotation is left alone.
    if (d.sqrLength() > 1e-12f) setRotation(Quat::lookRotation(d, upDir));
}

// The back pointer, contact flags and ownership are all in place before the world hears of the
// component.
void SceneObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.object_ = this;
    contactListeners_ |= ref.listensForContacts();
    components_.push_back(std::move(c));
    world_->componentAttached(ref);
}

} // namespace hl

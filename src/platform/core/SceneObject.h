#pragma once
// Scene objects: name, tag, layer, active flag, transform, children and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/math/Quat.h"

namespace hl {

class Component;

namespace detail {
/// `dynamic_cast<T*>(c)` with the answer remembered per dynamic type (defined in Component.h).
template <class T> T* castComponent(Component* c);
} // namespace detail

/// Scene ids: templates live outside every scene; surviving objects outlive scene loads.
constexpr int kTemplateScene = -1;
constexpr int kSurvivorScene = -2;

class SceneObject : public Object {
  public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;

    World& world() const { return *world_; }
    Handle<SceneObject> handle() { return Handle<SceneObject>(this); }

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return layer_; }
    /// Changing the layer re-registers the object's colliders with the physics.
    void setLayer(int layer);
    /// Sets the layer on this object and every descendant (inactive ones too).
    void setLayerRecursively(int layer);
    bool compareTag(std::string_view t) const { return tag == t; }

    // --- active state
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    bool isTemplate() const { return sceneId_ == kTemplateScene; }
    int sceneId() const { return sceneId_; }
    bool isDoomed() const { return doomed_; }

    // --- hierarchy
    SceneObject* parent() const { return parent_; }
    /// Re-parents; by default the world pose is kept. nullptr makes it a root of its scene.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Direct child by index (nullptr when out of range).
    SceneObject* child(int index) const;
    /// Direct child by exact name, inactive ones included; "a/b" walks down several levels.
    SceneObject* findChild(std::string_view path) const;
    const std::vector<SceneObject*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    bool isChildOf(const SceneObject* ancestor) const;
    /// "Root/Child/Grandchild".
    std::string path() const;

    // --- transform (left-handed, y up)
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat r);
    void setLocalScale(Vec3 s);
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat r);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    Vec3 lossyScale() const;
    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(Vec3 p) const { return localToWorld().transformPoint(p); }
    Vec3 inverseTransformPoint(Vec3 p) const { return worldToLocal().transformPoint(p); }
    void translate(Vec3 d) { setPosition(position() + d); }
    void rotate(Vec3 eulerDeg) { setLocalRotation(localRotation_ * Quat::euler(eulerDeg)); }
    void lookAt(Vec3 target, Vec3 up = Vec3::up());
    /// Bumped on every local change (a set to the same value is none), so caches (physics
    /// bounds) know when to refresh.
    uint64_t transformVersion() const { return transformVersion_; }
    /// The newest transform version of this object and its ancestors. Versions are stamps
    /// from one rising counter, so it moves on exactly when one of them changes, or the
    /// chain does (a new parent stamps the object it takes).
    uint64_t chainStamp() const;
    /// The newest stamp of any object: unchanged means no transform anywhere has changed.
    static uint64_t latestTransformStamp();
    /// The newest stamp of a change to a direct child's own transform, or of a child leaving:
    /// with chainStamp it tells that none of its children has moved, without a look at each.
    uint64_t childrenStamp() const { return childrenStamp_; }
    /// From now on a transform change of this object or of any above it is listed in
    /// World::drainMovedWatched (the physics watches its colliders' chains this way). Watching
    /// holds for the object's life, and follows it to a new parent.
    void watchTransforms();
    /// It, or something below it, is watched.
    bool watched() const { return watched_; }

    // --- components
    template <class T, class... Args> T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = detail::castComponent<T>(c.get())) return t;
        return nullptr;
    }
    /// This object first, then descendants depth first; inactive objects only when asked.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    /// getComponentsInChildren into a list the caller keeps (appended to).
    template <class T>
    void collectComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        collectInChildren<T>(out, includeInactive);
    }
    template <class T> T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// The contact callbacks (ContactFlags) that some component of this object overrides.
    unsigned contactListeners() const { return contactListeners_; }
    template <class T> void appendComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = detail::castComponent<T>(c.get())) out.push_back(t);
    }

  private:
    friend class World;
    friend class Component;
    void attach(std::unique_ptr<Component> c);
    void markTransformChanged();
    void setSceneRecursively(int sceneId);
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        appendComponents<T>(out);
        for (auto* ch : children_)
            ch->collectInChildren<T>(out, includeInactive);
    }

    World* world_;
    int layer_ = 0;
    bool active_ = true;
    bool doomed_ = false;
    int sceneId_ = 0;
    SceneObject* parent_ = nullptr;
    // Beside parent_: walks up a chain for changes read both, one cache line per object.
    uint64_t transformVersion_ = 0;
    uint64_t childrenStamp_ = 0;
    std::vector<SceneObject*> children_; // owned by the world's registry
    std::vector<std::unique_ptr<Component>> components_;
    unsigned contactListeners_ = 0;
    bool watched_ = false;     // see watchTransforms; its parent is watched too
    bool movedListed_ = false; // in the world's list of watched objects that moved
    uint64_t listStamp_ = 0;   // the world's list of active objects that last held it
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    // World pose caches, each valid while no object up the chain has changed since (see chainStamp).
    mutable Mat4 worldMatrix_, worldInverse_;
    mutable Quat worldRotation_;
    mutable Vec3 worldPosition_;
    mutable uint64_t worldMatrixKey_ = UINT64_MAX, worldInverseKey_ = UINT64_MAX,
                     worldRotationKey_ = UINT64_MAX, worldPositionKey_ = UINT64_MAX;
};

} // namespace hl

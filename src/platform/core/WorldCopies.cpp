// Deep copies of objects and templates.
#include "platform/core/World.h"

namespace hl {

SceneObject& World::copyTree(const SceneObject& src, SceneObject* parent,
                             std::unordered_map<uint64_t, Object*>& map) {
    SceneObject& o = createObject(src.name, parent);
    if (!parent && src.isTemplate()) o.sceneId_ = sceneId_;
    o.tag = src.tag;
    o.layer_ = src.layer_;
    o.active_ = src.active_;
    hierarchyChanged();
    o.localPosition_ = src.localPosition_;
    o.localRotation_ = src.localRotation_;
    o.localScale_ = src.localScale_;
    o.markTransformChanged();
    map[src.uid()] = &o;
    for (auto& comp : src.components_) {
        auto copy = comp->clone();
        copy->object_ = &o;
        registerObject(*copy);
        map[comp->uid()] = copy.get();
        o.contactListeners_ |= copy->listensForContacts();
        o.components_.push_back(std::move(copy));
    }
    for (auto* ch : src.children_)
        copyTree(*ch, &o, map);
    return o;
}

SceneObject& World::instantiate(const SceneObject& original, SceneObject* parent) {
    std::unordered_map<uint64_t, Object*> map;
    SceneObject& copy = copyTree(original, parent, map);
    copy.name = original.name + "(Clone)";

    // References into the copied tree now point at the copies; others keep their target.
    struct Remap : RefVisitor {
        std::unordered_map<uint64_t, Object*>* map;
        void visit(AnyHandle& ref) override {
            auto it = map->find(ref.uid());
            if (it != map->end()) ref.rebind(it->second);
        }
    } remap;
    remap.map = &map;
    for (auto& [uid, obj] : map)
        if (auto* c = dynamic_cast<Component*>(obj)) c->visitRefs(remap);

    if (!building_ && copy.activeInHierarchy()) activateTree(copy);
    return copy;
}

SceneObject& World::instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                SceneObject* parent) {
    // Place before waking so awake and enable see the final pose.
    bool wasBuilding = building_;
    building_ = true;
    SceneObject& copy = instantiate(original, parent);
    building_ = wasBuilding;
    copy.setPosition(position);
    copy.setRotation(rotation);
    if (!building_ && copy.activeInHierarchy()) activateTree(copy);
    return copy;
}

} // namespace hl

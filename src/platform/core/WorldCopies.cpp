// Deep copies of objects and templates.
#include "platform/core/World.h"

#include <typeinfo>

namespace hl {

SceneObject& World::copyTree(const SceneObject& src, SceneObject* parent, CopyScratch& scratch) {
    SceneObject& o = createObject(src.name, parent);
    if (!parent && src.isTemplate()) o.sceneId_ = sceneId_;
    o.tag = src.tag;
    o.layer_ = src.layer_;
    o.active_ = src.active_;
    hierarchyChanged(o);
    o.localPosition_ = src.localPosition_;
    o.localRotation_ = src.localRotation_;
    o.localScale_ = src.localScale_;
    o.markTransformChanged();
    scratch.note(src, o);
    o.components_.reserve(src.components_.size());
    for (auto& comp : src.components_) {
        auto copy = comp->clone();
        copy->object_ = &o;
        // Same class, same remembered casts (a class that does not clone itself gets its own).
        const Component &made = *copy, &original = *comp;
        if (typeid(made) == typeid(original)) {
            copy->typeId_ = comp->typeId();
            copy->contactHooks_ = static_cast<int>(comp->listensForContacts());
        }
        registerObject(*copy);
        scratch.note(*comp, *copy);
        scratch.components.push_back(copy.get());
        o.contactListeners_ |= copy->listensForContacts();
        o.components_.push_back(std::move(copy));
    }
    for (auto* ch : src.children_)
        copyTree(*ch, &o, scratch);
    return o;
}

void World::CopyScratch::note(const Object& from, Object& to) {
    const uint32_t slot = from.registrySlot();
    if (slot >= slots.size()) slots.resize(slot + 1);
    slots[slot] = {from.uid(), copy, &to};
}

SceneObject& World::instantiate(const SceneObject& original, SceneObject* parent) {
    // A copy made while another is being made (from a copy constructor) keeps its own table.
    CopyScratch nested;
    CopyScratch& scratch = copying_ ? nested : copyScratch_;
    struct InUse {
        bool& flag;
        bool was;
        explicit InUse(bool& f) : flag(f), was(f) { flag = true; }
        ~InUse() { flag = was; }
    } inUse(copying_);
    ++scratch.copy;
    scratch.components.clear();
    SceneObject& copy = copyTree(original, parent, scratch);
    copy.name = original.name + "(Clone)";

    // References into the copied tree now point at the copies; others keep their target. The
    // table is indexed by the originals' registry slots and valid for this copy only.
    struct Remap : RefVisitor {
        CopyScratch* scratch;
        void visit(AnyHandle& ref) override {
            if (ref.slot() >= scratch->slots.size()) return;
            const CopyScratch::Slot& s = scratch->slots[ref.slot()];
            if (s.copy == scratch->copy && s.uid == ref.uid() && ref.uid() != 0) ref.rebind(s.to);
        }
    } remap;
    remap.scratch = &scratch;
    for (Component* c : scratch.components)
        c->visitRefs(remap);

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

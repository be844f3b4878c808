/*
 * Counts renderers and animators per registry slot and keeps a direct handle while an object has
 * had just one.
 */
#include "platform/render/LooksIndex.h"

#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace hl {

LooksIndex& LooksIndex::of(World& world) {
    return world.statics<LooksIndex>();
}

LooksIndex::Entry& LooksIndex::entry(const SceneObject& object) {
    uint32_t slot = object.registrySlot();
    // Growing can move the entries, so a reference from here holds only until the next growth.
    if (slot >= bySlot.size()) bySlot.resize(slot + 1);
    return bySlot[slot];
}

void LooksIndex::add(Renderer& r) {
    Entry& e = entry(r.object());
    // The first renderer sets the handle, a second clears it.
    e.renderer = ++e.renderers == 1 ? Handle<Renderer>(r) : Handle<Renderer>();
}

void LooksIndex::remove(Renderer& r) {
    Entry& e = entry(r.object());
    if (e.renderers) --e.renderers;
    e.renderer = {};
}

void LooksIndex::add(Animator& a) {
    Entry& e = entry(a.object());
    e.animator = ++e.animators == 1 ? Handle<Animator>(a) : Handle<Animator>();
}

void LooksIndex::remove(Animator& a) {
    Entry& e = entry(a.object());
    if (e.animators) --e.animators;
    e.animator = {};
}

} // namespace hl

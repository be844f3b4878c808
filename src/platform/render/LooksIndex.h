#pragma once
// Per-world index of the renderers and animators on each object (by registry slot), kept by
// their awake and destroy calls, so that the draw list builder looks at the components of
// only those objects that show something, usually without a single cast.
#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"

namespace hl {

class Animator;
class Renderer;
class SceneObject;
class World;

struct LooksIndex {
    struct Entry {
        uint16_t renderers = 0;
        uint16_t animators = 0;
        // The object's only renderer or animator; empty when it has several, or had and
        // lost one (the builder then looks through the components).
        Handle<Renderer> renderer;
        Handle<Animator> animator;
    };
    std::vector<Entry> bySlot;

    static LooksIndex& of(World& world);
    const Entry* at(uint32_t slot) const { return slot < bySlot.size() ? &bySlot[slot] : nullptr; }
    void add(Renderer& r);
    void remove(Renderer& r);
    void add(Animator& a);
    void remove(Animator& a);

  private:
    Entry& entry(const SceneObject& object);
};

} // namespace hl

#pragma once
// Base of the components of which a scene holds one, reached through T::Instance().
#include <mutex>

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace hatchline {

template <class T> class Singleton : public hl::Component {
  public:
    /// The first component of type T on an active object, or an empty handle when there is none.
    /// The answer is cached per world; a destroyed instance counts as absent, so the first call
    /// after a scene reload finds the new scene's component.
    static hl::Handle<T> Instance() {
        std::lock_guard guard(_lock());
        hl::World& world = hl::World::current();
        auto& cache = world.statics<Cache>();
        if (!cache._instance) cache._instance = hl::Handle<T>(world.findObjectOfType<T>());
        return cache._instance;
    }

  private:
    struct Cache {
        hl::Handle<T> _instance;
    };
    // One lock per type T, made on first use.
    static std::mutex& _lock() {
        static std::mutex lock;
        return lock;
    }
};

} // namespace hatchline

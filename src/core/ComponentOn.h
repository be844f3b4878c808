#pragma once
// The T on an object a lookup found (or did not), held weakly: empty when either is missing.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace hatchline {

template <class T> hl::Handle<T> componentOn(hl::SceneObject* object) {
    return hl::Handle<T>(object ? object->getComponent<T>() : nullptr);
}

} // namespace hatchline

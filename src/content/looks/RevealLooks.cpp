/*
 * Deactivates its own object, measuring both the time limit and the tap delay from the latest
 * enabling, in real time.
 */
#include "content/looks/RevealLooks.h"

#include "platform/core/World.h"

namespace hatchline {

void RevealTimeout::onEnable() {
    shownAt_ = world().time().unscaledTime;
}

void RevealTimeout::update() {
    const double shown = world().time().unscaledTime - shownAt_;
    if (shown >= seconds || (shown >= tapAfter && world().input().getMouseButtonDown()))
        object().setActive(false);
}

} // namespace hatchline

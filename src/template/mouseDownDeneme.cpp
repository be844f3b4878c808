/*
 * Polls the first touch each frame, checking the count before reading index 0.
 */
#include "template/mouseDownDeneme.h"

#include "platform/core/World.h"

namespace hatchline {

void mouseDownDeneme::update() {
    const hl::Input& input = world().input();
    if (input.touchCount() > 0 && input.getTouch(0).phase == hl::TouchPhase::Began)
        world().console().error(name());
}

} // namespace hatchline

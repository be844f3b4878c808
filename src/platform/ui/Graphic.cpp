#include "platform/ui/Graphic.h"

#include "platform/core/World.h"

namespace hl {

Tween& Image::tweenFill(float to, float duration) {
    Handle<Image> self(this);
    // The tween checks its target before every step, so the handles below are alive there.
    return world().tweens().value(
        self, [self] { return self->fillAmount; }, [self](float v) { self->fillAmount = v; }, to, duration);
}

} // namespace hl

#include "content/looks/WheelLooks.h"

#include <string>

#include "meta/Carkifelek.h"
#include "platform/core/World.h"
#include "platform/ui/Graphic.h"

namespace hatchline {

void KeepUpright::lateUpdate() {
    object().setRotation(hl::Quat::identity());
}

void ClaimCaption::update() {
    const Carkifelek* spin = wheel.get();
    auto* label = getComponent<hl::Text>();
    if (!spin || !label) return;
    const int times = spin->GetCarkValue();
    if (times == 1) {
        // Read with the amount under it, which says "EGG".
        label->text = "CLAIM A FREE";
        return;
    }
    std::string caption = "CLAIM \u00d7"; // appended: GCC 12 at -O3 warns falsely on a + b here
    caption += std::to_string(times);
    label->text = caption;
}

} // namespace hatchline

/*
 * Hangs a small world-space canvas on the unit and stacks three images on it: a dark frame, a pale
 * fill, then the coloured fill. Both fills use the horizontal fill method, so their length is a
 * fill amount and not a size.
 */
#include "content/models/HealthBar.h"

#include "core/SceneNames.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WorldLabel.h"

namespace hatchline {

hl::SceneObject& buildUnitHealthBar(hl::World& world, hl::SceneObject& unit, float height, float width,
                                    hl::Color fill) {
    hl::SceneObject& bar = world.createObject(children::HealthBar, &unit);
    bar.setLocalPosition({0, height, 0});
    // Brings reference pixels down to world units: a width of 120 becomes 1.2 and the height of 22
    // becomes 0.22, before the unit's own scale.
    bar.setLocalScale({0.01f, 0.01f, 0.01f});
    bar.addComponent<hl::RectTransform>().sizeDelta = {width, 22};
    bar.addComponent<hl::Canvas>().renderMode = hl::RenderMode::WorldSpace;
    bar.addComponent<hl::WorldLabel>();
    auto& frame = bar.addComponent<hl::Image>();
    frame.color = hl::Color::bytes(30, 24, 20, 220);
    frame.raycastTarget = false;
    auto layer = [&](const char* name, hl::Color color) {
        hl::SceneObject& o = world.createObject(name, &bar);
        // The inset of 3 on each side leaves the frame visible as a border.
        o.addComponent<hl::RectTransform>().stretch(3, 3, 3, 3);
        auto& image = o.addComponent<hl::Image>();
        image.fillMethod = hl::FillMethod::Horizontal;
        image.color = color;
        image.raycastTarget = false;
    };
    // The order matters: the later sibling draws over the earlier one.
    layer(children::ImageBg2, hl::Color::bytes(255, 236, 160));
    layer(children::ImageBg, fill);
    return bar;
}

} // namespace hatchline

/*
 * Polls an animator's parameter and a scrollbar's value each frame and writes them straight into a
 * panel's scale and a row's position.
 */
#include "content/looks/CardPanelLooks.h"

#include "platform/anim/Animator.h"
#include "platform/ui/Scrollbar.h"

namespace hatchline {

void PanelByControl::update() {
    auto* animator = getComponent<hl::Animator>();
    hl::SceneObject* shown = panel.get();
    if (!animator || !shown) return;
    const int control = animator->getInteger("Control");
    if (control == 1) shown->setLocalScale({1, 1, 1});
    if (control == 2) shown->setLocalScale({0, 0, 0});
}

void CarouselSlide::update() {
    hl::SceneObject* cards = row.get();
    if (!bar || !cards) return;
    // Five cards spaced 300 apart span 1200, so value 0.5 puts the row at -600, on the third card.
    const float span = spacing * static_cast<float>(cards->childCount() - 1);
    const hl::Vec3 at = cards->localPosition();
    cards->setLocalPosition({-bar->value() * span, at.y, at.z});
}

} // namespace hatchline

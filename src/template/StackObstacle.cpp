#include "template/StackObstacle.h"

#include "core/SceneNames.h"
#include "platform/physics/Collider.h"
#include "template/PlatformManager.h"

namespace hatchline {

void StackObstacle::onTriggerEnter(hl::Collider& other) {
    hl::SceneObject& touched = other.object();
    // Only a stacked piece: loose ones (tagged for collecting) and the player pass.
    if (touched.compareTag(tags::Platform) || touched.compareTag(tags::Player)) return;
    auto* piece = touched.getComponent<PlatformManager>();
    if (!piece || !piece->enabled()) return;
    if (kind == Kind::KnockOff) {
        piece->ThrowPlatforms();
        return;
    }
    // The piece behind closes up into the blade's place: it takes one and is gone.
    if (spent) return;
    spent = true;
    piece->DeletePlatform();
    object().setActive(false);
}

} // namespace hatchline

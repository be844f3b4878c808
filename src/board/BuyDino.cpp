#include "board/BuyDino.h"

#include "platform/physics/Collider.h"

namespace hatchline {

void SetPlatformColliders(const BuyDino& buy, bool enabled) {
    for (const auto& platform : buy._Platforms)
        if (auto* collider = platform ? platform->getComponent<hl::BoxCollider>() : nullptr)
            collider->setEnabled(enabled);
}

} // namespace hatchline

#pragma once
// Stand-in until the real haptics entry point is merged.
#include "platform/services/Services.h"
#include "services/HapticType.h"

namespace hatchline {

class HapticManager {
  public:
    static void Haptic(HapticType type) {
        hl::services().haptics().play(static_cast<hl::HapticPattern>(type));
    }
};

} // namespace hatchline

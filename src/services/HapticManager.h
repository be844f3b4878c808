#pragma once
// The one entry point of haptic feedback, and the component that keeps the device's haptic
// engine prepared for the whole run.
#include "platform/core/Component.h"
#include "services/HapticType.h"

namespace hatchline {

class HapticManager : public hl::ComponentBase<HapticManager> {
  public:
    /// Plays the library's pattern of this kind: no plain-vibration fallback, no gamepad
    /// rumble, every controller.
    static void Haptic(HapticType type);
    /// The player's switch (the settings panel): while off, Haptic plays nothing.
    static bool Enabled();
    static void SetEnabled(bool enabled);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
};

} // namespace hatchline

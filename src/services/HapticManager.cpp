/*
 * Passes haptic requests to the device unless a switch in the current world's statics is off, so
 * the static calls need a current world but no instance. The component survives scene loads and
 * pairs the engine's initialization with its release as it is enabled and disabled.
 */
#include "services/HapticManager.h"

#include "platform/core/World.h"
#include "platform/services/Services.h"

namespace hatchline {
namespace {

// Starts on in each world and holds until SetEnabled brings in the saved choice.
struct HapticSwitch {
    bool on = true;
};

} // namespace

bool HapticManager::Enabled() {
    return hl::World::current().statics<HapticSwitch>().on;
}

void HapticManager::SetEnabled(bool enabled) {
    hl::World::current().statics<HapticSwitch>().on = enabled;
}

void HapticManager::Haptic(HapticType type) {
    if (!Enabled()) return;
    hl::HapticOptions options;
    options.fallbackToVibration = false;
    options.gamepadRumble = false;
    options.allControllers = true;
    hl::services().haptics().play(static_cast<hl::HapticPattern>(type), options);
}

void HapticManager::awake() {
    world().dontDestroyOnLoad(object());
}

void HapticManager::onEnable() {
    hl::services().haptics().initializeEngine();
}

void HapticManager::onDisable() {
    hl::services().haptics().releaseEngine();
}

} // namespace hatchline

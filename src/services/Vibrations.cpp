/*
 * Stateless shortcuts that each pass one fixed HapticType to HapticManager::Haptic, so callers
 * need not know the enum; whatever decides whether the device really vibrates lies behind that
 * call.
 */
#include "services/Vibrations.h"

#include "services/HapticManager.h"

namespace hatchline {

void Vibrations::Selection() {
    HapticManager::Haptic(HapticType::Selection);
}
// Callers must use this spelling; the enum value is spelled Success.
void Vibrations::Succes() {
    HapticManager::Haptic(HapticType::Success);
}
void Vibrations::Warning() {
    HapticManager::Haptic(HapticType::Warning);
}
void Vibrations::Failure() {
    HapticManager::Haptic(HapticType::Failure);
}
void Vibrations::Light() {
    HapticManager::Haptic(HapticType::LightImpact);
}
void Vibrations::Medium() {
    HapticManager::Haptic(HapticType::MediumImpact);
}
void Vibrations::Heavy() {
    HapticManager::Haptic(HapticType::HeavyImpact);
}
void Vibrations::Rigid() {
    HapticManager::Haptic(HapticType::RigidImpact);
}
void Vibrations::Soft() {
    HapticManager::Haptic(HapticType::SoftImpact);
}

} // namespace hatchline

#pragma once
// Named shortcuts for HapticManager::Haptic, one per kind.
namespace hatchline {

class Vibrations {
  public:
    static void Selection();
    static void Succes();
    static void Warning();
    static void Failure();
    static void Light();
    static void Medium();
    static void Heavy();
    static void Rigid();
    static void Soft();
};

} // namespace hatchline

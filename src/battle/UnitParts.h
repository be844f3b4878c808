#pragma once
// What the battle components reach on a unit: its model (child 0), its animation state
// "Control", its follower and its health bar. Missing parts are skipped.
#include <vector>

#include "platform/core/SceneObject.h"

namespace hatchline {

class PathFollower;

namespace control {
inline constexpr int Standing = 0;
inline constexpr int Walking = 1;
inline constexpr int Fighting = 2;
inline constexpr int Dying = 3;
} // namespace control

namespace unit {

hl::SceneObject* model(const hl::SceneObject* root);
/// Sets "Control" on the animator of `object`, if it has one.
void setControl(hl::SceneObject* object, int value);
/// Sets "Control" on the model (child 0) of `root`.
void setModelControl(hl::SceneObject* root, int value);
PathFollower* follower(const hl::SceneObject* root);
void setPaused(hl::SceneObject* root, bool paused);
/// Fills the bar "HealthBar"/"ImageBg" of `root` at once and tweens its sibling "ImageBg2" to
/// the same fill over 0.5 s; returns the "ImageBg" object, if there is one.
hl::SceneObject* showHealth(hl::SceneObject* root, float fill);
/// Moves child 1 of the model of `root` to the named render layer.
void setMeshLayer(hl::SceneObject* root, const char* layer);
/// A bar's fill: health over maximum, 0 when there is no maximum.
inline float fraction(float health, float maximum) {
    return maximum > 0 ? health / maximum : 0.f;
}
/// Takes an enemy out of the fight at once: its box and lane markers off (so whoever it held
/// up walks on), the dying state, standing still, off `enemies` (if given), destroyed 1.5 s later.
void fellEnemy(hl::SceneObject& enemy, std::vector<hl::Handle<hl::SceneObject>>* enemies);
/// The topmost object above `object` (itself when it has no parent).
hl::SceneObject& topmost(hl::SceneObject& object);

} // namespace unit
} // namespace hatchline

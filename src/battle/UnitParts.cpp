/*
 * Reaches the parts of a unit for the battle code without keeping state: each call looks the parts
 * up afresh. model() and follower() turn a null root into a null result, and setModelControl,
 * setPaused and setMeshLayer build on them, so callers need no checks of their own. fellEnemy
 * chains several helpers to take an enemy out of play while its object stays in the world for a
 * moment.
 */
#include "battle/UnitParts.h"

#include <algorithm>

#include "battle/PathFollower.h"
#include "core/DinoLayout.h"
#include "core/SceneNames.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Graphic.h"

namespace hatchline::unit {

hl::SceneObject* model(const hl::SceneObject* root) {
    return root ? dino_layout::model(*root) : nullptr;
}

void setControl(hl::SceneObject* object, int value) {
    if (auto* animator = object ? object->getComponent<hl::Animator>() : nullptr)
        animator->setInteger("Control", value);
}

void setModelControl(hl::SceneObject* root, int value) {
    setControl(model(root), value);
}

PathFollower* follower(const hl::SceneObject* root) {
    return root ? root->getComponent<PathFollower>() : nullptr;
}

void setPaused(hl::SceneObject* root, bool paused) {
    if (PathFollower* walker = follower(root)) walker->isPaused = paused;
}

hl::SceneObject* showHealth(hl::SceneObject* root, float fill) {
    hl::SceneObject* bar = root ? root->findChild(children::HealthBar) : nullptr;
    hl::SceneObject* front = bar ? bar->findChild(children::ImageBg) : nullptr;
    // Without the front image the trailing one is left alone too, and the caller gets null.
    if (!front) return nullptr;
    if (auto* image = front->getComponent<hl::Image>()) image->fillAmount = fill;
    if (hl::SceneObject* trailing = bar->findChild(children::ImageBg2))
        if (auto* image = trailing->getComponent<hl::Image>()) image->tweenFill(fill, 0.5f);
    return front;
}

void setMeshLayer(hl::SceneObject* root, const char* layer) {
    hl::SceneObject* body = model(root);
    if (hl::SceneObject* mesh = body ? body->child(dino_layout::kBody) : nullptr)
        mesh->setLayer(mesh->world().layers().nameToLayer(layer));
}

void fellEnemy(hl::SceneObject& enemy, std::vector<hl::Handle<hl::SceneObject>>* enemies) {
    if (auto* box = enemy.getComponent<hl::BoxCollider>()) box->setEnabled(false);
    for (const char* name : {names::RayLayer, names::ArkaEnemy})
        if (hl::SceneObject* child = enemy.findChild(name)) child->setActive(false);
    setModelControl(&enemy, control::Dying);
    setPaused(&enemy, true);
    // Handles are compared by the object they resolve to. The entry has to go now, because the
    // object itself lives on for 1.5 s and would still be found through the list.
    if (enemies) std::erase_if(*enemies, [&](const auto& unit) { return unit.get() == &enemy; });
    enemy.world().destroy(enemy, 1.5f);
}

hl::SceneObject& topmost(hl::SceneObject& object) {
    hl::SceneObject* top = &object;
    // A null parent marks the top, so the walk never leaves a null pointer to dereference.
    while (top->parent())
        top = top->parent();
    return *top;
}

} // namespace hatchline::unit

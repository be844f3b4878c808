/*
 * Keeps a dino's money range usable and places the dino, either at once through GoBoard or delayed
 * through SetColliderAndPos, which parks its values in enb and pos for DragDelay.
 */
#include "board/CharacterManager.h"

#include "core/SceneNames.h"
#include "platform/physics/Collider.h"

namespace hatchline {

void CharacterManager::start() {
    if (minAttackMoney == 0) minAttackMoney = 1;
    // An unset range of 0 and 0 ends up as 1 and 2.
    if (maxAttackMoney <= 1) maxAttackMoney = 2;
}

void CharacterManager::GoBoard() {
    object().setActive(true);
    hl::SceneObject* platform = currentPlatform.get();
    hl::SceneObject* slot = platform ? platform->parent() : nullptr;
    hl::SceneObject* point = slot ? slot->findChild(children::Dinosaurs) : nullptr;
    if (point) object().setPosition(point->position());
}

void CharacterManager::SetColliderAndPos(bool enable, float x, float y, float z) {
    enb = enable;
    pos = {x, y, z};
    // A second call within the delay overwrites the parked values, so a pending DragDelay applies
    // the latest ones.
    invoke(&CharacterManager::DragDelay, 0.01f);
}

void CharacterManager::DragDelay() {
    if (hl::Collider* collider = rootCollider()) collider->setEnabled(enb);
    object().setPosition(pos);
}

hl::Collider* CharacterManager::rootCollider() const {
    return getComponent<hl::Collider>();
}

} // namespace hatchline

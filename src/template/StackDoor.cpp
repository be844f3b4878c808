/*
 * Ends a run at a door: the first touch by the player stops the steering, pays for the stacked
 * pieces and starts a delayed call to the results screen. The payout reads the chain's length at
 * the moment of contact.
 */
#include "template/StackDoor.h"

#include "core/SceneNames.h"
#include "flow/MoneyManager.h"
#include "flow/UIManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "template/BossDoorManager.h"
#include "template/JoystickControl.h"
#include "template/MainPlatformManager.h"
#include "template/SwerveInput.h"

namespace hatchline {
namespace {
// Type B2 is the first of the door types.
constexpr int kFirstMultiplier = 2;
} // namespace

int StackDoor::multiplier() const {
    const auto* picker = getComponent<BossDoorManager>();
    return picker ? static_cast<int>(picker->type) + kFirstMultiplier : 1;
}

void StackDoor::onTriggerEnter(hl::Collider& other) {
    if (!other.object().compareTag(tags::Player)) return;
    // The search covers this door too, so a second touch of the same door pays nothing either.
    for (const StackDoor* door : world().findObjectsOfType<StackDoor>())
        if (door->passed) return;
    passed = true;

    // The run stops at the door.
    if (auto* swerve = world().findObjectOfType<SwerveInput>()) swerve->setEnabled(false);
    if (auto* joystick = world().findObjectOfType<JoystickControl>()) joystick->setEnabled(false);
    const auto* chain = other.object().getComponent<MainPlatformManager>();
    // The player holds one entry of the list. Four entries are three pieces, and a multiplier of 5
    // then creates 3 * 4 = 12 pickups.
    const int pieces = chain ? static_cast<int>(chain->platformList.size()) - 1 : 0;
    if (MoneyManager* money = MoneyManager::Instance().get(); money && pieces > 0)
        money->CreateMoney(pieces * (multiplier() - 1), false, object().position());
    startRoutine(Succeed());
}

hl::Routine StackDoor::Succeed() {
    co_await hl::wait(successDelay);
    hl::SceneObject* canvas = world().findWithTag(tags::Canvas);
    if (auto* ui = canvas ? canvas->getComponent<UIManager>() : nullptr) ui->SuccesGame();
}

} // namespace hatchline

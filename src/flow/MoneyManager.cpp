/*
 * Keeps the balance and pays it out through flying pickups. A payment is split into a few flights,
 * each run by its own routine that takes a pickup from the pool, moves it to the counter and
 * credits its share on landing. Every credit goes through one method that updates the totals,
 * label and saved value before listeners hear of it. Loading comes first in a scene, and pickups
 * go back to the pool after landing.
 */
#include "flow/MoneyManager.h"

#include <algorithm>
#include <optional>

#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "flow/MoneyText.h"
#include "flow/ScreenPlacement.h"
#include "flow/UIManager.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/ui/Graphic.h"
#include "services/SoundManager.h"

namespace hatchline {

void MoneyManager::awake() {
    // The level-1 start money replaces a small saved balance: the saved value is not loaded yet.
    if (SavedPrefs::getInt(keys::Level, 1) == 1 && SavedPrefs::getFloat(keys::Money, 0) < 30)
        IncreaseMoneyAndWrite(static_cast<float>(firstLevelMoney));
    // The start money has just been saved under this key, so it is read back here. With 12 saved
    // and a start amount of 50, the balance becomes 50, not 62.
    if (SavedPrefs::hasKey(keys::Money)) {
        money = SavedPrefs::getFloat(keys::Money, 0);
        showBalance();
    } else {
        SavedPrefs::setFloat(keys::Money, 0);
        money = 0;
    }
    InstantiateMoneyPool();
    cam = hl::Handle<hl::Camera>(hl::Camera::mainOf(world()));
    UIManager::OnSuccess().add(this, &MoneyManager::SaveMoney);
}

// The event comes last, so a listener that reads the balance, live or saved, sees the new amount.
void MoneyManager::IncreaseMoneyAndWrite(float addingMoney) {
    ProfitPerLevel += addingMoney;
    money += addingMoney;
    showBalance();
    SaveMoney();
    balanceChanged.raise();
}

void MoneyManager::SaveMoney() {
    SavedPrefs::setFloat(keys::Money, money);
}

void MoneyManager::showBalance() {
    if (hl::Text* label = moneyText.get()) label->text = formatMoney(money, moneyFormat);
    if (auto* ui = dynamic_cast<UIManager*>(UIBaseManager::Instance().get())) ui->ShowTotal();
}

void MoneyManager::InstantiateMoneyPool() {
    const hl::SceneObject* pickup = moneyObject.get();
    if (!pickup) return;
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // size; the loop then makes no copies.
    moneyList.reserve(moneyList.size() + static_cast<size_t>(std::max(0, moneyPoolCount)));
    for (int i = 0; i < moneyPoolCount; ++i) {
        hl::SceneObject& copy = world().instantiate(*pickup, &object());
        copy.setActive(false);
        moneyList.push_back(copy.handle());
    }
}

// Takes from the front while landings append at the back, so pickups are used in turn. Handles
// whose object is gone are dropped on the way.
hl::SceneObject* MoneyManager::takePickup() {
    while (!moneyList.empty()) {
        hl::SceneObject* pickup = moneyList.front().get();
        moneyList.erase(moneyList.begin());
        if (pickup) return pickup;
    }
    // Every pickup is in flight: one more joins the pool rather than a payment being dropped.
    const hl::SceneObject* original = moneyObject.get();
    if (!original) return nullptr;
    hl::SceneObject& copy = world().instantiate(*original, &object());
    copy.setActive(false);
    // Not put in the list here: it joins when its landing returns it.
    return &copy;
}

void MoneyManager::CreateMoney(int count, bool saveMoneyImmediately) {
    const hl::World& world = this->world();
    const hl::Vec3 centre{static_cast<float>(world.screenWidth() / 2),
                          static_cast<float>(world.screenHeight() / 2), 0};
    launchPickups(count, saveMoneyImmediately, centre);
}

void MoneyManager::CreateMoney(int count, bool saveMoneyImmediately, hl::Vec3 position) {
    const hl::Camera* camera = cam.get();
    // Without a camera the position is used unconverted, so the payment still goes out.
    launchPickups(count, saveMoneyImmediately, camera ? camera->worldToScreenPoint(position) : position);
}

void MoneyManager::launchPickups(int count, bool saveMoney, hl::Vec3 screen) {
    if (count <= 0) return;
    // A big payment flies as a few pickups that share its value: one object and one routine per
    // unit would run out of memory long before the balance ran out of range.
    const int flights = std::min(count, kMostPickupsPerPayment);
    // The remainder is spread one unit at a time. A count of 100 makes 30 flights of 3 with 10
    // left over: ten carry 4 and twenty carry 3, which is 100 again.
    const int each = count / flights;
    const int rest = count % flights;
    for (int i = 0; i < flights; ++i) {
        const float units = static_cast<float>(each + (i < rest ? 1 : 0));
        startRoutine(CreateMoneyInUI(0, screen, saveMoney, units * moneyObjectValue));
    }
}

hl::Routine MoneyManager::CreateMoneyInUI(float /*time*/, hl::Vec3 position, bool saveMoney, float value) {
    co_await hl::wait(0);
    hl::SceneObject* pickup = takePickup();
    // Without a pickup to fly, the value is credited at once: a payment is never lost.
    auto land = [self = hl::Handle<MoneyManager>(this), pickupRef = hl::Handle<hl::SceneObject>(pickup),
                 saveMoney, value] {
        MoneyManager* manager = self.get();
        if (!manager) return;
        if (hl::SceneObject* landed = pickupRef.get()) {
            landed->setActive(false);
            manager->moneyList.push_back(pickupRef);
            SoundManager::Play(GameSound::MoneyLanding);
        }
        manager->moneyCount += value;
        manager->IncreaseMoneyAndWrite(value);
        if (saveMoney) manager->SaveMoney();
    };
    if (!pickup) {
        land();
        co_return;
    }
    pickup->setActive(true);
    const hl::Vec2 start{position.x, position.y};
    std::optional<hl::Vec3> from = localPositionAt(*pickup, start);
    std::optional<hl::Vec3> to;
    if (const hl::SceneObject* target = moneyTargetInUI.get())
        if (std::optional<hl::Vec2> centre = screenCentreOf(*target)) to = localPositionAt(*pickup, *centre);
    // Both ends must be known in the pickup's local space; if either is missing, the world-space
    // flight is used.
    if (from && to) {
        pickup->setLocalPosition(*from);
        world().tweens().localMove(*pickup, *to, 1.f).onComplete(land);
    } else {
        // Not laid out on a canvas: fly in world space.
        pickup->setPosition(position);
        const hl::SceneObject* target = moneyTargetInUI.get();
        // With no target the pickup stays at its launch point for the second, and the landing
        // still credits the value.
        world().tweens().move(*pickup, target ? target->position() : position, 1.f).onComplete(land);
    }
}

} // namespace hatchline

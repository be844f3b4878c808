#pragma once
// The player's one currency: the balance saved as "Money", the level's net change, and the
// flying pickups that credit their value when they land on the money counter.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/core/Event.h"
#include "platform/math/Vec.h"

namespace hl {
class Camera;
class Text;
} // namespace hl

namespace hatchline {

class MoneyManager : public hl::ComponentBase<MoneyManager, Singleton<MoneyManager>> {
  public:
    /// Template of one pickup.
    hl::Handle<hl::SceneObject> moneyObject;
    /// Idle pickups; grows when every pickup is in flight, so no payment is ever lost.
    std::vector<hl::Handle<hl::SceneObject>> moneyList;
    int moneyPoolCount = 600;
    /// The interface point the pickups fly to (the money counter).
    hl::Handle<hl::SceneObject> moneyTargetInUI;
    hl::Handle<hl::Text> moneyText;
    float money = 0;
    float moneyObjectValue = 1;
    hl::Handle<hl::Camera> cam;
    /// "F" and the number of decimals of the balance label.
    std::string moneyFormat = "F0";
    /// Total value of the pickups that landed in this scene.
    float moneyCount = 0;
    int firstLevelMoney = 0;
    /// Net change of the balance in this scene, spending included.
    float ProfitPerLevel = 0;

    /// Adds `addingMoney` (negative to spend) to the balance and to ProfitPerLevel, and saves.
    void IncreaseMoneyAndWrite(float addingMoney);
    /// Raised after every change of the balance, for offers whose availability follows it.
    hl::Event<> balanceChanged;
    void SaveMoney();
    /// A payment flies as at most this many pickups; each carries its share of the value.
    static constexpr int kMostPickupsPerPayment = 30;
    /// Pays `count` × moneyObjectValue in pickups launched from the centre of the screen.
    void CreateMoney(int count, bool saveMoneyImmediately);
    /// As above, from the screen point of a world position.
    void CreateMoney(int count, bool saveMoneyImmediately, hl::Vec3 position);

    void awake() override;

    void visitRefs(hl::RefVisitor& visit) override {
        visit(moneyObject, moneyList, moneyTargetInUI, moneyText, cam);
    }

  private:
    hl::Routine CreateMoneyInUI(float time, hl::Vec3 position, bool saveMoney, float value);
    void launchPickups(int count, bool saveMoney, hl::Vec3 screen);
    void InstantiateMoneyPool();
    hl::SceneObject* takePickup();
    void showBalance();
};

} // namespace hatchline

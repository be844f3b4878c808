#pragma once
// A tower slot beside the march path: its purchase and upgrade interface, and which level of
// the tower stands. Child 0 is the purchase interface ("first", "second"), child 1 shows once
// bought, "interact" holds one child per level with that level's shooters.
#include <optional>
#include <vector>

#include "platform/core/Component.h"

namespace hatchline {

class TowerControl : public hl::ComponentBase<TowerControl> {
  public:
    /// The dragon kind: one level only, and it fires the dragon projectile.
    bool isEjderha = false;
    /// Entry k: the price of going from level k to k + 1 (the first purchase costs 100).
    std::vector<int> UPG_Prices;
    /// Attack power of the shots by level.
    std::vector<int> UPG_AttackPowers;
    float Radius = 20;
    float TowerAtacckerShootDelay = 2;
    int UpgLevel = 0;
    bool hasBought = false;

    void start() override;
    /// One purchase; only a purchase not paid by an ad takes money.
    void Buy(bool isFromADS);
    void SetBuyButtonInteract();
    /// SetBuyButtonInteract on every tower of the scene.
    void CheckALl();
    void SetActivateUpgObj();
    /// Opens the offer: hides "first", shows "second".
    void CloseSecondUIIfDelayed();
    void CloseHelper();
    void Activate(hl::SceneObject& act);
    void DeActivate(hl::SceneObject& act);

  private:
    hl::SceneObject* panel(const char* name) const;
    /// What the next purchase charges: 100 for the first, then the list's entry for the level;
    /// none when the list has no entry.
    std::optional<float> price() const;
    void showPrice();
};

} // namespace hatchline

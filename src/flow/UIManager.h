#pragma once
// The level interface on the canvas tagged "Canvas": the level's start, its success and
// failure with their payout, and the five level events that the rest of the game hears.
#include "flow/UIBaseManager.h"
#include "platform/core/Event.h"

namespace hatchline {

class StageControl;
class GameDesignManager;

class UIManager : public hl::ComponentBase<UIManager, UIBaseManager> {
  public:
    // The level events belong to the class and live for the whole run.
    static hl::Event<>& OnStart();
    static hl::Event<>& OnSuccess();
    static hl::Event<>& OnFail();
    static hl::Event<>& OnRetry();
    static hl::Event<>& OnLoadNextLevel();

    hl::Handle<StageControl> stg;
    hl::Handle<GameDesignManager> gameDesignManager;
    /// Sum of the amounts recorded by SetProfitUI in this scene.
    int resultProfit = 0;
    bool isSuccees = false;
    /// The success has been handled in this scene.
    bool cnt = false;

    /// A level's result is settled the moment its last boss or its base falls; from then on
    /// the other result cannot follow (the march goes on for a moment behind the screen).
    enum class Outcome { Open, Won, Lost };
    Outcome outcome = Outcome::Open;
    /// Settles the result as `result` unless the other one is settled; true when it holds.
    bool settle(Outcome result);

    void start() override;
    void TapToContinue() override;
    void TapToRetry() override;
    void TapToStart() override;
    void SuccesGame() override;
    void FailGame() override;

    /// Records an end-of-level amount, credits it when `saved`, and refreshes the profit label.
    void SetProfitUI(int _resultProfit, bool saved);
    /// Writes the profit and total labels of the results screen on show.
    void SetMoneyTexts(float ownMoney, float profitMoney);
    /// Brings the shown results screen's total to the balance (money still landing counts).
    void ShowTotal();

    void visitRefs(hl::RefVisitor& visit) override {
        UIBaseManager::visitRefs(visit);
        visit(stg, gameDesignManager);
    }

  private:
    bool failed_ = false;
    hl::Routine OPenButton(hl::Handle<hl::SceneObject> but, float delay);
    hl::Routine Delayyy();
};

} // namespace hatchline

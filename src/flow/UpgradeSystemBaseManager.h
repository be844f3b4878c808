#pragma once
// The four upgrade lines of the start screen: their saved levels and prices, their look, and
// the payment operation that the rest of the game uses to spend money.
#include "platform/core/Component.h"

namespace hl {
class Button;
class Image;
class Text;
} // namespace hl

namespace hatchline {

class UpgradeSystemBaseManager : public hl::ComponentBase<UpgradeSystemBaseManager> {
  public:
    /// How many buttons, from the first, are shown at start-up (1 to 4).
    int upgradeButtonCount = 2;
    int upgrade1BeginMoney = 0;
    int upgrade1IncreasingMoneyAmountPerLevel = 0;
    int upgrade2BeginMoney = 0;
    int upgrade2IncreasingMoneyAmountPerLevel = 0;
    int upgrade3BeginMoney = 0;
    int upgrade3IncreasingMoneyAmountPerLevel = 0;
    int upgrade4BeginMoney = 0;
    int upgrade4IncreasingMoneyAmountPerLevel = 0;

    hl::Handle<hl::SceneObject> upgrade1GameObject;
    hl::Handle<hl::Text> upgarede1LevelText;
    hl::Handle<hl::Text> upgrade1MoneyText;
    hl::Handle<hl::Button> upgrade1Button;
    hl::Handle<hl::Image> upgrade1Image;
    hl::Handle<hl::Image> upgrade1MoneyImage;

    hl::Handle<hl::SceneObject> upgrade2GameObject;
    hl::Handle<hl::Text> upgarede2LevelText;
    hl::Handle<hl::Text> upgrade2MoneyText;
    hl::Handle<hl::Button> upgrade2Button;
    hl::Handle<hl::Image> upgrade2Image;
    hl::Handle<hl::Image> upgrade2MoneyImage;

    hl::Handle<hl::SceneObject> upgrade3GameObject;
    hl::Handle<hl::Text> upgarede3LevelText;
    hl::Handle<hl::Text> upgrade3MoneyText;
    hl::Handle<hl::Button> upgrade3Button;
    hl::Handle<hl::Image> upgrade3Image;
    hl::Handle<hl::Image> upgrade3MoneyImage;

    hl::Handle<hl::SceneObject> upgrade4GameObject;
    hl::Handle<hl::Text> upgarede4LevelText;
    hl::Handle<hl::Text> upgrade4MoneyText;
    hl::Handle<hl::Button> upgrade4Button;
    hl::Handle<hl::Image> upgrade4Image;
    hl::Handle<hl::Image> upgrade4MoneyImage;

    /// Runs on the first frame.
    void start() override;
    virtual void InitObjects();

    /// Pays `number` from the balance; callers check the price first.
    void SetMoney(float number);
    /// Refreshes the look of all four buttons.
    void SetUpgradeSystem();

    void visitRefs(hl::RefVisitor& visit) override;

  protected:
    /// The fields of line 1 to 4, so the four lines share one code path.
    struct Line {
        int& beginMoney;
        int& increasingMoneyAmountPerLevel;
        hl::Handle<hl::SceneObject>& gameObject;
        hl::Handle<hl::Text>& levelText;
        hl::Handle<hl::Text>& moneyText;
        hl::Handle<hl::Button>& button;
        hl::Handle<hl::Image>& image;
        hl::Handle<hl::Image>& moneyImage;
    };
    Line line(int number);
    /// The purchase of one line: pays, raises its level and price, refreshes every look.
    void BuyUpgrade(int number);

    void SetActiveUpgradeButtons();

  private:
    void ConfigureInitializedObjects();
    void SetUpgrade1UpgradeSystem();
    void SetUpgrade2UpgradeSystem();
    void SetUpgrade3UpgradeSystem();
    void SetUpgrade4UpgradeSystem();
    void refreshLook(int number);
};

} // namespace hatchline

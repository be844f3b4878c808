/*
 * Runs four upgrade lines whose levels and prices are kept in SavedPrefs, with line giving the
 * shared code access to the fields of each. start finds the widgets first, because the later steps
 * write through their handles, then fills in missing saved values, sets the looks and decides
 * which buttons show. BuyUpgrade checks the saved balance, pays through SetMoney, stores the new
 * level and price, and refreshes the four looks, as they depend on one balance.
 */
#include "flow/UpgradeSystemBaseManager.h"

#include "board/Grabber.h"
#include "core/ComponentOn.h"
#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "core/SceneNames.h"
#include "flow/MoneyManager.h"
#include "flow/MoneyText.h"
#include "meta/TutorialControl.h"
#include "platform/math/Numbers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace hatchline {
namespace {

/// The guide's step counter once the guide is done.
constexpr int kGuideFinished = 10;

// Indexed by line number minus 1, like the level and price keys, so the order must match theirs.
const char* const kButtonNames[4] = {children::Upgrade1, children::Upgrade2, children::Upgrade3,
                                     children::Upgrade4};

// The fallback lets the price labels be written even without a MoneyManager.
std::string priceFormat() {
    hl::Handle<MoneyManager> money = MoneyManager::Instance();
    return money ? money->moneyFormat : std::string("F0");
}

std::string levelLabel(int level) {
    return "LVL " + std::to_string(level);
}

// Dims by opacity alone: the images carry their own colours, which a white tint would wipe out.
void setAlpha(hl::Image* image, float alpha) {
    if (image) image->color.a = alpha;
}

} // namespace

// The result holds references, so assigning through it changes the members themselves. The
// initialisers go by position and must follow the order of the fields in Line.
UpgradeSystemBaseManager::Line UpgradeSystemBaseManager::line(int number) {
    switch (number) {
    case 1:
        return {upgrade1BeginMoney, upgrade1IncreasingMoneyAmountPerLevel,
                upgrade1GameObject, upgarede1LevelText,
                upgrade1MoneyText,  upgrade1Button,
                upgrade1Image,      upgrade1MoneyImage};
    case 2:
        return {upgrade2BeginMoney, upgrade2IncreasingMoneyAmountPerLevel,
                upgrade2GameObject, upgarede2LevelText,
                upgrade2MoneyText,  upgrade2Button,
                upgrade2Image,      upgrade2MoneyImage};
    case 3:
        return {upgrade3BeginMoney, upgrade3IncreasingMoneyAmountPerLevel,
                upgrade3GameObject, upgarede3LevelText,
                upgrade3MoneyText,  upgrade3Button,
                upgrade3Image,      upgrade3MoneyImage};
    default:
        return {upgrade4BeginMoney, upgrade4IncreasingMoneyAmountPerLevel,
                upgrade4GameObject, upgarede4LevelText,
                upgrade4MoneyText,  upgrade4Button,
                upgrade4Image,      upgrade4MoneyImage};
    }
}

void UpgradeSystemBaseManager::visitRefs(hl::RefVisitor& visit) {
    for (int number = 1; number <= 4; ++number) {
        Line l = line(number);
        // The Line is a local, but its references hand the visitor the real handles, six for each
        // line.
        visit(l.gameObject, l.levelText, l.moneyText, l.button, l.image, l.moneyImage);
    }
}

void UpgradeSystemBaseManager::start() {
    InitObjects();
    SetUpgradeSystem();
    SetActiveUpgradeButtons();
}

void UpgradeSystemBaseManager::InitObjects() {
    for (int number = 1; number <= 4; ++number) {
        Line l = line(number);
        hl::SceneObject* button = object().findChild(kButtonNames[number - 1]);
        // Assigned even when the button is missing, so the handle is then empty and
        // SetActiveUpgradeButtons passes over the line.
        l.gameObject = hl::Handle<hl::SceneObject>(button);
        if (!button) continue;
        l.levelText = componentOn<hl::Text>(button->findChild(children::Level));
        l.moneyText = componentOn<hl::Text>(button->findChild(children::MoneyAmount));
        l.button = componentOn<hl::Button>(button);
        l.image = componentOn<hl::Image>(button->findChild(children::Image));
        l.moneyImage = componentOn<hl::Image>(button->findChild(children::Money));
    }
    // This step is private and InitObjects is virtual, so an override must call this version to
    // get the saved values and labels set up.
    ConfigureInitializedObjects();
}

void UpgradeSystemBaseManager::ConfigureInitializedObjects() {
    for (int number = 1; number <= 4; ++number) {
        const char* key = keys::ButtonLevel[number - 1];
        // A level of 0 counts as not yet saved and becomes 1; a saved level of 3 is kept.
        if (SavedPrefs::getInt(key, 0) == 0) SavedPrefs::setInt(key, 1);
        if (hl::Text* label = line(number).levelText.get())
            label->text = levelLabel(SavedPrefs::getInt(key, 1));
    }
    const std::string format = priceFormat();
    for (int number = 1; number <= 4; ++number) {
        Line l = line(number);
        const char* key = keys::ButtonMoney[number - 1];
        // With a begin price of 50, a missing or zero price becomes 50, while a saved 75 stays.
        // Changing the begin price therefore does not reach players who already have one saved.
        if (SavedPrefs::getFloat(key, 0) == 0) SavedPrefs::setFloat(key, static_cast<float>(l.beginMoney));
        if (hl::Text* label = l.moneyText.get())
            label->text = formatMoney(SavedPrefs::getFloat(key, 0), format);
    }
}

void UpgradeSystemBaseManager::SetActiveUpgradeButtons() {
    // The guided level's money is counted for its eggs: a line bought on its start screen
    // would leave the guide waiting for a purchase the player can no longer make.
    const TutorialControl* guide = world().findObjectOfType<TutorialControl>();
    // Without a guide, or without its Grabber, the scene counts as unguided and the button count
    // below decides.
    const Grabber* steps = guide ? guide->grab.get() : nullptr;
    if (steps && steps->tutCount < kGuideFinished) {
        for (int number = 1; number <= 4; ++number)
            if (hl::SceneObject* button = line(number).gameObject.get()) button->setActive(false);
        return;
    }
    // Counts outside 1 to 4 show none; lines above the count keep the scene's visibility.
    if (upgradeButtonCount < 1 || upgradeButtonCount > 4) return;
    for (int number = 1; number <= upgradeButtonCount; ++number)
        if (hl::SceneObject* button = line(number).gameObject.get()) button->setActive(true);
}

void UpgradeSystemBaseManager::SetMoney(float number) {
    // A payment is a negative increase: SetMoney(30) adds -30. The balance is not checked here,
    // and without a MoneyManager nothing is paid.
    if (hl::Handle<MoneyManager> money = MoneyManager::Instance()) money->IncreaseMoneyAndWrite(-number);
}

void UpgradeSystemBaseManager::SetUpgradeSystem() {
    SetUpgrade1UpgradeSystem();
    SetUpgrade2UpgradeSystem();
    SetUpgrade3UpgradeSystem();
    SetUpgrade4UpgradeSystem();
}

void UpgradeSystemBaseManager::SetUpgrade1UpgradeSystem() {
    refreshLook(1);
}
void UpgradeSystemBaseManager::SetUpgrade2UpgradeSystem() {
    refreshLook(2);
}
void UpgradeSystemBaseManager::SetUpgrade3UpgradeSystem() {
    refreshLook(3);
}
void UpgradeSystemBaseManager::SetUpgrade4UpgradeSystem() {
    refreshLook(4);
}

void UpgradeSystemBaseManager::refreshLook(int number) {
    Line l = line(number);
    // Compares saved values, so the balance and price must be stored before a refresh. Equal
    // amounts are enough: 50 buys at a price of 50.
    const bool affordable =
        SavedPrefs::getFloat(keys::Money, 0) >= SavedPrefs::getFloat(keys::ButtonMoney[number - 1], 0);
    const hl::Color pressedWhenAffordable =
        number == 1 ? hl::Color::white() : hl::Color{0.76f, 0.76f, 0.76f, 1};
    if (hl::Button* button = l.button.get()) {
        button->colors.pressedColor = affordable ? pressedWhenAffordable : hl::Color::white();
        // Only the look changes: the button is not disabled here, and BuyUpgrade turns away a
        // press that cannot be paid.
        setAlpha(button->object().getComponent<hl::Image>(), affordable ? 1.f : 0.6f);
    }
    setAlpha(l.image.get(), affordable ? 1.f : 0.6f);
    setAlpha(l.moneyImage.get(), affordable ? 1.f : 0.6f);
}

void UpgradeSystemBaseManager::BuyUpgrade(int number) {
    Line l = line(number);
    const char* levelKey = keys::ButtonLevel[number - 1];
    const char* moneyKey = keys::ButtonMoney[number - 1];
    // The affordability check uses the price that is charged, not the label's rounded text.
    const float price = SavedPrefs::getFloat(moneyKey, 0);
    if (SavedPrefs::getFloat(keys::Money, 0) < price) return;
    // Saturated, so a level at the largest int stays there instead of overflowing.
    const int newLevel = hl::addSaturated(SavedPrefs::getInt(levelKey, 1), 1);
    SavedPrefs::setInt(levelKey, newLevel);
    // Charges the old price; the raised one applies from the next purchase.
    SetMoney(price);
    // The price grows by a fixed step. With a balance of 120, a price of 50 and a step of 25, a
    // purchase leaves 70 and a price of 75, so the line is dimmed afterwards.
    const float newPrice = price + static_cast<float>(l.increasingMoneyAmountPerLevel);
    SavedPrefs::setFloat(moneyKey, newPrice);
    if (hl::Text* label = l.moneyText.get()) label->text = formatMoney(newPrice, priceFormat());
    if (hl::Text* label = l.levelText.get()) label->text = levelLabel(newLevel);
    // Comes last because refreshLook reads the price saved above, and the smaller balance can put
    // the other lines out of reach too.
    SetUpgradeSystem();
}

} // namespace hatchline

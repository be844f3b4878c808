/*
 * Turns clicks on four upgrade buttons into purchases by number, one handler per button. At start
 * the base class's InitObjects runs first, then the listeners are attached, and only after that
 * are the upgrade display methods called. CloseButtons is subscribed to UIManager's start event
 * and hides the lines when it fires.
 */
#include "flow/UpgradeSystemManager.h"

#include "flow/UIManager.h"
#include "platform/ui/Button.h"

namespace hatchline {

void UpgradeSystemManager::start() {
    InitObjects();
    SetUpgradeSystem();
    SetActiveUpgradeButtons();
    UIManager::OnStart().add(this, &UpgradeSystemManager::CloseButtons);
}

void UpgradeSystemManager::InitObjects() {
    UpgradeSystemBaseManager::InitObjects();
    if (hl::Button* b = upgrade1Button.get())
        b->onClick.addListener(*this, &UpgradeSystemManager::OnClickUpgrade1);
    if (hl::Button* b = upgrade2Button.get())
        b->onClick.addListener(*this, &UpgradeSystemManager::OnClickUpgrade2);
    if (hl::Button* b = upgrade3Button.get())
        b->onClick.addListener(*this, &UpgradeSystemManager::OnClickUpgrade3);
    if (hl::Button* b = upgrade4Button.get())
        b->onClick.addListener(*this, &UpgradeSystemManager::OnClickUpgrade4);
}

void UpgradeSystemManager::OnClickUpgrade1() {
    BuyUpgrade(1);
}
void UpgradeSystemManager::OnClickUpgrade2() {
    BuyUpgrade(2);
}
void UpgradeSystemManager::OnClickUpgrade3() {
    BuyUpgrade(3);
}
void UpgradeSystemManager::OnClickUpgrade4() {
    BuyUpgrade(4);
}

void UpgradeSystemManager::CloseButtons() {
    // Lines are numbered from 1, like the arguments of BuyUpgrade; a line whose object handle is
    // empty is skipped.
    for (int number = 1; number <= 4; ++number)
        if (hl::SceneObject* button = line(number).gameObject.get()) button->setActive(false);
}

} // namespace hatchline

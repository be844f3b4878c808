/*
 * Connects the board's signs, the platform layouts and the upgrade button to the components that
 * handle slot opening and upgrades.
 */
#include "content/wiring/EconomyWiring.h"

#include "content/looks/SlotLooks.h"
#include "content/scene/BoardLayout.h"
#include "flow/PlatformPrices.h"
#include "flow/SlotManager.h"
#include "flow/UpgradeDinoSlots.h"
#include "platform/ui/Button.h"

namespace hatchline {

void wireEconomy(hl::World& world, const LevelSceneObjects& scene, const LevelData&) {
    buildSlotLooks(world, scene.board, board_layout::cameraRotation());

    for (size_t i = 0; i < scene.board.signs.size(); ++i) {
        auto& slot = scene.board.signs[i]->addComponent<SlotManager>();
        // Slot ids start at 1, so the first sign opens slot 1.
        slot.slotID = static_cast<int>(i) + 1;
        slot.OnClick.add(&slot, &SlotManager::OpenSlot);
    }

    auto& prices = scene.board.board->addComponent<PlatformPrices>();
    // Ordered by number of open slots: the loop below writes the layout for `open` to entry open -
    // 2, so 2 fills twoSlots and 7 fills sevenSlots.
    std::vector<hl::Vec3>* layouts[] = {&prices.twoSlots,  &prices.threeSlots, &prices.fourSlots,
                                        &prices.fiveSlots, &prices.sixSlots,   &prices.sevenSlots};
    for (int open = 2; open <= 7; ++open)
        *layouts[open - 2] = centredLayout(open);

    auto& upgrade = scene.ui.upgradeSlots->addComponent<UpgradeDinoSlots>();
    // The upgrade component is added either way; only the click needs a button.
    if (auto* button = scene.ui.upgradeSlots->getComponent<hl::Button>())
        button->onClick.addListener(upgrade, &UpgradeDinoSlots::UpgradeScene);
}

} // namespace hatchline

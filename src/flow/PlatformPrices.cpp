/*
 * Keeps the board below the view from waking until the level starts, then holds it in place and
 * arranges its slot holders. Waking copies the prices and records where the board stood; the first
 * update records the holders' places and lays out the open platforms. The list of platforms in
 * BuyDino drives the layout: its length picks a table of positions, and its order says which
 * holder gets which place. During the upgrade scene the holders return to their recorded places
 * and are all shown, locked ones included.
 */
#include "flow/PlatformPrices.h"

#include <cmath>

#include "board/BuyDino.h"
#include "board/Grabber.h"
#include "board/Platformss.h"
#include "core/ComponentOn.h"
#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "core/SceneNames.h"
#include "flow/SlotManager.h"
#include "flow/UpgradeDinoSlots.h"
#include "platform/core/World.h"
#include "services/GameDesignManager.h"

namespace hatchline {
namespace {

// Out of sight below the view until the level starts.
constexpr float kLoweredBy = 500;

} // namespace

void PlatformPrices::awake() {
    hl::World& world = this->world();
    _gameDesignManager = componentOn<GameDesignManager>(world.find(names::GameDesignManager));
    grb = componentOn<Grabber>(world.find(names::Grabber));
    if (const GameDesignManager* design = _gameDesignManager.get()) {
        prices = design->prices;
        eggPrices = design->eggPrices;
    }
    hl::SceneObject& board = object();
    // These three are read before the board is lowered; read afterwards, they would record the
    // lowered place, and PlatformsUP would not raise it.
    rot = board.eulerAngles();
    posy = board.position().y;
    firstPosOfBoard = board.localPosition();
    board.setLocalPosition(firstPosOfBoard - hl::Vec3{0, kLoweredBy, 0});
}

void PlatformPrices::firstFrame() {
    hl::World& world = this->world();
    upgs = componentOn<UpgradeDinoSlots>(world.find(names::UpgradeSlots));
    buyDin = componentOn<BuyDino>(world.find(names::BuyDino));
    basePos.clear();
    // Recorded before PlatformPosition moves the holders, since basePos is also the layout used
    // for counts without a table.
    for (int i = 0; i < holderCount(); ++i)
        basePos.push_back(object().child(i)->localPosition());
    PlatformPosition();
}

int PlatformPrices::holderCount() const {
    return object().childCount() > 0 ? object().childCount() - 1 : 0;
}

void PlatformPrices::update() {
    if (!begun_) {
        begun_ = true;
        firstFrame();
    }
    const Grabber* board = grb.get();
    if (!board || !board->isGameActive) return;

    const UpgradeDinoSlots* upgrade = upgs.get();
    // The flag makes this run once per showing. It is only set here, so it has to be cleared
    // elsewhere before the holders can spread again.
    if (upgrade && upgrade->onUpgScene && !isPosTrue) {
        isPosTrue = true;
        for (int i = 0; i < holderCount() && i < static_cast<int>(basePos.size()); ++i) {
            hl::SceneObject* holder = object().child(i);
            holder->setLocalPosition(basePos[static_cast<size_t>(i)]);
            holder->setActive(true);
        }
    }

    holdOnRig(object(), rot, posy, seenTurn_);
}

void PlatformPrices::PlatformPosition() {
    BuyDino* buy = buyDin.get();
    if (!buy) return;
    buy->ReOrderPlatforms();
    // Saved states decide which holders stay visible; the list's length decides the layout. With
    // three platforms listed, threeSlots[0] to threeSlots[2] go to their parents in list order.
    OpenSlotControl();
    const std::vector<hl::Vec3>& layout = layoutFor(buy->_Platforms.size());
    for (size_t i = 0; i < buy->_Platforms.size() && i < layout.size(); ++i) {
        // An empty handle is skipped but still uses up its index, so later platforms do not shift.
        hl::SceneObject* platform = buy->_Platforms[i].get();
        if (hl::SceneObject* holder = platform ? platform->parent() : nullptr)
            holder->setLocalPosition(layout[i]);
    }
}

const std::vector<hl::Vec3>& PlatformPrices::layoutFor(size_t open) const {
    switch (open) {
    case 2:
        return twoSlots;
    case 3:
        return threeSlots;
    case 4:
        return fourSlots;
    case 5:
        return fiveSlots;
    case 6:
        return sixSlots;
    case 7:
        return sevenSlots;
    default:
        return basePos;
    }
}

void PlatformPrices::OpenSlotControl() {
    // The first two holders are always open.
    for (int i = 2; i < holderCount(); ++i) {
        hl::SceneObject* holder = object().child(i);
        if (!holder->activeInHierarchy()) continue;
        hl::SceneObject* sign = holder->findChild(children::Buy);
        // A holder with no sign, or whose sign has no SlotManager, counts as locked and is hidden.
        const SlotManager* slot = sign ? sign->getComponent<SlotManager>() : nullptr;
        bool open = slot && SavedPrefs::getInt(keys::slotOpenKey(slot->slotID)) == 1;
        if (!open) holder->setActive(false);
    }
}

void PlatformPrices::GoBasePos() {
    // Bounded by both counts, so it does nothing before the first update has filled basePos.
    for (int i = 0; i < holderCount() && i < static_cast<int>(basePos.size()); ++i)
        object().child(i)->setLocalPosition(basePos[static_cast<size_t>(i)]);
}

void PlatformPrices::PlatformsUP() {
    object().setLocalPosition(firstPosOfBoard);
}

void PlatformPrices::CloseUpgPanel() {
    if (UpgradeDinoSlots* upgrade = world().findObjectOfType<UpgradeDinoSlots>()) upgrade->UpgradeScene();
}

} // namespace hatchline

/*
 * Runs one board cell from the press on it to the egg or the level it gains. start() resolves the
 * managers by scene name and loads the saved level; then, while the game is active, each frame
 * handles a press before redrawing. A press raises one of three events, chosen by the object's
 * layer. Both ways of getting an egg check their conditions and then share placeEgg(), which marks
 * the cell as taken. Paid and video upgrades share raiseLevel(), which must save the new level
 * before prices are worked out, because PriceUpdate() reads it back from the save.
 */
#include "board/Platformss.h"

#include <algorithm>

#include "battle/PathFollower.h"
#include "board/BuyDino.h"
#include "board/CharacterManager.h"
#include "board/CreationRule.h"
#include "board/DinoHandling.h"
#include "board/Grabber.h"
#include "core/ComponentOn.h"
#include "core/FieldPress.h"
#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "core/SceneNames.h"
#include "flow/MoneyManager.h"
#include "flow/PlatformPrices.h"
#include "flow/UpgradeDinoSlots.h"
#include "flow/UpgradeSystemManager.h"
#include "meta/TutorialControl.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/math/Numbers.h"
#include "platform/misc/VirtualCamera.h"
#include "platform/path/BezierPathComponent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Graphic.h"
#include "services/AdNetworkManager.h"
#include "services/GameDesignManager.h"
#include "services/HapticManager.h"
#include "services/SoundManager.h"

namespace hatchline {
namespace {

// Lists shorter than the reachable levels keep their last entry.
int entryAt(const std::vector<int>& list, int index) {
    // The empty case must go first: it would give std::clamp an upper bound of -1, below the lower
    // one. With three entries, index 5 reads the last one and index -1 the first.
    if (list.empty()) return 0;
    return list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

// The text sits on child 0 of the named holder, the same layout that the per-frame drawing
// expects. A missing link gives null, and the callers then skip the label.
hl::Text* labelUnder(const hl::SceneObject& platform, const char* tag) {
    hl::SceneObject* holder = platform.findChild(tag);
    hl::SceneObject* label = holder ? holder->child(0) : nullptr;
    return label ? label->getComponent<hl::Text>() : nullptr;
}

} // namespace

void Platformss::start() {
    hl::World& world = this->world();
    _gameDesignManager = componentOn<GameDesignManager>(world.find(names::GameDesignManager));
    if (_gameDesignManager) _isSimulatorView = _gameDesignManager->isSimulatorView;
    std::string key = keys::PlatformUpgradeKey(platformID);
    if (!SavedPrefs::hasKey(key)) SavedPrefs::setInt(key, 0);
    platformLevel = SavedPrefs::getInt(key);
    setLevelLabel();

    dinoBuy = componentOn<BuyDino>(world.find(names::BuyDino));
    grab = componentOn<Grabber>(world.find(names::Grabber));
    tutorial = componentOn<TutorialControl>(world.find(names::TutorialManager));
    upgman = componentOn<UpgradeSystemManager>(world.find(names::UpgradeButtons));
    definedButton = objectHandle();
    // The ray sees just these three layers, the ones tap() can tell apart, so colliders on other
    // layers do not block a press.
    layerMask = world.layers().mask(layers::Platform, layers::PlatformUpgrade, layers::FreeEgg);
    pp = componentOn<PlatformPrices>(world.findWithTag(tags::Board));
    mny = componentOn<MoneyManager>(world.find(names::MoneyUI));
    upgSlot = componentOn<UpgradeDinoSlots>(world.find(names::UpgradeSlots));
    // Comes last because it needs both platformLevel and pp; without pp it returns and leaves the
    // prices as they were.
    PriceUpdate();
}

void Platformss::setLevelLabel() {
    hl::SceneObject* tagObject = object().findChild(children::UpgradeSlotPrice);
    hl::SceneObject* level = tagObject ? tagObject->findChild(children::Level) : nullptr;
    // Levels are stored from 0 and shown from 1, so a saved 0 reads "LVL1". The saturated addition
    // keeps the largest int from wrapping round.
    if (auto* label = level ? level->getComponent<hl::Text>() : nullptr)
        label->text = "LVL" + std::to_string(hl::addSaturated(platformLevel, 1));
}

void Platformss::PriceUpdate() {
    PlatformPrices* prices = pp.get();
    if (!prices) return;
    int level = SavedPrefs::getInt(keys::PlatformUpgradeKey(platformID));
    // A level equal to the number of prices has no next upgrade. With 8 prices, level 8 hides the
    // upgrade tag and takes egg price entry 7, while currentPrice keeps its former value.
    if (platformLevel == static_cast<int>(prices->prices.size())) {
        hl::SceneObject* tagObject = object().findChild(children::UpgradeSlotPrice);
        if (hl::SceneObject* shown = tagObject ? tagObject->child(0) : nullptr) shown->setActive(false);
        currentEggPrice = entryAt(prices->eggPrices, level - 1);
    } else {
        currentPrice = entryAt(prices->prices, level);
        currentEggPrice = entryAt(prices->eggPrices, level);
        if (hl::Text* label = labelUnder(object(), children::UpgradeSlotPrice))
            label->text = std::to_string(currentPrice);
    }
    if (hl::Text* label = labelUnder(object(), children::BuyEggPrice))
        label->text = std::to_string(currentEggPrice);
}

void Platformss::update() {
    Grabber* board = grab.get();
    if (!board || !board->isGameActive) return;
    // The press is handled before the drawing, so its effect on money, level or occupancy shows in
    // the same frame.
    tap();
    showState();
}

void Platformss::tap() {
    const hl::Input& input = world().input();
    hl::Vec2 pointer;
    if (!_isSimulatorView) {
        if (!input.getMouseButtonDown()) return;
        pointer = input.mousePosition();
    } else {
        // The count is tested before touch 0 is read, and only the Began phase passes, so a finger
        // held down acts once.
        if (input.touchCount() == 0 || input.getTouch(0).phase != hl::TouchPhase::Began) return;
        pointer = input.getTouch(0).position;
    }
    hl::Camera* camera = hl::Camera::mainOf(world());
    if (!camera) return;
    auto [origin, direction] = camera->screenPointToRay(pointer);
    auto hit = hl::Physics::of(world()).raycast(origin, direction, 1000.f, layerMask);
    // Every platform runs this test for itself with the same ray, and only the one whose own
    // object was struck goes on.
    if (!hit || !hit->collider || &hit->collider->object() != &object()) return;
    // Asked last: the interface is laid out for it, and only the platform under the press asks.
    if (!reachesField(world(), pointer)) return;
    // The layer is read at the moment of the press, so moving the object to another layer changes
    // what its next press does.
    int layer = object().layer();
    const hl::Layers& names = world().layers();
    if (layer == names.nameToLayer(layers::Platform))
        OnClick.raise();
    else if (layer == names.nameToLayer(layers::PlatformUpgrade))
        OnClick2.raise();
    else if (layer == names.nameToLayer(layers::FreeEgg))
        OnClick3.raise();
}

void Platformss::InstEgg() {
    Grabber* board = grab.get();
    UpgradeSystemManager* payer = upgman.get();
    // pp is required although the price comes from currentEggPrice: without it PriceUpdate() never
    // fills that field, and an egg could go for its default of 0.
    if (!pp || !board || !payer) return;
    // The egg costs what its tag shows; at the last priced level that is the entry below.
    int price = currentEggPrice;
    // Tested before the money, so a press on an occupied cell stays silent instead of playing the
    // refusal sound.
    if (!isEmpty) return;
    if (SavedPrefs::getFloat(keys::Money) < static_cast<float>(price)) {
        SoundManager::Play(GameSound::RefusedPress);
        return;
    }
    // Must precede SetMoney(): a level without a template then costs nothing.
    if (!hasTemplate(*board)) return;

    HapticManager::Haptic(HapticType::MediumImpact);
    SoundManager::Play(GameSound::EggBought);
    eggTutorialStep(*board);
    payer->SetMoney(static_cast<float>(price));
    placeEgg();
}

// The same checks and placement as InstEgg(), but with no money test and no payment.
void Platformss::BuyFreeEgg() {
    Grabber* board = grab.get();
    if (!board || !isEmpty) return;
    if (!hasTemplate(*board)) return;
    HapticManager::Haptic(HapticType::MediumImpact);
    SoundManager::Play(GameSound::EggBought);
    eggTutorialStep(*board);
    placeEgg();
    if (hl::Text* label = labelUnder(object(), children::BuyEggPrice))
        label->text = std::to_string(currentEggPrice);
}

// placeEgg() indexes _Characters with no check of its own, so each caller asks here first. With
// twelve templates, levels 0 to 11 pass, provided that the entry is not null.
bool Platformss::hasTemplate(const Grabber& board) const {
    return platformLevel >= 0 && platformLevel < static_cast<int>(board._Characters.size()) &&
           board._Characters[static_cast<size_t>(platformLevel)];
}

void Platformss::eggTutorialStep(Grabber& board) {
    // Steps 0 and 4 also switch the platform colliders off through SetPlatformColliders(), which
    // step 3 does not. At other counts a purchase leaves the guide alone. The count is raised
    // before Tutorial() is called.
    if (board.tutCount == 0 || board.tutCount == 4) {
        if (BuyDino* buy = dinoBuy.get()) SetPlatformColliders(*buy, false);
        ++board.tutCount;
        if (TutorialControl* guide = tutorial.get()) guide->Tutorial();
    } else if (board.tutCount == 3) {
        ++board.tutCount;
        if (TutorialControl* guide = tutorial.get()) guide->Tutorial();
    }
}

void Platformss::BuyFreeEggFromCark() {
    // A saved 1 means that one egg is owed. Only platform 1 answers, so calling this on several
    // platforms still gives a single egg.
    if (platformID != 1 || SavedPrefs::getInt(keys::RewardedEggFromWhell) != 1) return;
    SavedPrefs::setInt(keys::RewardedEggFromWhell, 0);
    BuyFreeEgg();
}

// Needs a non-null grab and a level that passed hasTemplate().
void Platformss::placeEgg() {
    hl::World& world = this->world();
    Grabber& board = *grab;
    hl::SceneObject* point = dino::standingPoint(&object());
    if (!point) return;
    hl::Vec3 at = point->position();
    if (hl::SceneObject* effect = board.CreateDinoVFX.get())
        world.destroy(world.instantiate(*effect, at, hl::Quat::identity()), 1.2f);

    auto* view = world.findObjectOfType<hl::VirtualCamera>();
    // The egg takes the virtual camera's yaw, or 0 when the scene has none, and is rolled by -90
    // degrees.
    hl::Quat facing = hl::Quat::euler({0, view ? view->yaw() : 0.f, -90});
    hl::SceneObject& egg =
        world.instantiate(*board._Characters[static_cast<size_t>(platformLevel)], at, facing);
    if (auto* collider = egg.getComponent<hl::Collider>()) collider->setEnabled(false);
    egg.tag = tags::drag;
    auto* numbers = egg.getComponent<CharacterManager>();
    if (numbers) ApplyCreationRule(*numbers, _gameDesignManager);
    if (auto* mover = egg.getComponent<PathFollower>()) {
        mover->followBattlePath();
    }
    // The marker is found by its place in the hierarchy, not by name, so reordering the platform's
    // children would switch on another object.
    if (hl::SceneObject* marker = object().child(0)) marker->setActive(true);
    if (numbers) {
        numbers->currentPlatform = objectHandle();
        numbers->SetColliderAndPos(true, at.x, at.y, at.z);
    }
    // Reached only once the egg exists; the early return for a missing standing point leaves the
    // cell empty.
    isEmpty = false;
}

int Platformss::topLevel() const {
    const Grabber* board = grab.get();
    // Twelve templates give a top level of 8. Without a board the result is 0, which makes the
    // reward handler refuse every level from 0 up.
    return board ? static_cast<int>(board->_Characters.size()) - 4 : 0;
}

void Platformss::UpgradeSlot() {
    Grabber* board = grab.get();
    if (!board || platformLevel >= topLevel()) return;
    if (SavedPrefs::getFloat(keys::Money) >= static_cast<float>(currentPrice)) {
        MoneyManager* money = mny.get();
        if (!money) return;
        // The charge is a negative increase. The money manager is checked before this, so no level
        // is raised without a payment.
        money->IncreaseMoneyAndWrite(-static_cast<float>(currentPrice));
        HapticManager::Haptic(HapticType::MediumImpact);
        SoundManager::Play(GameSound::Upgrade);
        raiseLevel();
        return;
    }
    // Short of money: a watched video pays for this one level.
    if (hl::Handle<AdNetworkManager> ads = AdNetworkManager::Instance())
        ads->ShowRewardedFor(*this, [this] { Events_onRewardedVideoAdRewardedEvent(); });
}

void Platformss::raiseLevel() {
    // Counts on from the saved level, not from the field, and then brings platformLevel into step
    // with it.
    platformLevel = hl::addSaturated(SavedPrefs::getInt(keys::PlatformUpgradeKey(platformID)), 1);
    setLevelLabel();
    // Must come before PriceUpdate(), which would otherwise read the old level and show the price
    // just paid.
    SavedPrefs::setInt(keys::PlatformUpgradeKey(platformID), platformLevel);
    PriceUpdate();
}

// Compares the saved level when the video is rewarded, not when it was asked for. With a top of 8,
// a saved 7 becomes 8 and a saved 8 stays.
void Platformss::Events_onRewardedVideoAdRewardedEvent() {
    // Never past the top of the upgrade line, however the level was reached meanwhile.
    if (SavedPrefs::getInt(keys::PlatformUpgradeKey(platformID)) >= topLevel()) return;
    raiseLevel();
}

void Platformss::DragDelay() {
    hl::SceneObject* moved = g_temp.get();
    if (!moved) return;
    if (auto* collider = moved->getComponent<hl::Collider>()) collider->setEnabled(true);
    if (hl::SceneObject* point = dino::standingPoint(&object())) moved->setPosition(point->position());
    // Clearing the handle makes a second call do nothing. The collider is switched on even when
    // there is no standing point to move to.
    g_temp = nullptr;
}

void Platformss::visitRefs(hl::RefVisitor& visit) {
    // The handles inside parts_ are left out: a copied platform starts with blank parts and looks
    // up its own. A new handle member of the class belongs in this list.
    visit(definedButton, dinoBuy, grab, tutorial, upgman, mny, pp, upgSlot, _gameDesignManager, g_temp);
    OnClick.visitRefs(visit);
    OnClick2.visitRefs(visit);
    OnClick3.visitRefs(visit);
}

} // namespace hatchline

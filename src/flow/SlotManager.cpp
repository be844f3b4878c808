/*
 * Runs the buy sign of one board slot, from the tap to the opened platform. On start the saved
 * state is applied, and an open slot adds its platform to BuyDino's shared list. Each update looks
 * for a tap, raises OnClick for it and then refreshes the sign from the balance and the video
 * offer. OpenSlot decides between the tutorial's gift, a payment and a video; all three end in
 * RunPlatformOpen. The opening routine saves the state, extends the list and then shows the
 * platform to suit the upgrade scene or play.
 */
#include "flow/SlotManager.h"

#include "board/BuyDino.h"
#include "board/Grabber.h"
#include "core/AdImage.h"
#include "core/ComponentOn.h"
#include "core/FieldPress.h"
#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "core/SceneNames.h"
#include "flow/PlatformPrices.h"
#include "flow/UpgradeDinoSlots.h"
#include "flow/UpgradeSystemManager.h"
#include "meta/TutorialControl.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/math/Numbers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "services/AdNetworkManager.h"
#include "services/GameDesignManager.h"
#include "services/HapticManager.h"
#include "services/SoundManager.h"

namespace hatchline {
namespace {

// The price's green; dimmed when neither money nor a video can pay.
constexpr hl::Color kCostColor{0.03168757f, 0.7735849f, 0, 1};
// Alphas written as parts of 255: 100 is about 0.39 and 150 about 0.59.
constexpr float kDimCost = 100 / 255.f;
constexpr float kDimIcon = 150 / 255.f;
constexpr float kRiseSeconds = 0.3f;
// Slots whose sign children keep the scene's visibility while locked.
constexpr int kSceneSignA = 5, kSceneSignB = 6;

// Accepts null, so callers can pass the result of a lookup without checking it first.
void setShown(hl::SceneObject* object, bool shown) {
    if (object) object->setActive(shown);
}

void setMaterial(hl::SceneObject* object, const hl::MaterialPtr& material) {
    if (auto* renderer = object ? object->getComponent<hl::Renderer>() : nullptr)
        renderer->setSharedMaterial(material);
}

hl::SceneObject* tutorialHint(const TutorialControl* tutorial, const char* name) {
    return tutorial ? tutorial->object().findChild(name) : nullptr;
}

} // namespace

void SlotManager::awake() {
    hl::World& world = this->world();
    _gameDesignManager = componentOn<GameDesignManager>(world.find(names::GameDesignManager));
    if (const GameDesignManager* design = _gameDesignManager.get()) {
        _isSimulatorView = design->isSimulatorView;
        // Slot 3 reads entry 2. For slot 0 the cast wraps to a huge index, which the check on
        // slotID turns away; with no matching entry slotPrice keeps the value it had.
        const auto index = static_cast<size_t>(slotID - 1);
        if (slotID >= 1 && index < design->slotOpenPrices.size())
            slotPrice = static_cast<float>(design->slotOpenPrices[index]);
    }
    grab = componentOn<Grabber>(world.find(names::Grabber));
    upgsys = componentOn<UpgradeSystemManager>(world.find(names::UpgradeButtons));
    dinobuy = componentOn<BuyDino>(world.find(names::BuyDino));
    tut = componentOn<TutorialControl>(world.find(names::TutorialManager));
    upg = componentOn<UpgradeDinoSlots>(world.find(names::UpgradeSlots));
    definedButton = objectHandle();
    const std::string key = keys::slotOpenKey(slotID);
    // Written only when absent, so a slot opened in an earlier run stays open.
    if (!SavedPrefs::hasKey(key)) SavedPrefs::setInt(key, 0);
}

bool SlotManager::isOpen() const {
    return SavedPrefs::getInt(keys::slotOpenKey(slotID)) != 0;
}

hl::SceneObject* SlotManager::platform() const {
    // Depends on the order of the hierarchy: the platform has to be the first child of the sign's
    // parent.
    hl::SceneObject* slot = holder();
    return slot ? slot->child(0) : nullptr;
}

void SlotManager::showSignChildren(bool shown) {
    // Hides the parts and not the sign object itself, which also carries this component and the
    // collider used for taps.
    for (hl::SceneObject* part : object().children())
        part->setActive(shown);
}

void SlotManager::SlotKontrol() {
    hl::SceneObject* cell = platform();
    if (isOpen()) {
        setShown(cell, true);
        showSignChildren(false);
        // The list is appended to without looking for an earlier entry, so this should run once
        // per scene for an open slot. PlatformPrices counts the entries to choose its layout, and
        // a repeated one would shift it.
        if (BuyDino* buy = dinobuy.get(); buy && cell) buy->_Platforms.push_back(cell->handle());
    } else {
        setShown(cell, false);
        if (slotID != kSceneSignA && slotID != kSceneSignB) showSignChildren(true);
    }
    if (hl::SceneObject* cost = object().findChild(children::Cost))
        if (auto* label = cost->getComponentInChildren<hl::Text>(true))
            label->text = hl::floatText(slotPrice);
}

bool SlotManager::tapped() const {
    const hl::Input& input = world().input();
    hl::Vec2 pointer;
    if (_isSimulatorView) {
        // Only the frame in which the first touch begins counts, so a finger held down gives a
        // single tap.
        if (input.touchCount() == 0 || input.getTouch(0).phase != hl::TouchPhase::Began) return false;
        pointer = input.getTouch(0).position;
    } else {
        if (!input.getMouseButtonDown()) return false;
        pointer = input.mousePosition();
    }
    if (!reachesField(world(), pointer)) return false;
    hl::Camera* camera = hl::Camera::mainOf(world());
    if (!camera) return false;
    auto [origin, direction] = camera->screenPointToRay(pointer);
    auto hit = hl::Physics::of(world()).raycast(origin, direction);
    // Every sign casts its own ray and compares the object hit with itself, so one tap raises
    // OnClick only on the sign that was struck.
    return hit && hit->collider && &hit->collider->object() == &object();
}

void SlotManager::update() {
    if (tapped()) OnClick.raise();
    showLook();
}

void SlotManager::showLook() {
    hl::SceneObject& sign = object();
    hl::SceneObject* locked = sign.findChild(children::Locked);
    hl::SceneObject* open = sign.findChild(children::Open);
    // The saved state is read every frame, so the sign changes its look without being told once
    // the slot opens.
    if (isOpen()) {
        setShown(locked, false);
        setShown(open, false);
        return;
    }
    const Grabber* board = grab.get();
    if (!board) return;
    hl::SceneObject* cost = sign.findChild(children::Cost);
    hl::Text* label = cost ? cost->getComponentInChildren<hl::Text>(true) : nullptr;
    hl::SceneObject* iconObject = cost ? cost->findChild(children::CoinIconCost) : nullptr;
    auto* icon = iconObject ? iconObject->getComponent<hl::SpriteRenderer>() : nullptr;
    hl::Handle<AdImage> sprites = AdImage::Instance();

    // Slot 1 counts as affordable at any balance. For the others a balance equal to the price is
    // enough, which matches OpenSlot, where only a smaller balance is turned away.
    const bool affordable = slotID == 1 || slotPrice <= SavedPrefs::getFloat(keys::Money);
    // Ads are asked only when the money falls short, so "FREE" cannot replace a price the player
    // is able to pay.
    hl::Handle<AdNetworkManager> ads =
        affordable ? hl::Handle<AdNetworkManager>() : AdNetworkManager::Instance();
    const bool byVideo = !affordable && ads && ads->IsRewardedVideoAdAvailable();
    const bool payable = affordable || byVideo;

    // A video on offer brightens the price and changes its text and icon, but the locked marker
    // and the materials follow the balance alone.
    setShown(locked, !affordable);
    setShown(open, affordable);
    if (label) {
        label->color = kCostColor.withAlpha(payable ? 1.f : kDimCost);
        label->text = byVideo ? "FREE" : hl::floatText(slotPrice);
    }
    if (icon) {
        icon->color = hl::Color::white().withAlpha(payable ? 1.f : kDimIcon);
        if (sprites) icon->sprite = byVideo ? sprites->adSprite : sprites->coinSprite;
    }
    setMaterial(sign.findChild(children::CubeOne), affordable ? board->greenMat : board->boardMat);
    setMaterial(sign.findChild(children::BuyPlatformSqare), affordable ? board->_Enough : board->notEnough);
}

void SlotManager::OpenSlot() {
    Grabber* board = grab.get();
    if (!board) return;
    // At this tutorial step slot 1 opens without payment. The branch stands before the
    // isGameActive check and returns, so neither that check nor the balance can block the step.
    if (board->tutCount == 7 && slotID == 1) {
        TutorialControl* tutorial = tut.get();
        setShown(tutorialHint(tutorial, children::UpgradeTut2), false);
        setShown(tutorialHint(tutorial, children::UpgradeTut), true);
        if (UpgradeDinoSlots* upgrade = upg.get())
            if (auto* button = upgrade->getComponent<hl::Button>()) button->interactable = true;
        HapticManager::Haptic(HapticType::MediumImpact);
        setShown(object().findChild(children::BuyPlatformSqare), false);
        playRise();
        RunPlatformOpen();
        return;
    }
    if (!board->isGameActive) return;
    // An open slot's sign keeps its collider; tapping it must neither charge nor offer a video.
    if (isOpen()) return;
    if (SavedPrefs::getFloat(keys::Money) < slotPrice) {
        // Short of money: a watched video opens this slot.
        if (hl::Handle<AdNetworkManager> ads = AdNetworkManager::Instance())
            ads->ShowRewardedFor(*this, [this] { Events_onRewardedVideoAdRewardedEvent(); });
        return;
    }
    // Without a payer nothing opens; otherwise the slot would be given away for free.
    UpgradeSystemManager* payer = upgsys.get();
    if (!payer) return;
    payer->SetMoney(slotPrice);
    RunPlatformOpen();
}

void SlotManager::Events_onRewardedVideoAdRewardedEvent() {
    if (!isOpen()) RunPlatformOpen();
}

void SlotManager::RunPlatformOpen() {
    // Hosted on the board, which is never hidden: closing the upgrade scene during the rise
    // hides a still-locked holder, and that would end a paid opening halfway.
    hl::SceneObject* board = world().findWithTag(tags::Board);
    // If no tagged board with PlatformPrices is found, the routine runs on this component and
    // depends on the sign staying active.
    PlatformPrices* host = board ? board->getComponent<PlatformPrices>() : nullptr;
    if (host)
        host->startRoutine(PlatformOpen());
    else
        startRoutine(PlatformOpen());
}

void SlotManager::playRise() {
    hl::SceneObject* slot = holder();
    if (auto* animator = slot ? slot->getComponent<hl::Animator>() : nullptr) animator->play("rise");
}

hl::Routine SlotManager::PlatformOpen() {
    setShown(object().findChild(children::BuyPlatformSqare), false);
    HapticManager::Haptic(HapticType::MediumImpact);
    SoundManager::Play(GameSound::Upgrade);
    playRise();
    co_await hl::waitRealtime(kRiseSeconds);

    // Looked up after the wait, because the upgrade scene may have closed in the meantime; the
    // branch below must fit the state at this moment.
    hl::SceneObject* slot = holder();
    hl::SceneObject* cell = platform();
    const UpgradeDinoSlots* upgrade = upg.get();
    const bool upgrading = upgrade && upgrade->onUpgScene;
    // Must come before PlatformPosition below: its OpenSlotControl hides any holder from the third
    // on whose key is not 1, and would hide this one.
    SavedPrefs::setInt(keys::slotOpenKey(slotID), 1);
    BuyDino* buy = dinobuy.get();
    if (buy && cell) {
        // Also needed before PlatformPosition, which picks the layout by count: a third platform
        // switches it from twoSlots to threeSlots.
        buy->_Platforms.push_back(cell->handle());
        buy->ReOrderPlatforms();
    }
    showSignChildren(false);
    setShown(cell, true);
    if (upgrading) {
        setShown(slot ? slot->findChild(children::UpgradeVFX) : nullptr, true);
        if (hl::SceneObject* tag = cell ? cell->findChild(children::UpgradeSlotPrice) : nullptr)
            setShown(tag->child(0), true);
        if (buy) {
            // The whole list gets the upgrade layer, not just the new platform; empty handles are
            // passed over.
            const int layer = world().layers().nameToLayer(layers::PlatformUpgrade);
            for (const auto& listed : buy->_Platforms)
                if (listed) listed->setLayer(layer);
        }
    } else {
        // Opened during play (an offer): the platform takes egg taps and its place at once.
        setShown(slot, true);
        if (hl::SceneObject* board = world().findWithTag(tags::Board))
            if (auto* layout = board->getComponent<PlatformPrices>()) layout->PlatformPosition();
    }
}

} // namespace hatchline

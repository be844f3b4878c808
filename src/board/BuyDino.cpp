/*
 * Sells eggs and keeps the ordered platform list they are placed on. awake finds the partners and
 * sorts the platforms; update then opens or shuts the button each frame by the saved money.
 * InstantiateDino makes all its checks before it charges and hands over to placeEgg, which
 * dereferences the hub and the first template without testing them again. placeEgg in turn calls
 * revealFirstCard, whose saved key makes the reveal happen once.
 */
#include "board/BuyDino.h"

#include <algorithm>

#include "battle/PathFollower.h"
#include "board/CharacterManager.h"
#include "board/DinoHandling.h"
#include "board/Grabber.h"
#include "board/Platformss.h"
#include "core/ComponentOn.h"
#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "core/SceneNames.h"
#include "flow/UpgradeSystemManager.h"
#include "meta/TutorialControl.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/math/Numbers.h"
#include "platform/path/BezierPathComponent.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "services/HapticManager.h"
#include "services/SoundManager.h"

namespace hatchline {
namespace {

constexpr int kFirstPlatformID = 1;
constexpr int kLastPlatformID = 8;
// The button's own reveal key: "firstMerge" followed by the digit 0.
constexpr int kButtonRevealLevel = 0;
constexpr float kVfxLife = 1.2f;

// An object without a Platformss gets 0, which lies below kFirstPlatformID, so ReOrderPlatforms
// drops it.
int platformIdOf(const hl::Handle<hl::SceneObject>& object) {
    const Platformss* platform = object ? object->getComponent<Platformss>() : nullptr;
    return platform ? platform->platformID : 0;
}

} // namespace

// Empty handles and platforms without a box collider are passed over.
void SetPlatformColliders(const BuyDino& buy, bool enabled) {
    for (const auto& platform : buy._Platforms)
        if (auto* collider = platform ? platform->getComponent<hl::BoxCollider>() : nullptr)
            collider->setEnabled(enabled);
}

void BuyDino::awake() {
    hl::World& world = this->world();
    grab = componentOn<Grabber>(world.find(names::Grabber));
    tutorial = componentOn<TutorialControl>(world.find(names::TutorialManager));
    upgman = componentOn<UpgradeSystemManager>(world.find(names::UpgradeButtons));
    // Tagged platforms are appended behind those already listed. When two share an ID, the one
    // listed earlier is kept, because GetObj returns the first match.
    for (hl::SceneObject* platform : world.findAllWithTag(tags::Platforms))
        if (std::find(_Platforms.begin(), _Platforms.end(), platform) == _Platforms.end())
            _Platforms.emplace_back(platform);
    ReOrderPlatforms();
    if (hl::SceneObject* label = object().child(0))
        if (auto* text = label->getComponent<hl::Text>()) text->text = hl::floatText(buyPrice) + "$";
}

void BuyDino::ReOrderPlatforms() {
    // The old list is moved aside so that GetObj can search it while the new one fills. A missing
    // ID leaves no gap, so an index is not always the ID minus 1: IDs 5, 1, 3, 3 become 1, 3, 5.
    std::vector<hl::Handle<hl::SceneObject>> found = std::move(_Platforms);
    _Platforms.clear();
    for (int id = kFirstPlatformID; id <= kLastPlatformID; ++id)
        if (hl::Handle<hl::SceneObject> platform = GetObj(found, id)) _Platforms.push_back(platform);
}

hl::Handle<hl::SceneObject> BuyDino::GetObj(const std::vector<hl::Handle<hl::SceneObject>>& list, int id) {
    for (const auto& object : list)
        if (object && platformIdOf(object) == id) return object;
    return {};
}

void BuyDino::update() {
    auto* button = getComponent<hl::Button>();
    hl::SceneObject* labelObject = object().child(0);
    hl::Text* label = labelObject ? labelObject->getComponent<hl::Text>() : nullptr;
    const Grabber* board = grab.get();
    // Having exactly the price is enough, here as in InstantiateDino.
    if (buyPrice <= SavedPrefs::getFloat(keys::Money)) {
        // The guide's pick-up step keeps the button shut and its look as it was.
        if (board && board->tutCount == 1) {
            if (button) button->interactable = false;
            return;
        }
        if (button) button->interactable = true;
        if (label) label->color = hl::Color::white();
    } else {
        if (button) button->interactable = false;
        if (label) label->color = hl::Color::bytes(255, 255, 255, 87);
    }
}

void BuyDino::InstantiateDino() {
    // Checked here as well, so a call that does not come from an open button cannot buy on too
    // little money.
    if (buyPrice > SavedPrefs::getFloat(keys::Money)) return;
    HapticManager::Haptic(HapticType::MediumImpact);
    SoundManager::Play(GameSound::EggBought);
    // The list is in platformID order, so the free platform with the lowest ID wins: with 1 and 2
    // taken and 3 and 5 free, the egg goes to 3.
    auto free = std::find_if(_Platforms.begin(), _Platforms.end(), [](const auto& object) {
        const Platformss* platform = object ? object->template getComponent<Platformss>() : nullptr;
        return platform && platform->isEmpty;
    });
    if (free == _Platforms.end()) return;
    // Without the hub, the payer or a first template nothing can be placed: take no money.
    Grabber* board = grab.get();
    UpgradeSystemManager* payer = upgman.get();
    if (!board || !payer || board->_Characters.empty() || !board->_Characters.front()) return;
    // The first star resolves the iterator, the second the handle, which the search has already
    // found to be non-null.
    hl::SceneObject& platform = **free;

    // Step 0 becomes 1 below, the step at which update keeps an affordable button shut. Step 3
    // moves the guide on without shutting the button here.
    if (board->tutCount == 0 || board->tutCount == 4)
        if (auto* button = getComponent<hl::Button>()) button->interactable = false;
    if (board->tutCount == 0 || board->tutCount == 3 || board->tutCount == 4) {
        // Raised before the call, so that Tutorial() runs with the new step already in place.
        ++board->tutCount;
        if (TutorialControl* guide = tutorial.get()) guide->Tutorial();
    }
    // No early return follows, so the charge and the placing of the egg stay together. A new check
    // belongs above this line.
    payer->SetMoney(buyPrice);
    placeEgg(platform);
}

void BuyDino::placeEgg(hl::SceneObject& platform) {
    hl::World& world = this->world();
    Grabber& board = *grab;
    hl::SceneObject* point = dino::standingPoint(&platform);
    // Without a standing point the egg goes to the platform's own position.
    hl::Vec3 at = point ? point->position() : platform.position();
    if (hl::SceneObject* effect = board.CreateDinoVFX.get())
        world.destroy(world.instantiate(*effect, at, hl::Quat::identity()), kVfxLife);
    hl::SceneObject& egg = world.instantiate(*board._Characters.front(), at, hl::Quat::euler(0, 0, -90));
    revealFirstCard();
    if (auto* mover = egg.getComponent<PathFollower>()) {
        mover->followBattlePath();
    }
    // A merge reads currentPlatform to free the platform of the dino that is used up, or to pass
    // it on to the merged one.
    if (auto* numbers = egg.getComponent<CharacterManager>()) numbers->currentPlatform = platform;
    if (hl::SceneObject* marker = platform.child(0)) marker->setActive(true);
    // The card-purchase lock is the cards' own: held by a button egg it would never come back,
    // and every card would refuse its purchase for the rest of the level.
    if (auto* cell = platform.getComponent<Platformss>()) cell->isEmpty = false;
}

void BuyDino::revealFirstCard() {
    std::string key = keys::firstMergeKey(kButtonRevealLevel);
    if (SavedPrefs::getInt(key) == 1) return;
    const auto* numbers = grab->_Characters.front()->getComponent<CharacterManager>();
    hl::SceneObject* reveals = world().find(names::CardOpen);
    // Children count from 0 and levels from 1, so level 1 opens child 0.
    hl::SceneObject* reveal = reveals && numbers ? reveals->child(numbers->_Level - 1) : nullptr;
    // Leaving before the key is written means that a later purchase tries the reveal again.
    if (!reveal) return;
    reveal->setActive(true);
    if (auto* animator = reveal->getComponent<hl::Animator>()) animator->play("CardAnims");
    SavedPrefs::setInt(key, 1);
}

} // namespace hatchline

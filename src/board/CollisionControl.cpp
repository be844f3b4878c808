/*
 * Replaces two dinos with equal tags by one of the next level. reactsTo filters both trigger
 * events: entering only marks the other model, while leaving starts merge. merge checks all it
 * needs before it changes anything, then frees a platform, dooms both dinos and lets spawnMerged
 * build the successor. The templates and the hub come from start, and without them no merge takes
 * place.
 */
#include "board/CollisionControl.h"
#include "core/SceneHubs.h"

#include "board/BuyDino.h"
#include "board/CharacterManager.h"
#include "board/CreationRule.h"
#include "board/DinoHandling.h"
#include "board/Grabber.h"
#include "board/Platformss.h"
#include "core/ComponentOn.h"
#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "core/SceneNames.h"
#include "meta/TutorialControl.h"
#include "platform/core/World.h"
#include "platform/misc/VirtualCamera.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "services/GameDesignManager.h"
#include "services/HapticManager.h"
#include "services/SoundManager.h"

namespace hatchline {
namespace {

constexpr int kMergeTutorialStep = 6;
constexpr float kVfxHeight = 4.f;
constexpr float kVfxTilt = -88.71f;
constexpr float kVfxLife = 1.f;

// The trigger sits on the model, the numbers on its parent, the dino's root.
CharacterManager* numbersOf(const hl::SceneObject& model) {
    hl::SceneObject* root = model.parent();
    return root ? root->getComponent<CharacterManager>() : nullptr;
}

} // namespace

void CollisionControl::start() {
    hl::World& world = this->world();
    _gameDesignManager = componentOn<GameDesignManager>(findHub(world, names::GameDesignManager));
    dinobuy = componentOn<BuyDino>(findHub(world, names::BuyDino));
    grab = componentOn<Grabber>(findHub(world, names::Grabber));
    tutorial = componentOn<TutorialControl>(findHub(world, names::TutorialManager));
    // This copies the hub's list, so a later change to that list does not reach this dino.
    if (grab) _Ch = grab->_Characters;
    if (const CharacterManager* numbers = numbersOf(object())) {
        std::string key = keys::firstMergeKey(numbers->_Level);
        // Written only when the key is missing, so a stored 1, which marks a finished reveal,
        // survives the next dino of that level.
        if (!SavedPrefs::hasKey(key)) SavedPrefs::setInt(key, 0);
    }
}

bool CollisionControl::reactsTo(const hl::Collider& other) const {
    const hl::SceneObject& theirs = other.object();
    const hl::SceneObject& mine = object();
    // Both dinos of a merge are gone at the end of the frame; until then neither takes part
    // in another one (a second physics step of the same frame would merge them again).
    if (mine.isDoomed() || theirs.isDoomed()) return false;
    if (mine.parent() && mine.parent()->isDoomed()) return false;
    if (theirs.parent() && theirs.parent()->isDoomed()) return false;
    // Equal tags make a pair, except LV12, which never merges. enabled() asks this side only: a
    // disabled model starts no merge, but an enabled twin can still merge with it.
    return theirs.tag == mine.tag && enabled() && theirs.tag != tags::LV12;
}

void CollisionControl::onTriggerEnter(hl::Collider& other) {
    if (!reactsTo(other)) return;
    if (auto* theirs = other.object().getComponent<CollisionControl>()) theirs->onTrigger = true;
}

void CollisionControl::onTriggerExit(hl::Collider& other) {
    // The first side to merge dooms both dinos, so reactsTo turns the twin's own exit event down.
    if (reactsTo(other)) merge(other.object());
}

void CollisionControl::merge(hl::SceneObject& otherModel) {
    hl::SceneObject* mineRoot = object().parent();
    hl::SceneObject* theirRoot = otherModel.parent();
    const CharacterManager* mine = numbersOf(object());
    const CharacterManager* theirs = numbersOf(otherModel);
    Grabber* board = grab.get();
    if (!mineRoot || !theirRoot || !mine || !theirs || !board) return;
    // Both dinos are destroyed only when the next level can take their place.
    std::size_t next = static_cast<std::size_t>(mine->_Index) + 1;
    // The negative check is needed on its own: an index of -1 would wrap to a next of 0 and pass
    // the size check. With 12 templates, indexes 0 to 10 can merge and 11 is refused.
    if (mine->_Index < 0 || next >= _Ch.size() || !_Ch[next]) return;

    // Placed after the checks, so the guide moves on only when the merge really happens.
    if (board->tutCount == kMergeTutorialStep) {
        if (BuyDino* buy = dinobuy.get())
            if (auto* button = buy->getComponent<hl::Button>()) button->interactable = true;
        board->tutCount = kMergeTutorialStep + 1;
        if (TutorialControl* guide = tutorial.get()) guide->Tutorial();
    }
    // Only the other dino's platform becomes free. This dino's own stays taken, because
    // spawnMerged hands it to the merged dino.
    if (hl::SceneObject* freed = theirs->currentPlatform.get())
        if (auto* platform = freed->getComponent<Platformss>()) platform->isEmpty = true;

    hl::World& world = this->world();
    if (hl::SceneObject* effect = board->MergeVFX.get()) {
        hl::Vec3 above = object().position() + hl::Vec3::up() * kVfxHeight;
        world.destroy(world.instantiate(*effect, above, hl::Quat::euler(kVfxTilt, 0, 0)), kVfxLife);
    }
    // Only a carried dino of the pair stops being carried; a third one in the player's hand
    // stays there.
    if (board->selectedObject == theirRoot || board->selectedObject == mineRoot)
        board->selectedObject = nullptr;
    world.destroy(*theirRoot);
    world.destroy(*mineRoot);
    HapticManager::Haptic(HapticType::MediumImpact);
    SoundManager::Play(GameSound::Merge);
    // The numbers belong to a root doomed just above. They can still be read because doomed
    // objects stay until the end of the frame, so this call must not be delayed.
    spawnMerged(*mine);
}

void CollisionControl::spawnMerged(const CharacterManager& mine) {
    hl::World& world = this->world();
    auto* view = world.findObjectOfType<hl::VirtualCamera>();
    // The merged dino takes the camera's yaw, or 0 when the scene has no such camera.
    hl::Quat facing = hl::Quat::euler(0, view ? view->yaw() : 0.f, -90);
    const hl::SceneObject& root = *object().parent();
    // The root and the next template are used untested here; merge has already checked both.
    hl::SceneObject& merged =
        world.instantiate(*_Ch[static_cast<std::size_t>(mine._Index) + 1], root.position(), facing);
    merged.tag = tags::drag;
    // The merged dino's index is one higher and its level one more than that: two dinos of index 0
    // give level 2, hence the + 2.
    merged.name = names::dinoName(mine._Index + 2);
    auto* numbers = merged.getComponent<CharacterManager>();
    if (!numbers) return;
    numbers->currentPlatform = mine.currentPlatform;
    if (hl::SceneObject* point = dino::standingPoint(mine.currentPlatform.get()))
        merged.setPosition(point->position());
    // The new dino starts from its template's values, so the strengthening of the two merged dinos
    // is not carried over. With two lost levels and no boost, a template attack of 10 becomes 14
    // and then 20.
    ApplyCreationRule(*numbers, _gameDesignManager);
}

} // namespace hatchline

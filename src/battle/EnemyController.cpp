/*
 * Makes an enemy that touches the base's trigger spend itself on one hit. The hit lowers
 * Base::tempHealth, and Base::update() later decides what that loss means. Both health bars, the
 * hub's enemy list and the egg are brought up to date before the enemy destroys itself. A separate
 * timed routine moves the enemy's meshes to another layer and back to show that it was shot.
 */
#include "battle/EnemyController.h"
#include "core/SceneHubs.h"

#include "battle/Base.h"
#include "battle/PathFollower.h"
#include "battle/UnitParts.h"
#include "board/EggCrack.h"
#include "board/Grabber.h"
#include "core/SceneNames.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "services/GameSettings.h"
#include "services/HapticManager.h"
#include "services/SoundManager.h"

namespace hatchline {
namespace {

/// The base hit effect is turned to lie along the ground.
constexpr float kBaseVfxTilt = -86.216f;

hl::Image* imageOn(hl::SceneObject* object) {
    return object ? object->getComponent<hl::Image>() : nullptr;
}

} // namespace

void EnemyController::start() {
    hl::World& world = this->world();
    if (hl::SceneObject* flash = findHub(world, names::RedBlurImage)) blur = flash->handle();
    hl::SceneObject* bar = findHub(world, names::OurHealth);
    // A different image from the one Base::start() takes from the same bar: this one trails
    // behind.
    ourHealth2 = hl::Handle<hl::Image>(imageOn(bar ? bar->findChild(children::ImageBg2) : nullptr));
    if (hl::SceneObject* hub = findHub(world, names::Grabber))
        grab = hl::Handle<Grabber>(hub->getComponent<Grabber>());
}

void EnemyController::onTriggerEnter(hl::Collider& other) {
    if (other.object().compareTag(tags::Base)) hitBase(other);
}

void EnemyController::hitBase(hl::Collider& collider) {
    hl::SceneObject& baseObject = collider.object();
    Base* base = baseObject.getComponent<Base>();
    if (!base) return;
    hl::World& world = this->world();
    base->tempHealth -= baseDamage;
    HapticManager::Haptic(HapticType::MediumImpact);
    SoundManager::Play(GameSound::BaseHit);
    // Reduced motion drops only the screen flash; the haptic and the sound have already played.
    if (hl::SceneObject* flash = GameSettings::ReducedMotion() ? nullptr : blur.get())
        if (auto* animator = flash->getComponent<hl::Animator>()) animator->play("BlurAnim");
    hl::SceneObject& baseRoot = unit::topmost(baseObject);
    Grabber* hub = grab.get();
    // Shown only if the base survives the hit; on the last one, Base::fall() brings its own
    // effects.
    if (base->tempHealth > 0 && hub && hub->baseVFX)
        if (hl::SceneObject* at = baseRoot.child(1)) {
            hl::SceneObject& effect =
                world.instantiate(*hub->baseVFX, at->position(), hl::Quat::euler(kBaseVfxTilt, 0, 0));
            world.destroy(effect, 4.f);
        }
    // With 75 of 100 health left the fill is 0.75: the main bar jumps there at once and the
    // trailing one slides to it over half a second.
    const float fill = unit::fraction(base->tempHealth, base->baseHealth);
    if (hl::Image* bar = base->baseHealthIm.get()) bar->fillAmount = fill;
    if (hl::Image* trailing = ourHealth2.get()) trailing->tweenFill(fill, 0.5f).setEase(hl::Ease::Linear);

    hl::SceneObject& self = object();
    if (hub) {
        // This enemy leaves the list before front() is read, so the unit released from its pause
        // is the next one in line and not the one about to be destroyed.
        std::erase_if(hub->trueListEnem, [&](const auto& unit) { return unit.get() == &self; });
        if (!hub->trueListEnem.empty()) unit::setPaused(hub->trueListEnem.front().get(), false);
    }
    if (PathFollower* walker = unit::follower(&self)) walker->setEnabled(false);
    hl::SceneObject* owner = baseObject.parent();
    hl::SceneObject* holder = owner ? owner->child(2) : nullptr;
    hl::SceneObject* eggObject = holder ? holder->child(4) : nullptr;
    if (auto* egg = eggObject ? eggObject->getComponent<EggCrack>() : nullptr) egg->CrackControl();
    world.destroy(self);
}

void EnemyController::SetLayer() {
    startRoutine(SetLayerRoutine());
}

// Calls run independently: shots at 0 and 0.3 s put the meshes back on Default at 0.5 s and again
// at 0.8 s.
hl::Routine EnemyController::SetLayerRoutine() {
    unit::setMeshLayer(&object(), layers::Water);
    co_await hl::wait(0.5f);
    unit::setMeshLayer(&object(), layers::Default);
    co_await hl::wait(0.2f);
}

} // namespace hatchline

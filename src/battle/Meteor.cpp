/*
 * Runs the meteor button as a cycle of recharging, arming, aiming and striking. _Time counts the
 * recharge and cnt marks the armed state, in which recharging stands still until a tap hits the
 * meteor area. An accepted tap sends a copy of the hub's meteor down to that point, and its
 * landing damages the enemies within radius. Buying is separate: it removes the overlay on child 0
 * and stores the purchase in the saved preferences.
 */
#include "battle/Meteor.h"

#include "battle/AttackEnemy.h"
#include "battle/EnemyController.h"
#include "battle/UnitParts.h"
#include "board/Grabber.h"
#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "core/SceneNames.h"
#include "flow/UpgradeSystemBaseManager.h"
#include "meta/TutorialControl.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/math/Numbers.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"
#include "services/HapticManager.h"
#include "services/SoundManager.h"

namespace hatchline {
namespace {

constexpr float kMeteorDamage = 10;
constexpr float kFallSeconds = 0.6f;

void meteorTutorial(TutorialControl* guide) {
    if (guide) guide->MeteorTutorial();
}

hl::Button* buttonOn(hl::SceneObject* object) {
    return object ? object->getComponent<hl::Button>() : nullptr;
}

} // namespace

// A failed search is not remembered: while no hub has been found, the next call searches again.
Grabber* Meteor::hub() const {
    if (!hub_) hub_ = hl::Handle<Grabber>(world().findObjectOfType<Grabber>());
    return hub_.get();
}

void Meteor::setButtonInteractable(bool interactable) {
    if (hl::Button* button = buttonOn(&object())) button->interactable = interactable;
}

void Meteor::start() {
    meteorImage = hl::Handle<hl::Image>(getComponent<hl::Image>());
    // With both layers in the mask, the first hit can be something other than the field, which is
    // why update() also checks the tag of what was struck.
    layer_mask = world().layers().mask(layers::MeteorArea, layers::UI);
    if (!SavedPrefs::hasKey(keys::isBought)) SavedPrefs::setInt(keys::isBought, 0);
    hl::SceneObject* overlay = object().child(0);
    if (!overlay) return;
    if (SavedPrefs::getInt(keys::isBought, 0) > 0) overlay->setActive(false);
    // The price is written only while the overlay is still up, that is, before the purchase.
    if (!overlay->activeSelf()) return;
    hl::SceneObject* label = overlay->child(0);
    if (auto* text = label ? label->getComponent<hl::Text>() : nullptr)
        text->text = "$" + hl::floatText(meteorPrice);
}

void Meteor::update() {
    Grabber* grab = hub();
    // The last step may overshoot: with a coolDown of 10, a _Time of 9.99 plus 0.02 gives 10.01,
    // and counting stops there. A coolDown of zero shows a full image instead of dividing by it.
    if (_Time <= coolDown && !cnt && grab && grab->isGameActive) {
        _Time += world().time().deltaTime;
        if (hl::Image* fill = meteorImage.get()) fill->fillAmount = coolDown > 0 ? _Time / coolDown : 1.f;
    }
    // Repeated every frame while charged, so switching the button off lasts only because
    // MeteorSellect() also resets _Time.
    if (_Time >= coolDown) setButtonInteractable(true);
    // The lambda lets a rejected tap return early without skipping the purchase button below. A
    // rejected tap leaves cnt set, so the player can aim again without recharging.
    if (cnt && world().input().getMouseButtonDown())
        [&] {
            // A tap on the interface (the board's buttons, this one) is no aim at the field.
            if (hl::UiSystem::of(world()).pointerOverInterface(world().input().mousePosition())) return;
            std::optional<hl::RaycastHit> hit = CastRay();
            if (!hit) return;
            hl::SceneObject* struck = hit->object();
            if (!struck || !struck->compareTag(tags::MeteorArea)) return;
            // The tutorial step moves from 0 to 1 on arming and from 1 to 2 here, so each of its
            // two calls happens once per count.
            if (grab && grab->metTutcnt == 1) {
                grab->metTutcnt = 2;
                meteorTutorial(grab->tutorial.get());
                SavedPrefs::setInt(keys::metTut, 5);
            }
            strike(hit->point);
            cnt = false;
        }();
    // Checked every frame because the money can change while the overlay is shown; having exactly
    // the price is enough.
    if (hl::Button* buy = buttonOn(object().child(0)))
        buy->interactable = meteorPrice <= SavedPrefs::getFloat(keys::Money, 0);
}

// The copy flies in a straight line from the MeteorStart object to the aimed point. If that object
// or the hub's meteor is absent, nothing is launched.
void Meteor::strike(hl::Vec3 at) {
    Grabber* grab = hub();
    hl::SceneObject* meteor = grab ? grab->Meteor.get() : nullptr;
    hl::SceneObject* from = world().find(names::MeteorStart);
    if (!meteor || !from) return;
    hl::World& world = this->world();
    hl::SceneObject& copy = world.instantiate(*meteor, from->position(), hl::Quat::identity());
    hl::Handle<hl::SceneObject> handle = copy.handle();
    // A tween's callback, not a routine: the strike lands and its copy goes even if this
    // component is gone by then (a routine would stop with it and leave the copy behind); only
    // the damage needs the component.
    hl::Handle<Meteor> self(this);
    SoundManager::Play(GameSound::MeteorWhoosh);
    world.tweens().move(copy, at, kFallSeconds).setEase(hl::Ease::Linear).onComplete([handle, self] {
        hl::SceneObject* landed = handle.get();
        if (!landed) return;
        HapticManager::Haptic(HapticType::HeavyImpact);
        SoundManager::Play(GameSound::MeteorBlast);
        if (hl::SceneObject* blast = landed->child(0)) blast->setActive(true);
        if (self) self->MeteorExplosion(*landed);
        // The copy stays 1.2 s after landing to leave the blast on its child time to show.
        landed->world().destroy(*landed, 1.2f);
    });
}

// No main camera gives an empty result, which update() treats like a ray that hit nothing.
std::optional<hl::RaycastHit> Meteor::CastRay() const {
    hl::Camera* camera = hl::Camera::mainOf(world());
    if (!camera) return std::nullopt;
    const auto [origin, direction] = camera->screenPointToRay(world().input().mousePosition());
    return hl::Physics::of(world()).raycast(origin, direction, 1000000.f, layer_mask);
}

void Meteor::MeteorExplosion(hl::SceneObject& meto) {
    hl::World& world = this->world();
    Grabber* grab = hub();
    for (const auto& collider : hl::Physics::of(world).overlapSphere(meto.position(), radius)) {
        // Only box colliders count, so a collider of another shape on the same enemy brings no
        // second hit.
        if (!collider || !dynamic_cast<hl::BoxCollider*>(collider.get())) continue;
        hl::SceneObject& enemy = collider->object();
        if (!enemy.compareTag(tags::Enemy)) continue;
        unit::setMeshLayer(&enemy, layers::Water);
        if (grab) unit::setControl(grab->_Light.get(), 1);
        // Started before the health lookup, so even an enemy without an AttackEnemy on its model
        // flashes and gets its layer back.
        startRoutine(StruckFlash(enemy.handle()));
        hl::SceneObject* body = unit::model(&enemy);
        auto* health = body ? body->getComponent<AttackEnemy>() : nullptr;
        if (!health) continue;
        health->isAttacked = true;
        // From 40 of 40 health this leaves 30 and a bar at 0.75; from 10 it leaves exactly 0,
        // which counts as dead below.
        health->tempHealth -= kMeteorDamage;
        auto* numbers = enemy.getComponent<EnemyController>();
        hl::SceneObject* bar = enemy.findChild(children::HealthBar);
        hl::SceneObject* fill = bar ? bar->child(1) : nullptr;
        if (auto* image = fill ? fill->getComponent<hl::Image>() : nullptr)
            image->fillAmount =
                unit::fraction(health->tempHealth, numbers ? static_cast<float>(numbers->eHealth) : 0);
        if (health->tempHealth > 0) continue;
        // Switched off at death so that another blast does not find the falling enemy again.
        collider->setEnabled(false);
        unit::fellEnemy(enemy, grab ? &grab->trueListEnem : nullptr);
        SoundManager::Play(GameSound::UnitFalls);
    }
}

// The enemy may be gone after the wait, so its handle is read again; the light is put out either
// way.
hl::Routine Meteor::StruckFlash(hl::Handle<hl::SceneObject> enemy) {
    co_await hl::wait(0.8f);
    if (hl::SceneObject* struck = enemy.get()) unit::setMeshLayer(struck, layers::Default);
    if (Grabber* grab = hub()) unit::setControl(grab->_Light.get(), 0);
}

void Meteor::MeteorSellect() {
    Grabber* grab = hub();
    if (grab && grab->metTutcnt == 0) {
        grab->metTutcnt = 1;
        meteorTutorial(grab->tutorial.get());
    }
    // With cnt set, the recharge stays at zero until the strike is aimed, so time spent aiming
    // does not count towards the next meteor.
    cnt = true;
    setButtonInteractable(false);
    _Time = 0;
}

void Meteor::MeteorBuy() {
    // The price is compared again here, so the purchase does not rely on the button's state alone.
    if (meteorPrice > SavedPrefs::getFloat(keys::Money, 0)) return;
    if (auto* payer = world().findObjectOfType<UpgradeSystemBaseManager>()) payer->SetMoney(meteorPrice);
    if (hl::SceneObject* overlay = object().child(0)) overlay->setActive(false);
    // start() reads this value and hides the overlay on later runs.
    SavedPrefs::setInt(keys::isBought, 1);
}

} // namespace hatchline

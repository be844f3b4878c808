/*
 * Watches the base's remaining health and turns it into the damaged egg look and, at zero, a lost
 * level. Attackers lower tempHealth from outside, and update() picks the change up on its next
 * run, so no hit calls into this code directly. The flags cont and cnt let each reaction happen
 * once. A fall first claims the outcome from UIManager, then freezes the game and its units, and
 * leaves the final report to a delayed routine.
 */
#include "battle/Base.h"

#include "battle/PathFollower.h"
#include "battle/UnitParts.h"
#include "board/EggCrack.h"
#include "board/Grabber.h"
#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "core/SceneNames.h"
#include "flow/UIManager.h"
#include "platform/core/World.h"
#include "platform/math/Numbers.h"
#include "platform/ui/Graphic.h"
#include "services/SoundManager.h"

namespace hatchline {
namespace {

void show(hl::SceneObject* parent, const char* name, bool shown) {
    if (hl::SceneObject* child = parent ? parent->findChild(name) : nullptr) child->setActive(shown);
}

// Handles whose unit is already gone are skipped. Disabling the follower ends its per-frame
// movement, and the model is then put into its standing state.
void stopUnits(const std::vector<hl::Handle<hl::SceneObject>>& units) {
    for (const auto& handle : units) {
        hl::SceneObject* root = handle.get();
        if (!root) continue;
        if (PathFollower* walker = unit::follower(root)) walker->setEnabled(false);
        unit::setModelControl(root, control::Standing);
    }
}

} // namespace

void Base::start() {
    hl::World& world = this->world();
    if (hl::SceneObject* hub = world.find(names::Grabber))
        grab = hl::Handle<Grabber>(hub->getComponent<Grabber>());
    if (hl::SceneObject* canvas = world.findWithTag(tags::Canvas))
        uiman = hl::Handle<UIManager>(canvas->getComponent<UIManager>());
    hl::SceneObject* bar = world.find(names::OurHealth);
    hl::SceneObject* fill = bar ? bar->findChild(children::ImageBg) : nullptr;
    baseHealthIm = hl::Handle<hl::Image>(fill ? fill->getComponent<hl::Image>() : nullptr);
    if (hl::SceneObject* hero = world.findWithTag(tags::OurCharacter)) ourCh = hero->handle();
    tempHealth = baseHealth;
}

void Base::update() {
    // A hit that takes all the health at once passes both checks in the same frame: the damaged
    // look first, then the fall.
    if (tempHealth < baseHealth && !cont) showDamage();
    if (tempHealth <= 0 && !cnt) fall();
}

void Base::showDamage() {
    hl::SceneObject& root = unit::topmost(object());
    hl::SceneObject* nest = root.findChild(children::EggNest);
    hl::SceneObject* stages = nest ? nest->findChild(children::EggStages) : nullptr;
    if (hl::SceneObject* intact = stages ? stages->child(0) : nullptr) intact->setActive(false);
    if (hl::SceneObject* damaged = stages ? stages->child(1) : nullptr) damaged->setActive(true);
    show(nest, children::EggGlowVFX, false);
    show(nest, children::EggGlow, false);
    cont = true;
}

void Base::fall() {
    // Set before the outcome is claimed, so a refused claim is not tried again every frame.
    cnt = true;
    // A level already won stays won: its base may still be worn down behind the screen.
    if (UIManager* ui = uiman.get(); ui && !ui->settle(UIManager::Outcome::Lost)) return;
    SoundManager::Play(GameSound::BaseFalling);
    Grabber* hub = grab.get();
    // Bosses spawn and the meteor recharges only while this is true.
    if (hub) hub->isGameActive = false;
    hl::SceneObject* owner = object().parent();
    // The egg is reached by child position, so reordering this hierarchy changes what is found; a
    // null step skips only the crack.
    hl::SceneObject* holder = owner ? owner->child(2) : nullptr;
    hl::SceneObject* eggObject = holder ? holder->child(4) : nullptr;
    if (auto* egg = eggObject ? eggObject->getComponent<EggCrack>() : nullptr) egg->FinalCrack();
    hl::SceneObject* rootHolder = unit::topmost(object()).child(2);
    if (hl::SceneObject* ruin = rootHolder ? rootHolder->child(3) : nullptr) ruin->setActive(true);
    unit::setControl(ourCh.get(), control::Dying);
    // Saturated addition holds the count at the top of its range instead of letting it wrap.
    SavedPrefs::setInt(keys::LevelTekrar, hl::addSaturated(SavedPrefs::getInt(keys::LevelTekrar), 1));
    if (hub) {
        stopUnits(hub->trueListEnem);
        stopUnits(hub->trueListCh);
    }
    startRoutine(Delay());
}

hl::Routine Base::Delay() {
    co_await hl::wait(1.5f);
    if (UIManager* ui = uiman.get()) ui->FailGame();
}

} // namespace hatchline

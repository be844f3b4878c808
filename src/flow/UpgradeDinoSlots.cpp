/*
 * Switches the board between fighting and upgrading from one button. UpgradeScene calls open or
 * close according to closeScene, and the two undo each other's changes to layers, price tags,
 * effects, overlay and towers. open hides the dinos and keeps them in currEggs, which close needs
 * to bring them back. The game time is not touched by either: update reads onUpgScene and sets the
 * scale.
 */
#include "flow/UpgradeDinoSlots.h"

#include "battle/StageControl.h"
#include "board/BuyDino.h"
#include "board/CharacterManager.h"
#include "board/Grabber.h"
#include "board/Platformss.h"
#include "core/ComponentOn.h"
#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "core/SceneNames.h"
#include "flow/PlatformPrices.h"
#include "flow/UpgradeSceneNeighbours.h"
#include "meta/TutorialControl.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace hatchline {
namespace {

// The button's text in each mode: close sets the first, open the second.
constexpr char kFightLabel[] = "UpgradeSlots";
constexpr char kUpgradeLabel[] = "EggBuy";
constexpr int kTutorialFinished = 10;
constexpr int kTutorialSlotStep = 7;

hl::SceneObject* hint(const TutorialControl* tutorial, const char* name) {
    return tutorial ? tutorial->object().findChild(name) : nullptr;
}

// True also guarantees that hint finds the object, which is why open and close use its result
// untested after this check.
bool shownHint(const TutorialControl* tutorial, const char* name) {
    hl::SceneObject* object = hint(tutorial, name);
    return object && object->activeInHierarchy();
}

void showChild0(hl::SceneObject* parent, bool shown) {
    if (hl::SceneObject* first = parent ? parent->child(0) : nullptr) first->setActive(shown);
}

// The effect hangs from the platform's parent, beside the platform and not under it, so a platform
// without a parent is skipped.
void showHolderEffect(hl::SceneObject& platform, bool shown) {
    hl::SceneObject* holder = platform.parent();
    if (hl::SceneObject* effect = holder ? holder->findChild(children::UpgradeVFX) : nullptr)
        effect->setActive(shown);
}

} // namespace

void UpgradeDinoSlots::start() {
    hl::World& world = this->world();
    buyDino = componentOn<BuyDino>(world.find(names::BuyDino));
    pp = componentOn<PlatformPrices>(world.findWithTag(tags::Board));
    tut = componentOn<TutorialControl>(world.find(names::TutorialManager));
    grab = componentOn<Grabber>(world.find(names::Grabber));
    speeding = findSpeeding(world);
    stg = componentOn<StageControl>(world.find(names::Stages));
    cards = findCards(world);
    board = hl::Handle<hl::SceneObject>(world.find(names::Board));
}

void UpgradeDinoSlots::update() {
    hl::Time& time = world().time();
    if (onUpgScene) {
        // Written on each update, so a scale set elsewhere during the mode does not last.
        time.timeScale = 0;
        return;
    }
    const TutorialControl* tutorial = tut.get();
    const Grabber* hub = grab.get();
    // While one of these holds the time, the scale is left as it stands. Writing 1 here would
    // cancel a running boost or restart the game behind open cards.
    if (isBoosting(speeding) || cardsOpen(cards) || (tutorial && tutorial->onSpeedUpg) ||
        (hub && hub->isCardFlip))
        return;
    time.timeScale = 1;
}

void UpgradeDinoSlots::setLabel(const char* text) {
    // The text sits on the button's first child; without one the label is left alone.
    hl::SceneObject* labelObject = object().child(0);
    if (auto* label = labelObject ? labelObject->getComponent<hl::Text>() : nullptr) label->text = text;
}

void UpgradeDinoSlots::UpgradeScene() {
    const Grabber* hub = grab.get();
    const StageControl* stages = stg.get();
    // A scene that is open can always be closed: nothing ends the free-egg offer while game
    // time stands still.
    if (!closeScene && ((hub && hub->isFree) || (stages && stages->onStageChange))) return;
    // The press counts as a toggle only if it goes through: close can refuse, and closeScene then
    // stays true for the next press.
    if (closeScene)
        close();
    else
        open();
}

void UpgradeDinoSlots::open() {
    hl::World& world = this->world();
    // Both flags change together here and in close: the first drives the time, the second decides
    // what the next press does.
    onUpgScene = true;
    closeScene = true;
    TutorialControl* tutorial = tut.get();
    // With the first hint on show, opening moves the guide on to the second and shuts this button,
    // so the player cannot leave the mode with it at once.
    if (shownHint(tutorial, children::UpgradeTut)) {
        hint(tutorial, children::UpgradeTut)->setActive(false);
        if (hl::SceneObject* next = hint(tutorial, children::UpgradeTut2)) next->setActive(true);
        if (auto* button = getComponent<hl::Button>()) button->interactable = false;
    }
    setLabel(kUpgradeLabel);

    const PlatformPrices* layout = pp.get();
    if (BuyDino* buy = buyDino.get()) {
        const int layer = world.layers().nameToLayer(layers::PlatformUpgrade);
        for (const auto& listed : buy->_Platforms) {
            hl::SceneObject* platform = listed.get();
            if (!platform) continue;
            platform->setLayer(layer);
            const Platformss* cell = platform->getComponent<Platformss>();
            // A platform whose level equals the number of prices gets no tag: with four prices,
            // level 4 shows none and level 3 does.
            if (cell && layout && cell->platformLevel != static_cast<int>(layout->prices.size()))
                showChild0(platform->findChild(children::UpgradeSlotPrice), true);
            showHolderEffect(*platform, true);
        }
    }
    // Rebuilt at each opening, so dinos from an earlier visit are not brought back by the next
    // close.
    currEggs.clear();
    for (hl::SceneObject* dino : world.findAllWithTag(tags::drag)) {
        currEggs.emplace_back(dino);
        dino->setActive(false);
    }
    if (hl::SceneObject* overlay = board ? board->findChild(children::UpgradePanelOpen) : nullptr)
        overlay->setActive(true);
    showTowerPanels(world, true);
}

void UpgradeDinoSlots::close() {
    hl::World& world = this->world();
    TutorialControl* tutorial = tut.get();
    // With the second hint on show and the guide at step 7, close returns before it changes a
    // flag, so the mode stays open.
    const Grabber* hub = grab.get();
    // The guide's slot must be opened before the board goes back to fighting.
    if (shownHint(tutorial, children::UpgradeTut2) && hub && hub->tutCount == kTutorialSlotStep) return;
    // open hides this hint, so if it is visible now it came up during the mode. Closing then saves
    // the guide as finished.
    if (shownHint(tutorial, children::UpgradeTut)) {
        hint(tutorial, children::UpgradeTut)->setActive(false);
        SavedPrefs::setInt(keys::tutControl, kTutorialFinished);
    }
    // Time does not restart here: the next update sees the cleared flag and sets the scale to 1,
    // unless another part holds it.
    onUpgScene = false;
    closeScene = false;
    if (PlatformPrices* layout = pp.get()) layout->isPosTrue = false;
    setLabel(kFightLabel);

    BuyDino* buy = buyDino.get();
    if (buy) {
        const int layer = world.layers().nameToLayer(layers::Platform);
        for (const auto& listed : buy->_Platforms) {
            hl::SceneObject* platform = listed.get();
            if (!platform || !platform->activeInHierarchy()) continue;
            platform->setLayer(layer);
            showChild0(platform->findChild(children::UpgradeSlotPrice), false);
            showHolderEffect(*platform, false);
        }
    }
    // Must run before the dinos are placed below, because they take their positions from the
    // holders.
    if (PlatformPrices* layout = pp.get()) layout->PlatformPosition();

    // A handle that no longer resolves, such as that of a dino removed meanwhile, is skipped.
    for (const auto& kept : currEggs)
        if (hl::SceneObject* dino = kept.get()) dino->setActive(true);
    // Every board egg, also one bought with the button meanwhile: the holders have moved.
    for (hl::SceneObject* dino : world.findAllWithTag(tags::drag)) {
        // The way leads from the dino to its platform, to the platform's holder and to the stand
        // under it. If a link is missing, the dino stays where it is.
        const CharacterManager* numbers = dino->getComponent<CharacterManager>();
        hl::SceneObject* platform = numbers ? numbers->currentPlatform.get() : nullptr;
        hl::SceneObject* holder = platform ? platform->parent() : nullptr;
        if (hl::SceneObject* stand = holder ? holder->findChild(children::Dinosaurs) : nullptr)
            dino->setPosition(stand->position());
    }
    if (hl::SceneObject* overlay = board ? board->findChild(children::UpgradePanelOpen) : nullptr)
        overlay->setActive(false);
    showTowerPanels(world, false);
}

} // namespace hatchline

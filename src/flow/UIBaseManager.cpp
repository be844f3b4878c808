/*
 * Connects a level's canvas to its start, retry and continue buttons and shows the result panels.
 * Starting finds the parts by name, keeps handles to them and binds the buttons; a part that is
 * not found leaves an empty handle, which later steps skip. Each press handler first removes its
 * button's listeners, so a press is answered once. SuccesGame and FailGame are called from outside
 * and use the panel's own visibility to tell whether the result was already announced.
 */
#include "flow/UIBaseManager.h"

#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "core/SceneNames.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "services/SoundManager.h"
#include "services/Vibrations.h"

namespace hatchline {
namespace {

// A direct child of the canvas, by name.
hl::SceneObject* canvasChild(const hl::SceneObject& canvas, std::string_view name) {
    // Nested objects are left out on purpose: the name FullscreenButton is used both directly
    // under the canvas and inside the result panels, and a deep search could return the wrong one.
    for (hl::SceneObject* child : canvas.children())
        if (child->name == name) return child;
    return nullptr;
}

// The button on `object` or below it; the results screens are hidden when it is looked up.
hl::Handle<hl::Button> buttonIn(hl::SceneObject* object) {
    return hl::Handle<hl::Button>(object ? object->getComponentInChildren<hl::Button>(true) : nullptr);
}

void unbind(hl::Handle<hl::Button>& button) {
    // Clears every listener on the button, including those that other code has added.
    if (hl::Button* b = button.get()) b->onClick.removeAllListeners();
}

} // namespace

void UIBaseManager::start() {
    CPIVideo();
    // The handles have to be filled before AddListeners, which passes over empty ones and would
    // leave the buttons dead.
    InitObjects();
    AddListeners();
    if (hl::Button* startButton = tapToStartBtn.get()) startButton->object().setActive(true);
}

void UIBaseManager::CPIVideo() {
    if (!isCpiVideo) return;
    // Alpha 0 makes a group invisible but leaves its object active, so lookups and scripts go on
    // working. Children without a CanvasGroup stay visible.
    for (hl::SceneObject* child : object().children())
        if (auto* group = child->getComponent<hl::CanvasGroup>()) group->alpha = 0;
}

void UIBaseManager::InitObjects() {
    const hl::SceneObject& canvas = object();
    if (hl::SceneObject* bar = canvasChild(canvas, children::LevelBar))
        levelText = hl::Handle<hl::Text>(bar->getComponentInChildren<hl::Text>(true));
    if (hl::SceneObject* full = canvasChild(canvas, children::FullscreenButton))
        tapToStartBtn = buttonIn(full->findChild(children::StartButton));
    if (hl::SceneObject* fail = canvasChild(canvas, children::FullscreenFail)) {
        failPanel = fail->handle();
        tapToRetryBtn = buttonIn(fail->findChild(children::FullscreenButton));
    }
    if (hl::SceneObject* success = canvasChild(canvas, children::FullscreenSuccess)) {
        successPanel = success->handle();
        tapToContinue = buttonIn(success->findChild(children::FullscreenButton));
    }
    if (hl::Text* label = levelText.get())
        label->text = "LVL " + std::to_string(SavedPrefs::getInt(keys::Level, 1));
}

void UIBaseManager::AddListeners() {
    // Bound through the base so that a subclass's overrides answer the presses.
    if (hl::Button* b = tapToContinue.get()) b->onClick.addListener(*this, &UIBaseManager::TapToContinue);
    if (hl::Button* b = tapToRetryBtn.get()) b->onClick.addListener(*this, &UIBaseManager::TapToRetry);
    if (hl::Button* b = tapToStartBtn.get()) b->onClick.addListener(*this, &UIBaseManager::TapToStart);
}

void UIBaseManager::TapToContinue() {
    unbind(tapToContinue);
}

void UIBaseManager::TapToRetry() {
    unbind(tapToRetryBtn);
    world().console().error("sad");
}

void UIBaseManager::TapToStart() {
    unbind(tapToStartBtn);
    // Hides the button's parent, and so everything grouped with it, not the button alone.
    if (hl::Button* b = tapToStartBtn.get())
        if (hl::SceneObject* parent = b->object().parent()) parent->setActive(false);
}

void UIBaseManager::SuccesGame() {
    hl::SceneObject* panel = successPanel.get();
    // A visible panel means the win was already announced, so a repeated call neither vibrates nor
    // plays the sound again. Without a panel there is nothing to remember this, and each call
    // plays both.
    if (panel && panel->activeSelf()) return;
    Vibrations::Succes();
    SoundManager::Play(GameSound::LevelWon);
    if (panel) panel->setActive(true);
}

void UIBaseManager::FailGame() {
    hl::SceneObject* panel = failPanel.get();
    // The same guard as for a win, but it looks only at the fail panel; an open success panel does
    // not stop it.
    if (panel && panel->activeSelf()) return;
    Vibrations::Failure();
    SoundManager::Play(GameSound::LevelFailed);
    if (panel) panel->setActive(true);
}

} // namespace hatchline

#include "flow/PauseMenu.h"

#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "core/SceneNames.h"
#include "flow/UIManager.h"
#include "platform/core/World.h"
#include "platform/math/Numbers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "services/SettingsPanel.h"

namespace hatchline {
namespace {

void onClick(const hl::Handle<hl::SceneObject>& object, PauseMenu& menu, void (PauseMenu::*method)()) {
    if (hl::SceneObject* o = object.get())
        if (auto* button = o->getComponent<hl::Button>()) button->onClick.addListener(menu, method);
}

void show(const hl::Handle<hl::SceneObject>& object, bool shown) {
    if (hl::SceneObject* o = object.get()) o->setActive(shown);
}

} // namespace

void PauseMenu::start() {
    onClick(pauseButton, *this, &PauseMenu::Pause);
    onClick(gearButton, *this, &PauseMenu::OpenSettings);
    onClick(resumeButton, *this, &PauseMenu::Resume);
    onClick(settingsButton, *this, &PauseMenu::OpenSettings);
    onClick(restartButton, *this, &PauseMenu::Restart);
    UIManager::OnStart().add(this, &PauseMenu::LevelStarted);
    UIManager::OnSuccess().add(this, &PauseMenu::LevelEnded);
    UIManager::OnFail().add(this, &PauseMenu::LevelEnded);
    show(panel, false);
    ShowButtons();
}

void PauseMenu::LevelStarted() {
    begun = true;
    ShowButtons();
}

void PauseMenu::LevelEnded() {
    over = true;
    ShowButtons();
}

void PauseMenu::ShowButtons() {
    show(gearButton, !begun);
    show(pauseButton, begun && !over && !IsPaused());
}

void PauseMenu::ShowHints(bool shown) {
    // The hints' canvas is drawn over the level's panels; the pause panel covers it by hiding it
    // whole, since a hint wider than its card would show around it. The hints keep their state.
    hl::SceneObject* hints = world().find(names::TutorialManager);
    if (auto* canvas = hints ? hints->getComponent<hl::Canvas>() : nullptr) canvas->setEnabled(shown);
}

bool PauseMenu::IsPaused() const {
    return paused_;
}

void PauseMenu::Pause() {
    if (!begun || over || IsPaused()) return;
    paused_ = true;
    world().time().pause(hl::PauseReason::Panel);
    ShowHints(false);
    show(panel, true);
    ShowButtons();
}

void PauseMenu::Resume() {
    if (SettingsPanel* s = settings.get()) s->Close();
    show(panel, false);
    if (paused_) world().time().resume(hl::PauseReason::Panel);
    if (paused_) ShowHints(true);
    paused_ = false;
    ShowButtons();
}

void PauseMenu::OpenSettings() {
    if (SettingsPanel* s = settings.get()) s->Open();
}

void PauseMenu::Restart() {
    if (begun && !over)
        SavedPrefs::setInt(keys::LevelTekrar, hl::addSaturated(SavedPrefs::getInt(keys::LevelTekrar), 1));
    // The scene goes at the end of this frame; the pause goes with it (onDestroy).
    world().loadScene(world().activeSceneIndex());
}

void PauseMenu::update() {
    if (!world().input().getKeyDown(hl::Key::Back)) return;
    // An ad on screen takes the key: it is closed with its own control.
    if (!world().time().pausedFor(hl::PauseReason::Ad)) Back();
}

void PauseMenu::Back() {
    if (SettingsPanel* s = settings.get(); s && s->IsOpen()) {
        s->Close();
    } else if (IsPaused()) {
        Resume();
    } else {
        Pause();
    }
}

void PauseMenu::onDestroy() {
    // A pause must not outlive its panel (a restart, a scene loaded under it).
    if (paused_) world().time().resume(hl::PauseReason::Panel);
}

} // namespace hatchline

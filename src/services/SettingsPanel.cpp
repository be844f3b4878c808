/*
 * Shows and flips the switches of GameSettings without keeping a copy of their state. Buttons are
 * wired once in start; a press goes through Toggle, which inverts the current value, stores it
 * through SetSwitch and redraws all rows. Open redraws before it activates the object, so the
 * panel never appears with old labels. A new switch needs a case in both SwitchOn and SetSwitch.
 */
#include "services/SettingsPanel.h"

#include "platform/core/World.h"
#include "services/GameSettings.h"

namespace hatchline {
namespace {

constexpr hl::Color kOn = hl::Color::bytes(72, 186, 84);
constexpr hl::Color kOff = hl::Color::bytes(110, 116, 128);

} // namespace

bool SettingsPanel::SwitchOn(Switch setting) {
    switch (setting) {
    case Switch::SoundEffects:
        return GameSettings::SoundEffects();
    case Switch::Music:
        return GameSettings::Music();
    case Switch::Haptics:
        return GameSettings::Haptics();
    case Switch::ReducedMotion:
        return GameSettings::ReducedMotion();
    case Switch::Ads:
        return GameSettings::Ads();
    }
    // Reached only by a value outside the enum, which reads as off.
    return false;
}

void SettingsPanel::SetSwitch(Switch setting, bool on) {
    switch (setting) {
    case Switch::SoundEffects:
        return GameSettings::SetSoundEffects(on);
    case Switch::Music:
        return GameSettings::SetMusic(on);
    case Switch::Haptics:
        return GameSettings::SetHaptics(on);
    case Switch::ReducedMotion:
        return GameSettings::SetReducedMotion(on);
    case Switch::Ads:
        return GameSettings::SetAds(on);
    }
}

void SettingsPanel::start() {
    // Each listener keeps its row's index by value, and Toggle uses it without a bounds check, so
    // rows must not shrink or change order after start.
    for (size_t i = 0; i < rows.size(); ++i)
        if (hl::Button* toggle = rows[i].toggle.get())
            toggle->onClick.addListener([self = hl::Handle<SettingsPanel>(this), i] {
                // The handle gives null once the panel is gone, so a later click does nothing.
                if (SettingsPanel* panel = self.get()) panel->Toggle(i);
            });
    if (hl::Button* close = closeButton.get()) close->onClick.addListener(*this, &SettingsPanel::Close);
    Refresh();
}

void SettingsPanel::Toggle(size_t row) {
    const Switch setting = rows[row].setting;
    // The value is read from the settings at the moment of the press, not from the label, so a
    // change made elsewhere is inverted correctly.
    SetSwitch(setting, !SwitchOn(setting));
    Refresh();
}

void SettingsPanel::Refresh() {
    for (const Row& row : rows) {
        hl::Button* toggle = row.toggle.get();
        // Rows without a button are skipped, and the image and label are optional too: whichever
        // exists is updated.
        if (!toggle) continue;
        const bool on = SwitchOn(row.setting);
        if (auto* look = toggle->getComponent<hl::Image>()) look->color = on ? kOn : kOff;
        if (hl::SceneObject* label = toggle->object().child(0))
            if (auto* text = label->getComponent<hl::Text>()) text->text = on ? "ON" : "OFF";
    }
}

void SettingsPanel::Open() {
    // The save may have changed since the panel was last shown (another panel, a test).
    Refresh();
    object().setActive(true);
}

void SettingsPanel::Close() {
    object().setActive(false);
}

bool SettingsPanel::IsOpen() const {
    return object().activeSelf();
}

} // namespace hatchline

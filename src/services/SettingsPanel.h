#pragma once
// The settings panel: one switch a row (sound effects, music, vibration, reduced motion, ads),
// each a button that shows ON or OFF and flips its saved setting, and a close button. Opened
// by the gear of the start screen and by the pause panel; it lies over both.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace hatchline {

class SettingsPanel : public hl::ComponentBase<SettingsPanel> {
  public:
    enum class Switch { SoundEffects, Music, Haptics, ReducedMotion, Ads };
    struct Row {
        Switch setting = Switch::SoundEffects;
        hl::Handle<hl::Button> toggle; // its child 0 is the ON/OFF label
    };

    /// The panel's own object holds every row; shown by Open, hidden by Close.
    std::vector<Row> rows;
    hl::Handle<hl::Button> closeButton;

    void Open();
    void Close();
    bool IsOpen() const;
    static bool SwitchOn(Switch setting);
    static void SetSwitch(Switch setting, bool on);

    void start() override;
    void visitRefs(hl::RefVisitor& visit) override {
        for (Row& row : rows)
            visit(row.toggle);
        visit(closeButton);
    }

  private:
    void Refresh();
    void Toggle(size_t row);
};

} // namespace hatchline

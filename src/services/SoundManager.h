#pragma once
// The one entry point of the game's sounds (like HapticManager's of haptics), and the component
// that makes the sounds at start and keeps the level's music going for the whole run.
#include "platform/core/Component.h"
#include "services/GameSound.h"

namespace hl {
class Audio;
class Button;
} // namespace hl

namespace hatchline {

class SoundManager : public hl::ComponentBase<SoundManager> {
  public:
    /// Plays the event's cue of the sound table (nothing when its group is muted).
    static void Play(GameSound event);
    /// Starts the level's music loop unless it already plays or music is off.
    static void PlayMusic();
    static void StopMusic();
    /// Makes the game's sounds in `audio` once (synthesised by the backend).
    static void LoadSounds(hl::Audio& audio);

    void awake() override;

  private:
    void ButtonClicked(hl::Button& button);
    void ButtonRefused(hl::Button& button);
};

} // namespace hatchline

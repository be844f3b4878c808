#pragma once
// The window's sound: an SDL audio device pulling from the engine's software Mixer.
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace hl {

/// Opens the default output device; null with the reason when there is none (the game then
/// keeps the recording backend and plays silently).
std::unique_ptr<AudioBackend> openSdlAudio(std::string* error = nullptr);

} // namespace hl

#pragma once
// The page's sound: the browser's WebAudio, one AudioBuffer per sound, a gain node per group.
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace hl::web {

/// Null when the browser has no WebAudio (the game then keeps its silent backend). Browsers
/// start the context suspended until the first touch or click; it resumes then.
std::unique_ptr<AudioBackend> openWebAudio();

} // namespace hl::web

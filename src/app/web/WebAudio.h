#pragma once
// The page's sound: the browser's WebAudio, one AudioBuffer per sound and a gain node per group,
// so the browser mixes on its own audio thread (the page has no threads of ours).
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace hl::web {

/// Null when the browser has no WebAudio; the game then plays on silently. The context is made
/// on the player's first touch, click or key, as browsers allow sound only from a gesture.
std::unique_ptr<AudioBackend> openWebAudio();

} // namespace hl::web

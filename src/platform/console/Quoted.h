#pragma once
// Outside input as it may appear in a one-line message.
#include <cstddef>
#include <string>
#include <string_view>

namespace hl {

/// `text` in single quotes, cut after `longest` bytes ("..." marks the cut), with control bytes,
/// quotes and backslashes written as \xNN, so that a message stays one readable line whatever it
/// quotes.
std::string quotedText(std::string_view text, std::size_t longest = 80);

/// quotedText at its usual length.
inline std::string quoted(std::string_view text) {
    return quotedText(text);
}

} // namespace hl

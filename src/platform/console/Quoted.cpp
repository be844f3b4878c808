/*
 * Escapes the text byte by byte, so the limit counts input bytes, not the longer output.
 */
#include "platform/console/Quoted.h"

#include <cstdio>

namespace hl {

std::string quotedText(std::string_view text, std::size_t longest) {
    std::string out = "'";
    for (std::size_t n = 0; n < text.size() && n < longest; ++n) {
        // Unsigned, since a signed char from 0x80 up would be negative and pass for a control
        // byte.
        auto c = static_cast<unsigned char>(text[n]);
        if (c < 0x20 || c == 0x7f || c == '\'' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > longest) out += "...";
    out += "'";
    return out;
}

} // namespace hl

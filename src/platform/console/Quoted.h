#pragma once
// Text in single quotes, for error messages that name what they are about.
#include <string>
#include <string_view>

namespace hl {

inline std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

} // namespace hl

/*
 * Joins a prefix and a number into one key; a negative number keeps its minus sign.
 */
#include "core/Keys.h"

namespace hatchline::keys {

std::string keyWithNumber(std::string_view prefix, int number) {
    std::string key(prefix);
    key += std::to_string(number);
    return key;
}

} // namespace hatchline::keys

/*
 * Writes an amount with a fixed count of decimals or, when the format does not parse, in its
 * shortest form.
 */
#include "flow/MoneyText.h"

#include <charconv>
#include <cstdio>

#include "platform/math/Numbers.h"

namespace hatchline {

std::string formatMoney(float value, std::string_view format) {
    int decimals = -1;
    if (format.size() >= 2 && (format[0] == 'F' || format[0] == 'f')) {
        // The digits must run to the end: "F2" gives 2, while "F", "F2x" and "F12" fall back to
        // the shortest text.
        auto [end, error] = std::from_chars(format.data() + 1, format.data() + format.size(), decimals);
        if (error != std::errc() || end != format.data() + format.size() || decimals > 9) decimals = -1;
    }
    if (decimals < 0) return hl::floatText(value);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    // "-0" for a tiny debt reads as money owed that is not there.
    std::string out = text;
    // "-0.00" loses its sign; "-0.05" keeps it, because of the 5.
    if (out.starts_with('-') && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    return out;
}

} // namespace hatchline

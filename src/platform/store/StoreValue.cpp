/*
 * Compares stored values and tests them against the rules for their keys. A caller looks up the
 * rule with findKeyRule, then passes it with the value to ruleViolation, whose text is empty when
 * keepsRule accepts the value. No state is kept between calls.
 */
#include "platform/store/StoreValue.h"

#include <cmath>
#include <cstdio>

#include "platform/console/Quoted.h"
#include "platform/math/Numbers.h"

namespace hl {

bool operator==(const StoreValue& a, const StoreValue& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
    case StoreType::Int:
        return a.i == b.i;
    case StoreType::Float:
        return a.f == b.f;
    case StoreType::String:
        return a.s == b.s;
    }
    return false;
}

std::string_view storeTypeName(StoreType type) {
    switch (type) {
    case StoreType::Int:
        return "int";
    case StoreType::Float:
        return "float";
    case StoreType::String:
        return "string";
    }
    return "?";
}

// Order matters: an exact rule must stand before a prefix rule that also covers its key. The
// pointer leads into `rules`, so it lasts only while that vector is unchanged.
const KeyRule* findKeyRule(const std::vector<KeyRule>& rules, std::string_view key) {
    for (const KeyRule& rule : rules) {
        if (rule.prefix ? key.starts_with(rule.key) : key == rule.key) return &rule;
    }
    return nullptr;
}

namespace {

bool inRange(const KeyRule& rule, double v) {
    return v >= rule.lowest && v <= rule.highest;
}

std::string boundText(double v) {
    char text[32];
    // Whole numbers print without an exponent: 1000000 gives "1000000", where %g would give
    // "1e+06".
    if (std::fabs(v) < 1e15 && v == std::floor(v))
        std::snprintf(text, sizeof text, "%.0f", v);
    else
        std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// The leading space lets the text follow "int" or "float" directly; bounds 0 and 10 give " from 0
// to 10".
std::string rangeText(const KeyRule& rule) {
    const bool low = std::isfinite(rule.lowest);
    const bool high = std::isfinite(rule.highest);
    if (low && high) return " from " + boundText(rule.lowest) + " to " + boundText(rule.highest);
    if (low) return " of " + boundText(rule.lowest) + " or more";
    if (high) return " of " + boundText(rule.highest) + " or less";
    return {};
}

} // namespace

bool keepsRule(const KeyRule& rule, StoreType type, int i, float f) {
    if (type != rule.type) return false;
    switch (type) {
    case StoreType::Int:
        return inRange(rule, i);
    case StoreType::Float:
        // A NaN lies in no range, so only an unbounded rule lets it through.
        if (std::isnan(f)) return !rule.finite && !std::isfinite(rule.lowest) && !std::isfinite(rule.highest);
        // An infinity passes only when `finite` is off and the bound on its side is infinite too.
        return !(rule.finite && std::isinf(f)) && inRange(rule, f);
    case StoreType::String:
        return true;
    }
    return false;
}

std::string ruleViolation(const KeyRule& rule, StoreType type, int i, float f) {
    auto article = [](StoreType t) { return t == StoreType::Int ? "an " : "a "; };
    // The type is compared first because `i` and `f` mean nothing for a value of another type.
    if (type != rule.type) {
        return article(type) + std::string(storeTypeName(type)) + ", expected " + article(rule.type) +
               std::string(storeTypeName(rule.type));
    }
    if (keepsRule(rule, type, i, f)) return {};
    if (type == StoreType::Int) return std::to_string(i) + ", expected an int" + rangeText(rule);
    // Only floats get here, since a string of the right type keeps every rule.
    std::string text = std::isnan(f) ? "nan" : (std::isinf(f) ? (f > 0 ? "inf" : "-inf") : floatText(f));
    return text + ", expected a " + (rule.finite ? "finite " : "") + "float" + rangeText(rule);
}

std::string quotedKey(std::string_view key) {
    return quotedText(key, 60);
}

} // namespace hl

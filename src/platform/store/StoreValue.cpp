#include "platform/store/StoreValue.h"

#include <cmath>
#include <cstdio>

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

const KeyRule* findKeyRule(const std::vector<KeyRule>& rules, std::string_view key) {
    for (const KeyRule& rule : rules) {
        if (rule.prefix ? key.starts_with(rule.key) : key == rule.key) return &rule;
    }
    return nullptr;
}

bool keepsRule(const KeyRule& rule, StoreType type, float f) {
    return type == rule.type && !(rule.finite && type == StoreType::Float && !std::isfinite(f));
}

std::string ruleViolation(const KeyRule& rule, StoreType type, float f) {
    if (type != rule.type) {
        auto article = [](StoreType t) { return t == StoreType::Int ? "an " : "a "; };
        return article(type) + std::string(storeTypeName(type)) + ", expected " + article(rule.type) +
               std::string(storeTypeName(rule.type));
    }
    if (!keepsRule(rule, type, f)) {
        std::string text = std::isnan(f) ? "nan" : (f > 0 ? "inf" : "-inf");
        return text + ", expected a finite float";
    }
    return {};
}

std::string quotedKey(std::string_view key) {
    constexpr std::size_t kLongest = 60;
    std::string out = "'";
    for (std::size_t n = 0; n < key.size() && n < kLongest; ++n) {
        auto c = static_cast<unsigned char>(key[n]);
        if (c < 0x20 || c == 0x7f || c == '\'' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (key.size() > kLongest) out += "...";
    out += "'";
    return out;
}

} // namespace hl

/*
 * Tells which platform the build targets and converts platforms to and from text. The names given
 * out are all accepted back by the parser.
 */
#include "platform/services/RuntimePlatform.h"

#include <algorithm>
#include <cctype>
#include <string>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace hl {

RuntimePlatform builtPlatform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    // TARGET_OS_IPHONE comes from TargetConditionals.h, included above for Apple builds; a Mac
    // build has it as 0 and falls through to Desktop.
    return RuntimePlatform::IPhone;
#else
    return RuntimePlatform::Desktop;
#endif
}

std::optional<RuntimePlatform> parseRuntimePlatform(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "desktop") return RuntimePlatform::Desktop;
    if (lower == "android") return RuntimePlatform::Android;
    if (lower == "ios" || lower == "iphone") return RuntimePlatform::IPhone;
    return std::nullopt;
}

std::string_view runtimePlatformName(RuntimePlatform platform) {
    switch (platform) {
    case RuntimePlatform::Android:
        return "android";
    case RuntimePlatform::IPhone:
        return "ios";
    case RuntimePlatform::Desktop:
        break;
    }
    return "desktop";
}

} // namespace hl

#pragma once
// The platform the game believes it runs on. Desktop builds can pretend to be a phone so that
// the start-up paths of each platform are exercised by tests and the headless runner.
#include <optional>
#include <string_view>

namespace hl {

enum class RuntimePlatform { Desktop, Android, IPhone };

/// The platform of this build: Android, IPhone on Apple phones, Desktop otherwise.
RuntimePlatform builtPlatform();
/// Reads "desktop", "android" or "ios" (also "iphone"), any case; empty for anything else.
std::optional<RuntimePlatform> parseRuntimePlatform(std::string_view text);
std::string_view runtimePlatformName(RuntimePlatform platform);

} // namespace hl

/*
 * Offers each line to the capture list, stderr and the sink, in that order.
 */
#include "platform/console/Console.h"

#include <cstdio>

namespace hl {

void Console::write(LogLevel level, std::string_view text) {
    if (level < minimum_ && !capture_) return;
    LogLine line{level, std::string(text)};
    if (capture_) captured_.push_back(line);
    // Capturing also lets in lines below the minimum; they must stop here, before the echo and the
    // sink.
    if (level < minimum_) return;
    if (echo_) {
        const char* prefix =
            level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
    if (sink_) sink_(line);
}

} // namespace hl

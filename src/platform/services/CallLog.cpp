/*
 * Appends each service call to a list with its game time, after echoing it to the world's console.
 */
#include "platform/services/CallLog.h"

#include "platform/core/World.h"

namespace hl {

void CallLog::record(std::string what) {
    // Comes before the push, which moves the text away.
    world_.console().debug(service_ + ": " + what);
    calls_.push_back({world_.time().time, std::move(what)});
}

std::vector<std::string> CallLog::texts() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const auto& c : calls_)
        out.push_back(c.what);
    return out;
}

} // namespace hl

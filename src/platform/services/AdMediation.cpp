/*
 * Turns ad formats and ad error codes into fixed lower-case English text; the views point at
 * string literals, so they stay valid for the whole run.
 */
#include "platform/services/AdMediation.h"

namespace hl {

std::string_view adFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        // The last format leaves the switch, so the return below also serves a value outside the
        // enum and no path ends without a result.
        break;
    }
    return "rewarded";
}

std::string_view adErrorName(AdErrorCode code) {
    switch (code) {
    case AdErrorCode::NoFill:
        return "no fill";
    case AdErrorCode::NetworkError:
        return "network error";
    case AdErrorCode::NotStarted:
        return "not started";
    case AdErrorCode::NoSdkKey:
        return "no SDK key";
    case AdErrorCode::NoAdUnit:
        return "no ad unit";
    case AdErrorCode::NotReady:
        return "not ready";
    case AdErrorCode::AlreadyShowing:
        return "already showing";
    case AdErrorCode::DisplayFailed:
        break;
    }
    return "display failed";
}

} // namespace hl

#pragma once
// The balance report: one HTML page with its charts drawn in SVG, readable offline in any
// browser. Equal summaries give equal bytes.
#include <string>

#include "app/balance/BalanceSummary.h"

namespace hatchline::balance {

struct ReportFacts {
    int maxTries = 0;
    std::string csvName; // the table beside the page
};

std::string reportHtml(const Summary& summary, const ReportFacts& facts);

} // namespace hatchline::balance

#pragma once
// The type and range of every saved key, checked by the store when the save is opened and on
// every set, so that a damaged or hand-edited value never reaches play.
#include <vector>

#include "platform/store/StoreValue.h"

namespace hatchline {

std::vector<hl::KeyRule> saveRules();

} // namespace hatchline

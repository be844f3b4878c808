#pragma once
// Placed in scenes beside the ad wrapper; it has no fields and no behaviour of its own.
#include "platform/core/Component.h"

namespace hatchline {

class AdsManager : public hl::ComponentBase<AdsManager> {};

} // namespace hatchline

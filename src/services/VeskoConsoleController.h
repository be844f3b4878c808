#pragma once
// Placed in scenes beside the timed ads; it has no fields and no behaviour of its own.
#include "platform/core/Component.h"

namespace hatchline {

class VeskoConsoleController : public hl::ComponentBase<VeskoConsoleController> {};

} // namespace hatchline

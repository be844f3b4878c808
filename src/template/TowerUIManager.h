#pragma once
// A placeholder of the template's tower interface: it does nothing.
#include "platform/core/Component.h"

namespace hatchline {

class TowerUIManager : public hl::ComponentBase<TowerUIManager> {};

} // namespace hatchline

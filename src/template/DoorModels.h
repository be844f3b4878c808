#pragma once
// The door model pickers: of a door's models, only those named after the chosen type show.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace hatchline {

/// Shows each model whose name contains `typeName` (case-sensitive), hides the others.
void showModelsNamed(const std::vector<hl::Handle<hl::SceneObject>>& models, std::string_view typeName);

} // namespace hatchline

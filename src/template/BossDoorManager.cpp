/*
 * Turns a boss door's chosen type into a name and shows the models carrying it whenever the value
 * is edited.
 */
#include "template/BossDoorManager.h"

#include <array>

#include "template/DoorModels.h"

namespace hatchline {

// The names must keep the order of TransformType, whose values are the indices.
std::string_view BossDoorManager::typeName(TransformType type) {
    static constexpr std::array<std::string_view, 11> kNames{"B2", "B3", "B4",  "B5",  "B6", "B7",
                                                             "B8", "B9", "B10", "B11", "B12"};
    // A negative value becomes a huge index, so one check covers both ends.
    const auto index = static_cast<size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

void BossDoorManager::OnValidate() {
    showModelsNamed(models, typeName(type));
}

} // namespace hatchline

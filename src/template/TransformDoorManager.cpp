/*
 * Maps the chosen type to a model name and hands it to the shared door helper, which shows the
 * matching model.
 */
#include "template/TransformDoorManager.h"

#include "template/DoorModels.h"

namespace hatchline {

std::string_view TransformDoorManager::typeName(TransformType type) {
    switch (type) {
    case TransformType::Clover:
        return "Clover";
    case TransformType::Heart:
        return "Heart";
    case TransformType::Hat:
        return "Hat";
    }
    return {};
}

void TransformDoorManager::OnValidate() {
    showModelsNamed(models, typeName(type));
}

} // namespace hatchline

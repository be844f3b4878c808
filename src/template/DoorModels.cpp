/*
 * Switches models on or off by a substring test on their names, skipping empty handles; an empty
 * type name hides them, although find() would match it everywhere.
 */
#include "template/DoorModels.h"

namespace hatchline {

void showModelsNamed(const std::vector<hl::Handle<hl::SceneObject>>& models, std::string_view typeName) {
    for (const auto& model : models)
        if (hl::SceneObject* object = model.get())
            object->setActive(!typeName.empty() && object->name.find(typeName) != std::string::npos);
}

} // namespace hatchline

#pragma once
// Editor-time picker of a transform door's model: the model named after the chosen type shows.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace hatchline {

class TransformDoorManager : public hl::ComponentBase<TransformDoorManager> {
  public:
    enum class TransformType { Clover = 0, Heart = 1, Hat = 2 };

    TransformType type = TransformType::Clover;
    std::vector<hl::Handle<hl::SceneObject>> models;

    /// The scene editor calls this when a value is edited.
    void OnValidate();
    static std::string_view typeName(TransformType type);

    void visitRefs(hl::RefVisitor& visit) override { visit(models); }
};

} // namespace hatchline

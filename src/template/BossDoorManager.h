#pragma once
// Editor-time picker of a boss door's model: the model named after the chosen type shows.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace hatchline {

class BossDoorManager : public hl::ComponentBase<BossDoorManager> {
  public:
    enum class TransformType { B2 = 0, B3, B4, B5, B6, B7, B8, B9, B10, B11, B12 };

    TransformType type = TransformType::B2;
    std::vector<hl::Handle<hl::SceneObject>> models;

    /// The scene editor calls this when a value is edited.
    void OnValidate();
    static std::string_view typeName(TransformType type);

    void visitRefs(hl::RefVisitor& visit) override { visit(models); }
};

} // namespace hatchline

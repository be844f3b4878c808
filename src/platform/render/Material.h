#pragma once
// Materials: shared look objects. Every renderer that holds a material reads its colour when
// the frame is drawn, so setting the colour of a shared material changes all of them.
#include <memory>
#include <string>

#include "platform/math/Vec.h"

namespace hl {

class Material {
  public:
    Material() = default;
    explicit Material(Color c, std::string n = {}) : name(std::move(n)), color(c) {}

    std::string name;
    Color color = Color::white();
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace hl

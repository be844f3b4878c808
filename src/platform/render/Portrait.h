#pragma once
// A model's picture for the interface: its meshes as the model shows them, which a front end
// renders once from a fixed three-quarter view into a texture and then draws like an image.
// Without a front end (headless) it is plain data that says whose picture is on screen.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"

namespace hl {

class SceneObject;

class Portrait {
  public:
    /// `meshes` in the model's space, whose up is +y and whose front faces +z.
    Portrait(std::string name, std::vector<MeshDraw> meshes);

    /// Whose picture it is ("Dino3"): what dumps and tests read.
    const std::string& name() const { return name_; }
    const std::vector<MeshDraw>& meshes() const { return meshes_; }
    /// Unique for the run, so a front end can keep one texture per picture.
    uint64_t id() const { return id_; }
    /// Where the picture is taken from, relative to the model: to its right, a little in
    /// front and above, so head, flank and back all show.
    static constexpr Vec3 kViewFrom{1.f, 0.4f, 0.55f};

  private:
    std::string name_;
    std::vector<MeshDraw> meshes_;
    uint64_t id_;
};

/// The picture of `model` and what lies below it, placed as its own local transform places
/// it. Mesh renderers count enabled or not: templates keep bodies switched off until the
/// creature appears. Inactive children are left out.
std::shared_ptr<const Portrait> capturePortrait(const SceneObject& model, std::string name);

} // namespace hl

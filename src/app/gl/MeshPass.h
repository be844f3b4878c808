#pragma once
// The lit meshes of a frame, drawn instanced: one draw per mesh for the opaque ones (front
// to back, so early depth rejection spares the software rasteriser), then the see-through
// ones back to front.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/gl/MeshCache.h"
#include "app/gl/ShaderProgram.h"
#include "platform/render/DrawList.h"

namespace hl::gl {

struct RenderStats;

class MeshPass {
  public:
    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    bool init(std::string* error);
    void draw(const DrawList& list, const Mat4& viewProjection, RenderStats& stats);

  private:
    struct Instance {
        float model[16];
        float normal[9];
        float color[4];
    };
    struct Order {
        uint64_t key; // mesh id and mirroring: one instanced draw per key
        float depth;
        uint32_t index;
        const std::shared_ptr<const Mesh>* mesh; // the list's mesh or a level of detail of it
    };
    // Versions of a round primitive by segment count, fewest first.
    struct RoundLevels {
        uint64_t primitiveId = 0;
        bool capsule = false;
        std::vector<std::pair<int, std::shared_ptr<const Mesh>>> levels;
    };
    const std::shared_ptr<const Mesh>* levelOfDetail(const DrawList& list, const MeshDraw& draw,
                                                     float depth) const;

    static Instance instanceOf(const MeshDraw& draw);
    void drawRuns(const std::vector<Order>& order, size_t firstInstance, RenderStats& stats);

    ShaderProgram program_;
    GLint viewProjection_ = -1, toLight_ = -1, camera_ = -1, sky_ = -1, ground_ = -1, sun_ = -1;
    MeshCache cache_;
    RoundLevels sphere_, capsule_;
    GLuint instanceBuffer_ = 0;
    std::vector<Instance> instances_;
    std::vector<Order> opaque_, transparent_;
    int frame_ = 0;
};

} // namespace hl::gl

#pragma once
// The player's chain of collected pieces: entry 0 is the player itself, then the pieces in
// chain order, each following the one before it.
#include <vector>

#include "platform/core/Component.h"

namespace hatchline {

class MainPlatformManager : public hl::ComponentBase<MainPlatformManager> {
  public:
    std::vector<hl::Handle<hl::SceneObject>> platformList;

    void awake() override { platformList.push_back(objectHandle()); }

    /// Position of `entry` in the chain, or -1.
    int indexOf(const hl::SceneObject& entry) const {
        for (size_t i = 0; i < platformList.size(); ++i)
            if (platformList[i].get() == &entry) return static_cast<int>(i);
        return -1;
    }
    int count() const { return static_cast<int>(platformList.size()); }

    void visitRefs(hl::RefVisitor& visit) override { visit(platformList); }
};

} // namespace hatchline

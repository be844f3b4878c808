#pragma once
// Named hint panels shown for a while: one at a time, among the manager's children.
#include <string>

#include "core/Singleton.h"

namespace hatchline {

class TutorialManager : public hl::ComponentBase<TutorialManager, Singleton<TutorialManager>> {
  public:
    /// The hint panel shown now, or none.
    hl::Handle<hl::SceneObject> tutorial;

    /// Shows the child `name` after `startingTime` s for `remainingTime` s of game time.
    void OpenTutorial(std::string name, float remainingTime, float startingTime);
    void CloseTutorial();
    hl::Routine OpenTutorialByName(std::string name, float time, float startingTime);

    void visitRefs(hl::RefVisitor& visit) override { visit(tutorial); }
};

} // namespace hatchline

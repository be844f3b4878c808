#include "template/Hints.h"

// The hint manager belongs to the guided-level code; a build without it still runs the movers.
#if __has_include("meta/TutorialManager.h")
#include "meta/TutorialManager.h"
#define HATCHLINE_HAS_HINT_MANAGER 1
#endif

namespace hatchline {

void openHint([[maybe_unused]] const std::string& name, [[maybe_unused]] float seconds) {
#ifdef HATCHLINE_HAS_HINT_MANAGER
    if (TutorialManager* manager = TutorialManager::Instance().get()) manager->OpenTutorial(name, seconds, 0);
#endif
}

} // namespace hatchline

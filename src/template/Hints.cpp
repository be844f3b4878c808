/*
 * Passes a hint request on to the TutorialManager singleton, or drops it when there is none.
 */
#include "template/Hints.h"

#include "meta/TutorialManager.h"

namespace hatchline {

void openHint(const std::string& name, float seconds) {
    if (TutorialManager* manager = TutorialManager::Instance().get()) manager->OpenTutorial(name, seconds, 0);
}

} // namespace hatchline

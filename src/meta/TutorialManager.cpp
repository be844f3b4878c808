/*
 * Shows one named child panel at a time: a routine closes the current one, waits, activates the
 * child and closes again after a second wait.
 */
#include "meta/TutorialManager.h"

#include <utility>

namespace hatchline {

void TutorialManager::OpenTutorial(std::string name, float remainingTime, float startingTime) {
    startRoutine(OpenTutorialByName(std::move(name), remainingTime, startingTime));
}

void TutorialManager::CloseTutorial() {
    if (hl::SceneObject* shown = tutorial.get()) shown->setActive(false);
    tutorial = nullptr;
}

// `name` is taken by value because the coroutine frame must own the text across the waits.
hl::Routine TutorialManager::OpenTutorialByName(std::string name, float time, float startingTime) {
    CloseTutorial();
    co_await hl::wait(startingTime);
    tutorial = hl::Handle<hl::SceneObject>(object().findChild(name));
    if (hl::SceneObject* shown = tutorial.get()) shown->setActive(true);
    co_await hl::wait(time);
    // Whatever panel is current by then goes, even one a later call opened.
    CloseTutorial();
}

} // namespace hatchline

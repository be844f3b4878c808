/*
 * Copies the level editor template into the current world on command, refusing with a console
 * warning when a copy exists. The template is held per world, filled by OnValidate().
 */
#include "template/LevelEditor.h"

namespace hatchline {
namespace {
constexpr char kCopyName[] = "LevelEditorManager(Clone)";
constexpr char kAlreadyThere[] = "You already have an Level Editor Manager --Torvane--";

struct SharedTemplate {
    hl::Handle<hl::SceneObject> levelEditorManager;
};
} // namespace

hl::Handle<hl::SceneObject>& LevelEditor::_levelEditorManager() {
    return hl::World::current().statics<SharedTemplate>().levelEditorManager;
}

void LevelEditor::CreateLevelEditorManager() {
    hl::World& world = hl::World::current();
    // A copy is recognised by this exact name alone, so renaming it allows a second one.
    if (world.find(kCopyName)) {
        world.console().warning(kAlreadyThere);
        return;
    }
    // With no template set, nothing is created.
    if (const hl::SceneObject* original = _levelEditorManager().get()) world.instantiate(*original);
}

} // namespace hatchline

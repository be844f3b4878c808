#pragma once
// The editor command that puts the level editor object into the scene, once.
#include "core/Singleton.h"

namespace hatchline {

class LevelEditor : public hl::ComponentBase<LevelEditor, Singleton<LevelEditor>> {
  public:
    /// Template of the level editor object.
    hl::Handle<hl::SceneObject> levelEditorManager;
    /// The same template, shared by the class (per world).
    static hl::Handle<hl::SceneObject>& _levelEditorManager();

    /// The scene editor calls this when a value is edited.
    void OnValidate() { _levelEditorManager() = levelEditorManager; }
    /// Copies the shared template into the scene, unless a copy is there already.
    static void CreateLevelEditorManager();

    void visitRefs(hl::RefVisitor& visit) override { visit(levelEditorManager); }
};

} // namespace hatchline

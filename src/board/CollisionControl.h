#pragma once
// The merge trigger on a dino's model: a resting dino merges with a carried one of its level
// when their trigger volumes part.
#include <vector>

#include "platform/core/Component.h"

namespace hatchline {

class BuyDino;
class Grabber;
class TutorialControl;
class GameDesignManager;
class CharacterManager;

class CollisionControl : public hl::ComponentBase<CollisionControl> {
  public:
    /// The dino templates in level order.
    std::vector<hl::Handle<hl::SceneObject>> _Ch;
    hl::Handle<BuyDino> dinobuy;
    hl::Handle<Grabber> grab;
    hl::Handle<TutorialControl> tutorial;
    hl::Handle<GameDesignManager> _gameDesignManager;
    /// Set by a resting dino of the same level whose trigger this model entered; a drop then
    /// leaves the dino where it was released.
    bool onTrigger = false;

    void start() override;
    void onTriggerEnter(hl::Collider& other) override;
    /// The merge.
    void onTriggerExit(hl::Collider& other) override;

    void visitRefs(hl::RefVisitor& visit) override {
        visit(_Ch, dinobuy, grab, tutorial, _gameDesignManager);
    }

  private:
    /// The other model is a twin this resting dino reacts to.
    bool reactsTo(const hl::Collider& other) const;
    void merge(hl::SceneObject& otherModel);
    void spawnMerged(const CharacterManager& mine);
};

} // namespace hatchline

#pragma once
// The board's hub on "Grabber": drag and drop of eggs, the free-egg offer, the first-launch
// card reveal, and the shared templates, unit lists, materials and counters of a level.
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"

namespace hatchline {

class StartingPoint;
class TutorialControl;
class BuyDino;
class UpgradeDinoSlots;
class UIManager;
class Platformss;

class Grabber : public hl::ComponentBase<Grabber> {
  public:
    /// Root of the dino being carried.
    hl::Handle<hl::SceneObject> selectedObject;
    /// Dino templates, one per level in level order.
    std::vector<hl::Handle<hl::SceneObject>> _Characters;
    std::vector<hl::Handle<hl::SceneObject>> _Enemies;
    /// Allies on the march path, in launch order.
    std::vector<hl::Handle<hl::SceneObject>> trueListCh;
    /// Enemies on the march path, in spawn order.
    std::vector<hl::Handle<hl::SceneObject>> trueListEnem;
    std::vector<hl::Handle<hl::SceneObject>> enemyEggs;
    hl::Handle<hl::SceneObject> MergeVFX;
    hl::Handle<hl::SceneObject> board;
    hl::Handle<hl::SceneObject> CreateDinoVFX;
    hl::Handle<hl::SceneObject> Meteor;
    hl::Handle<hl::SceneObject> baseVFX;
    hl::Handle<hl::SceneObject> failVFX;
    hl::Handle<hl::SceneObject> successVFX;
    hl::Handle<hl::SceneObject> SlotOpenVFX;
    hl::Handle<hl::SceneObject> stageSucc;
    hl::Handle<hl::SceneObject> moneyTx;
    hl::Handle<hl::SceneObject> fakeMesh;
    hl::Handle<hl::SceneObject> TowerAttackerWeapon;
    hl::Handle<hl::SceneObject> TowerAttackerWeapon_Ejderha;
    hl::MaterialPtr greenMat;
    hl::MaterialPtr boardMat;
    hl::MaterialPtr normalMat;
    hl::MaterialPtr notEnough;
    hl::MaterialPtr _Enough;
    /// Play is running; gates the board's input.
    bool isGameActive = false;
    /// Where the carried dino stood when it was picked up.
    hl::Vec3 tempPos;
    /// Guided first level step; 10 once the guide is done.
    int tutCount = 0;
    int metTutcnt = 0;
    hl::Handle<StartingPoint> start;
    hl::Handle<TutorialControl> tutorial;
    hl::Handle<BuyDino> buydin;
    hl::Handle<UpgradeDinoSlots> upgSlots;
    hl::Handle<UIManager> uiman;
    /// A new-card reveal is running (the game runs at 0.2 meanwhile).
    bool isCardFlip = false;
    /// True reads the first touch, false the mouse.
    bool _isSimulatorView = false;
    /// A dino may be bought as a card.
    bool cntrl = true;
    /// The free egg is offered on the first platform.
    bool isFree = false;
    hl::Handle<hl::SceneObject> _Light;
    bool control = false;
    /// The player owns a dino on the board or on the march path (refreshed every 0.2 s).
    bool hasDino = false;
    /// The balance pays for the egg of at least one platform (refreshed every 0.2 s).
    bool hasMoney = true;

    /// The field `start` hides the first-frame hook, so the first frame's work runs at the
    /// head of the first update (the same frame, before any other work of it).
    void update() override;

    /// Pick-up at the current pointer position.
    void butDown();
    /// Release; the position does not change the outcome.
    void ButtonUp(float x, float y);
    /// The closest hit of the ray through the pointer, over the default ray layers.
    std::optional<hl::RaycastHit> CastRay() const;
    bool HasDino() const;
    void DinoControl();
    /// Lets every listed unit walk on after a fight and drops destroyed entries.
    void CheckSira();
    /// Reports level success 1.5 s of game time later.
    void SuccDeelay();

    hl::Routine CardHelperr();
    hl::Routine CollCont(hl::Handle<hl::SceneObject> dino);
    hl::Routine EnabControl(hl::Handle<hl::SceneObject> dino);
    /// The hatch after a launch: bursts the shell, shows the dino and hands it to the march path.
    hl::Routine EggCrackWait(hl::Handle<hl::SceneObject> dino);
    /// Lets the launched dino into the lane order 0.8 s later.
    hl::Routine Delayy(hl::Handle<hl::SceneObject> dino);
    hl::Routine SuccHelp();

    void visitRefs(hl::RefVisitor& visit) override;

  private:
    void firstFrame();
    hl::Vec2 pointerPosition() const;
    void freeEggOffer();
    void carry();
    void launch(hl::SceneObject& dino);
    void dropBack(hl::SceneObject& dino);
    void tellTutorial();

    bool begun_ = false;
    /// Launched eggs whose shell has not burst yet: off the board, not yet on the path.
    int hatching_ = 0;
    /// The first platform's free-egg text and egg price, found under it once.
    struct FirstPlatformTags {
        hl::Handle<hl::SceneObject> platform, freeText, eggPrice;
    } firstTags_;
};

} // namespace hatchline

// The hatch after a launch: the shell bursts, the dino shows and joins the march path.
#include "battle/PathFollower.h"
#include "battle/SiraControl.h"
#include "board/BuyDino.h"
#include "board/CharacterManager.h"
#include "board/DinoHandling.h"
#include "board/EggCrackCPI.h"
#include "board/Grabber.h"
#include "board/Platformss.h"
#include "core/DinoLayout.h"
#include "core/SceneNames.h"
#include "meta/TutorialControl.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/path/BezierPathComponent.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "services/SoundManager.h"

namespace hatchline {
namespace {

constexpr int kLaunchTutorialStep = 2;
// The same 0.01 s that EggCrackCPI::Helper() waits before it swaps the shell for its pieces.
constexpr float kShellHeadStart = 0.01f;
constexpr float kLaneDelay = 0.8f;

template <class T> void enableOn(hl::SceneObject* object, bool enabled) {
    if (T* component = object ? object->getComponent<T>() : nullptr) component->setEnabled(enabled);
}

} // namespace

hl::Routine Grabber::EggCrackWait(hl::Handle<hl::SceneObject> dino) {
    if (hl::SceneObject* shell = dino ? dino->child(dino_layout::kEggShell) : nullptr)
        if (auto* crack = shell->getComponent<EggCrackCPI>()) crack->Crack();
    co_await hl::wait(kShellHeadStart);
    // Comes before the check for a destroyed dino, so each launch is taken off exactly once. A
    // count left standing would keep HasDino() true and the free egg would never be offered.
    --hatching_;
    hl::SceneObject* root = dino.get();
    if (!root) co_return;
    SoundManager::Play(GameSound::Hatch);

    // The bursting shell stays where it is while the dino walks away.
    if (hl::SceneObject* shell = root->child(dino_layout::kEggShell)) shell->setParent(nullptr, true);
    hl::SceneObject* body = dino_layout::model(*root);
    if (hl::SceneObject* skin = body ? body->child(dino_layout::kBody) : nullptr)
        enableOn<hl::SkinnedMeshRenderer>(skin, true);
    if (tutCount == kLaunchTutorialStep) {
        if (BuyDino* buy = buydin.get()) SetPlatformColliders(*buy, true);
        // Raised before the tutorial is told, so that it finds step 3, where dragging is blocked.
        ++tutCount;
        tellTutorial();
    }

    // Takes the dino and its lane objects off the Hold layer that the pick-up gave them.
    root->setLayer(dino::layerOf(layers::Default));
    for (int index : dino_layout::kLaneTriggers)
        if (hl::SceneObject* lane = root->child(index)) lane->setLayer(dino::layerOf(layers::Raycast));
    startRoutine(Delayy(dino));
    if (body) {
        enableOn<hl::Animator>(body, true);
        dino::setBodiesKinematic(*body, true);
        // A marching dino never merges.
        enableOn<hl::BoxCollider>(body, false);
    }
    // The platform is freed through currentPlatform, so that link may be cleared only afterwards,
    // at the end of the hatch.
    auto* numbers = root->getComponent<CharacterManager>();
    if (hl::SceneObject* platform = numbers ? numbers->currentPlatform.get() : nullptr)
        if (auto* cell = platform->getComponent<Platformss>()) cell->isEmpty = true;
    if (hl::SceneObject* bar = root->findChild(children::HealthBar)) bar->setActive(true);
    root->setLocalScale({1, 1, 1});
    if (auto* mover = root->getComponent<PathFollower>()) {
        // The path is set first, so the follower, off since the pick-up, does not start without
        // it.
        mover->followBattlePath();
        mover->setEnabled(true);
    }
    if (auto* animator = body ? body->getComponent<hl::Animator>() : nullptr)
        animator->setInteger("Control", 1);
    // Added at the end, which keeps launch order. No wait lies between the lowered count and this
    // line, so HasDino() cannot run in between and miss the dino.
    trueListCh.push_back(dino);
    if (numbers) numbers->currentPlatform = nullptr;
}

// Switches on the control and the box collider of each lane object, unless the dino was destroyed
// during the wait. A missing lane child is passed over by enableOn().
hl::Routine Grabber::Delayy(hl::Handle<hl::SceneObject> dino) {
    co_await hl::wait(kLaneDelay);
    hl::SceneObject* root = dino.get();
    if (!root) co_return;
    for (int index : dino_layout::kLaneTriggers) {
        hl::SceneObject* lane = root->child(index);
        enableOn<SiraControl>(lane, true);
        enableOn<hl::BoxCollider>(lane, true);
    }
}

} // namespace hatchline

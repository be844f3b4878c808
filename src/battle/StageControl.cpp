/*
 * Moves a level from one stage to the next and sets how fast units walk meanwhile. `StageChange`
 * swaps the boss points, puts the board away and raises `onStageChange`; `BoardSetActive` later
 * lowers the flag and brings the board back. `update` reads that flag each frame to choose the
 * speeds. `temp` carries the hidden dinos from the first method to the second, and `stageCount`
 * counts from 1 while the lists it indexes count from 0.
 */
#include "battle/StageControl.h"

#include <algorithm>

#include "battle/Boss.h"
#include "battle/OurCharacter.h"
#include "battle/PathFollower.h"
#include "battle/UnitParts.h"
#include "board/CharacterManager.h"
#include "board/Grabber.h"
#include "core/SceneNames.h"
#include "flow/UIManager.h"
#include "platform/core/World.h"
#include "platform/ui/Graphic.h"
#include "services/SoundManager.h"

namespace hatchline {
namespace {

// During a change the allies cover ground three times as fast as in the normal march, and the
// hero, at 75 against 45, gains 30 units of path on them each second.
constexpr float kMarchSpeed = 15;
constexpr float kMarchSpeedOnChange = 45;
constexpr float kHeroSpeedOnChange = 75;

// An index outside the list and a handle whose object is gone both give null, so the last stage
// needs no special case: with three points and `stageCount` 3, the next point is simply null.
hl::SceneObject* at(const std::vector<hl::Handle<hl::SceneObject>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].get()
                                                               : nullptr;
}

/// The bosses of a stage: the children of its boss point's child 0.
std::vector<hl::SceneObject*> bossesOf(hl::SceneObject* point) {
    // A missing point or an empty one gives an empty list, so the callers' loops just do nothing.
    hl::SceneObject* group = point ? point->child(0) : nullptr;
    return group ? group->children() : std::vector<hl::SceneObject*>{};
}

void setSpeed(hl::SceneObject* root, float speed) {
    if (PathFollower* walker = unit::follower(root)) walker->speed = speed;
}

} // namespace

void StageControl::start() {
    hl::World& world = this->world();
    if (hl::SceneObject* hub = world.find(names::Grabber))
        grab = hl::Handle<Grabber>(hub->getComponent<Grabber>());
    if (hl::SceneObject* panel = world.find(names::StageProgPanel)) stageProgress = panel->handle();
    if (hl::SceneObject* hero = world.find(names::OurCharacter)) ourCh = hero->handle();
    if (hl::SceneObject* heroModel = world.findWithTag(tags::OurCharacter))
        ourchSc = hl::Handle<OurCharacter>(heroModel->getComponent<OurCharacter>());
    if (hl::SceneObject* button = world.find(names::UpgradeSlots)) upgSlotButon = button->handle();
    // Shows one progress marker per stage, bounded by the markers the panel really has.
    if (hl::SceneObject* panel = stageProgress.get())
        for (int i = 0; i < howManyStages && i < panel->childCount(); ++i)
            panel->child(i)->setActive(true);
    // The event belongs to `UIManager` and not to this controller, so `onDestroy` has to take the
    // subscription back.
    UIManager::OnStart().add(this, &StageControl::OnLevelStart);
}

void StageControl::onDestroy() {
    UIManager::OnStart().remove(this, &StageControl::OnLevelStart);
}

void StageControl::OnLevelStart() {
    if (hl::SceneObject* canvas = world().findWithTag(tags::Canvas))
        if (auto* ui = canvas->getComponent<UIManager>()) StartFirstBoss(*ui);
}

void StageControl::update() {
    Grabber* hub = grab.get();
    // Without the hub no speed is written at all, the hero's included.
    if (!hub) return;
    const float allySpeed = onStageChange ? kMarchSpeedOnChange : kMarchSpeed;
    for (const auto& ally : hub->trueListCh)
        setSpeed(ally.get(), allySpeed);
    // The hero has three cases: march speed in normal play, 75 during a change, and no write once
    // `onTrig` is set, which leaves whatever speed he has by then.
    if (!onStageChange)
        setSpeed(ourCh.get(), kMarchSpeed);
    else if (!(ourchSc && ourchSc->onTrig))
        setSpeed(ourCh.get(), kHeroSpeedOnChange);
}

void StageControl::StageChange() {
    onStageChange = true;
    SoundManager::Play(GameSound::StageChange);
    if (hl::SceneObject* heroModel = unit::model(ourCh.get()))
        if (auto* hero = heroModel->getComponent<OurCharacter>()) hero->onBase = false;
    if (hl::SceneObject* follow = chCam.get()) follow->setActive(true);
    // `stageCount` still names the stage being left. Leaving stage 1 hides point 0 and shows point
    // 1, and the marker lit further down is child 0.
    if (hl::SceneObject* finished = at(bossPoints, stageCount - 1)) finished->setActive(false);
    hl::SceneObject* next = at(bossPoints, stageCount);
    if (next) next->setActive(true);
    if (hl::SceneObject* view = at(camPoints, stageCount)) view->setActive(true);
    hl::SceneObject* panel = stageProgress.get();
    if (hl::SceneObject* marker = panel ? panel->child(stageCount - 1) : nullptr)
        if (auto* image = marker->getComponent<hl::Image>()) image->color = image->color.withAlpha(1);
    Grabber* hub = grab.get();
    if (hub && hub->board) hub->board->setActive(false);
    if (hl::SceneObject* button = upgSlotButon.get()) button->setActive(false);
    for (hl::SceneObject* dino : world().findAllWithTag(tags::drag)) {
        dino->setActive(false);
        // Keeps the handle so that `BoardSetActive` can find the dino again after it was hidden.
        temp.push_back(dino->handle());
    }
    // This must follow `next->setActive(true)`, since bosses under an inactive point would fail
    // the `activeInHierarchy` test. Every active boss starts here, unlike in `StartFirstBoss`.
    for (hl::SceneObject* boss : bossesOf(next))
        if (boss->activeInHierarchy())
            if (auto* spawner = boss->getComponent<Boss>()) startRoutine(spawner->EnemySpawnn());
    // Advanced last, because all the lookups above count from the finished stage.
    ++stageCount;
}

hl::Routine StageControl::BoardSetActive() {
    if (hl::SceneObject* follow = chCam.get()) follow->setActive(false);
    co_await hl::wait(2.f);
    // The flag stays up through the two-second wait, so `update` keeps the faster speeds until
    // then. The dinos follow half a second after the board, 2.5 seconds in all.
    onStageChange = false;
    Grabber* hub = grab.get();
    if (hub && hub->board) hub->board->setActive(true);
    if (hl::SceneObject* button = upgSlotButon.get()) button->setActive(true);
    co_await hl::wait(0.5f);
    auto goBoard = [](hl::SceneObject* dino) {
        dino->setActive(false);
        if (auto* numbers = dino->getComponent<CharacterManager>()) numbers->GoBoard();
    };
    // Remembered dinos go first, then tagged ones that are not in `temp`, so none is sent to the
    // board twice. Those destroyed meanwhile read as null and are skipped.
    for (const auto& handle : temp)
        if (hl::SceneObject* dino = handle.get()) goBoard(dino);
    for (hl::SceneObject* dino : world().findAllWithTag(tags::drag))
        if (std::none_of(temp.begin(), temp.end(), [&](const auto& kept) { return kept.get() == dino; }))
            goBoard(dino);
    // Emptied so that the next stage change does not send these dinos back again.
    temp.clear();
}

void StageControl::StartFirstBoss(hl::Component& host) {
    for (hl::SceneObject* boss : bossesOf(at(bossPoints, 0)))
        if (boss->activeInHierarchy()) {
            if (auto* spawner = boss->getComponent<Boss>()) host.startRoutine(spawner->EnemySpawnn());
            // The search ends at the first active boss, whether or not it carries a `Boss`
            // component.
            return;
        }
}

} // namespace hatchline

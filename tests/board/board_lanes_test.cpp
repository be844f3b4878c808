// The hub's two services to the battle: letting the lane walk on after a fight, and the
// delayed report of a won level.
#include <gtest/gtest.h>

#include "BoardPlay.h"
#include "battle/PathFollower.h"
#include "core/DinoLayout.h"
#include "flow/UIManager.h"
#include "platform/anim/Animator.h"

using namespace hatchline;
using namespace hatchline::testing;

namespace {

// Only what the walk-on reads: the walker and the model's animator, where the layout puts it.
hl::SceneObject& unit(hl::World& world, const std::string& name) {
    hl::SceneObject& root = world.createObject(name);
    root.addComponent<PathFollower>().isPaused = true;
    world.createObject("Model", &root).addComponent<hl::Animator>().setInteger("Control", 2);
    return root;
}

} // namespace

TEST(Lanes, CheckSiraWalksEveryLiveUnitOnAndDropsTheFallen) {
    BoardPlay play;
    hl::World& world = play.world();
    Grabber& grab = play.grab();
    std::vector<hl::SceneObject*> allies;
    for (int i = 0; i < 5; ++i)
        allies.push_back(&unit(world, "Ally" + std::to_string(i)));
    hl::SceneObject& bare = world.createObject("NoMover"); // skipped, the others go on
    hl::SceneObject& enemy = unit(world, "Enemy");
    for (auto* ally : allies)
        grab.trueListCh.push_back(*ally);
    grab.trueListCh.insert(grab.trueListCh.begin() + 2, bare);
    grab.trueListEnem.push_back(enemy);
    world.destroy(*allies[1]);
    world.destroy(*allies[3]);
    play.driver().stepFrames(1);

    grab.CheckSira();
    std::vector<hl::SceneObject*> left;
    for (const auto& h : grab.trueListCh)
        left.push_back(h.get());
    EXPECT_EQ(left, (std::vector<hl::SceneObject*>{allies[0], &bare, allies[2], allies[4]}));
    for (hl::SceneObject* walker : {allies[0], allies[2], allies[4], &enemy}) {
        EXPECT_FALSE(walker->getComponent<PathFollower>()->isPaused) << walker->name;
        EXPECT_EQ(dino_layout::model(*walker)->getComponent<hl::Animator>()->getInteger("Control"), 1)
            << walker->name;
    }
}

TEST(Lanes, SuccDeelayReportsTheWinOneAndAHalfSecondsLater) {
    BoardPlay play;
    auto& ui = *play.world().findWithTag(tags::Canvas)->getComponent<UIManager>();
    play.grab().SuccDeelay();
    play.driver().stepSeconds(1.4);
    EXPECT_FALSE(ui.cnt);
    play.driver().stepSeconds(0.15);
    EXPECT_TRUE(ui.cnt);
}

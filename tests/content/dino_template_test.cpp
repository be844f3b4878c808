// The twelve dino templates: the child layout the board reaches into by position and name,
// what shows on the board (the egg, not the body), and that levels tell apart at a glance.
#include <gtest/gtest.h>

#include <cmath>

#include "board/CharacterManager.h"
#include "content/data/LevelData.h"
#include "content/scene/Templates.h"
#include "core/DinoLayout.h"
#include "core/SceneNames.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

using namespace hatchline;
using namespace hatchline::dino_layout;

namespace {

// Reads levels.json anew on each call and returns the data by value. The check is EXPECT because
// ASSERT returns without a value and cannot be used in a function that returns one.
LevelData shipped() {
    LevelDataResult result = loadLevelData(contentDir() / "levels.json");
    EXPECT_TRUE(result) << result.error;
    return *result.data;
}

// Weighs the channels by how bright they look and gives one number. The weights add up to 1, so a
// grey of 0.5 gives 0.5, while pure green gives 0.7152 and pure blue only 0.0722.
float lightness(const Rgb& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

} // namespace

// Walks each template from the root down, by the named indices for the parts the board reaches by
// position. The templates are in level order: entry i must carry _Index i, _Level i + 1 and the
// attack of data.dinos[i]. Child counts are asserted before children are reached by index, so a
// changed layout stops the test there.
TEST(DinoTemplateTest, EveryLevelHasTheLayoutTheBoardReachesInto) {
    hl::World world;
    const LevelData data = shipped();
    const auto& dinos = contentTemplates(world, data).dinos;
    ASSERT_EQ(dinos.size(), 12u);
    for (size_t i = 0; i < dinos.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const hl::SceneObject& root = *dinos[i];
        EXPECT_EQ(root.tag, tags::drag);
        ASSERT_EQ(root.childCount(), kRootChildren);
        auto* numbers = root.getComponent<CharacterManager>();
        ASSERT_NE(numbers, nullptr);
        EXPECT_EQ(numbers->_Index, static_cast<int>(i));
        EXPECT_EQ(numbers->_Level, static_cast<int>(i) + 1);
        EXPECT_EQ(numbers->_Attack, data.dinos[i].attack);
        EXPECT_NE(root.getComponent<hl::BoxCollider>(), nullptr) << "the pick-up target";

        const hl::SceneObject& model = *root.child(kModel);
        // The last template is compared with the LV12 constant and the others with levelTag of
        // their level, so entry 0 expects levelTag(1) and entry 11 expects LV12.
        EXPECT_EQ(model.tag, i + 1 == dinos.size() ? std::string(tags::LV12) : tags::levelTag(int(i) + 1));
        EXPECT_NE(model.getComponent<hl::Animator>(), nullptr);
        auto* merge = model.getComponent<hl::BoxCollider>();
        ASSERT_NE(merge, nullptr);
        EXPECT_TRUE(merge->isTrigger);
        EXPECT_FALSE(model.getComponentsInChildren<hl::Rigidbody>(true).empty());
        auto* body = model.child(kBody)->getComponent<hl::SkinnedMeshRenderer>();
        ASSERT_NE(body, nullptr);
        // It is the renderer that is off, not the body's object, so the body stays in the
        // hierarchy at its index.
        EXPECT_FALSE(body->enabled()) << "only the egg shows on the board";

        const hl::SceneObject* bar = root.findChild(children::HealthBar);
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(bar->activeSelf());
        EXPECT_NE(bar->findChild(children::ImageBg), nullptr);
        EXPECT_NE(bar->findChild(children::ImageBg2), nullptr);

        const hl::SceneObject& front = *root.child(kFrontTrigger);
        const hl::SceneObject& rear = *root.child(kRearTrigger);
        EXPECT_EQ(front.tag, tags::OnT);
        EXPECT_EQ(rear.tag, tags::ArkaT);
        EXPECT_EQ(rear.name, names::RayLayer);
        // The front and rear lanes must already have their trigger boxes, but disabled, so neither
        // reacts to anything until it is switched on.
        for (const hl::SceneObject* lane : {&front, &rear}) {
            auto* box = lane->getComponent<hl::BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isTrigger);
            EXPECT_FALSE(box->enabled()) << "switched on 0.8 s after the launch";
        }

        const hl::SceneObject& egg = *root.child(kEggShell);
        ASSERT_EQ(egg.childCount(), 3);
        EXPECT_TRUE(egg.child(kWholeShell)->activeSelf());
        const hl::SceneObject& pieces = *egg.child(kPieces);
        // The whole shell starts active and the pieces inactive. The pieces are also kinematic, so
        // physics does not move them until that is changed.
        EXPECT_FALSE(pieces.activeSelf());
        ASSERT_EQ(pieces.childCount(), kPieceCount);
        for (const hl::SceneObject* piece : pieces.children()) {
            EXPECT_EQ(piece->tag, tags::Piece);
            ASSERT_NE(piece->getComponent<hl::Rigidbody>(), nullptr);
            EXPECT_TRUE(piece->getComponent<hl::Rigidbody>()->isKinematic());
            EXPECT_NE(piece->getComponent<hl::Collider>(), nullptr) << "the burst's overlap query finds it";
        }
    }
}

// Every named index of the layout against the name of the child the builders put there.
TEST(DinoTemplateTest, EveryNamedIndexFindsTheChildOfItsName) {
    // One row per index path, followed from the root: {kEggShell, kGlow} means the kGlow child of
    // the kEggShell child. enemiesToo marks the rows that are checked on enemy templates as well,
    // which are the model, its rig and its body.
    struct Named {
        std::vector<int> path;
        std::string name;
        bool enemiesToo;
    } layout[] = {
        {{kModel}, "Model", true},
        {{kModel, kRig}, "Rig", true},
        {{kModel, kBody}, "Body", true},
        {{kHealthBar}, children::HealthBar, false},
        {{kFrontTrigger}, "FrontTrigger", false},
        {{kRearTrigger}, names::RayLayer, false},
        {{kEggShell}, "EggShell", false},
        {{kEggShell, kWholeShell}, "Shell", false},
        {{kEggShell, kPieces}, "Pieces", false},
        {{kEggShell, kGlow}, "Glow", false},
    };
    hl::World world;
    const ContentTemplates& built = contentTemplates(world, shipped());
    // A failed ASSERT inside this lambda leaves only the lambda, so the remaining templates are
    // still checked. The trace names the template that failed.
    auto check = [&](const hl::SceneObject& root, bool enemy) {
        SCOPED_TRACE(root.name);
        for (const Named& n : layout) {
            if (enemy && !n.enemiesToo) continue;
            const hl::SceneObject* at = &root;
            // Goes down one child per index and stays null once a step finds nothing, so a broken
            // path ends in the assertion below and not in a null dereference.
            for (int index : n.path)
                at = at ? at->child(index) : nullptr;
            ASSERT_NE(at, nullptr) << n.name;
            EXPECT_EQ(at->name, n.name);
        }
        // The model() helper must lead to the same child as the index does, for dinos and enemies
        // alike.
        EXPECT_EQ(model(root), root.child(kModel));
    };
    for (const auto& dino : built.dinos)
        check(*dino, false);
    for (const auto& enemy : built.enemies)
        check(*enemy, true);
}

// Each level is compared with the one before it, hence the start at 1. Size must grow strictly, so
// equal sizes fail. Lightness may go up or down but must change by more than 0.1: 0.45 next to
// 0.60 passes, 0.45 next to 0.52 does not.
TEST(DinoTemplateTest, LevelsGrowAndNeighboursDifferInLightness) {
    const LevelData data = shipped();
    for (size_t i = 1; i < data.dinos.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_GT(data.dinos[i].size, data.dinos[i - 1].size);
        EXPECT_GT(std::fabs(lightness(data.dinos[i].color) - lightness(data.dinos[i - 1].color)), 0.1f);
    }
}

// The same template is placed in two poses, because the root lies on its side on the board and
// stands upright on the path. The egg shell has to offset the root's quarter turn by its own
// rotation, while the model needs none.
TEST(DinoTemplateTest, TheEggStandsUprightOnTheBoardAndTheBodyOnThePath) {
    hl::World world;
    const LevelData data = shipped();
    const hl::SceneObject& tpl = *contentTemplates(world, data).dinos[0];
    // Placed on a platform the root is turned -90 degrees about z, facing the camera's yaw.
    hl::SceneObject& onBoard = world.instantiate(tpl, {0, 0, 0}, hl::Quat::euler(0, 30, -90));
    // up() is a unit vector, so a y close to 1 means the shell points straight up whatever its
    // yaw.
    hl::Vec3 eggUp = onBoard.child(kEggShell)->up();
    EXPECT_NEAR(eggUp.y, 1, 1e-4f);
    // Marching, the root takes the path's rotation: upright.
    hl::SceneObject& marching = world.instantiate(tpl, {0, 0, 0}, hl::Quat::euler(0, 30, 0));
    EXPECT_NEAR(marching.child(kModel)->up().y, 1, 1e-4f);
}

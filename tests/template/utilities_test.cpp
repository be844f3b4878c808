// The template's small utilities: door model pickers, the level editor command, the billboard
// and the touch logger.
#include <gtest/gtest.h>

#include "TemplateScene.h"
#include "core/SceneNames.h"
#include "platform/camera/Camera.h"
#include "platform/input/PointerEvent.h"
#include "template/BossDoorManager.h"
#include "template/LevelEditor.h"
#include "template/LookAt.h"
#include "template/TransformDoorManager.h"
#include "template/mouseDownDeneme.h"

namespace hatchline::testing {
namespace {

// Tests small components that share nothing, each in a scene of its own. The door tests go through
// one template helper, which builds a door with named child models, sets the type and reports
// which models stay visible. The editor command and the door pickers depend on OnValidate, which
// the tests call by hand after loading. The remaining tests step frames and read positions,
// rotations or log lines.
std::vector<std::string> shownModels(const std::vector<hl::Handle<hl::SceneObject>>& models) {
    std::vector<std::string> shown;
    for (const auto& model : models)
        if (model->activeSelf()) shown.push_back(model->name);
    return shown;
}

// Works for any door class that has a TransformType, a type, a list of models and OnValidate, so
// both pickers run through the same steps.
template <class Door>
std::vector<std::string> pick(typename Door::TransformType type, std::initializer_list<const char*> names) {
    // Capturing by reference is enough here, because the scene is loaded before this function
    // returns and the names are still alive.
    GameDriver game({[&](hl::World& world) {
        auto& door = world.createObject("Door").addComponent<Door>();
        for (const char* name : names)
            door.models.push_back(world.createObject(name, &door.object()).handle());
    }});
    game.loadScene(0);
    auto& door = *game.world().find("Door")->getComponent<Door>();
    // The type has to be set first, since OnValidate compares the model names with it.
    door.type = type;
    door.OnValidate();
    return shownModels(door.models);
}

using Names = std::vector<std::string>;

TEST(DoorPickers, OnlyModelsWhoseNameContainsTheChosenTypeShow) {
    using Boss = BossDoorManager::TransformType;
    // The type's name may stand anywhere in the model's name. Door_B2_Broken contains B2, but
    // Door_B12 doesn't, as a 1 comes between the B and the 2.
    EXPECT_EQ(pick<BossDoorManager>(Boss::B2, {"Door_B2", "Door_B12", "Door_B7", "Door_B2_Broken"}),
              (Names{"Door_B2", "Door_B2_Broken"}))
        << "a substring match";
    EXPECT_EQ(pick<BossDoorManager>(Boss::B12, {"Door_B2", "Door_B12"}), (Names{"Door_B12"}));
    EXPECT_EQ(pick<BossDoorManager>(Boss::B7, {"Door_b7", "B7"}), (Names{"B7"})) << "case matters";
    using Shape = TransformDoorManager::TransformType;
    EXPECT_EQ(pick<TransformDoorManager>(Shape::Heart, {"CloverDoor", "HeartDoor", "heart", "Hat"}),
              (Names{"HeartDoor"}));
    EXPECT_EQ(pick<TransformDoorManager>(Shape::Hat, {"CloverDoor", "HatDoor"}), (Names{"HatDoor"}));
}

// The command is static and needs a template that the component passes on in OnValidate. So it is
// called three times: before that, when it creates nothing, then once to create the copy, and once
// more to get the warning.
TEST(LevelEditor, CreatesTheEditorObjectOnceAndWarnsTheSecondTime) {
    GameDriver game({[](hl::World& world) {
        hl::SceneObject& original = world.createTemplate("LevelEditorManager");
        world.createObject("LevelEditor").addComponent<LevelEditor>().levelEditorManager = original.handle();
    }});
    game.loadScene(0);
    LevelEditor::CreateLevelEditorManager();
    EXPECT_EQ(game.world().find("LevelEditorManager(Clone)"), nullptr)
        << "no template until the editor sets one";
    game.world().find("LevelEditor")->getComponent<LevelEditor>()->OnValidate();

    LevelEditor::CreateLevelEditorManager();
    ASSERT_NE(game.world().find("LevelEditorManager(Clone)"), nullptr);
    EXPECT_TRUE(game.logLines(hl::LogLevel::Warning).empty());
    LevelEditor::CreateLevelEditorManager();
    int copies = 0;
    // Counts over all roots, because a lookup by name returns one object and couldn't reveal a
    // second copy.
    for (hl::SceneObject* root : game.world().roots())
        copies += root->name == "LevelEditorManager(Clone)";
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(game.logLines(hl::LogLevel::Warning),
              (Names{"You already have an Level Editor Manager --Torvane--"}));
}

// Only a parent with the money tag rises. It is checked halfway at 0.5 s and again at 1.1 s, when
// it must stand at exactly 40, while the untagged sign stays where it was.
TEST(LookAt, LabelsFaceTheCameraAndAMoneyCanvasRisesToFortyInASecond) {
    GameDriver game({[](hl::World& world) {
        addCamera(world);
        hl::SceneObject& money = world.createObject("MoneyCanvas");
        money.tag = tags::MoneyCnv;
        money.setPosition({3, 2, 5});
        world.createObject("Label", &money).addComponent<LookAt>();
        hl::SceneObject& plain = world.createObject("Sign");
        plain.setPosition({0, 1, 0});
        world.createObject("Label", &plain).addComponent<LookAt>();
    }});
    game.loadScene(0);
    game.stepSeconds(0.5);
    const hl::Vec3 halfway = game.world().find("MoneyCanvas")->position();
    EXPECT_GT(halfway.y, 2);
    EXPECT_LT(halfway.y, 40);
    game.stepSeconds(0.6);
    EXPECT_EQ(game.world().find("MoneyCanvas")->position(), (hl::Vec3{3, 40, 5})) << "only the height moves";
    EXPECT_EQ(game.world().find("Sign")->position(), (hl::Vec3{0, 1, 0})) << "other parents stay";

    hl::SceneObject& camera = *game.world().find("Main Camera");
    camera.setEulerAngles({10, 45, 0});
    // The labels take up the new camera rotation during a frame, so one has to pass before they
    // are read.
    game.stepFrames(1);
    for (const char* parent : {"MoneyCanvas", "Sign"}) {
        const hl::Quat label = game.world().find(parent)->findChild("Label")->rotation();
        // Both labels must match the camera's own rotation although they stand in different
        // places, so they copy its heading and don't aim at its position.
        EXPECT_LT(hl::angle(label, camera.rotation()), 0.01f) << parent;
    }
}

TEST(TouchLogger, NamesItsObjectAtErrorLevelWhenAFirstTouchBegins) {
    GameDriver game(
        {[](hl::World& world) { world.createObject("TouchProbe").addComponent<mouseDownDeneme>(); }});
    game.loadScene(0);
    auto push = [&](hl::PointerEvent::Kind kind, int finger = 0) {
        // Each event gets a frame of its own, so that a begin and an end are not handled together.
        game.world().input().push({.kind = kind, .x = 100, .y = 100, .fingerId = finger});
        game.stepFrames(1);
    };
    using Kind = hl::PointerEvent::Kind;
    push(Kind::TouchBegan);
    push(Kind::TouchMoved);
    push(Kind::TouchBegan, 1); // a second finger is not the first touch
    push(Kind::TouchEnded, 1);
    // Lifting the first finger makes the next touch a first touch again, which accounts for the
    // second of the two expected lines.
    push(Kind::TouchEnded);
    game.tap({100, 100}); // a mouse press is no touch
    push(Kind::TouchBegan);
    EXPECT_EQ(game.logLines(hl::LogLevel::Error), (Names{"TouchProbe", "TouchProbe"}));
}

} // namespace
} // namespace hatchline::testing

// Card pictures as the player sees them: each card of the collection and each "NEW DINO!"
// reveal draws its own level's dino picture; cards of dinos not met yet show its outline.
#include <gtest/gtest.h>

#include <string>

#include "FirstLevel.h"
#include "core/Keys.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/Portrait.h"
#include "platform/ui/UiLayout.h"

namespace hatchline::testing {
namespace {

struct Picture {
    std::string name; // "" when none is drawn there
    bool silhouette = false;
};

// The topmost picture drawn inside `object`'s rectangle on screen: what the player sees there.
Picture pictureOn(hl::World& world, const hl::SceneObject& object) {
    float x = 0, y = 0, w = 0, h = 0;
    EXPECT_TRUE(hl::screenRectOf(object, x, y, w, h)) << object.name;
    Picture seen;
    for (const hl::UiDraw& item : hl::buildDrawList(world).screenUi) {
        const float cx = item.x + item.w / 2, cy = item.y + item.h / 2;
        if (item.portrait && cx > x && cx < x + w && cy > y && cy < y + h)
            seen = {item.portrait->name(), item.silhouette};
    }
    return seen;
}

TEST(CardPictures, TheCollectionShowsMetDinosAndTheOutlinesOfTheOthers) {
    std::vector<std::pair<std::string, int>> saved{{keys::tutControl, 10}, {keys::Level, 2}};
    for (int level = 1; level <= 3; ++level)
        saved.emplace_back(keys::isUnlockedKey(level), 1);
    FirstLevel play(saved, 50);
    play.start();
    play.game.tapObject(names::CardButton);
    play.game.stepFrames(30); // the panel pauses the game while it grows in
    for (int id = 1; id <= 8; ++id) {
        SCOPED_TRACE("card " + std::to_string(id));
        const Picture seen = pictureOn(play.world(), *play.world().find("Card" + std::to_string(id)));
        EXPECT_EQ(seen.name, "Dino" + std::to_string(id));
        EXPECT_EQ(seen.silhouette, id > 3) << "only the dinos launched before show in colour";
    }
}

TEST(CardPictures, ANewDinosRevealShowsItsPicture) {
    FirstLevel play({{keys::tutControl, 10}, {keys::Level, 2}}, 500);
    play.start();
    for (int i = 0; i < 2; ++i) {
        play.game.tapObject(names::BuyDino);
        play.game.stepSeconds(0.3);
    }
    play.game.dragObjects(FirstLevel::platform(1), FirstLevel::platform(2), 0.4f);
    play.game.stepSeconds(0.8);
    play.game.dragObjects(FirstLevel::platform(2), "StartPoint", 0.4f);
    play.game.stepFrames(3);
    hl::SceneObject& reveal = *play.world().find(names::CardOpen)->child(1);
    ASSERT_TRUE(reveal.activeInHierarchy()) << "the second level's card is revealed at its first launch";
    const Picture seen = pictureOn(play.world(), reveal);
    EXPECT_EQ(seen.name, "Dino2");
    EXPECT_FALSE(seen.silhouette);
}

} // namespace
} // namespace hatchline::testing

// A full-screen ad in the middle of a battle: the game stands still behind it and goes on from
// where it stood when the ad closes.
#include <gtest/gtest.h>

#include <vector>

#include "EconomyPlay.h"
#include "battle/Base.h"
#include "services/LogManager.h"

namespace hatchline::testing {
namespace {

struct Battle {
    double gameTime;
    float baseHealth;
    std::vector<hl::Vec3> enemies;
    bool operator==(const Battle&) const = default;
};

Battle battleOf(EconomyPlay& play) {
    Battle out{play.world().time().time, play.world().findObjectOfType<Base>()->tempHealth, {}};
    for (const auto& enemy : play.grab().trueListEnem)
        if (const hl::SceneObject* e = enemy.get()) out.enemies.push_back(e->position());
    return out;
}

TEST(AdsInPlay, TheBattleStandsStillBehindAFullScreenAdAndGoesOnWhenItCloses) {
    for (hl::AdFormat format : {hl::AdFormat::Interstitial, hl::AdFormat::Rewarded}) {
        SCOPED_TRACE(std::string(hl::adFormatName(format)));
        EconomyPlay play;
        play.network().config().autoCloseSeconds = -1; // the player closes it, as in the window
        play.start();
        if (format == hl::AdFormat::Interstitial)
            LogManager::Instance()->freqTime = 20; // the timed ad, due in the middle of the march
        else {
            play.game().stepSeconds(15);
            AdNetworkManager::Instance()->ShowRewardedAd();
        }
        for (int i = 0; i < 60 * 60 && !play.network().isShowing(); ++i)
            play.game().stepFrames(1);
        ASSERT_TRUE(play.network().isShowing());
        play.game().stepFrames(1);
        const Battle behindTheAd = battleOf(play);
        ASSERT_FALSE(behindTheAd.enemies.empty()) << "the enemies are on their way";

        play.realSeconds(90); // long enough for the enemies to have worn the base down
        EXPECT_EQ(battleOf(play), behindTheAd);
        EXPECT_EQ(play.world().find("FullscreenFail"), nullptr);

        play.network().closeShownAd();
        play.game().stepSeconds(1);
        EXPECT_NE(battleOf(play).enemies, behindTheAd.enemies) << "the march goes on";
        EXPECT_NEAR(play.world().time().time, behindTheAd.gameTime + 1, 0.05);
    }
}

} // namespace
} // namespace hatchline::testing

#pragma once
// The shipped level data file, and a save with money in it, for tests that play the real scenes.
#include <gtest/gtest.h>

#include <memory>

#include "content/data/LevelData.h"
#include "support/GameDriver.h"

namespace hatchline::content_test {

inline std::shared_ptr<const LevelData> shipped() {
    LevelDataResult result = loadLevelData(contentDir() / "levels.json");
    EXPECT_TRUE(result) << result.error;
    return std::make_shared<const LevelData>(*result.data);
}

inline hl::testing::DriverOptions withMoney(float money) {
    hl::testing::DriverOptions options;
    hl::StoreSetting setting;
    setting.key = "Money";
    setting.type = hl::StoreSetting::Type::Float;
    setting.floatValue = money;
    options.settings.push_back(setting);
    return options;
}

/// A save with `money` and the guided first level finished.
inline hl::testing::DriverOptions pastTheGuideWith(float money) {
    hl::testing::DriverOptions options = withMoney(money);
    hl::StoreSetting guide;
    guide.key = "tutControl";
    guide.type = hl::StoreSetting::Type::Int;
    guide.intValue = 10;
    options.settings.push_back(guide);
    return options;
}

} // namespace hatchline::content_test

// The release platform: recorded once, asked by platform or by the group of platforms 2 and 3.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/config/GamePlatform.h"
#include "engine/base/Log.h"

namespace {

TEST(GamePlatform, StartsAtZeroAndWarnsOnASecondSetting) {
    EXPECT_EQ(GamePlatform::getReleasePlatform(), 0);
    std::vector<std::string> logged;
    engine::setLogSink([&](const std::string& line) { logged.push_back(line); });
    GamePlatform::setPlatform(3);
    EXPECT_TRUE(logged.empty());
    GamePlatform::setPlatform(2);
    engine::setLogSink(nullptr);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0], "Assert failed: This Method Just Invoke Once.");
    // The location names the source relative to the source tree, never the build's own path to it.
    EXPECT_EQ(logged[1].rfind("Classes/component/config/GamePlatform.cpp function:setPlatform line:", 0), 0u)
        << logged[1];
    EXPECT_EQ(GamePlatform::getReleasePlatform(), 2);  // the second call still replaces it
}

TEST(GamePlatform, AnswersForAPlatformOrTheGroupOfTwoAndThree) {
    engine::setLogSink([](const std::string&) {});
    // {recorded platform, isReleasePlatform(0), (1), (2), (3)}
    const int table[4][5] = {{0, 1, 0, 0, 0}, {1, 0, 0, 0, 0}, {2, 0, 1, 1, 0}, {3, 0, 1, 0, 1}};
    for (const auto& row : table) {
        GamePlatform::setPlatform(row[0]);
        for (int asked = 0; asked < 4; ++asked) {
            EXPECT_EQ(GamePlatform::isReleasePlatform(asked), row[asked + 1] == 1)
                << "platform " << row[0] << " asked " << asked;
        }
    }
    engine::setLogSink(nullptr);
}

}  // namespace

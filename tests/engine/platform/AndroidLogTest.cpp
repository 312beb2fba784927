// The Android log header writes "<tag>: <message>" through the engine log.
#include "engine/platform/AndroidLog.h"

#include <gtest/gtest.h>

#include "PlatformFixtures.h"

namespace engine {
namespace {

TEST(AndroidLogTest, LinesCarryTheirTagAndFormattedMessage) {
    test::LogCapture capture;
    androidLogPrint(ANDROID_LOG_ERROR, "from jni", "reward %s x%d", "freeGift", 2);
    const char* data = "100% %s %n";
    androidLogPrint(ANDROID_LOG_INFO, "main", "%s", data);
    androidLogPrint(ANDROID_LOG_ERROR, nullptr, "no tag");
    androidLogPrint(ANDROID_LOG_ERROR, "empty", "%s", "");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"from jni: reward freeGift x2", "main: 100% %s %n",
                                                         ": no tag", "empty: "}));
}

}  // namespace
}  // namespace engine

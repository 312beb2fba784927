// The Android log header writes "<tag>: <message>" through the engine log, and hands each line to the
// Android log sink with its priority and tag.
#include "engine/platform/AndroidLog.h"

#include <gtest/gtest.h>

#include "PlatformFixtures.h"

namespace engine {
namespace {

// Sends lines through androidLogPrint and looks at the two places they reach: the engine log, read
// through LogCapture, gets tag and message joined in one text, while a sink set with
// setAndroidLogSink gets priority, tag and message as separate fields. A null tag counts as an
// empty one in both.
TEST(AndroidLogTest, LinesCarryTheirTagAndFormattedMessage) {
    test::LogCapture capture;
    androidLogPrint(ANDROID_LOG_ERROR, "from jni", "reward %s x%d", "freeGift", 2);
    // The percent signs sit in an argument, so they must come out untouched; formatting the
    // finished line a second time would mangle them.
    const char* data = "100% %s %n";
    androidLogPrint(ANDROID_LOG_INFO, "main", "%s", data);
    androidLogPrint(ANDROID_LOG_ERROR, nullptr, "no tag");
    androidLogPrint(ANDROID_LOG_ERROR, "empty", "%s", "");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"from jni: reward freeGift x2", "main: 100% %s %n",
                                                         ": no tag", "empty: "}));
}

TEST(AndroidLogTest, TheSinkKeepsPriorityAndTagApart) {
    test::LogCapture capture;
    std::vector<AndroidLogEntry> entries;
    setAndroidLogSink([&entries](const AndroidLogEntry& entry) { entries.push_back(entry); });
    androidLogPrint(ANDROID_LOG_DEBUG, "main", "level %d", 3);
    androidLogPrint(ANDROID_LOG_WARN, nullptr, "%s", "no tag");
    androidLogPrint(ANDROID_LOG_ERROR, "from jni", "%s", "get JavaVM Failed!");
    // The sink holds `entries` by reference, so it has to go before the vector does. The line
    // printed next then reaches only the engine log: three entries, four lines.
    setAndroidLogSink(nullptr);
    androidLogPrint(ANDROID_LOG_INFO, "main", "after");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].priority, ANDROID_LOG_DEBUG);
    EXPECT_EQ(entries[0].tag, "main");
    EXPECT_EQ(entries[0].message, "level 3");
    EXPECT_EQ(entries[1].priority, ANDROID_LOG_WARN);
    EXPECT_EQ(entries[1].tag, "");
    EXPECT_EQ(entries[2].priority, ANDROID_LOG_ERROR);
    EXPECT_EQ(entries[2].tag, "from jni");
    EXPECT_EQ(capture.lines().size(), 4u) << "the engine log still has every line";
}

}  // namespace
}  // namespace engine

// The engine log and the assertion that logs and carries on, read through a captured sink.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

class LogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override { setLogSink(nullptr); }
    std::vector<std::string> lines;
};

TEST_F(LogTest, LinesAreFormattedWholeAndDataIsNeverAFormat) {
    const std::string data = "100% %s %n sure";
    log("%s : %s", "key", data.c_str());
    const std::string longText(5000, 'x');
    log("%s", longText.c_str());
    log("%s", "");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "key : 100% %s %n sure");
    EXPECT_EQ(lines[1], longText);  // no fixed buffer cuts a long line
    EXPECT_EQ(lines[2], "");
}

TEST_F(LogTest, AFailedAssertionLogsTwoLinesAndExecutionContinues) {
    int reached = 0;
    ENGINE_ASSERT(1 + 1 == 3, "最小值大于最大值错误 %d%s");
    ++reached;
    ENGINE_ASSERT(true, "never logged");
    ++reached;
    EXPECT_EQ(reached, 2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Assert failed: 最小值大于最大值错误 %d%s");
    const std::string location = std::string(__FILE__) + " function:TestBody line:";
    EXPECT_EQ(lines[1].rfind(location, 0), 0u) << lines[1];
}

}  // namespace
}  // namespace engine

// The engine log and the assertion that logs and carries on, read through a captured sink.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>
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

// The sink is called one line at a time, so it needs no lock of its own, even while another thread replaces
// it: every line reaches exactly one sink, whole, and each thread's lines keep their order.
TEST_F(LogTest, LinesFromManyThreadsReachTheSinkWholeWhileItIsReplaced) {
    constexpr int THREADS = 4;
    constexpr int LINES = 300;
    std::vector<std::string> first, second;
    setLogSink([&first](const std::string& line) { first.push_back(line); });
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < LINES; ++i) {
                log("thread %d line %d", t, i);
            }
        });
    }
    for (int swap = 0; swap < 50; ++swap) {
        setLogSink([&second](const std::string& line) { second.push_back(line); });
        setLogSink([&first](const std::string& line) { first.push_back(line); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    setLogSink(nullptr);

    std::map<int, int> next;  // thread -> its next line number
    std::vector<std::string> all = first;
    all.insert(all.end(), second.begin(), second.end());
    ASSERT_EQ(all.size(), size_t(THREADS * LINES));
    for (const std::vector<std::string>* sink : {&first, &second}) {
        std::map<int, int> last;
        for (const std::string& line : *sink) {
            int t = -1, i = -1;
            ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d", &t, &i), 2) << line;
            EXPECT_EQ(line, "thread " + std::to_string(t) + " line " + std::to_string(i));
            EXPECT_TRUE(last.count(t) == 0 || last[t] < i) << line;
            last[t] = i;
            ++next[t];
        }
    }
    for (int t = 0; t < THREADS; ++t) {
        EXPECT_EQ(next[t], LINES) << "thread " << t;
    }
}

}  // namespace
}  // namespace engine

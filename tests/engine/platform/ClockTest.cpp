// The clock seam's boot clock: it counts with the frames like the other manual clocks, the wall clock can be
// set back or forward under it without moving it, and on the system clock it never goes back.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/platform/Clock.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

int64_t bootMicros() {
    int64_t seconds = 0, micros = 0;
    Clock::bootTime(&seconds, &micros);
    return seconds * 1000000 + micros;
}

TEST(BootClock, ManualItStartsAtZeroAndMovesWithTheFrames) {
    testing::TestEngine kit;
    EXPECT_EQ(bootMicros(), 0);
    kit.advance(2.5);
    int64_t seconds = -1, micros = -1;
    Clock::bootTime(&seconds, &micros);
    EXPECT_EQ(seconds, 2);
    EXPECT_NEAR(static_cast<double>(micros), 500000.0, 100.0);  // frames of 1/60 s rounded to microseconds
}

TEST(BootClock, SettingTheWallClockMovesNeitherTheBootNorTheMonotonicClock) {
    testing::TestEngine kit;
    kit.advance(1.0);
    const int64_t boot = bootMicros();
    const double monotonic = Clock::monotonicSeconds();
    const int64_t wall = Clock::currentTimeMillis();

    Clock::setWallMillis(wall - 3600 * 1000);  // an hour back
    EXPECT_EQ(Clock::currentTimeMillis(), wall - 3600 * 1000);
    EXPECT_EQ(bootMicros(), boot);
    EXPECT_EQ(Clock::monotonicSeconds(), monotonic);

    kit.advance(1.0);
    EXPECT_EQ(Clock::currentTimeMillis(), wall - 3600 * 1000 + 1000);
    EXPECT_NEAR(static_cast<double>(bootMicros() - boot), 1e6, 100.0);
}

TEST(BootClock, OnTheSystemClockItNeverGoesBack) {
    Clock::setSystem();
    int64_t previous = bootMicros();
    EXPECT_GT(previous, 0);
    for (int i = 0; i < 1000; ++i) {
        int64_t now = bootMicros();
        EXPECT_GE(now, previous);
        previous = now;
    }
}

}  // namespace
}  // namespace engine

// The one seam for time and chance. Everything that reads the wall clock, the local date or draws a random
// number goes through here, so tests can set the time and the seed. The host uses the system clock; the
// test kit switches to a manual clock that only moves when told.
#pragma once

#include <cstdint>
#include <ctime>
#include <random>

namespace engine {

class Clock {
  public:
    // Wall-clock time in milliseconds since the epoch.
    static int64_t currentTimeMillis();
    // Wall-clock time in whole seconds since the epoch (what `time(nullptr)` answers).
    static std::time_t time();
    // Seconds and microseconds, as `gettimeofday` gives them.
    static void timeOfDay(int64_t* seconds, int64_t* microseconds);
    // The local calendar date and time of `t`.
    static std::tm localTime(std::time_t t);
    // Monotonic seconds since an arbitrary start; follows the manual clock when it is on.
    static double monotonicSeconds();
    // Seconds and microseconds since the device started, counting the time it slept (the boot clock that
    // Android's elapsedRealtime reads). Never set back, unlike the wall clock; for durations that must
    // include time spent in the background. Follows the manual clock when it is on (starting at 0).
    static void bootTime(int64_t* seconds, int64_t* microseconds);

    // Manual mode: the clock stands still at `millis` until `advance` moves it.
    static void setManual(int64_t millis);
    static void advance(double seconds);
    // Manual mode: the wall clock jumps to `millis`, as when the user sets the device's time; the monotonic
    // and boot clocks go on from where they are.
    static void setWallMillis(int64_t millis);
    static void setSystem();
    static bool isManual();
};

// Random draws: `rand`/`srand` behave like the C library's (0..RAND_MAX, one process-wide sequence),
// `uniformInt` draws from a Mersenne Twister. Both are seeded explicitly; nothing re-seeds by itself.
class Chance {
  public:
    static int rand();
    static void srand(unsigned seed);
    static constexpr int RAND_MAXIMUM = 2147483647;
    // Uniform integer in [min, max] (inclusive); answers min when max < min.
    static int uniformInt(int min, int max);
    // Uniform real in [0, 1).
    static float uniformReal();
    static void seedUniform(uint32_t seed);
    // Seeds both generators (the test kit calls this for every test).
    static void seedAll(uint32_t seed);
};

}  // namespace engine

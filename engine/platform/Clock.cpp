// The clock and chance seam. The manual clock is guarded so worker threads may read it.
#include "engine/platform/Clock.h"

#include <sys/time.h>
#include <time.h>

#include <chrono>
#include <mutex>

namespace engine {
namespace {

// Answers wall, monotonic and boot time either from the system or from values moved by hand, and
// draws random numbers from two separate generators. The readers of those three clocks take the
// lock, look at the manual flag and pick their source; setManual turns the flag on and advance
// moves the stored values. currentTimeMillis and time both go through timeOfDay, so wall-clock
// answers share one source. Chance keeps its own state under its own lock.
struct ClockState {
    std::mutex mutex;
    bool manual = false;
    int64_t manualMicros = 0;
    double manualMonotonic = 0.0;
    int64_t manualBootMicros = 0;
};

ClockState& clockState() {
    static ClockState state;
    return state;
}

int64_t systemMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

struct ChanceState {
    std::mutex mutex;
    // The C library's generator is replaced by our own linear congruential one, so that a seed gives the
    // same sequence on every platform.
    uint64_t randState = 1;
    std::mt19937 uniform{5489u};
};

ChanceState& chanceState() {
    static ChanceState state;
    return state;
}

}  // namespace

// 1,234,567,890 microseconds arrive as s = 1234 and us = 567890 and give 1,234,567 ms; the rest of
// the last millisecond is cut off.
int64_t Clock::currentTimeMillis() {
    int64_t s = 0, us = 0;
    timeOfDay(&s, &us);
    return s * 1000 + us / 1000;
}

std::time_t Clock::time() {
    int64_t s = 0, us = 0;
    timeOfDay(&s, &us);
    return static_cast<std::time_t>(s);
}

void Clock::timeOfDay(int64_t* seconds, int64_t* microseconds) {
    ClockState& st = clockState();
    int64_t micros;
    {
        std::lock_guard<std::mutex> lock(st.mutex);
        // Flag and value are read under one lock, so a switch of mode on another thread cannot
        // fall between them.
        micros = st.manual ? st.manualMicros : systemMicros();
    }
    if (seconds) {
        *seconds = micros / 1000000;
    }
    if (microseconds) {
        *microseconds = micros % 1000000;
    }
}

std::tm Clock::localTime(std::time_t t) {
    std::tm result{};
    // localtime_r fills the caller's own struct, where localtime would share one buffer between
    // threads.
    localtime_r(&t, &result);
    return result;
}

double Clock::monotonicSeconds() {
    ClockState& st = clockState();
    {
        std::lock_guard<std::mutex> lock(st.mutex);
        if (st.manual) {
            return st.manualMonotonic;
        }
    }
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Clock::bootTime(int64_t* seconds, int64_t* microseconds) {
    ClockState& st = clockState();
    int64_t micros = 0;
    bool manual = false;
    {
        std::lock_guard<std::mutex> lock(st.mutex);
        manual = st.manual;
        micros = st.manualBootMicros;
    }
    if (!manual) {
        timespec now{};
        clock_gettime(CLOCK_BOOTTIME, &now);
        micros = static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
    }
    if (seconds) {
        *seconds = micros / 1000000;
    }
    if (microseconds) {
        *microseconds = micros % 1000000;
    }
}

void Clock::setManual(int64_t millis) {
    ClockState& st = clockState();
    std::lock_guard<std::mutex> lock(st.mutex);
    st.manual = true;
    st.manualMicros = millis * 1000;
    st.manualMonotonic = 0.0;
    st.manualBootMicros = 0;
}

void Clock::advance(double seconds) {
    ClockState& st = clockState();
    std::lock_guard<std::mutex> lock(st.mutex);
    if (!st.manual) {
        return;
    }
    // The cast cuts toward zero, so half a unit is added away from zero first: 16666.7 becomes
    // 16667, and -1.6 becomes -2.
    const int64_t micros = static_cast<int64_t>(seconds * 1e6 + (seconds >= 0 ? 0.5 : -0.5));
    st.manualMicros += micros;
    st.manualMonotonic += seconds;
    st.manualBootMicros += micros;
}

void Clock::setWallMillis(int64_t millis) {
    ClockState& st = clockState();
    std::lock_guard<std::mutex> lock(st.mutex);
    if (st.manual) {
        st.manualMicros = millis * 1000;
    }
}

void Clock::setSystem() {
    ClockState& st = clockState();
    std::lock_guard<std::mutex> lock(st.mutex);
    // The manual values stay stored but unread; setManual sets them all anew before they count
    // again.
    st.manual = false;
}

bool Clock::isManual() {
    ClockState& st = clockState();
    std::lock_guard<std::mutex> lock(st.mutex);
    return st.manual;
}

int Chance::rand() {
    ChanceState& st = chanceState();
    std::lock_guard<std::mutex> lock(st.mutex);
    st.randState = st.randState * 6364136223846793005ULL + 1442695040888963407ULL;
    // Bits 33 to 63 make 31 bits, so the result lies in 0..RAND_MAXIMUM. The high bits are taken
    // because the low bits of such a generator repeat after short periods.
    return static_cast<int>((st.randState >> 33) & 0x7fffffffULL);
}

void Chance::srand(unsigned seed) {
    ChanceState& st = chanceState();
    std::lock_guard<std::mutex> lock(st.mutex);
    st.randState = seed;
}

int Chance::uniformInt(int min, int max) {
    // The distribution requires min <= max. This early answer also draws nothing, so the sequence
    // does not move on.
    if (max <= min) {
        return min;
    }
    ChanceState& st = chanceState();
    std::lock_guard<std::mutex> lock(st.mutex);
    return std::uniform_int_distribution<int>(min, max)(st.uniform);
}

float Chance::uniformReal() {
    ChanceState& st = chanceState();
    std::lock_guard<std::mutex> lock(st.mutex);
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(st.uniform);
}

void Chance::seedUniform(uint32_t seed) {
    ChanceState& st = chanceState();
    std::lock_guard<std::mutex> lock(st.mutex);
    st.uniform.seed(seed);
}

void Chance::seedAll(uint32_t seed) {
    srand(seed);
    seedUniform(seed);
}

}  // namespace engine

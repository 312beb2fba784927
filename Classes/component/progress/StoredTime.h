// Stored times meeting the clock. A stored time may hold any number (an older build's, a hand-edited or a
// damaged settings file's), so every difference or sum of one with the clock is taken here, held at the
// ends of the 64-bit range instead of overflowing: a stored time far in the past stays far in the past.
#pragma once

#include <cstdint>
#include <limits>

namespace storedtime {

// later - earlier.
inline int64_t difference(int64_t later, int64_t earlier) {
    int64_t result = 0;
    if (__builtin_sub_overflow(later, earlier, &result)) {
        return later > earlier ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return result;
}

// a + b.
inline int64_t sum(int64_t a, int64_t b) {
    int64_t result = 0;
    if (__builtin_add_overflow(a, b, &result)) {
        return a > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return result;
}

// How far apart a and b are, whichever comes first.
inline int64_t distance(int64_t a, int64_t b) {
    return a > b ? difference(a, b) : difference(b, a);
}

}  // namespace storedtime

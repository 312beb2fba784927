// The count-down clock text.
#include "component/progress/ClockText.h"

#include <cinttypes>
#include <cstdio>

namespace clocktext {

// Splits the count by truncating division: 3725 gives "01:02:05", while a negative count carries
// its sign, -5 giving "00:00:-5".
std::string hoursMinutesSeconds(int64_t seconds) {
    char text[32];
    std::snprintf(text, sizeof(text), "%02" PRId64 ":%02" PRId64 ":%02" PRId64, seconds / 3600,
                  seconds % 3600 / 60, seconds % 60);
    return text;
}

}  // namespace clocktext

// Leading integers of table cells.
#include "component/progress/TableNumber.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace table {

int64_t leadingInteger(const std::string& cell, bool* found) {
    const char* begin = cell.c_str();
    char* end = nullptr;
    // strtoll skips leading white space, takes an optional sign and stops at the first non-digit; out of
    // range it answers the end of the range it passed.
    const long long value = std::strtoll(begin, &end, 10);
    if (found != nullptr) {
        *found = end != begin;
    }
    return static_cast<int64_t>(value);
}

int leadingInt(const std::string& cell, bool* found) {
    const int64_t value = leadingInteger(cell, found);
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace table

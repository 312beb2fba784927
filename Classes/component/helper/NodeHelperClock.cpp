// The scene helper's clock and dates, read through the engine's clock seam.
#include "component/helper/NodeHelperClock.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"

using engine::Clock;

namespace {

// The Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
bool isLeapYear(int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days from 1 January 1970 to 1 January of `year` (year >= 1970).
int64_t daysBeforeYear(int64_t year) {
    // Each difference counts the multiples of 4, 100 or 400 from 1970 up to the year before
    // `year`, since a year's own leap day falls after its 1 January. For 1973 this is 3 * 365 + 1
    // - 0 + 0 = 1096, the 1 coming from 1972.
    return (year - 1970) * 365 + ((year - 1) / 4 - 1969 / 4) - ((year - 1) / 100 - 1969 / 100) +
           ((year - 1) / 400 - 1969 / 400);
}

// True when `format` holds only integer conversions without length modifiers (at most `maxArgs`) and "%%",
// so that printing it with `maxArgs` ints is well defined.
bool isIntegerFormat(const char* format, int maxArgs) {
    int conversions = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            continue;
        }
        ++p;
        if (*p == '%') {
            continue;
        }
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') {
            ++p;
        }
        // Only digits are skipped here and in the precision, so a "*", which would consume an int
        // of its own, is refused by the conversion test below.
        while (*p >= '0' && *p <= '9') {
            ++p;
        }
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9') {
                ++p;
            }
        }
        // A lone "%" at the end stops here too; returning keeps the loop from stepping past the
        // terminator.
        if (*p == '\0' || std::string("diouxX").find(*p) == std::string::npos) {
            return false;
        }
        // Too many conversions would read arguments that were not passed. Fewer are fine, as
        // printf ignores the surplus.
        if (++conversions > maxArgs) {
            return false;
        }
    }
    return true;
}

}  // namespace

int64_t NodeHelperClock::currentTimeMillis() {
    int64_t seconds = 0;
    int64_t microseconds = 0;
    Clock::timeOfDay(&seconds, &microseconds);
    // Both parts are whole numbers, so the rest below a millisecond is dropped: 1 s and 234567 us
    // give 1234.
    return seconds * 1000 + microseconds / 1000;
}

std::string NodeHelperClock::currentTimeMillisString() {
    return atos(currentTimeMillis());
}

NodeHelperClock::kDate NodeHelperClock::currentTimeDate() {
    return convertToDate(currentTimeMillis(), 8);
}

NodeHelperClock::kDate NodeHelperClock::convertToDate(int64_t millis, int zoneHours) {
    // Entry m is the zero-based day of the year on which month m begins. Entry 0 is a filler that
    // keeps the index equal to the month.
    static const int COMMON[13] = {-1, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    static const int LEAP[13] = {-1, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};

    int64_t seconds = millis / 1000 + static_cast<int64_t>(zoneHours) * 3600;
    if (seconds < 0) {
        engine::log("The time %lld ms with zone %d falls before 1970 and is read as 1 January 1970.",
                    static_cast<long long>(millis), zoneHours);
        seconds = 0;
    }
    kDate date;
    date.timeMillis = millis;
    date.second = static_cast<int>(seconds % 60);
    const int64_t minutes = seconds / 60;
    date.minute = static_cast<int>(minutes % 60);
    const int64_t hours = minutes / 60;
    date.hour = static_cast<int>(hours % 24);
    const int64_t days = hours / 24;

    // Start a year below the mean estimate (never past the answer), then walk forward: a few steps for any
    // timestamp, where walking from days / 366 would take millions of steps for far ones.
    int64_t year = std::max<int64_t>(1970, 1970 + days * 400 / 146097 - 1);
    // The zero-based day within `year`. Day 19782 starts the search at 2023 with rest 424; one
    // step on gives 2024 with rest 59.
    int64_t rest = days - daysBeforeYear(year);
    while (rest >= (isLeapYear(year) ? 366 : 365)) {
        ++year;
        rest = days - daysBeforeYear(year);
    }
    // Up to rest 58, which is 28 February, both tables give the same date, so the leap table
    // matters only after that.
    const int* table = (rest > 58 && isLeapYear(year)) ? LEAP : COMMON;
    int month = 12;
    // Walks back from December to the last month that begins on or before `rest`. Rest 59 in a
    // leap year stops at month 2, and 59 - 31 + 1 makes it 29 February.
    while (month > 1 && rest < table[month]) {
        --month;
    }
    date.year = static_cast<int>(year);
    date.month = month;
    date.day = static_cast<int>(rest - table[month] + 1);
    return date;
}

std::string NodeHelperClock::convertToDateFormat(kDate date, const char* format) {
    // This check has to come before snprintf, which trusts the format to match the ints it is
    // given.
    if (format == nullptr || !isIntegerFormat(format, 6)) {
        engine::log("A date format must hold only integer conversions for the six date fields: \"%s\".",
                    format != nullptr ? format : "(null)");
        return std::string();
    }
    char buffer[64] = {0};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The argument order is fixed, so a format can leave out only trailing fields: "%d-%02d"
    // prints year and month, such as 2024-03.
    std::snprintf(buffer, sizeof(buffer), format, date.year, date.month, date.day, date.hour, date.minute,
                  date.second);
#pragma GCC diagnostic pop
    return std::string(buffer);
}

std::string NodeHelperClock::getCurrentTimeFormat(const char* format) {
    // The fields are those of UTC+8, while isNewDay goes by the device's own zone, so the two can
    // disagree about the day.
    return convertToDateFormat(currentTimeDate(), format);
}

int NodeHelperClock::absDay(kDate date) {
    static const int MONTH_DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = date.month;
    if (month < 1 || month > 12) {
        engine::log("Month %d is not a month of the year; counted as %d.", month, month < 1 ? 1 : 12);
        month = month < 1 ? 1 : 12;
    }
    // Counts the full years before this one with their leap days. 1 January 1970 gives 718685 +
    // 492 + 4 - 19 = 719162.
    const int y = date.year - 1;
    int result = y * 365 + y / 4 + y / 400 - y / 100;
    for (int m = 1; m < month; ++m) {
        result += (m == 2 && isLeapYear(date.year)) ? 29 : MONTH_DAYS[m - 1];
    }
    // Only the month is brought into range; the day is added as given.
    return result + date.day - 1;
}

bool NodeHelperClock::isNewDay() {
    const std::tm local = Clock::localTime(Clock::time());
    const int year = local.tm_year + 1900;
    const int day = local.tm_yday;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Today's values serve as the defaults, so an empty store shows no difference.
    const int storedYear = store->getIntegerForKey("Year", year);
    const int storedDay = store->getIntegerForKey("Day", day);
    // Written before the comparison and whatever its outcome, so a true answer is given once: a
    // second call on the same day finds today's values.
    store->setIntegerForKey("Year", year);
    store->setIntegerForKey("Day", day);
    store->flush();
    // Tests for a difference, not a later day, so a clock set back to another day also counts as
    // new.
    if (day != storedDay) {
        engine::log("==== New Day !!! ====");
        return true;
    }
    // Reached only when the day of the year matches, as when the game is next opened exactly on
    // the same day number a year later.
    if (year != storedYear) {
        engine::log("==== Same day, New Year, Also a New Day !!! ====");
        return true;
    }
    engine::log("==== Same day, Same year ====");
    return false;
}

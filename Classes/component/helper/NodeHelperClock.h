// The scene helper's clock and dates (part of NodeHelper): the time in milliseconds, calendar dates of a
// timestamp, formatted dates, day counts and the once-a-day test. Every reading of the time goes through
// engine::Clock. Engine thread only.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>

class NodeHelperClock {
  public:
    // A calendar record; `timeMillis` is the whole timestamp that was converted.
    struct kDate {
        int year = 0;
        int month = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
        int64_t timeMillis = 0;
    };

    int64_t currentTimeMillis();
    std::string currentTimeMillisString();
    template <class T>
    std::string atos(T value) const {
        std::ostringstream out;
        out << value;
        return out.str();
    }
    // The current date in UTC+8, whatever the device's zone.
    kDate currentTimeDate();
    // The date of a timestamp shifted by whole hours. A time before 1970 (after the shift) is logged and read
    // as 1 January 1970 00:00:00; timeMillis keeps the given value.
    kDate convertToDate(int64_t millis, int zoneHours);
    // The format printed with year, month, day, hour, minute and second, cut to 63 characters. The format may
    // hold only integer conversions (d i o u x X with flags, width and precision) and "%%", at most six;
    // anything else is logged and answers an empty text.
    std::string convertToDateFormat(kDate date, const char* format);
    std::string getCurrentTimeFormat(const char* format);
    // Days from 1 January of year 1 (0 for that day) on the Gregorian calendar. A month outside 1..12 is
    // logged and counted as the nearest of them.
    int absDay(kDate date);
    // Compares the device's local date with the stored "Year" and "Day" (day of the year from 0), stores
    // today's and flushes: true when the day or the year differs. The first call ever answers false.
    bool isNewDay();

  protected:
    NodeHelperClock() = default;
    ~NodeHelperClock() = default;
};

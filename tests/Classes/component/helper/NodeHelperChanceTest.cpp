// The scene helper's random numbers, clock, dates, stored flags and text splitting, through the engine's
// seeded chance, manual clock and real stored-settings file.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "component/helper/NodeHelper.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/testing/EngineTest.h"

using engine::Chance;
using engine::UserDefault;

namespace {

// Enough draws for the statistical checks to be steady. An even chance gives about 1000 hits with
// a spread of some 22, so limits at 800 and 1200 are far out of reach of bad luck.
constexpr int DRAWS = 2000;

class NodeHelperChance : public engine::testing::EngineTest {
  protected:
    NodeHelper* helper = NodeHelper::getInstance();
};

// --- random numbers -----------------------------------------------------------------------------------

// A number in a test name: "Minus5" for -5.
std::string number(int64_t value) {
    // GoogleTest names may not contain a minus sign. The 64-bit parameter also lets INT_MIN be
    // negated, which would overflow an int.
    return value < 0 ? "Minus" + std::to_string(-value) : std::to_string(value);
}

// Both ends belong to the range.
struct IntRange {
    int min;
    int max;
};

// Runs the draw test once for each range listed below.
class NodeHelperRandomI : public NodeHelperChance, public testing::WithParamInterface<IntRange> {};

TEST_P(NodeHelperRandomI, DrawsEveryValueOfTheRangeAndNothingElse) {
    const IntRange range = GetParam();
    std::set<int> seen;
    for (int i = 0; i < DRAWS; ++i) {
        const int value = helper->randomI(range.min, range.max);
        ASSERT_GE(value, range.min);
        ASSERT_LE(value, range.max);
        seen.insert(value);
    }
    // Widened before subtracting: the full int range has 4294967296 values, and the difference
    // would overflow an int.
    const long long width = static_cast<long long>(range.max) - range.min + 1;
    // Seeing every value can be expected only of a narrow range. With ten values, 2000 draws all
    // but surely hit each one; the full int range could never be covered.
    if (width <= 10) {
        EXPECT_EQ(static_cast<long long>(seen.size()), width);
    }
}

// The cases include a single value, a range across zero, the whole int range, where computing the
// width as an int would overflow, and the two values at its top.
INSTANTIATE_TEST_SUITE_P(Ranges, NodeHelperRandomI,
                         testing::Values(IntRange{3, 3}, IntRange{0, 1}, IntRange{-5, 4}, IntRange{1, 7},
                                         IntRange{INT_MIN, INT_MAX}, IntRange{INT_MAX - 1, INT_MAX}),
                         [](const testing::TestParamInfo<IntRange>& param) {
                             return "From" + number(param.param.min) + "To" + number(param.param.max);
                         });

TEST_F(NodeHelperChance, RandomDecimalsOfTheStarRewardSplitEvenlyBetweenTwoAndThree) {
    int twos = 0;
    int threes = 0;
    for (int i = 0; i < DRAWS; ++i) {
        // With two decimals the draw covers 2.00 to 3.99, not 2.00 to 3.00: the upper bound counts
        // with all its hundredths. That makes 200 values, 100 starting with 2 and 100 with 3,
        // hence the even split.
        const float value = helper->randomF(2, 3, 2);
        ASSERT_GE(value, 2.0f);
        // The small allowance takes up float rounding of 3.99.
        ASSERT_LE(value, 3.99f + 1e-4f);
        // Whole hundredths.
        ASSERT_NEAR(value * 100.0f, std::round(value * 100.0f), 1e-3f);
        (static_cast<int>(value) == 2 ? twos : threes) += 1;
    }
    EXPECT_EQ(twos + threes, DRAWS);
    EXPECT_GT(twos, DRAWS * 4 / 10);
    EXPECT_GT(threes, DRAWS * 4 / 10);

    for (int i = 0; i < 50; ++i) {
        // Equal bounds without decimals leave one possible value.
        EXPECT_EQ(helper->randomF(1, 1, 0), 1.0f);
    }
}

TEST_F(NodeHelperChance, BoundsTheWrongWayRoundAnswerTheLowerBoundWithAnAssertion) {
    EXPECT_EQ(helper->randomI(5, 4), 5);
    EXPECT_EQ(helper->randomF(3, 2, 2), 3.0f);
    // One assertion from each of the two calls, and both still return their first argument.
    EXPECT_EQ(engine.logCount("Assert failed: 最小值大于最大值错误"), 2u);
    // A step so small that the range holds none would divide by zero.
    EXPECT_EQ(helper->randomF(0, 1, -40), 0.0f);
    EXPECT_TRUE(engine.logContains("has no step to draw"));
}

TEST_F(NodeHelperChance, PercentToDoHoldsItsChance) {
    int halves = 0;
    for (int i = 0; i < DRAWS; ++i) {
        // The two ends are exact, not just likely: 0 must fail and 1 must succeed on every draw.
        ASSERT_FALSE(helper->percentToDo(0));
        ASSERT_TRUE(helper->percentToDo(1));
        halves += helper->percentToDo(0.5f) ? 1 : 0;
    }
    EXPECT_GT(halves, DRAWS * 4 / 10);
    EXPECT_LT(halves, DRAWS * 6 / 10);
}

TEST_F(NodeHelperChance, IdentifiersAreLettersWithFourDashesAndUseThirtyTwoDraws) {
    for (bool lower : {true, false}) {
        const std::string id = helper->randomUUID(lower);
        // 32 letters and 4 dashes, in groups of 8, 4, 4, 4 and 12. The letters run over the whole
        // alphabet, so this is no hexadecimal identifier.
        ASSERT_EQ(id.size(), 36u);
        for (size_t i = 0; i < id.size(); ++i) {
            if (i == 8 || i == 13 || i == 18 || i == 23) {
                EXPECT_EQ(id[i], '-') << id;
            } else {
                EXPECT_TRUE(lower ? (id[i] >= 'a' && id[i] <= 'z') : (id[i] >= 'A' && id[i] <= 'Z')) << id;
            }
        }
    }
    // The shared sequence moves by exactly 32 draws, as the rest of the game sees it.
    Chance::srand(99);
    helper->randomUUID(false);
    const int afterIdentifier = Chance::rand();
    Chance::srand(99);
    for (int i = 0; i < 32; ++i) {
        Chance::rand();
    }
    EXPECT_EQ(afterIdentifier, Chance::rand());
}

TEST_F(NodeHelperChance, TheSameSeedGivesTheSameDraws) {
    // Seeds at its start, so both calls begin at the same point. It mixes all four kinds of draw,
    // and one that took its numbers from elsewhere would make the two texts differ.
    auto digest = [this] {
        Chance::srand(2024);
        std::string text;
        for (int i = 0; i < 20; ++i) {
            text += std::to_string(helper->randomI(0, 99)) + "," + std::to_string(helper->randomF(2, 3, 2)) +
                    "," + (helper->percentToDo(0.3f) ? "y" : "n") + ";";
        }
        return text + helper->randomUUID(true);
    };
    EXPECT_EQ(digest(), digest());
}

// --- clock and dates ----------------------------------------------------------------------------------

TEST_F(NodeHelperChance, TheClockFollowsTheEngineClock) {
    // The test kit starts at 2026-01-01 12:00:00 UTC.
    EXPECT_EQ(helper->currentTimeMillis(), 1767268800000LL);
    EXPECT_EQ(helper->currentTimeMillisString(), "1767268800000");
    // Advance takes seconds, so this adds 1500 milliseconds.
    engine::Clock::advance(1.5);
    EXPECT_EQ(helper->currentTimeMillis(), 1767268801500LL);

    const NodeHelper::kDate date = helper->currentTimeDate();
    // Noon UTC reads as 20:00 because the current date is given eight hours ahead of UTC. The half
    // second is dropped here, but timeMillis keeps it.
    EXPECT_EQ(helper->convertToDateFormat(date, "%04d-%02d-%02d %02d:%02d:%02d"), "2026-01-01 20:00:01");
    EXPECT_EQ(date.timeMillis, 1767268801500LL);
    // A format may use fewer than the six integers; they are taken in order from the year, so two
    // give year and month.
    EXPECT_EQ(helper->getCurrentTimeFormat("%d/%d"), "2026/1");
}

// The zone is in whole hours ahead of UTC. The last field of the expected date stays 0 and is not
// compared.
struct DateCase {
    int64_t millis;
    int zone;
    NodeHelper::kDate date;
};

class NodeHelperDates : public NodeHelperChance, public testing::WithParamInterface<DateCase> {};

TEST_P(NodeHelperDates, ConvertsTimestampsToCalendarDates) {
    const DateCase& c = GetParam();
    const NodeHelper::kDate date = helper->convertToDate(c.millis, c.zone);
    EXPECT_EQ(date.year, c.date.year);
    EXPECT_EQ(date.month, c.date.month);
    EXPECT_EQ(date.day, c.date.day);
    EXPECT_EQ(date.hour, c.date.hour);
    EXPECT_EQ(date.minute, c.date.minute);
    EXPECT_EQ(date.second, c.date.second);
    // The timestamp comes back unshifted by the zone. This holds even for -1000, whose calendar
    // fields read as the epoch.
    EXPECT_EQ(date.timeMillis, c.millis);
}

// The year 2000 has a 29 February, being divisible by 400, and 2100 has none, so 28 February there
// is followed at once by 1 March. The timestamp ending in 799999 checks that milliseconds are cut
// off, not rounded up into the next year.
INSTANTIATE_TEST_SUITE_P(Timestamps, NodeHelperDates,
                         testing::Values(DateCase{0, 8, {1970, 1, 1, 8, 0, 0, 0}},
                                         DateCase{951782400000, 0, {2000, 2, 29, 0, 0, 0, 0}},
                                         DateCase{951868800000, 0, {2000, 3, 1, 0, 0, 0, 0}},
                                         DateCase{978220800000, 0, {2000, 12, 31, 0, 0, 0, 0}},
                                         DateCase{978307200000, 0, {2001, 1, 1, 0, 0, 0, 0}},
                                         DateCase{4107456000000, 0, {2100, 2, 28, 0, 0, 0, 0}},
                                         DateCase{4107542400000, 0, {2100, 3, 1, 0, 0, 0, 0}},
                                         DateCase{946684799999, 0, {1999, 12, 31, 23, 59, 59, 0}},
                                         DateCase{946684799000, 8, {2000, 1, 1, 7, 59, 59, 0}},
                                         DateCase{1709210096000, 0, {2024, 2, 29, 12, 34, 56, 0}},
                                         DateCase{253402300799000, 0, {9999, 12, 31, 23, 59, 59, 0}},
                                         // Before 1970 once shifted: read as the epoch.
                                         DateCase{-1000, 0, {1970, 1, 1, 0, 0, 0, 0}},
                                         DateCase{0, -8, {1970, 1, 1, 0, 0, 0, 0}}),
                         [](const testing::TestParamInfo<DateCase>& param) {
                             // Two cases share timestamp 0, so the zone is needed to keep the
                             // names unique.
                             return "At" + number(param.param.millis) + "Zone" + number(param.param.zone);
                         });

TEST_F(NodeHelperChance, DatesAgreeWithTheCLibraryFor200Years) {
    // Every 7 days and 1 hour and 1 second from 1970 to 2170, against gmtime.
    const int64_t step = 7 * 86400 + 3601;
    for (int64_t seconds = 0; seconds < 6311433600LL; seconds += step) {
        const std::time_t t = static_cast<std::time_t>(seconds);
        std::tm reference{};
        gmtime_r(&t, &reference);
        const NodeHelper::kDate date = helper->convertToDate(seconds * 1000, 0);
        // The C library counts years from 1900 and months from 0, hence the corrections here and
        // on the month.
        ASSERT_EQ(date.year, reference.tm_year + 1900) << seconds;
        ASSERT_EQ(date.month, reference.tm_mon + 1) << seconds;
        ASSERT_EQ(date.day, reference.tm_mday) << seconds;
        ASSERT_EQ(date.hour, reference.tm_hour) << seconds;
        ASSERT_EQ(date.second, reference.tm_sec) << seconds;
        // Day numbers count the same days.
        ASSERT_EQ(helper->absDay(date) - 719162, seconds / 86400) << seconds;
    }
}

TEST_F(NodeHelperChance, AbsoluteDaysCountGregorianDays) {
    auto day = [this](int year, int month, int dayOfMonth) {
        return helper->absDay(NodeHelper::kDate{year, month, dayOfMonth, 0, 0, 0, 0});
    };
    // Day 0 is 1 January of the year 1, which puts the epoch at day 719162.
    EXPECT_EQ(day(1, 1, 1), 0);
    EXPECT_EQ(day(1970, 1, 1), 719162);
    // 29 February lies between the two dates in 2000, but not in 2100, where the same dates are
    // one day apart.
    EXPECT_EQ(day(2000, 3, 1) - day(2000, 2, 28), 2);
    EXPECT_EQ(day(2100, 3, 1) - day(2100, 2, 28), 1);
    EXPECT_EQ(day(2026, 1, 1) - day(2025, 1, 1), 365);
    // A month outside the year is counted as the nearest month, not read past the table.
    EXPECT_EQ(day(2024, 13, 1), day(2024, 12, 1));
    // Month 0 is raised to January just as month 13 is lowered to December.
    EXPECT_EQ(day(2024, 0, 1), day(2024, 1, 1));
    EXPECT_TRUE(engine.logContains("Month 13 is not a month of the year"));
}

TEST_F(NodeHelperChance, DateFormatsTakeOnlyTheSixIntegers) {
    // Month, day and time have one digit each, so %d and %02d give different texts.
    const NodeHelper::kDate date{2000, 2, 29, 7, 5, 9, 0};
    struct FormatCase {
        const char* format;
        std::string text;
    };
    // Flags and widths on %d are accepted, and so is %%. A seventh integer, another conversion, a
    // width taken from an argument, a lone percent sign at the end or a null format gives an empty
    // text, because printf would otherwise read or write arguments that do not match.
    const std::vector<FormatCase> cases = {
        {"%d-%02d-%02d %02d:%02d:%02d", "2000-02-29 07:05:09"},
        {"%d年%d月%d日", "2000年2月29日"},
        {"100%% %+6d", "100%  +2000"},
        {"plain", "plain"},
        {"%d %d %d %d %d %d %d", ""},
        {"%s", ""},
        {"%ld", ""},
        {"%*d", ""},
        {"%n", ""},
        {"%d%", ""},
        {nullptr, ""},
    };
    for (const FormatCase& c : cases) {
        // The null format is replaced in the message, as a null character pointer must not be
        // streamed.
        EXPECT_EQ(helper->convertToDateFormat(date, c.format), c.text) << (c.format ? c.format : "null");
    }
    // Cut to 63 characters.
    const std::string longFormat = std::string(70, 'x') + "%d";
    EXPECT_EQ(helper->convertToDateFormat(date, longFormat.c_str()), std::string(63, 'x'));
}

TEST_F(NodeHelperChance, ANewDayIsReportedOncePerDay) {
    // Fresh install: today is stored and it is not a new day.
    EXPECT_FALSE(helper->isNewDay());
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("Year"), 2026);
    // Days of the year count from 0, so 1 January is stored as 0. The default of -1 tells a stored
    // 0 from a missing key.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("Day", -1), 0);
    EXPECT_FALSE(helper->isNewDay());

    engine::Clock::advance(86400);
    // Reporting a new day also stores it, which is why the next call answers false.
    EXPECT_TRUE(helper->isNewDay());
    EXPECT_TRUE(engine.logContains("==== New Day !!! ===="));
    EXPECT_FALSE(helper->isNewDay());

    // The same day of the year in another year is a new day too.
    UserDefault::getInstance()->setIntegerForKey("Year", 2025);
    EXPECT_TRUE(helper->isNewDay());
    EXPECT_TRUE(engine.logContains("==== Same day, New Year, Also a New Day !!! ===="));
    EXPECT_TRUE(engine.logContains("==== Same day, Same year ===="));

    // What was stored survives a restart.
    UserDefault::destroyInstance();
    EXPECT_FALSE(helper->isNewDay());
}

TEST_F(NodeHelperChance, AFirstTimeFlagIsTrueOnceAcrossRestarts) {
    // Asking also sets the flag, so a second question about the same key answers false. Each key
    // has its own flag.
    EXPECT_TRUE(NodeHelper::isFirstTimeToDo("KEY_FIRST_PHOTO"));
    EXPECT_FALSE(NodeHelper::isFirstTimeToDo("KEY_FIRST_PHOTO"));
    UserDefault::destroyInstance();
    EXPECT_FALSE(NodeHelper::isFirstTimeToDo("KEY_FIRST_PHOTO"));
    EXPECT_TRUE(NodeHelper::isFirstTimeToDo("KEY_FIRST_MAP"));
    EXPECT_FALSE(NodeHelper::isFirstTimeToDo("KEY_FIRST_MAP"));
}

// --- text ---------------------------------------------------------------------------------------------

TEST_F(NodeHelperChance, SplitsKeepEmptyPartsAndEndOnEverySeparator) {
    using List = std::vector<std::string>;
    struct SplitCase {
        std::string text;
        std::string separator;
        List parts;
    };
    // Each separator found ends a part, so n of them give n + 1 parts, and an empty text gives one
    // empty part. The search goes on behind a match: "aaa" split at "aa" leaves an empty part and
    // "a". An empty separator returns the text whole.
    const std::vector<SplitCase> cases = {
        {"a,,b", ",", {"a", "", "b"}}, {"a,b,", ",", {"a", "b", ""}},  {"", ",", {""}},
        {",", ",", {"", ""}},          {"1::2:3", "::", {"1", "2:3"}}, {"a", "aa", {"a"}},
        {"aaa", "aa", {"", "a"}},      {"abc", "", {"abc"}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(helper->split(c.text, c.separator), c.parts) << c.text << " / " << c.separator;
    }
    // Just one case has an empty separator, so the others must not log this.
    EXPECT_EQ(engine.logCount("cannot be split at an empty separator"), 1u);
}

TEST_F(NodeHelperChance, SplitEdgesTakesTheTextBetweenTheMarks) {
    struct EdgeCase {
        std::string text;
        std::string open;
        std::string close;
        std::string inner;
    };
    // The opening mark is a set of characters, as "[(" matching a single "(" shows. The length
    // taken is the close position less the open position less the length of the close: for
    // "a[bc]]d" that is 4 - 1 - 2 = 1, so "b". A missing mark, an empty opening set or a close
    // that comes only before the opening gives an empty text.
    const std::vector<EdgeCase> cases = {
        {"x{1,2}y", "{", "}", "1,2"},
        {"abc", "{", "}", ""},
        {"}{", "{", "}", ""},
        {"{}", "{", "}", ""},
        {"a(b[c]d)", "[(", ")", "b[c]d"},
        {"a[bc]]d", "[", "]]", "b"},  // a longer close takes its length off the end as well
        {"{}}", "{", "}}", ""},       // that length would be negative
        {"{ab", "{", "", "a"},        // an empty close is found right after the opening mark
        {"x{1}", "", "}", ""},
    };
    for (const EdgeCase& c : cases) {
        EXPECT_EQ(helper->splitEdges(c.text, c.open, c.close), c.inner) << c.text;
    }
}

}  // namespace

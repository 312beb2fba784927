// Conversions between the kinds a value holds, especially of numbers read from files that do not fit.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/base/Value.h"

namespace engine {
namespace {

// Passes a table of values of many kinds through asInt, then converts text and numbers in both
// directions. Fractions are cut towards zero, and numbers or numeric text beyond the int range
// hold at its ends, so 1e20 and "4294967296" both give INT_MAX. NaN, text without a number and a
// vector give 0.
TEST(Value, WholeNumbersTruncateAndHoldAtTheEndsOfTheIntRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        Value value;
        int expected;
    };
    const Case cases[] = {
        {Value(2.9), 2},
        {Value(-2.9), -2},
        {Value(2.9f), 2},
        {Value(1e20), INT_MAX},
        {Value(-1e20), INT_MIN},
        {Value(3e9f), INT_MAX},
        {Value(inf), INT_MAX},
        {Value(-inf), INT_MIN},
        {Value(nan), 0},
        {Value(2147483647.0), INT_MAX},
        {Value(-2147483648.0), INT_MIN},
        {Value("12"), 12},
        {Value("-7 apples"), -7},
        {Value("99999999999999999999"), INT_MAX},
        {Value("-99999999999999999999"), INT_MIN},
        {Value("4294967296"), INT_MAX},
        {Value("text"), 0},
        {Value(true), 1},
        {Value(ValueVector{Value(5)}), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.asInt(), c.expected) << c.value.asString();
    }
}

TEST(Value, TextAndNumbersConvertBothWays) {
    // Seventeen significant digits bring any double back exactly, which is why 0.1 does not print
    // as plain "0.1".
    EXPECT_EQ(Value(0.1).asString(), "0.10000000000000001");
    EXPECT_DOUBLE_EQ(Value("2.5").asDouble(), 2.5);
    EXPECT_FALSE(Value("false").asBool());
    EXPECT_FALSE(Value("0").asBool());
    // The word is not interpreted: "no" is true, unlike "false" and "0".
    EXPECT_TRUE(Value("no").asBool());
    EXPECT_EQ(Value(ValueMap{}).asString(), "");
}

}  // namespace
}  // namespace engine

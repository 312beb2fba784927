// Splitting texts by a separator and the braced-list form of tool-table cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "depends/znlibrary/utils/StringHelper.h"
#include "engine/base/Log.h"
#include "engine/testing/CaseName.h"

namespace {

using List = std::vector<std::string>;

// Checks StringHelper through tables of cases: a row holds a case name, the input and the expected
// result, and one parameterised body runs for each row. Splitting and reading a marked list have a
// table of their own, and the single tests cover what does not fit a row, a logged complaint and
// marks other than braces.
struct SplitCase {
    const char* name;
    std::string text;
    std::string separator;
    List parts;
};

class StringSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(StringSplit, AppendsEveryPart) {
    // An entry already in the list shows that split appends and does not clear.
    List list = {"kept"};
    StringHelper::split(GetParam().text, GetParam().separator, &list);
    List expected = {"kept"};
    expected.insert(expected.end(), GetParam().parts.begin(), GetParam().parts.end());
    EXPECT_EQ(list, expected);
}

// n separators give n + 1 parts: "a,,b" has two commas and three parts, and the empty text has
// none and still gives one empty part. A lone colon does not match "::".
INSTANTIATE_TEST_SUITE_P(Cases, StringSplit,
                         testing::Values(SplitCase{"TwoParts", "a,b", ",", {"a", "b"}},
                                         SplitCase{"EmptyPartKept", "a,,b", ",", {"a", "", "b"}},
                                         SplitCase{"TrailingSeparator", "a,", ",", {"a", ""}},
                                         SplitCase{"EmptyText", "", ",", {""}},
                                         SplitCase{"SpacesKept", " a , b ", ",", {" a ", " b "}},
                                         SplitCase{"LongSeparator", "1::2:3", "::", {"1", "2:3"}}),
                         engine::testing::CaseName());

TEST(StringHelper, EmptySeparatorKeepsTheTextWhole) {
    std::vector<std::string> logged;
    // The sink holds a reference to the local vector, so it must be taken off before the test
    // returns.
    engine::setLogSink([&](const std::string& line) { logged.push_back(line); });
    List list;
    StringHelper::split("abc", "", &list);
    engine::setLogSink(nullptr);
    EXPECT_EQ(list, List{"abc"});
    EXPECT_EQ(logged.size(), 1u);
}

// When ok is false, items is empty: a refused text must leave the list without entries.
struct FormCase {
    const char* name;
    std::string text;
    bool ok;
    List items;
};

class StringForm : public testing::TestWithParam<FormCase> {};

TEST_P(StringForm, ReadsBracedLists) {
    List list;
    EXPECT_EQ(StringHelper::splitWithForm(GetParam().text, &list), GetParam().ok);
    EXPECT_EQ(list, GetParam().items);
}

// What stands between the marks is split as above, so "a," gives "a" and an empty item. "{}" is
// refused all the same, although splitting an empty text would give one part, and so is a second
// opening mark inside.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringForm,
    testing::Values(FormCase{"TwoItems", "{1,2}", true, {"1", "2"}},
                    FormCase{"SpacesKept", "{ bone_a , bone_b }", true, {" bone_a ", " bone_b "}},
                    FormCase{"TextAroundIgnored", "x{a}y", true, {"a"}},
                    FormCase{"TrailingComma", "{a,}", true, {"a", ""}}, FormCase{"EmptyText", "", false, {}},
                    FormCase{"NothingBetween", "{}", false, {}},
                    FormCase{"CloseBeforeOpen", "}a{", false, {}}, FormCase{"NoClose", "{a", false, {}},
                    FormCase{"NoOpen", "a}", false, {}}, FormCase{"MarkInside", "{a{b}", false, {}}),
    engine::testing::CaseName());

TEST(StringHelper, FormWithOtherMarks) {
    List list;
    EXPECT_TRUE(StringHelper::splitWithForm("[3,4]", '[', ']', &list));
    EXPECT_EQ(list, (List{"3", "4"}));
    // The marks passed in replace the braces, which are then ordinary text.
    EXPECT_FALSE(StringHelper::splitWithForm("{3,4}", '[', ']', &list));
}

}  // namespace

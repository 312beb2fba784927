// The table reader's dialect (rows, cells, quotes) and its lookups.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "depends/znlibrary/utils/CSVParse.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// A reader filled from text in memory; never pooled, so it may live on the stack.
class TextTable : public CSVParse {
  public:
    explicit TextTable(const std::string& text) { loadData(text.data(), text.size()); }
};

// Every row of the reader matches `expected`; cells past a row's own end must read "".
void expectRows(const CSVParse& reader, const Rows& expected) {
    ASSERT_EQ(reader.getRows(), expected.size());
    size_t widest = 0;
    for (const auto& row : expected) {
        widest = std::max(widest, row.size());
    }
    EXPECT_EQ(reader.getCols(), widest);
    for (uint32_t r = 0; r < expected.size(); ++r) {
        for (uint32_t c = 0; c <= widest; ++c) {
            std::string want = c < expected[r].size() ? expected[r][c] : "";
            EXPECT_EQ(reader.getData(r, c), want) << "row " << r << " column " << c;
        }
    }
}

struct DialectCase {
    const char* name;
    std::string text;
    Rows rows;
};

class CSVDialect : public testing::TestWithParam<DialectCase> {};

TEST_P(CSVDialect, CutsRowsAndCells) {
    TextTable table(GetParam().text);
    expectRows(table, GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CSVDialect,
    testing::Values(
        DialectCase{"plain", "id,name,coin", {{"id", "name", "coin"}}},
        DialectCase{"only_commas", ",,,", {{"", "", "", ""}}},
        DialectCase{"trailing_comma", "a,b,", {{"a", "b", ""}}},
        DialectCase{"quoted_commas", "\"x,y\",z", {{"x,y", "z"}}},
        DialectCase{"empty_quoted", "\"\",b", {{"", "b"}}},
        DialectCase{"doubled_quote_ends_cell", "\"a\"\"b\",c", {{"a", "b\"", "c"}}},
        DialectCase{"letter_after_quote_consumed", "\"ab\"cd", {{"ab", "d"}}},
        DialectCase{"letter_after_quote_at_end", "\"ab\"c", {{"ab", ""}}},
        DialectCase{"quote_ends_row", "\"ab\"", {{"ab"}}},
        DialectCase{"unclosed_quote", "\"abc,d", {{"", "abc", "d"}}},
        DialectCase{"lone_quote_at_end", "a,\"", {{"a", "", ""}}},
        DialectCase{"spaces_kept_quote_after_space_is_plain", " a , \"b\"", {{" a ", " \"b\""}}},
        DialectCase{"quote_inside_plain_cell", "a\"b,c", {{"a\"b", "c"}}},
        DialectCase{"bytes_pass_through", "名字,\xff\x01", {{"名字", "\xff\x01"}}},
        DialectCase{"blank_lines_and_final_line_end", "\r\n\r\na\r\n\r\n\r", {{"a"}}},
        DialectCase{"blank_lines_without_cr", "\n\na\n\n", {{"a"}}},
        DialectCase{"a_cr_segment_loses_only_its_last_lf", "a\r\n\n\r", {{"a"}, {"\n"}}},
        DialectCase{
            "a_late_lf_goes_and_the_rest_closes_up", "ab,c\nd\re\nf,g\nh\r", {{"ab", "cd"}, {"e\nf", "gh"}}},
        DialectCase{"without_cr_an_lf_ends_even_a_quoted_cell", "\"a\nb\"", {{"", "a"}, {"b\""}}},
        DialectCase{
            "rows_of_different_widths", "a,b,c\n1,2,3,4,5", {{"a", "b", "c"}, {"1", "2", "3", "4", "5"}}},
        DialectCase{"header_only", "id,name\r\n", {{"id", "name"}}}, DialectCase{"empty", "", {}}),
    [](const testing::TestParamInfo<DialectCase>& param) { return std::string(param.param.name); });

// Tables saved on any machine read the same, whatever their line ends.
class CSVLineEnds : public testing::TestWithParam<const char*> {};

TEST_P(CSVLineEnds, GiveTheSameRows) {
    std::string end = GetParam();
    std::string text = "id,name" + end + "1,\"a,b\"" + end + end + "2,c" + end;
    TextTable table(text);
    expectRows(table, {{"id", "name"}, {"1", "a,b"}, {"2", "c"}});
}

INSTANTIATE_TEST_SUITE_P(Styles, CSVLineEnds, testing::Values("\n", "\r", "\r\n"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             const std::string end = param.param;
                             return end == "\n" ? "LF" : end == "\r" ? "CR" : "CRLF";
                         });

// An LF inside a quoted cell: a file that holds CR keeps the row whole (the segment loses its last LF, its
// first stays); only a file without any CR ends rows at LF.
INSTANTIATE_TEST_SUITE_P(
    LineFeedInACell, CSVDialect,
    testing::Values(
        DialectCase{
            "cr_lf", "id,text,n\r\n1,\"two\nlines\",5\r\n", {{"id", "text", "n"}, {"\n1", "twolines", "5"}}},
        DialectCase{"cr", "id,text,n\r1,\"two\nlines\",5\r", {{"id", "text", "n"}, {"1", "twolines", "5"}}},
        DialectCase{"lf",
                    "id,text,n\n1,\"two\nlines\",5\n",
                    {{"id", "text", "n"}, {"1", "", "two"}, {"lines\"", "5"}}}),
    [](const testing::TestParamInfo<DialectCase>& param) { return std::string(param.param.name); });

TEST(CSVParse, LooksUpColumnsByHeaderName) {
    TextTable table("id,coin,id\n7,-5,8\n9");
    EXPECT_EQ(table.findColsData(0, "id"), 0);  // the first of two equal names
    EXPECT_STREQ(table.getDatas(1, "id"), "7");
    EXPECT_STREQ(table.getDatas(1, "coin"), "-5");
    EXPECT_STREQ(table.getDatas(2, "coin"), "");   // the row is shorter
    EXPECT_EQ(table.findColsData(0, "Coin"), -1);  // case-sensitive
    for (uint32_t row = 0; row < 3; ++row) {
        EXPECT_STREQ(table.getDatas(row, "absent"), "");
    }
    EXPECT_EQ(table.findColsData(3, "id"), -1);  // no such row
    EXPECT_EQ(table.findColsData(1, nullptr), -1);
}

// Every lookup by name of every row of a table 50,000 columns wide, as reading its rows does: the header is
// indexed once, so this takes as long as the lookups themselves (a scan of the header for each would take
// hours). Names that share a prefix stay apart, and a repeated name keeps its first column.
TEST(CSVParse, LooksUpEveryColumnOfAVeryWideTableByName) {
    constexpr uint32_t COLUMNS = 50000;
    constexpr uint32_t ROWS = 100;
    std::vector<std::string> names;
    std::string text;
    for (uint32_t col = 0; col < COLUMNS; ++col) {
        names.push_back(col == COLUMNS - 1 ? "c1" : "c" + std::to_string(col));
        text += (col == 0 ? "" : ",") + names.back();
    }
    for (uint32_t row = 1; row < ROWS; ++row) {
        text += "\n" + std::to_string(row) + ",x,y";
    }
    TextTable table(text);
    ASSERT_EQ(table.getRows(), ROWS);
    uint64_t found = 0;
    for (uint32_t row = 0; row < ROWS; ++row) {
        for (const std::string& name : names) {
            found += table.getDatas(row, name.c_str())[0] != '\0' ? 1 : 0;
        }
    }
    // Row 0 finds its own header cell for each name; each other row its three cells, "c1" twice.
    EXPECT_EQ(found, uint64_t(COLUMNS) + uint64_t(ROWS - 1) * 4);
    EXPECT_EQ(table.findColsData(0, "c1"), 1);
    EXPECT_EQ(table.findColsData(0, "c49998"), 49998);
    EXPECT_EQ(table.findColsData(0, "c"), -1);
    EXPECT_STREQ(table.getDatas(7, "c1"), "x");
    EXPECT_STREQ(table.getDatas(7, "c0"), "7");
    EXPECT_STREQ(table.getDatas(7, "c2"), "y");
    EXPECT_STREQ(table.getDatas(7, "c3"), "");
}

TEST(CSVParse, OutOfRangeReadsAreEmptyTexts) {
    TextTable table("a,b");
    EXPECT_STREQ(table.getData(1, 0), "");
    EXPECT_STREQ(table.getData(0, 2), "");
    EXPECT_STREQ(table.getData(0xFFFFFFFFu, 0xFFFFFFFFu), "");
}

TEST(CSVParse, ReloadingReplacesTheRows) {
    TextTable table("a,b,c\n1,2,3");
    std::string next = "x";
    table.loadData(next.data(), next.size());
    expectRows(table, {{"x"}});
    EXPECT_STREQ(table.getDatas(0, "x"), "x");
    EXPECT_EQ(table.findColsData(0, "a"), -1) << "the old header is forgotten";
}

}  // namespace

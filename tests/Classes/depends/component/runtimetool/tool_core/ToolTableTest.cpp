// Tool tables read from real files: the configuration columns' boundary, the point and page cells, rows
// without a normal picture, pages made in order of first need, names interned once, an unreadable table and
// an unattached router; and the sample table of the asset pack loaded end to end into a shelf.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "depends/component/runtimetool/tool_core/ToolTable.h"
#include "depends/component/runtimetool/tool_core/ToolTableLoader.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "tests/Classes/depends/component/runtimetool/tool_core/ToolCoreFixture.h"

namespace toolcore_test {
namespace {

using engine::Vec2;
using Row = std::vector<std::string>;

// The twenty named columns in the order the game's tables use.
const Row NAMED = {"tag",           "page",          "defaultImg",  "selectImg",   "useImg",
                   "defaultEffect", "beforeEffect",  "usingEffect", "afterEffect", "clickEffect",
                   "logic",         "particle",      "boneName",    "soundLoop",   "soundClick",
                   "dragPoint",     "responsePoint", "actionPoint", "targetPath",  "brushPath"};

// Each test writes a small table, loads it through the loader and inspects the shelf, the router
// and the two lists filled by the hooks. The helpers build rows by column name, so a test spells
// out just the cells it cares about.
class ToolTableTest : public ToolCoreTest {
  protected:
    // Writes the rows as a table file in the writable folder (cells holding a comma are quoted) and answers
    // its path.
    std::string writeTable(const std::vector<Row>& rows) const {
        // Every call overwrites the same file, so a table has to be read before the next one is
        // written. The stream closes on return, which puts the rows on disk before the caller
        // opens the path.
        const std::string path = engine.writablePath() + "tools.csv";
        std::ofstream file(path);
        for (const Row& row : rows) {
            for (size_t i = 0; i < row.size(); ++i) {
                // A comma is the one thing that triggers quoting. Cells must therefore hold no
                // double quotes or line breaks, which would be written as they are.
                const bool quote = row[i].find(',') != std::string::npos;
                file << (i ? "," : "") << (quote ? "\"" : "") << row[i] << (quote ? "\"" : "");
            }
            file << "\n";
        }
        return path;
    }
    // A row of the named columns: the given cells, the others empty.
    static Row named(const std::map<std::string, std::string>& cells) {
        Row row;
        for (const std::string& column : NAMED) {
            // The order comes from NAMED, not from the map. A key that isn't a named column is
            // dropped silently, so a misspelt name shows up as an empty cell.
            auto it = cells.find(column);
            row.push_back(it == cells.end() ? "" : it->second);
        }
        return row;
    }
    // A row that makes a tool tagged `tag` on `page`.
    static Row toolRow(const std::string& tag, const std::string& page) {
        // The default picture is filled in because a row without one makes no tool.
        return named({{"tag", tag}, {"page", page}, {"defaultImg", STAR}});
    }
    ToolPageControl* load(const std::string& path) {
        ToolTableLoader::Hooks hooks;
        hooks.model = model;
        hooks.pageChange = [this](int page) { pagesTurned.push_back(page); };
        // Collects the tools in the order in which the loader hands them over. The lambdas hold
        // `this`, so the shelf's callbacks are valid for the life of the test object.
        hooks.toolAdded = [this](Tool* tool) { added.push_back(tool); };
        return ToolTableLoader::loadTools(path, 250, 10, hooks);
    }

    // Made while the test object is constructed, before SetUp runs. The reference taken here keeps
    // the node alive for the whole test, and the one release in TearDown gives it back.
    engine::Node* model = [] {
        engine::Node* node = engine::Node::create();
        node->retain();
        return node;
    }();
    std::vector<Tool*> added;
    std::vector<int> pagesTurned;

    void TearDown() override {
        // Balances the retain above and runs before the base class takes down its own state.
        model->release();
        ToolCoreTest::TearDown();
    }
};

TEST_F(ToolTableTest, ConfigurationColumnsRunFromPositionTwentyToTheFirstEmptyName) {
    // Position 19 holds "coin" in place of "brushPath", which stands at 20, before "lv", a gap and "reward".
    Row header(NAMED.begin(), NAMED.end() - 1);
    // Counted from zero, the columns are now "coin" at 19, "brushPath" at 20, "lv" at 21, the
    // empty name at 22 and "reward" at 23. Just 20 and 21 become configuration: "coin" stands too
    // early and "reward" comes after the gap.
    header.insert(header.end(), {"coin", "brushPath", "lv", "", "reward"});
    Row row = toolRow("a", "1");
    // Drops the empty "brushPath" cell that toolRow puts last, so that "5" falls under "coin" and
    // "brush.png" under the moved "brushPath".
    row.pop_back();
    row.insert(row.end(), {"5", "brush.png", "", "x", "video"});
    Row shortRow = toolRow("b", "1");
    // The row ends before the configuration columns begin. Its missing cells must read as empty
    // texts, with the column names still present.
    shortRow.resize(19);

    std::vector<ToolRecord> records;
    ASSERT_TRUE(ToolTable::read(writeTable({header, row, shortRow}), &records));
    ASSERT_EQ(records.size(), 2u);
    using Config = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(records[0].config, (Config{{"brushPath", "brush.png"}, {"lv", ""}}));
    // The named columns are found by name wherever they stand, so "brushPath" fills the bean and,
    // from position 20, appears in the configuration as well.
    EXPECT_EQ(records[0].bean.brushPath, "brush.png");
    EXPECT_EQ(records[1].config, (Config{{"brushPath", ""}, {"lv", ""}}));

    // The same vector is passed again. Its first record now has no configuration, which shows that
    // read replaces the earlier records and doesn't append to them.
    ASSERT_TRUE(ToolTable::read(writeTable({NAMED, toolRow("a", "1")}), &records));
    EXPECT_TRUE(records[0].config.empty());
}

struct PointCase {
    const char* name;
    const char* cell;
    Vec2 point;
};

void PrintTo(const PointCase& c, std::ostream* os) {
    *os << c.name;
}

// parsePoint is static and works on text alone, so these cases do without the engine fixture.
class ToolTablePoint : public testing::TestWithParam<PointCase> {};

TEST_P(ToolTablePoint, PointCellsOfAnyOtherFormReadAsTheOrigin) {
    EXPECT_EQ(ToolTable::parsePoint(GetParam().cell), GetParam().point);
}

// The accepted form is one pair of braces around two decimal numbers with a comma between them,
// and spaces may surround any part. Hexadecimal and "inf" are listed because the C library's
// number parsing would take them, yet here they must give the origin.
INSTANTIATE_TEST_SUITE_P(
    Cells, ToolTablePoint,
    testing::Values(PointCase{"Plain", "{0.5,0.2}", {0.5f, 0.2f}},
                    PointCase{"SpacesSignsAndExponents", " { -1 , 2.5e1 } ", {-1, 25}},
                    PointCase{"BareFractions", "{.5,1.}", {0.5f, 1}}, PointCase{"Empty", "", {0, 0}},
                    PointCase{"OneNumber", "{0.5}", {0, 0}}, PointCase{"NoBraces", "0.5,0.2", {0, 0}},
                    PointCase{"Unclosed", "{0.5,0.2", {0, 0}}, PointCase{"TextAfter", "{0.5,0.2}x", {0, 0}},
                    PointCase{"Words", "{a,b}", {0, 0}}, PointCase{"Hexadecimal", "{0x1p3,1}", {0, 0}},
                    PointCase{"Infinity", "{inf,1}", {0, 0}}, PointCase{"Semicolon", "{1;2}", {0, 0}}),
    [](const testing::TestParamInfo<PointCase>& caseInfo) { return std::string(caseInfo.param.name); });

// Leading spaces and one sign are allowed, reading stops at the first character that isn't a
// digit, and no digits at all give 0. Values beyond an int are held at its limits and don't wrap
// round.
TEST(ToolTablePage, PagesReadTheLeadingIntegerAndStayInRange) {
    EXPECT_EQ(ToolTable::parseInteger("3"), 3);
    EXPECT_EQ(ToolTable::parseInteger("  -2x"), -2);
    EXPECT_EQ(ToolTable::parseInteger("+7"), 7);
    EXPECT_EQ(ToolTable::parseInteger("x5"), 0);
    EXPECT_EQ(ToolTable::parseInteger(""), 0);
    EXPECT_EQ(ToolTable::parseInteger("99999999999"), INT_MAX);
    EXPECT_EQ(ToolTable::parseInteger("-99999999999"), INT_MIN);
}

TEST_F(ToolTableTest, AnUnreadableOrEmptyTableGivesAnEmptyShelf) {
    // A missing file and a table with a header but no rows must behave alike: a usable shelf
    // without pages, whose current page still reads 1.
    for (const std::string& path : {std::string("no/such/table.csv"), writeTable({NAMED})}) {
        ToolPageControl* shelf = load(path);
        ASSERT_NE(shelf, nullptr);
        EXPECT_EQ(shelf->getPageCount(), 0);
        EXPECT_EQ(shelf->getCurPageIndex(), 1);
        // The loader leaves the shelf without a parent, so adding it to a scene is the caller's
        // task.
        EXPECT_EQ(shelf->getParent(), nullptr);
    }
    EXPECT_TRUE(added.empty());
}

TEST_F(ToolTableTest, RowsMakeToolsInOrderOnPagesMadeAsTheyAreFirstNeeded) {
    // This row has no tag, so its tool gets the default "tag", and its response point cell is
    // empty.
    Row pointRow =
        named({{"page", "1"}, {"defaultImg", STAR}, {"useImg", BUTTON}, {"dragPoint", "{0.5,0.2}"}});
    // Traced in order: "three" finds one page and opens the second, so "two" later joins it there.
    // "zero" and "minus" fall back to the first page, and "nine" opens the third. The row without
    // a picture makes no tool, which leaves seven tools from eight rows.
    ToolPageControl* shelf = load(writeTable(
        {NAMED, toolRow("one", "1"), toolRow("three", "3"), named({{"tag", "no picture"}, {"page", "1"}}),
         toolRow("two", "2"), toolRow("zero", "0"), toolRow("minus", "-1"), toolRow("nine", "9"), pointRow}));
    EXPECT_TRUE(engine.logContains("normal image shold not be nullptr!"));
    ASSERT_EQ(added.size(), 7u);
    EXPECT_EQ(shelf->getPageCount(), 3);
    auto tags = [shelf](int page) {
        std::vector<std::string> found;
        // getTool answers null past the last position, and that ends the loop.
        for (int position = 1; Tool* tool = shelf->getTool(page, position); ++position) {
            found.push_back(tool->getToolTag());
        }
        return found;
    };
    EXPECT_EQ(tags(1), (std::vector<std::string>{"one", "zero", "minus", "tag"}));
    EXPECT_EQ(tags(2), (std::vector<std::string>{"three", "two"}));
    EXPECT_EQ(tags(3), (std::vector<std::string>{"nine"}));
    EXPECT_EQ(router->getTools().size(), 7u);

    Tool* pointed = shelf->getTool(1, 4);
    EXPECT_EQ(pointed->getResponsePoint(), Vec2(0, 0))
        << "an empty cell is the origin, not the tool's default";
    // The drag point is applied as the anchor of the use sprite.
    EXPECT_EQ(pointed->getUseSprite()->getAnchorPoint(), Vec2(0.5f, 0.2f));
    EXPECT_EQ(pointed->getToolBean()->model.get(), model);
}

// A state is the index of an effect's name in the router's list for that kind of effect. Equal
// names in the same column must give the same index, so the list doesn't grow with every row.
TEST_F(ToolTableTest, ANameUsedByTwoRowsSharesOneCodePerState) {
    ToolPageControl* shelf =
        load(writeTable({NAMED, named({{"page", "1"}, {"defaultImg", STAR}, {"usingEffect", "JournalUsing"}}),
                         named({{"page", "1"}, {"defaultImg", STAR}, {"usingEffect", "JournalUsing"}}),
                         named({{"page", "1"}, {"defaultImg", STAR}, {"afterEffect", "JournalUsing"}})}));
    Tool* first = shelf->getTool(1, 1);
    Tool* second = shelf->getTool(1, 2);
    Tool* third = shelf->getTool(1, 3);
    EXPECT_EQ(first->getUsingState(), second->getUsingState());
    EXPECT_EQ(router->getUsingNames()[static_cast<size_t>(first->getUsingState())], "JournalUsing");
    // The same text in the after column is looked up in the after list. Codes from different lists
    // must not be compared with each other.
    EXPECT_EQ(router->getAfterNames()[static_cast<size_t>(third->getAfterState())], "JournalUsing");
    // An empty cell has a code too: the empty name is kept in the list like any other, and
    // isContain answers its index.
    EXPECT_EQ(third->getUsingState(), ToolManager::isContain(router->getUsingNames(), ""));
}

TEST_F(ToolTableTest, AnUnattachedRouterLeavesTheToolsOnTheShelfUnregistered) {
    // Clearing with true leaves the router unattached. Loading must still build the shelf and call
    // the toolAdded hook, but the logic stays unbound, because that happens at registration.
    router->clear(true);
    ToolPageControl* shelf =
        load(writeTable({NAMED, named({{"page", "1"}, {"defaultImg", STAR}, {"logic", "JournalLogic"}})}));
    ASSERT_EQ(shelf->getPageCount(), 1);
    EXPECT_TRUE(engine.logContains("ToolManager 未注册..."));
    EXPECT_TRUE(router->getTools().empty());
    EXPECT_EQ(shelf->getTool(1, 1)->getLogic(), nullptr);
    EXPECT_EQ(added.size(), 1u);
}

TEST_F(ToolTableTest, TheSampleTableLoadsEndToEnd) {
    ToolPageControl* shelf = load("content/sample/SampleTools.csv");
    scene->addChild(shelf);
    // These checks stop the test at once on failure, since the lines below dereference the tools
    // they look up.
    ASSERT_EQ(shelf->getPageCount(), 2);
    ASSERT_EQ(added.size(), 3u);
    Tool* brush = shelf->getTool("brush");
    Tool* sponge = shelf->getTool(1, "sponge");
    Tool* shower = shelf->getTool(2, 1);
    ASSERT_NE(brush, nullptr);
    ASSERT_NE(sponge, nullptr);
    ASSERT_NE(shower, nullptr);
    EXPECT_EQ(shower->getToolTag(), "tag");

    EXPECT_EQ(brush->getDragPoint(), Vec2(0.5f, 0.2f));
    EXPECT_EQ(brush->getResponsePoint(), Vec2(0.5f, 0.9f));
    EXPECT_EQ(brush->getActionPoint(), Vec2(0.5f, 1));
    EXPECT_EQ(shower->getResponsePoint(), Vec2(0, 0));
    EXPECT_EQ(brush->getConfigData("coin"), "star_brush");
    EXPECT_EQ(sponge->getConfigData("reward"), "sponge_video");
    EXPECT_EQ(shower->getConfigData("lv"), "3");
    // The column belongs to the whole table, so the key exists for the brush even though its own
    // cell is empty. A caller that needs a value has to check the text and not just the key.
    EXPECT_TRUE(brush->isContainConfigData("reward"));
    EXPECT_EQ(brush->getConfigData("reward"), "");

    const ToolBean& bean = *brush->getToolBean();
    EXPECT_EQ(bean.boneName, "face");
    EXPECT_EQ(bean.targetPath, "makeup/brush");
    EXPECT_EQ(bean.brushPath, "res/ui/star.png");
    // The braces and the comma come through as plain text: the cell is neither split at the comma
    // nor read as a point.
    EXPECT_EQ(shower->getToolBean()->boneName, "{body,arm}");
    EXPECT_EQ(sponge->getToolBean()->particle, "");

    // Registered: the logics are bound with the complete bean (the brush's particle waits on the host), the
    // rest animations ran ("none" only logs), and the tool without a logic name has none.
    EXPECT_EQ(router->getTools().size(), 3u);
    ASSERT_NE(brush->getLogic(), nullptr);
    ASSERT_NE(brush->getLogic()->getParticle(), nullptr);
    EXPECT_EQ(brush->getLogic()->getParticle()->getParent(), content);
    EXPECT_EQ(shower->getLogic(), nullptr);
    EXPECT_EQ(engine.logCount("Effect execute!"), 2u);
    EXPECT_EQ(engine.logCount("无效果"), 1u);
    // Both tools have the same before state, because equal names share one code within a state's
    // list.
    EXPECT_EQ(sponge->getBeforeState(), brush->getBeforeState());
}

}  // namespace
}  // namespace toolcore_test

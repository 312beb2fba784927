// The item catalogue on real table files: lookups by category and position or by id, lock kinds, unlocks
// kept in the stored settings across a restart, the re-locking of video unlocks at launch, the queries'
// lists, and what a bad table gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/progress/KVRManager.h"
#include "tests/Classes/component/progress/ProgressTest.h"

namespace {

// Rows of two categories interleaved, with every spelling of a lock kind the reader must cope with.
const char* const CATALOGUE =
    "id,mode,sort,type,coin,icon_url,res\n"
    "101,2,lip,0,,a,b\n"
    "201,2,eye,1,,a,b\n"
    "102,2,lip,1,,a,b\n"
    "202,2,eye,2,-8,a,b\n"
    "103,2,lip,2 ,-5,a,b\n"
    "104,2,lip,2ab,-6,a,b\n"
    "105,2,lip,ab,,a,b\n"
    "106,2,lip,3,,a,b\n"
    "301,3,dress,3,,a,b\n"
    "901,1,makeup_tool_video_1,1,,,\n";

class KVRCatalogue : public ProgressTest {
  protected:
    void SetUp() override {
        ProgressTest::SetUp();
        writeTable("configs/items.csv", CATALOGUE);
        catalogue.initConfig("configs/items.csv");
    }

    static std::vector<std::string> ids(const std::vector<CSVItem*>& rows) {
        std::vector<std::string> out;
        for (CSVItem* row : rows) {
            out.push_back(row->getID());
        }
        return out;
    }

    std::string idAt(const std::string& sort, int64_t index) {
        CSVItem* row = catalogue.findCSVItem(sort, index);
        return row != nullptr ? row->getID() : "none";
    }

    KVRManager catalogue;
};

TEST_F(KVRCatalogue, FindsTheIndexthRowOfACategoryWhateverLiesBetween) {
    EXPECT_EQ(idAt("lip", 0), "101");
    EXPECT_EQ(idAt("lip", 1), "101");
    EXPECT_EQ(idAt("lip", -5), "101");
    EXPECT_EQ(idAt("lip", 3), "103");
    EXPECT_EQ(idAt("eye", 2), "202");
    EXPECT_EQ(idAt("lip", 7), "none");
    EXPECT_EQ(idAt("Lip", 1), "none");
    EXPECT_EQ(catalogue.findCSVItem("202")->getSort(), "eye");
    EXPECT_EQ(catalogue.findCSVItem("999"), nullptr);
}

TEST_F(KVRCatalogue, AnswersTheLockKindAsTheCellReadsAsANumber) {
    struct Case {
        const char* what;
        const char* sort;
        int64_t index;
        int kind;
    };
    const Case cases[] = {
        {"free", "lip", 1, 0},
        {"video", "lip", 2, 1},
        {"stars followed by a blank", "lip", 3, 2},
        {"stars followed by letters", "lip", 4, 2},
        {"letters only", "lip", 5, 0},
        {"free-store prize", "lip", 6, 0},
        {"stars in another category", "eye", 2, 2},
        {"no such row", "lip", 7, 0},
        {"no such category", "hat", 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(catalogue.isFree(c.sort, c.index), c.kind) << c.what;
    }
}

TEST_F(KVRCatalogue, AnUnlockIsStoredAtOnceAndOnlyVideoUnlocksEndWithTheRun) {
    catalogue.purchase("lip", 2);  // video
    catalogue.purchase("lip", 3);  // stars
    catalogue.purchase("902");     // no such id: nothing written
    EXPECT_EQ(catalogue.isFree("lip", 2), 0);
    EXPECT_EQ(catalogue.isFree("lip", 3), 0);
    EXPECT_EQ(ids(catalogue.getUnpurchasedItems("lip")),
              (std::vector<std::string>{"101", "104", "105", "106"}));
    EXPECT_EQ(catalogue.getVGC("lip", 3), 0);  // bought: nothing is charged a second time

    restart();
    KVRManager nextRun;
    nextRun.initConfig("configs/items.csv");
    EXPECT_EQ(nextRun.isFree("lip", 2), 0);  // unlocks survive the process...
    nextRun.unPurchaseAll(1);                // ...until the launch locks the video items again
    EXPECT_EQ(nextRun.isFree("lip", 2), 1);
    EXPECT_EQ(nextRun.isFree("lip", 3), 0);
    EXPECT_FALSE(store()->getBoolForKey("902", false));
}

TEST_F(KVRCatalogue, TheListsFollowTheirOwnRules) {
    // Only rows whose type text is exactly "3", of exactly that mode, still locked: the free store's pool.
    EXPECT_EQ(ids(catalogue.getUnpurchasedItemsByMode("2")), (std::vector<std::string>{"106"}));
    catalogue.purchase("106");
    EXPECT_TRUE(catalogue.getUnpurchasedItemsByMode("2").empty());
    // Locked rows whose type is not the text "0" and whose sort holds no "tool".
    EXPECT_EQ(ids(catalogue.getAllUnpurchasedItems()),
              (std::vector<std::string>{"201", "102", "202", "103", "104", "105", "301"}));
    EXPECT_TRUE(catalogue.isCurrentTypePurchased("hat"));
    EXPECT_FALSE(catalogue.isCurrentTypePurchased("eye"));
    catalogue.purchase("eye", 1);
    catalogue.purchase("eye", 2);
    EXPECT_TRUE(catalogue.isCurrentTypePurchased("eye"));
}

TEST_F(KVRCatalogue, ASecondLoadReplacesTheRowsButNotTheFlags) {
    catalogue.purchase("lip", 2);
    writeTable("configs/other.csv", "id,mode,sort,type,coin,icon_url,res\n102,2,gloss,1,,,\n");
    catalogue.initConfig("configs/other.csv");
    EXPECT_EQ(catalogue.getItemCollector().size(), 1u);
    EXPECT_EQ(catalogue.findCSVItem("lip", 1), nullptr);
    EXPECT_EQ(catalogue.isFree("gloss", 1), 0);  // the flag is found again by its id
}

TEST_F(KVRCatalogue, ABadTableGivesThePartsAnswerAndNamesFileAndRow) {
    writeTable("configs/bad.csv",
               "id,mode,,sort,type,coin\n"
               "7,2,x,lip,1,\n"
               "7,2,x,lip,2,-8\n"
               ",2,x,lip,1,\n");
    engine.clearLog();
    catalogue.initConfig("configs/bad.csv");
    // The gap ends the header: sort, type and coin are empty, so nothing is found by category and by id
    // every row counts as free.
    EXPECT_EQ(catalogue.getItemCollector().size(), 3u);
    EXPECT_EQ(catalogue.findCSVItem("lip", 1), nullptr);
    EXPECT_EQ(catalogue.findCSVItem("7")->getSort(), "");
    EXPECT_TRUE(engine.logContains("The item catalogue \"configs/bad.csv\" has no column \"sort\""));
    EXPECT_TRUE(
        engine.logContains("The item catalogue \"configs/bad.csv\" repeats the id \"7\" at row 2 (first "
                           "at row 1)"));
    EXPECT_TRUE(engine.logContains("The item catalogue \"configs/bad.csv\" has no id at row 3"));

    // Rows with one id share one flag.
    writeTable("configs/twins.csv", "id,mode,sort,type,coin,icon_url,res\n7,2,lip,2,-8,,\n7,2,eye,2,-9,,\n");
    catalogue.initConfig("configs/twins.csv");
    catalogue.purchase("lip", 1);
    EXPECT_EQ(catalogue.isFree("eye", 1), 0);

    writeTable("configs/words.csv", "id,mode,sort,type,coin,icon_url,res\n8,2,lip,two,many,,\n");
    catalogue.initConfig("configs/words.csv");
    EXPECT_EQ(catalogue.isFree("lip", 1), 0);
    EXPECT_EQ(catalogue.getVGC("lip", 1), 0);
    EXPECT_TRUE(engine.logContains("has the lock kind \"two\" at row 1, which is not a number"));
    EXPECT_TRUE(engine.logContains("has the star value \"many\" at row 1, which is not a number"));
}

// A catalogue whose header runs to 50,000 columns reads in the time of its cells: each row finds its cells
// through the header's index, not by a scan of the header per column. The rows read as any catalogue's.
TEST_F(KVRCatalogue, AHeaderOfFiftyThousandColumnsReadsLikeAnyOther) {
    std::string header = "id,mode,sort,type,coin,icon_url,res";
    for (int col = 7; col < 50000; ++col) {
        header += ",extra_" + std::to_string(col);
    }
    writeTable("configs/wide.csv",
               header + "\n401,2,lip,2,-7,a,b,first\n402,2,lip,0,,a,b\n403,3,eye,1,,a,b\n");
    catalogue.initConfig("configs/wide.csv");
    EXPECT_EQ(ids(catalogue.getAllUnpurchasedItems()), (std::vector<std::string>{"401", "403"}));
    CSVItem* first = catalogue.findCSVItem("lip", 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getCoin(), "-7");
    EXPECT_EQ(first->getData("extra_7"), "first");
    EXPECT_EQ(first->getData("extra_49999"), "");
    EXPECT_TRUE(first->isContainData("extra_49999"));
    EXPECT_EQ(catalogue.getVGC("lip", 1), -7);
}

TEST_F(KVRCatalogue, WithoutItsFileEveryItemIsFree) {
    catalogue.initConfig("configs/missing.csv");
    EXPECT_TRUE(catalogue.getItemCollector().empty());
    EXPECT_EQ(catalogue.isFree("lip", 2), 0);
    EXPECT_EQ(catalogue.getVGC("eye", 2), 0);
    EXPECT_TRUE(catalogue.getAllUnpurchasedItems().empty());
    EXPECT_TRUE(engine.logContains("The item catalogue \"configs/missing.csv\" cannot be read"));
}

}  // namespace

// The free store's data on real tables: prizes read from "configs/AdsRewardConfig.csv", rewards drawn from
// the game's catalogue through the engine's seeded chance, counts and drawn ids kept in the stored settings.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "component/progress/KVRManager.h"
#include "depends/component/freestore/AdsRewardDataManager.h"
#include "tests/Classes/component/progress/ProgressTest.h"

namespace {

const char* const PRIZES =
    "name,description,mode,target,extra\n"
    "reward_makeup,三件化妆品之一,2,3,x\n"
    "reward_nail,美甲,4,2,y\n"
    "reward_spare,同名的后一行,2,9,z\n"
    "reward_spare,同名的后一行,4,7,w\n";

// Three locked prize items of mode 2 (type "3"), one of mode 4, and rows of other kinds around them.
const char* const CATALOGUE =
    "id,mode,sort,type,coin,icon_url,res\n"
    "22001,2,lip,0,,,\n"
    "22002,2,lip,3,,,\n"
    "22003,2,lip,3,,,\n"
    "22004,2,lip,1,,,\n"
    "22101,2,eye,3,,,\n"
    "42001,4,ring,3,,,\n"
    "42002,4,ring,2,-8,,\n";

class FreeStoreData : public ProgressTest {
  protected:
    void SetUp() override {
        ProgressTest::SetUp();
        writeTable("configs/AdsRewardConfig.csv", PRIZES);
        writeTable("configs/items.csv", CATALOGUE);
        KVRManager::getInstance()->initConfig("configs/items.csv");
    }
    void TearDown() override { KVRManager::getInstance()->clearDatas(); }

    static std::string storedId(const std::string& prize) {
        return store()->getStringForKey("ADS_REWARD_ITEM_PREFIX_" + prize + "_REWARD_ID_SUFIX", "");
    }
    static int storedCount(const std::string& prize) {
        return store()->getIntegerForKey("ADS_REWARD_ITEM_PREFIX_" + prize + "_COUNT_SUFIX", -1);
    }
};

TEST_F(FreeStoreData, ReadsThePrizesInTableOrder) {
    AdsRewardDataManager data;
    EXPECT_EQ(data.getRewardItemName(),
              (std::vector<std::string>{"reward_makeup", "reward_nail", "reward_spare", "reward_spare"}));
    AdsRewardItemData* nail = data.getRewardItem("reward_nail");
    ASSERT_NE(nail, nullptr);
    EXPECT_EQ(nail->getMode(), "4");
    EXPECT_EQ(nail->getTarget(), "2");
    EXPECT_EQ(nail->getData("extra"), "y");  // further columns stay in the row
    EXPECT_EQ(nail->getKey(), "ADS_REWARD_ITEM_PREFIX_reward_nail");
    EXPECT_EQ(data.getRewardItem("reward_spare")->getTarget(), "7");  // the later row of one name
    EXPECT_EQ(data.getRewardItem("reward_Nail"), nullptr);
}

TEST_F(FreeStoreData, APrizeKeepsItsDrawnRewardUntilItIsCollected) {
    AdsRewardDataManager data;
    const std::string first = data.getRewardProductID("reward_makeup");
    EXPECT_TRUE(first == "22002" || first == "22003" || first == "22101") << first;
    EXPECT_EQ(storedId("reward_makeup"), first);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(data.getRewardProductID("reward_makeup"), first);  // no new draw
    }

    // Collecting: the item is unlocked, the count goes back to 0 and another locked prize item is drawn.
    data.increaseItemSuccessCount("reward_makeup", 1);
    data.increaseItemSuccessCount("reward_makeup", 1);
    data.increaseItemSuccessCount("reward_makeup", 5);  // past the target: no bound
    EXPECT_EQ(data.getItemCurrentCount("reward_makeup"), 7);
    KVRManager::getInstance()->purchase(first);
    data.clearCurrentRewardItemData("reward_makeup");
    EXPECT_EQ(data.getItemCurrentCount("reward_makeup"), 0);
    const std::string next = data.getRewardProductID("reward_makeup");
    EXPECT_NE(next, first);
    EXPECT_NE(next, "");
}

TEST_F(FreeStoreData, EveryLockedPrizeItemOfTheModeCanBeDrawn) {
    AdsRewardDataManager data;
    std::set<std::string> drawn;
    for (int i = 0; i < 60; ++i) {
        drawn.insert(data.randomNextRewardProductID("reward_makeup"));
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"22002", "22003", "22101"}));
}

TEST_F(FreeStoreData, WithNothingToDrawTheLastRewardStays) {
    AdsRewardDataManager data;
    EXPECT_EQ(data.getRewardProductID("reward_nail"), "42001");
    KVRManager::getInstance()->purchase("42001");
    store()->setIntegerForKey("ADS_REWARD_ITEM_PREFIX_reward_nail_COUNT_SUFIX", 2);
    store()->flush();

    data.clearCurrentRewardItemData("reward_nail");
    EXPECT_EQ(storedId("reward_nail"), "42001");  // offered again next time
    // The count is back to 0 for good, even when the run ends before anything else is written.
    restart();
    EXPECT_EQ(storedCount("reward_nail"), 0);

    // A prize that never had a reward draws again at each ask, and stores nothing while it finds none.
    store()->setStringForKey("ADS_REWARD_ITEM_PREFIX_reward_nail_REWARD_ID_SUFIX", "");
    EXPECT_EQ(data.getRewardProductID("reward_nail"), "");
    EXPECT_EQ(storedId("reward_nail"), "");
    KVRManager::getInstance()->findCSVItem("42001")->unPurchase();
    EXPECT_EQ(data.getRewardProductID("reward_nail"), "42001");
}

TEST_F(FreeStoreData, ANameNotInTheTableChangesNothing) {
    AdsRewardDataManager data;
    engine.clearLog();
    data.increaseItemSuccessCount("reward_hat", 1);
    data.clearCurrentRewardItemData("reward_hat");
    EXPECT_EQ(data.getItemCurrentCount("reward_hat"), 0);
    EXPECT_EQ(data.getRewardProductID("reward_hat"), "");
    EXPECT_EQ(data.randomNextRewardProductID("reward_hat"), "");
    EXPECT_EQ(storedCount("reward_hat"), -1);
    EXPECT_EQ(storedId("reward_hat"), "");
    EXPECT_TRUE(engine.logContains("The free store has no prize named \"reward_hat\": no video is counted."));
}

TEST_F(FreeStoreData, WithoutPrizeRowsTheStoreIsEmpty) {
    writeTable("configs/AdsRewardConfig.csv", "name,description,mode,target\n");
    EXPECT_TRUE(AdsRewardDataManager().getRewardItemName().empty());
    engine::FileUtils::getInstance()->removeFile(engine.writablePath() + "configs/AdsRewardConfig.csv");
    EXPECT_TRUE(AdsRewardDataManager().getRewardItemName().empty());
}

}  // namespace

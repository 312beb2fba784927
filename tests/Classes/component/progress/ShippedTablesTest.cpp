// The game's own tables in assets/configs, loaded as the launch loads them: they must load without a
// warning and hold what the activities, the free store and the gifts read from them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "depends/component/data/GameData.h"
#include "depends/component/freestore/AdsRewardDataManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/EngineTest.h"

namespace {

class ShippedTables : public engine::testing::EngineTest {
  protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setAssetRoot(TEST_ASSET_ROOT);
        engine.clearLog();
        catalogue.initConfig("configs/Quorva_0002_CN_KVR.csv");
        catalogue.unPurchaseAll(1);
        levels.initLvLockConfig("configs/tavi0002_data_allocation_1.csv");
        levels.initLvTaskConfig("configs/tavi0002_levelup_criteria.csv");
        clothes.initConfig("configs/DefaultClothes.csv");
    }

    // The rows of each category, in file order.
    std::map<std::string, std::vector<CSVItem*>> categories() {
        std::map<std::string, std::vector<CSVItem*>> rows;
        for (CSVItem* item : catalogue.getItemCollector()) {
            rows[item->getSort()].push_back(item);
        }
        return rows;
    }

    KVRManager catalogue;
    LVManager levels;
    GameData clothes;
};

TEST_F(ShippedTables, LoadWithoutAWarning) {
    AdsRewardDataManager prizes;
    EXPECT_EQ(engine.logLines(), (std::vector<std::string>{"csvParseLvTask : LOAD FINISH"}));
    EXPECT_GT(catalogue.getItemCollector().size(), 500u);
    EXPECT_EQ(prizes.getRewardItemName().size(), 4u);
}

TEST_F(ShippedTables, EveryItemOfAGridIsItsIconNumberAndHasAKindThatMeansSomething) {
    for (const auto& category : categories()) {
        const std::string& sort = category.first;
        const bool tool = sort.find("tool") != std::string::npos;
        for (size_t i = 0; i < category.second.size(); ++i) {
            CSVItem* item = category.second[i];
            SCOPED_TRACE(sort + " row " + std::to_string(i + 1) + " id " + item->getID());
            const int kind = std::stoi(item->getType());
            const std::string coin = item->getCoin();
            EXPECT_TRUE(kind >= 0 && kind <= 3);
            if (tool) {
                // A tool's reward row pays stars; its video row has no value.
                EXPECT_TRUE((kind == 2 && std::stoi(coin) > 0) || (kind == 1 && coin.empty()));
                continue;
            }
            // Item n of a grid is the n-th row of its category, and its id mod 100 is its icon number.
            EXPECT_EQ(std::stoi(item->getID()) % 100, static_cast<int>(i + 1));
            EXPECT_EQ(catalogue.findCSVItem(sort, static_cast<int64_t>(i + 1)), item);
            EXPECT_TRUE(kind == 2 ? std::stoi(coin) < 0 : coin.empty());
        }
    }
}

TEST_F(ShippedTables, HoldEveryCategoryTheActivitiesAskFor) {
    const std::map<std::string, std::vector<const char*>> grids = {
        {"make-up",
         {"h_eyebrow", "eye", "blush_brush", "eye_shadow", "lip", "eyeliner", "eyelash", "bling_eye_shadow",
          "bling_lip", "hair_style", "headwear", "earings", "necklace"}},
        {"dress-up",
         {"hair_style", "top", "coat", "bottoms", "dress", "socks", "handbag", "necklace", "shoes",
          "headwear", "bracelet", "earings", "eye"}},
        {"nails", {"ring", "nail", "pure", "bling", "pattern", "sticker", "deco"}},
        {"necklace",
         {"chain", "pendant_3", "pendant_2", "pendant_1", "color", "bling_color", "neck_sticker"}},
        {"contest", {"bg"}},
    };
    const auto rows = categories();
    for (const auto& activity : grids) {
        for (const char* sort : activity.second) {
            EXPECT_TRUE(rows.count(sort) != 0) << activity.first << " category " << sort;
        }
    }
    EXPECT_EQ(rows.at("bg").size(), 5u);            // the five contest venues
    EXPECT_EQ(rows.at("nail").size(), 5u);          // the five nail shapes
    EXPECT_GE(rows.at("bling_color").size(), 13u);  // both glitter kinds of the necklace painter occur
    EXPECT_EQ(catalogue.isFree("bg", 1), 0);        // the first venue is open
    // The dress-up's categories are the default-clothes table's type names.
    EXPECT_EQ(clothes.getTypeNames(),
              (std::vector<std::string>(grids.at("dress-up").begin(), grids.at("dress-up").end())));
}

TEST_F(ShippedTables, TheCountDownGiftsAreLastingMakeUpItems) {
    for (const char* id : {"22316", "22416", "22216"}) {
        CSVItem* gift = catalogue.findCSVItem(id);
        ASSERT_NE(gift, nullptr) << id;
        EXPECT_EQ(gift->getMode(), "2") << id;
        EXPECT_GE(categories()[gift->getSort()].size(), 16u) << id;
        EXPECT_NE(gift->getType(), "1") << id << ": a video unlock would be taken back at the next launch";
    }
}

TEST_F(ShippedTables, EveryPrizeOfTheFreeStoreHasItemsToGive) {
    AdsRewardDataManager prizes;
    for (const std::string& name : prizes.getRewardItemName()) {
        AdsRewardItemData* prize = prizes.getRewardItem(name);
        const std::string mode = prize->getMode();
        // Only these groups have an icon folder the store can show.
        EXPECT_TRUE(mode == "2" || mode == "3" || mode == "4") << name;
        EXPECT_FALSE(catalogue.getUnpurchasedItemsByMode(mode).empty()) << name;
        EXPECT_GT(std::stoi(prize->getTarget()), 0) << name;
    }
}

TEST_F(ShippedTables, EveryTaskCanBeDoneInOneVisit) {
    // The most operations one visit of each activity can count (a module's count starts again at each visit).
    const std::map<LVManager::Module, int> perVisit = {
        {LVManager::NECK_DES, 7},   // the first pick of each of its seven steps
        {LVManager::DRESS, 13},     // the first item of each category
        {LVManager::HOME_DECO, 5},  // the first five exchanges
        {LVManager::PK, 1},         // one win
    };
    for (int level = 1; level <= 5; ++level) {
        LVManager atLevel;
        atLevel.setProgress(level);
        atLevel.initLvTaskConfig("configs/tavi0002_levelup_criteria.csv");
        for (int m = 0; m < 7; ++m) {
            const auto module = static_cast<LVManager::Module>(m);
            const int task = atLevel.getModuleTask(module);
            EXPECT_GE(task, 1) << "level " << level << " module " << m;
            if (perVisit.count(module) != 0) {
                EXPECT_LE(task, perVisit.at(module)) << "level " << level << " module " << m;
            }
        }
    }
}

TEST_F(ShippedTables, TheDefaultClothesAreFreeItems) {
    for (int model = 1; model <= 5; ++model) {
        clothes.setModeId(model);
        for (const auto& entry : clothes.getCurModelIndexMap()) {
            SCOPED_TRACE("model " + std::to_string(model) + " " + entry.first);
            if (entry.second == 0) {
                continue;  // not worn
            }
            ASSERT_NE(catalogue.findCSVItem(entry.first, entry.second), nullptr);
            EXPECT_EQ(catalogue.isFree(entry.first, entry.second), 0);
            EXPECT_EQ(catalogue.findCSVItem(entry.first, entry.second)->getType(), "0");
        }
    }
}

}  // namespace

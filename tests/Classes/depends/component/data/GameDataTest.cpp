// The shared game state on real tables: the default-clothes fixture, header and row edge cases, the two index
// maps, finished stars and the retained make-up sprite. Each test builds its own GameData (the game uses the
// one of getInstance()), so no state leaks between tests.
#include <cstdint>
#include <map>
#include <string>

#include "depends/component/data/GameData.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/TempAssets.h"

namespace {

using IndexMap = GameData::IndexMap;

class GameDataTest : public engine::testing::TempAssets {
  protected:
    GameData data;
};

TEST_F(GameDataTest, OneInstancePerProcess) {
    GameData* first = SingleTon<GameData>::getInstance();
    EXPECT_EQ(first, GameData::getInstance());
    EXPECT_EQ(first->getModeId(), 1);
    EXPECT_EQ(first->getPkTotalScore(), 400);
}

TEST_F(GameDataTest, BeforeAnyTableEveryTypeIsOne) {
    EXPECT_EQ(data.getIndexByType("dress"), 1);
    EXPECT_TRUE(data.getCurModelIndexMap().empty());
    EXPECT_TRUE(data.getTypeNames().empty());
}

TEST_F(GameDataTest, LoadsTheShippedDefaultClothes) {
    engine::FileUtils::getInstance()->setAssetRoot(TEST_ASSET_ROOT);
    data.initConfig("configs/DefaultClothes.csv");
    EXPECT_EQ(data.getTypeNames(),
              (std::vector<std::string>{"hair_style", "top", "coat", "bottoms", "dress", "socks", "handbag",
                                        "necklace", "shoes", "headwear", "bracelet", "earings", "eye"}));
    EXPECT_EQ(data.getCurModelIndexMap(), (IndexMap{{"bottoms", 1},
                                                    {"bracelet", 0},
                                                    {"coat", 0},
                                                    {"dress", 0},
                                                    {"earings", 0},
                                                    {"eye", 1},
                                                    {"hair_style", 1},
                                                    {"handbag", 0},
                                                    {"headwear", 0},
                                                    {"necklace", 0},
                                                    {"shoes", 1},
                                                    {"socks", 0},
                                                    {"top", 1}}));
    data.setModeId(2);
    EXPECT_EQ(data.getIndexByType("dress"), 1);
    EXPECT_EQ(data.getIndexByType("eye"), 4);
    EXPECT_EQ(data.getIndexByType("hat"), 1);  // not a type of the table
}

TEST_F(GameDataTest, ReadsTheTableDialect) {
    // The third header cell is empty: "later" is ignored. Model 1 appears twice (the later row wins type by
    // type); cells are read as atoi does; a short row leaves its missing cells at 0. Columns are found by
    // header name, so "modelId" need not be first among the data.
    writeAsset("clothes.csv",
               "modelId,top,,later\n"
               "1,5,,9\n"
               "7, -3x,,\n"
               "1,6\n"
               "8\n");
    data.initConfig("clothes.csv");
    EXPECT_EQ(data.getTypeNames(), (std::vector<std::string>{"top"}));
    EXPECT_EQ(data.getCurModelIndexMap(), (IndexMap{{"top", 6}}));
    data.setModeId(7);
    EXPECT_EQ(data.getIndexByType("top"), -3);
    data.setModeId(8);
    EXPECT_EQ(data.getIndexByType("top"), 0);
    EXPECT_EQ(data.getIndexByType("later"), 1);
}

TEST_F(GameDataTest, NumbersBeyondTheIntRangeAreHeldAtItsEnds) {
    writeAsset("clothes.csv",
               "modelId,top,skirt\n"
               "99999999999,-99999999999,2147483647\n"
               "-2147483648,99999999999999999999999,-2147483648\n");
    data.initConfig("clothes.csv");
    data.setModeId(INT32_MAX);
    EXPECT_EQ(data.getCurModelIndexMap(), (IndexMap{{"skirt", INT32_MAX}, {"top", INT32_MIN}}));
    data.setModeId(INT32_MIN);
    EXPECT_EQ(data.getCurModelIndexMap(), (IndexMap{{"skirt", INT32_MIN}, {"top", INT32_MAX}}));
}

TEST_F(GameDataTest, AnUnreadableTableKeepsTheMapsButNotTheTypeNames) {
    writeAsset("clothes.csv", "modelId,top\n1,5\n");
    data.initConfig("clothes.csv");
    data.initConfig("missing.csv");
    EXPECT_TRUE(loggedLine("csv file has some problems."));
    EXPECT_TRUE(data.getTypeNames().empty());
    EXPECT_EQ(data.getIndexByType("top"), 5);
}

TEST_F(GameDataTest, ChoicesResetToTheDefaults) {
    writeAsset("clothes.csv", "modelId,top,skirt\n1,5,6\n");
    data.initConfig("clothes.csv");
    data.insertIndexData("top", 9);     // the player's choice for the mode id
    data.insertIndexData(1, "bag", 2);  // a type the table does not have
    data.insertIndexData(3, "top", 4);  // a model without defaults
    data.insertDefaultIndexData(1, "skirt", 8);
    EXPECT_EQ(data.getCurModelIndexMap(), (IndexMap{{"bag", 2}, {"skirt", 6}, {"top", 9}}));

    data.resetModelIndex(1);
    EXPECT_EQ(data.getCurModelIndexMap(), (IndexMap{{"skirt", 8}, {"top", 5}}));
    data.resetModelIndex(3);
    data.setModeId(3);
    EXPECT_TRUE(data.getCurModelIndexMap().empty());

    data.setModeId(1);
    data.clearIndexData();
    EXPECT_EQ(data.getIndexByType("top"), 1);
    data.resetModelIndex(1);  // the defaults outlive clearing the choices
    EXPECT_EQ(data.getIndexByType("top"), 5);
}

TEST_F(GameDataTest, AReloadEmptiesTheChoicesAndOverwritesTheDefaults) {
    writeAsset("a.csv", "modelId,top,skirt\n1,5,6\n");
    writeAsset("b.csv", "modelId,top\n1,7\n");
    data.initConfig("a.csv");
    data.initConfig("b.csv");
    EXPECT_EQ(data.getCurModelIndexMap(), (IndexMap{{"top", 7}}));
    data.resetModelIndex(1);  // the old default of "skirt" was overwritten nowhere, so it stays
    EXPECT_EQ(data.getCurModelIndexMap(), (IndexMap{{"skirt", 6}, {"top", 7}}));
}

TEST_F(GameDataTest, FinishedStarsKeepTheLastValue) {
    EXPECT_EQ(data.getMFinishedStar(GameData::SPA), 0);
    data.insertMFinishedStar(GameData::SPA, 5);
    data.insertMFinishedStar(GameData::SPA, 9);
    data.insertMFinishedStar(GameData::NECKLACE, 7);
    EXPECT_EQ(data.getMFinishedStar(GameData::SPA), 9);
    EXPECT_EQ(data.getMFinishedStar(GameData::NECKLACE), 7);
    data.clearMFinishedStar();
    EXPECT_EQ(data.getMFinishedStar(GameData::NECKLACE), 0);
}

TEST_F(GameDataTest, TheMakeUpSpriteIsRetainedWhileHeld) {
    engine::Sprite* first = engine::Sprite::create();
    engine::Sprite* second = engine::Sprite::create();
    first->retain();
    second->retain();
    data.setMakeUpSprite(first);
    data.setMakeUpSprite(first);  // the stored sprite: no count moves
    EXPECT_EQ(first->getReferenceCount(), 3u);
    data.setMakeUpSprite(second);
    EXPECT_EQ(first->getReferenceCount(), 2u);
    EXPECT_EQ(second->getReferenceCount(), 3u);
    data.setMakeUpSprite(nullptr);
    EXPECT_EQ(second->getReferenceCount(), 2u);
    EXPECT_EQ(data.getMakeUpSprite(), nullptr);
    data.setMakeUpSprite(second);
    data.clearMakeUpSprite();
    EXPECT_EQ(second->getReferenceCount(), 2u);
    first->release();
    second->release();
}

}  // namespace

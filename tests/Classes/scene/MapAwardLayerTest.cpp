// The academy map's award popup (MapAwardLayer, opened by MapScene::showVideoReward): what its draw gives,
// what it shows, what its button grants and stores (stars through the map's counter, or a decoration counted
// under "map_gifts_num"), once and one popup at a time, and the back key left to the map beneath it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "component/progress/KVRManager.h"
#include "engine/testing/Pictures.h"
#include "engine/ui/Text.h"
#include "scene/HomeDecoManager.h"
#include "scene/MapAwardLayer.h"
#include "tests/Classes/scene/MapTest.h"

namespace {

class MapAwardTest : public maptest::MapTest {
  protected:
    void SetUp() override {
        MapTest::SetUp();
        HomeDecoManager::getInstance()->initData();  // as the launch does: the seven defaults owned
    }

    // A quiet map whose counter has come in, with no sound asked for yet.
    void openQuietMap() {
        quietEntry();
        openMap();
        engine.advance(0.5);
        engine::AudioEngine::getInstance()->clearRecord();
    }
    static MapAwardLayer* award() { return MapAwardLayer::getShown(); }
    static engine::Node* part(const std::string& name) { return award()->getRootNode()->findByName(name); }
    static std::string text(const std::string& name) {
        auto* label = dynamic_cast<engine::ui::Text*>(part(name));
        return label ? label->getString() : "(none)";
    }
    // Waits for the entry, then taps "btn_get".
    void take() {
        ASSERT_NE(award(), nullptr) << "no award to take";
        engine.advance(0.4);
        tapOn(part("btn_get"));
    }
    static int wallet() { return KVRManager::getInstance()->getTotalVGC(); }
    static size_t owned() { return HomeDecoManager::getInstance()->getExistHomeDecoIdx().size(); }
    static int giftsCounted() {
        return engine::UserDefault::getInstance()->getIntegerForKey(MapAwardLayer::GIFTS_KEY, 0);
    }
};

TEST_F(MapAwardTest, ItsDrawGivesOneToTenStarsOrADecorationAsLikelyAndStarsOnceAllAreOwned) {
    std::set<int> stars;
    int decorations = 0;
    for (int draw = 0; draw < 400; ++draw) {
        const MapAwardLayer::Award award = MapAwardLayer::drawAward();
        if (award.decoration) {
            ++decorations;
        } else {
            stars.insert(award.stars);
        }
    }
    EXPECT_EQ(stars, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_NEAR(decorations, 200, 50);

    HomeDecoManager* rooms = HomeDecoManager::getInstance();
    while (!rooms->getNotExistHomeDecoIdx().empty()) {
        rooms->pkWinRandomIcon();
    }
    for (int draw = 0; draw < 50; ++draw) {
        EXPECT_FALSE(MapAwardLayer::drawAward().decoration) << "none is left to own";
    }
}

TEST_F(MapAwardTest, ItsButtonPaysTheStarsItShowsThroughTheMapsCounterOnce) {
    openQuietMap();
    const int before = wallet();
    ASSERT_NE(MapAwardLayer::showInNode(map, {false, 7}), nullptr);
    EXPECT_EQ(award()->getParent(), map);
    EXPECT_EQ(text("quantity"), "+7");
    EXPECT_EQ(text("award_name"), "星星");
    EXPECT_TRUE(part("award_star")->isVisible());
    EXPECT_FALSE(part("award_deco")->isVisible());
    EXPECT_EQ(audio("playEffect"), (std::vector<std::string>{"sound/ui/bt_pop.mp3"}));
    engine.advance(0.4);
    engine.writeScreen("map_award_stars");

    take();
    tapOn(part("btn_get"));  // during its exit: nothing more
    EXPECT_EQ(wallet(), before + 7);
    engine.advance(1.0);
    EXPECT_EQ(award(), nullptr);
    EXPECT_EQ(wallet(), before + 7);
    EXPECT_EQ(giftsCounted(), 0);
    EXPECT_EQ(owned(), HomeDecoManager::DEFAULT_DECO_IDS.size());
}

TEST_F(MapAwardTest, ADecorationIsStoredAtOnceAndCountedUnderMapGiftsNum) {
    openQuietMap();
    const int before = wallet();
    MapAwardLayer::showInNode(map, {true, 0});
    ASSERT_NE(award(), nullptr);
    EXPECT_EQ(text("quantity"), "+1");
    EXPECT_EQ(text("award_name"), "寝室装饰");
    EXPECT_FALSE(part("award_star")->isVisible());
    EXPECT_TRUE(part("award_deco")->isVisible());
    engine.advance(0.4);
    engine.writeScreen("map_award_decoration");

    take();
    ASSERT_EQ(owned(), HomeDecoManager::DEFAULT_DECO_IDS.size() + 1);
    const int granted = HomeDecoManager::getInstance()->getExistHomeDecoIdx().back();
    engine::UserDefault::destroyInstance();  // what a killed process leaves: both were flushed
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(HomeDecoManager::keyOf(granted), false));
    EXPECT_EQ(giftsCounted(), 1);
    EXPECT_EQ(wallet(), before);

    MapAwardLayer::showInNode(map, {true, 0});  // too early: the first is still going
    engine.advance(1.0);
    MapAwardLayer::showInNode(map, {true, 0});
    take();
    EXPECT_EQ(giftsCounted(), 2);
}

TEST_F(MapAwardTest, ShowVideoRewardOpensOneAwardAtATimeAndTheBackKeyGoesOnToTheMap) {
    openQuietMap();
    engine.advance(2.0);
    map->showVideoReward();
    MapAwardLayer* first = award();
    ASSERT_NE(first, nullptr);
    map->showVideoReward();
    EXPECT_EQ(award(), first);
    int awards = 0;
    for (engine::Node* child : map->getChildren()) {
        awards += dynamic_cast<MapAwardLayer*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(awards, 1);
    engine.pressBack();
    engine.step();
    EXPECT_EQ(shelltest::shown(), "fade to LoadingScene");
}

}  // namespace

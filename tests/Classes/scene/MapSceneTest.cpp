// The academy map through real touches and the manual clock: it draws the campus and scrolls to its first
// offset; a clean tap on a building enters its activity half a second later behind the screen lock, a drag
// never does; the bar's buttons and the back key; the entered sequence runs once per map, the hand prompt
// once per process; the level-up and diploma conditions; a map that goes while the free store is open is not
// given back to the ads facade.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "component/helper/NodeHelper.h"
#include "component/progress/LVManager.h"
#include "depends/component/freestore/AdsRewardLayer.h"
#include "depends/component/ui/ParallaxScrollView.h"
#include "depends/znlibrary/ads/ZNRewardManager.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/testing/CaseName.h"
#include "engine/testing/Pictures.h"
#include "engine/ui/Timeline.h"
#include "scene/SettingLayer.h"
#include "tests/Classes/scene/MapTest.h"

namespace {

using engine::Vec2;
namespace script = javatest::script;

// This is how the tests see that a move took place, so it must match the logged text, trailing
// space included. If the log line is reworded, the checks that expect a count of 0 go on passing
// without testing anything.
const char* const MOVE_LINE = "HomeScene------------------>enterScene----click------> ";

class MapSceneTest : public maptest::MapTest {
  protected:
    // A quiet map, scrolled to its first offset.
    void openSettledMap() {
        // The first scroll takes two seconds, so after 2.1 the buildings have stopped and fixed
        // screen points can be tapped. The log and the recorded service calls are cleared last, so
        // that the counts in a test leave out the entry's own, such as its showMoreIcon.
        quietEntry();
        openMap();
        engine.advance(2.1);
        engine.clearLog();
        script::reset();
    }

    // Found by type among the content layer's direct children; null if there is none.
    ParallaxScrollView* scrollView() const {
        for (engine::Node* child : map->getContentLayer()->getChildren()) {
            if (auto* view = dynamic_cast<ParallaxScrollView*>(child)) {
                return view;
            }
        }
        return nullptr;
    }

    int handPrompts() const {
        int hands = 0;
        // Held in a std::function because the lambda calls itself by name. It walks the whole tree
        // under the map, so the count does not depend on which node the prompt is attached to.
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            hands += node->getName() == "hand_root" ? 1 : 0;
            for (engine::Node* child : node->getChildren()) {
                walk(child);
            }
        };
        walk(map);
        return hands;
    }
};

TEST_F(MapSceneTest, TheCampusDrawsAndScrollsToItsFirstOffsetInTwoSeconds) {
    quietEntry();
    openMap();
    ASSERT_NE(scrollView(), nullptr);
    EXPECT_EQ(scrollView()->getContentSize(), engine::Size(1340, 2050));
    engine.advance(1.0);
    // The offset falls towards -218.8, so a greater value halfway through shows that the map is
    // still moving and did not jump to its place.
    EXPECT_GT(scrollView()->getContentOffset().x, -218.8f);
    engine.advance(1.05);
    EXPECT_EQ(scrollView()->getContentOffset(), Vec2(-218.8f, 0.0f));

    // The necklace building's wall (lilac) and its title board (cream, the necklace title) where the map
    // skeleton puts them at that offset.
    engine::Image* screen = engine.readScreen();
    // Both samples are taken from the one screen read above, so they show the same frame.
    auto pixel = [screen](float x, float y) { return engine::testing::pixelAt(screen, Vec2(x, y)); };
    EXPECT_TRUE(engine::testing::near(pixel(300, 360), engine::Color4B(200, 170, 230, 255), 12))
        << engine::testing::describe(pixel(300, 360));
    EXPECT_TRUE(engine::testing::near(pixel(270, 560), engine::Color4B(250, 235, 245, 255), 12))
        << engine::testing::describe(pixel(270, 560));
}

// The campus is twice the screen's size and more: what lies wholly off the screen is not sent to the
// renderer, and the scrolled map looks exactly as it does when everything is sent.
TEST_F(MapSceneTest, AScrolledMapLeavesOutWhatLiesOffTheScreenAndLooksTheSame) {
    openSettledMap();
    scrollView()->setContentOffset(Vec2(-600.0f, -900.0f));
    engine.step();
    engine::Renderer* renderer = engine.renderer();
    // The reference picture is drawn with culling off, and its draw count is kept before the
    // second picture is drawn.
    renderer->setCulling(false);
    engine::Image* everything = engine.readScreen();
    const unsigned everythingDraws = renderer->getDrawCallCount();
    renderer->setCulling(true);
    engine::Image* culled = engine.readScreen();
    ASSERT_TRUE(everything && culled);
    // Without this check, equal pictures would prove nothing: they would also be equal if culling
    // had left nothing out.
    EXPECT_GT(renderer->getCulledCount(), 0u);
    EXPECT_LT(renderer->getDrawCallCount(), everythingDraws);
    // Must hold before the memory comparison, which reads that many bytes from both pictures.
    ASSERT_EQ(culled->getDataLen(), everything->getDataLen());
    EXPECT_EQ(std::memcmp(culled->getData(), everything->getData(), culled->getDataLen()), 0)
        << "the pictures differ";
}

TEST_F(MapSceneTest, TheSevenTapAreasLieOverTheBuildingsInTagOrder) {
    openSettledMap();
    const std::vector<MapScene::_ClickAttriubute>& table = MapScene::getBuildingTable();
    ASSERT_EQ(table.size(), 7u);
    // Scene types in row order, which is not their numerical order: row 0 leads to 10 and row 4 to
    // 9. A row moved in the table has to be moved here too, or the wrong activity is expected.
    const std::vector<int> types = {10, 2, 3, 4, 9, 7, 8};
    for (int row = 0; row < 7; ++row) {
        engine::Node* area = buildingArea(row);
        ASSERT_NE(area, nullptr) << row;
        // The tap area is placed from the table's origin, so a building's position is changed in
        // the table alone.
        EXPECT_EQ(area->getPosition(), table[row].area.origin) << row;
        EXPECT_EQ(area->getContentSize(), engine::Size(300, 300)) << row;
        EXPECT_EQ(static_cast<int>(table[row].sceneType), types[row]) << row;
    }
}

struct TapCase {
    const char* name;
    // Finger steps after touching down on the necklace building at (355, 392).
    std::vector<Vec2> steps;
    bool enters;
    friend void PrintTo(const TapCase& c, std::ostream* out) { *out << c.name; }
};

class TapRoad : public MapSceneTest, public ::testing::WithParamInterface<TapCase> {};

// Each step is judged by itself, not the distance from the start. Six points out and six back end
// where they began and still do not enter, while eight steps of five travel 40 points, to x 395,
// and do. Fifty steps of five upwards contain no step too long but end at y 642, outside the
// building.
TEST_P(TapRoad, OnlyATouchWithNoStepOverFivePointsThatEndsInsideEntersTheBuilding) {
    openSettledMap();
    Vec2 finger(355, 392);
    engine.touchBegan(finger, 1);
    for (const Vec2& step : GetParam().steps) {
        finger += step;
        engine.touchMoved(finger, 1);
    }
    engine.touchEnded(finger, 1);
    // The lock appears as the finger lifts, half a second before the move, and keeps further
    // touches from starting another move in between. A rejected touch must not set it.
    engine::Node* lock = running()->getChildByTag(NodeHelper::LOCK_TAG);
    EXPECT_EQ(lock != nullptr, GetParam().enters);
    engine.advance(0.45);
    EXPECT_EQ(engine.logCount(MOVE_LINE), 0u) << "not before half a second";
    // The checks at 0.45 s and 0.55 s enclose the half second from both sides.
    engine.advance(0.1);
    EXPECT_EQ(engine.logCount(MOVE_LINE), GetParam().enters ? 1u : 0u);
    EXPECT_EQ(script::count("QVMoreGame", "hideMoreIcon"), GetParam().enters ? 1 : 0);
    // Holds for both outcomes: an accepted tap's lock must be gone once the move has been made.
    EXPECT_EQ(running()->getChildByTag(NodeHelper::LOCK_TAG), nullptr);
    EXPECT_EQ(shelltest::shown(), GetParam().enters ? "fade to LoadingScene" : "MapScene");
}

INSTANTIATE_TEST_SUITE_P(
    Touches, TapRoad,
    ::testing::Values(TapCase{"StillTap", {}, true},
                      TapCase{"OneStepOfSixAlongX", {Vec2(6, 0), Vec2(-6, 0)}, false},
                      TapCase{"OneStepOfSixAlongY", {Vec2(0, -6), Vec2(0, 6)}, false},
                      TapCase{"SlowDragOfFivePointSteps", std::vector<Vec2>(8, Vec2(5, 0)), true},
                      TapCase{"EndsAboveTheBuilding", std::vector<Vec2>(50, Vec2(0, 5)), false}),
    engine::testing::CaseName());

TEST_F(MapSceneTest, TheBuildingsVoiceIsHeardAsItsActivityIsEntered) {
    openSettledMap();
    // Leaves out the sounds of the map's entry, so the lists below are complete: the sparkle alone
    // at the tap, then the building's voice as the move is made.
    engine::AudioEngine::getInstance()->clearRecord();
    engine.tap(Vec2(200, 760));  // the make-up castle
    EXPECT_EQ(audio("playEffect"), (std::vector<std::string>{"sound/ui/the stars flash.mp3"}));
    engine.advance(0.55);
    EXPECT_EQ(audio("playEffect"),
              (std::vector<std::string>{"sound/ui/the stars flash.mp3", "sound/model/makeup_castle.mp3"}));
}

TEST_F(MapSceneTest, TheTapSparkleRemovesItselfWhenItHasEnded) {
    openSettledMap();
    SceneEnter::destroyInstance();  // without a switcher the move only logs, so the map stays
    const size_t before = map->getContentLayer()->getChildrenCount();
    engine.tap(Vec2(355, 392));
    // Exactly one child more: the whole sparkle is a single node on the content layer.
    EXPECT_EQ(map->getContentLayer()->getChildrenCount(), before + 1);
    // The last spark may start at 0.5 s and live 0.9 s, so everything is over by 1.4 s at the
    // latest and two seconds leave some room.
    engine.advance(2.0);  // 0.5 s of sparks, each living at most 0.9 s
    EXPECT_EQ(map->getContentLayer()->getChildrenCount(), before);
}

struct LeaveCase {
    const char* name;
    bool homeButton;
    friend void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }
};

class LeavingForTheTitle : public MapSceneTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingForTheTitle, TheHomeButtonAndTheBackKeyBothLeadToTheTitle) {
    openSettledMap();
    if (GetParam().homeButton) {
        tapOn(barNode("btn_home"));
    } else {
        engine.pressBack();
    }
    engine.step();
    EXPECT_EQ(shelltest::shown(), "fade to LoadingScene") << "the bar's confirm dialog does not hold it";
    // Only the home button hides the partner's icon on its way out; the back key leaves without
    // that call.
    EXPECT_EQ(script::count("QVMoreGame", "hideMoreIcon"), GetParam().homeButton ? 1 : 0);
    // LoadingScene is only a stop on the way: the title itself comes some frames later, and a
    // result above 0 means that it did appear.
    EXPECT_GT(framesUntilShown("HomeScene"), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingForTheTitle,
                         ::testing::Values(LeaveCase{"HomeButton", true}, LeaveCase{"BackKey", false}),
                         engine::testing::CaseName());

TEST_F(MapSceneTest, TheBonusButtonOpensTheSignInAlsoWhenNothingCanBeClaimed) {
    openSettledMap();
    EXPECT_EQ(DailyBoundsLayer::getShown(), nullptr) << "the entry opened it only with a claim to make";
    // The button does not ask whether there is something to claim; that condition belongs to the
    // entry alone.
    tapOn(barNode("btn_bonus"));
    EXPECT_NE(DailyBoundsLayer::getShown(), nullptr);
}

TEST_F(MapSceneTest, TheMoreGamesAndSettingsButtonsOpenThePartnersPageAndTheSettings) {
    openSettledMap();
    tapOn(barNode("btn_moregame"));
    EXPECT_EQ(script::count("QVMoreGame", "showMoreGame"), 1);
    tapOn(barNode("btn_setting"));
    // The settings are looked for by type among the map's direct children, and counting them shows
    // a layer that was opened twice.
    int settings = 0;
    for (engine::Node* child : map->getChildren()) {
        settings += dynamic_cast<SettingLayer*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(settings, 1);
}

TEST_F(MapSceneTest, TheEnteredSequenceRunsOncePerMapAndListensUntilTheMapLeaves) {
    quietEntry();
    openMap();
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(MapScene::GUIDANCE_KEY, false));
    // The call to show the icon serves as the mark that the sequence ran; it is counted again
    // after the second callback.
    EXPECT_EQ(script::count("QVMoreGame", "showMoreIcon"), 1);
    EXPECT_EQ(map->getContentLayer()->getChildByTag(NodeHelper::LOCK_TAG), nullptr) << "unlocked at its end";
    EXPECT_TRUE(ZNRewardManager::getInstance()->hasDelegate(map));

    map->onEnterTransitionDidFinish();  // a second callback on the same map
    EXPECT_EQ(script::count("QVMoreGame", "showMoreIcon"), 1);
    // A second callback must not set the lock again either: with no sequence running to take it
    // off, the map would stay locked.
    EXPECT_EQ(map->getContentLayer()->getChildByTag(NodeHelper::LOCK_TAG), nullptr);

    engine::Director::getInstance()->replaceScene(shelltest::named("Elsewhere"));
    engine.step();
    // A map that stayed registered after leaving would be called by the reward manager once it had
    // been freed.
    EXPECT_FALSE(ZNRewardManager::getInstance()->hasDelegate(map));
}

TEST_F(MapSceneTest, AMapThatGoesWhileTheFreeStoreIsOpenIsNotGivenBackToTheAdsFacade) {
    quietEntry();
    openMap();
    ZNAdsManager* ads = ZNAdsManager::getInstance();
    ASSERT_TRUE(ads->hasDelegate(map));
    // Taken while the map is still registered and before the store opens, as the store takes the
    // list over and hands it back when it goes.
    const size_t withMap = ads->getStoredDelegates().size();
    AdsRewardLayer::show(nullptr);  // over the map, as its entry button opens it
    engine.step();
    ASSERT_FALSE(ads->hasDelegate(map)) << "the store holds the list";
    engine::Director::getInstance()->replaceScene(shelltest::named("Elsewhere"));
    engine.step(2);  // the map leaves before the store, then both are freed
    // The map has been freed by now, so the fixture's pointer is cleared to keep later code from
    // using it.
    map = nullptr;
    // One fewer, not none: the other delegates must all come back, and only the map that has gone
    // is left out.
    EXPECT_EQ(ads->getStoredDelegates().size(), withMap - 1) << "the map is not given back";

    // An ads event from the phone's own thread now reaches no map.
    javatest::callVoid(adsObject, "reportCollapsed", "(I)V", 3571);
    // No expectation follows. The test is that these frames run to their end, since delivering the
    // event to the freed map would be an access to dead memory.
    javatest::later::advance(0);
    engine.step(2);
}

TEST_F(MapSceneTest, TheHandPromptShowsOnTheFirstMapOfTheLaunchOnly) {
    quietEntry();
    openMap();
    EXPECT_EQ(handPrompts(), 1);
    // This is a new map in the same process, so the missing prompt shows that the memory of it
    // outlives the map.
    openMap();
    EXPECT_EQ(handPrompts(), 0);
}

struct CelebrationCase {
    const char* name;
    // Modules finished at level 1 (all seven raise the level); the level set before that.
    int finishedModules;
    int level;
    bool diplomaShownBefore;
    bool levelUp;
    bool diploma;
    friend void PrintTo(const CelebrationCase& c, std::ostream* out) { *out << c.name; }
};

class Celebrations : public MapSceneTest, public ::testing::WithParamInterface<CelebrationCase> {};

TEST_P(Celebrations, TheLevelUpNeedsAnAppliedLevelAndTheDiplomaTheWholeLastLevelOnce) {
    const CelebrationCase& c = GetParam();
    LVManager* levels = LVManager::getInstance();
    if (c.level > 1) {
        levels->upgradeTo(c.level);
        levels->checkLevelUp();
        // The answer is dropped; the call is made for its effect on the manager. Setting up a
        // level must not itself count as a level-up: the row that starts at level 5 with six
        // modules finished expects no popup.
        levels->isNeedUpgradeLevel();
    }
    for (int module = 0; module < c.finishedModules; ++module) {
        levels->finishModuleTask(static_cast<LVManager::Module>(module));
    }
    // Written in every case, also when false, so that each row starts from a known value.
    engine::UserDefault::getInstance()->setBoolForKey(MapScene::DIPLOMA_KEY, c.diplomaShownBefore);
    quietEntry();
    openMap();
    // The popup hangs on the running scene, not on the map, and is known by the name of its root
    // node. A layer without a root is passed over.
    auto upgradePopups = [] {
        int popups = 0;
        for (engine::Node* child : running()->getChildren()) {
            auto* layer = dynamic_cast<StudioLayer*>(child);
            popups +=
                layer && layer->getRootNode() && layer->getRootNode()->getName() == "upgrade_root" ? 1 : 0;
        }
        return popups;
    };
    EXPECT_EQ(upgradePopups(), c.levelUp ? 1 : 0);
    // Seven modules at level 4 lead to level 5. At level 5 there is nothing higher, so the level
    // stays and the diploma takes the popup's place.
    EXPECT_EQ(levels->getLevel(), c.levelUp ? c.level + 1 : c.level);
    bool diplomaShown = false;
    for (engine::Node* child : map->getUILayer()->getChildren()) {
        diplomaShown = diplomaShown || child->getName() == "diploma_root";
    }
    EXPECT_EQ(diplomaShown, c.diploma);
    // Showing the diploma sets the key, and nothing on the map clears it: in the row where it was
    // seen before, no diploma appears and the key is still true.
    EXPECT_EQ(engine::UserDefault::getInstance()->getBoolForKey(MapScene::DIPLOMA_KEY, false),
              c.diploma || c.diplomaShownBefore);
}

// The three flags of a row are, in order, diploma seen before, level-up expected and diploma
// expected. They share one type, so the compiler does not notice when two are swapped.
INSTANTIATE_TEST_SUITE_P(Conditions, Celebrations,
                         ::testing::Values(CelebrationCase{"NothingFinished", 0, 1, false, false, false},
                                           CelebrationCase{"SixOfSeven", 6, 1, false, false, false},
                                           CelebrationCase{"LevelOneCompleted", 7, 1, false, true, false},
                                           CelebrationCase{"LevelFourCompleted", 7, 4, false, true, false},
                                           CelebrationCase{"LastLevelCompleted", 7, 5, false, false, true},
                                           CelebrationCase{"LastLevelDiplomaSeen", 7, 5, true, false, false},
                                           CelebrationCase{"LastLevelUnfinished", 6, 5, false, false, false}),
                         engine::testing::CaseName());

}  // namespace

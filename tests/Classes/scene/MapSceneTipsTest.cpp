// The map's unicorn tips and its first-visit intro dialogue, through real taps and the manual clock: which
// tip is chosen, how the bubble opens and closes, the automatic tip and what cancels it; the thirteen timed
// steps with their speakers, the table that only blocks touches, the natural end and the skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "component/progress/LVManager.h"
#include "engine/base/Ref.h"
#include "engine/testing/CaseName.h"
#include "engine/testing/Pictures.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "tests/Classes/scene/MapTest.h"

namespace {

const char* const NECKLACE_INTRO = "经过了一天漫长的旅途，让我们去做一条项链放松一下吧！";
const char* const NECKLACE_REMINDERS[] = {"上了一天课，整个人都筋疲力竭啦，让我们做一条项链放松放松！",
                                          "经过一天的努力学习，让我们来做一条漂亮的项链奖励自己吧！"};
const char* const SPA_INTRO = "白亮的皮肤对公主来说是至关重要的，让我们来上一节皮肤美容课程吧！";
const char* const CONTEST_INTRO = "竞技场是一个可以检验你学习情况的地方，保持信心，相信自己去参赛吧！";
const char* const FIRST_LINE = "Lysa，欢迎来到Velmont！我叫Mirel，你的独角兽守护人";
const char* const SECOND_LINE = "你好Mirel，很高兴见到你";
const char* const SIXTH_LINE =
    "在每一个城堡去学习和练习相关的技术，你可以得到钻石。当你在当前级别得到了所有钻石，你的魅力能量就会得到提"
    "升。";

class MapTipsTest : public maptest::MapTest {
  protected:
    engine::Node* bubble() const { return barNode("text_bg"); }
    std::string bubbleText() const { return textOf(bubble()->findByName("Text")); }
    std::string textOf(const std::string& name) const { return textOf(barNode(name)); }
    static std::string textOf(engine::Node* node) {
        auto* text = dynamic_cast<engine::ui::Text*>(node);
        return text ? text->getString() : "(none)";
    }
    engine::ui::Timeline* barTimeline() const {
        for (engine::Node* child : map->getUILayer()->getChildren()) {
            if (auto* bar = dynamic_cast<UIButtonLayer*>(child)) {
                return bar->getActionTimeLine();
            }
        }
        return nullptr;
    }
    bool entered() const {
        return engine::UserDefault::getInstance()->getBoolForKey(MapScene::GUIDANCE_KEY, false);
    }
    // A first visit, the dialogue starting 0.25 s after the map's first frame.
    void openFirstVisit() {
        quietEntry();
        openMap(true);
    }
};

// --- tips ------------------------------------------------------------------------------------------------

struct TipCase {
    const char* name;
    int level;
    // Modules finished at that level.
    std::vector<int> finished;
    // The texts the tip may be (every one of them appears over many draws); empty: the tip is "".
    std::vector<std::string> tips;
    friend void PrintTo(const TipCase& c, std::ostream* out) { *out << c.name; }
};

class TipChoice : public MapTipsTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(TipChoice, TheFirstUnfinishedModuleInModuleOrderGivesItsIntroductionAtLevelOneElseAReminder) {
    LVManager* levels = LVManager::getInstance();
    if (GetParam().level > 1) {
        levels->upgradeTo(GetParam().level);
        levels->checkLevelUp();
    }
    for (int module : GetParam().finished) {
        levels->finishModuleTask(static_cast<LVManager::Module>(module));
    }
    quietEntry();
    openMap();
    std::set<std::string> drawn;
    for (int draw = 0; draw < 40; ++draw) {
        drawn.insert(map->getUnicornTips());
    }
    std::set<std::string> expected(GetParam().tips.begin(), GetParam().tips.end());
    if (expected.empty()) {
        expected.insert("");
    }
    EXPECT_EQ(drawn, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, TipChoice,
    ::testing::Values(TipCase{"LevelOneFromTheStart", 1, {}, {NECKLACE_INTRO}},
                      TipCase{"LevelOneNecklaceDone", 1, {0}, {SPA_INTRO}},
                      // Module order, not the level's play order (necklace, spa, nail, make-up, ...).
                      TipCase{"LevelOneAllButTheContest", 1, {0, 1, 2, 3, 4, 5}, {CONTEST_INTRO}},
                      TipCase{"LevelTwoFromTheStart", 2, {}, {NECKLACE_REMINDERS[0], NECKLACE_REMINDERS[1]}},
                      TipCase{"LastLevelAllDone", 5, {0, 1, 2, 3, 4, 5, 6}, {}}),
    engine::testing::CaseName());

TEST_F(MapTipsTest, TwoTapsOnTheUnicornOpenTheBubbleThenCloseItWithAFreshTip) {
    quietEntry();
    openMap();
    EXPECT_EQ(bubble()->getScale(), 0.0f);
    tapOn(barNode("btn_unicorn"));
    engine.advance(0.2);
    EXPECT_EQ(bubble()->getScale(), 1.0f);
    EXPECT_EQ(bubbleText(), NECKLACE_INTRO);
    LVManager::getInstance()->finishModuleTask(LVManager::NECK_DES);
    tapOn(barNode("btn_unicorn"));
    EXPECT_EQ(bubbleText(), SPA_INTRO) << "the new tip goes in as it closes";
    engine.advance(0.2);
    EXPECT_EQ(bubble()->getScale(), 0.0f);
}

TEST_F(MapTipsTest, ATapWhileTheBubbleMovesOpensIt) {
    quietEntry();
    openMap();
    tapOn(barNode("btn_unicorn"));
    engine.advance(0.2);
    tapOn(barNode("btn_unicorn"));  // closing
    engine.advance(0.05);
    tapOn(barNode("btn_unicorn"));
    engine.advance(0.2);
    EXPECT_EQ(bubble()->getScale(), 1.0f);
}

TEST_F(MapTipsTest, TheUnicornSpeaksByItselfFiveSecondsAfterTheMapHasSettled) {
    quietEntry();
    openMap();
    engine.advance(4.9);
    EXPECT_EQ(bubble()->getScale(), 0.0f);
    engine.advance(0.3);
    EXPECT_EQ(bubble()->getScale(), 1.0f);
    EXPECT_EQ(bubbleText(), NECKLACE_INTRO);
}

TEST_F(MapTipsTest, ATapBeforeTheAutomaticTipCancelsIt) {
    quietEntry();
    openMap();
    engine.advance(2.0);
    tapOn(barNode("btn_unicorn"));
    engine.advance(4.0);
    EXPECT_EQ(bubble()->getScale(), 1.0f) << "not toggled again at 5 s";
}

TEST_F(MapTipsTest, LeavingTheStageCancelsTheAutomaticTip) {
    quietEntry();
    openMap();
    engine.advance(2.0);
    engine::RetainGuard keep(map);
    engine::Node* scene = map->getParent();
    map->removeFromParentAndCleanup(false);  // off the stage, as under a pushed scene
    scene->addChild(map);                    // back on it, where its schedules would resume
    engine.advance(6.0);
    EXPECT_EQ(bubble()->getScale(), 0.0f);
}

// --- the intro dialogue ----------------------------------------------------------------------------------

TEST_F(MapTipsTest, TheDialogueShowsItsStepsByTheirTimesAndEndsAfterSeventySevenSeconds) {
    openFirstVisit();
    EXPECT_NE(map->getContentLayer()->getChildByTag(NodeHelper::LOCK_TAG), nullptr) << "no building taps";
    engine.advance(0.3);
    EXPECT_EQ(textOf("Text_unicorn"), FIRST_LINE);
    EXPECT_EQ(barTimeline()->getCurrentAnimationName(), "dialog_table_in");
    EXPECT_EQ(lastMusic(), "sound/bg/bg_con2.mp3");

    engine.advance(6.0);  // 6.3 s: step 2, Lysa's
    EXPECT_EQ(textOf("Text_Lysa"), SECOND_LINE);
    EXPECT_EQ(barTimeline()->getCurrentAnimationName(), "dialog_Lysa_in");
    EXPECT_TRUE(barTimeline()->isPlaying());

    engine.advance(20.0);  // 26.3 s: step 6 follows step 5 of the same speaker, so only the text changes
    EXPECT_EQ(textOf("Text_unicorn"), SIXTH_LINE);
    EXPECT_EQ(barTimeline()->getCurrentAnimationName(), "dialog_unicorn_in");
    EXPECT_FALSE(barTimeline()->isPlaying());

    engine.advance(50.85);  // 77.15 s
    EXPECT_FALSE(entered());
    engine.advance(0.2);  // 77.35 s
    EXPECT_TRUE(entered());
    EXPECT_EQ(map->getUILayer()->getChildByName("btn_skip"), nullptr);
    engine.step();
    EXPECT_EQ(barNode("dialog_box")->getScale(), 0.0f) << "the table has gone";
    EXPECT_EQ(map->getContentLayer()->getChildByTag(NodeHelper::LOCK_TAG), nullptr);
    EXPECT_EQ(lastMusic(), "sound/bg/bg_con2.mp3") << "the natural end leaves the dialogue's music on";
}

TEST_F(MapTipsTest, TapsOnTheDialogueTableDoNotMoveItOn) {
    openFirstVisit();
    engine.advance(1.0);
    tapOn(barNode("dialog_table"));
    engine.advance(4.0);  // 5 s: still step 1
    EXPECT_EQ(textOf("Text_unicorn"), FIRST_LINE);
    EXPECT_EQ(textOf("Text_Lysa"), "");
}

TEST_F(MapTipsTest, TheSkipButtonEndsTheDialogueAndBringsTheMapsMusicBack) {
    openFirstVisit();
    engine.advance(3.0);
    EXPECT_FALSE(engine.logContains("--------->play bg muc"));
    tapOn(map->getUILayer()->getChildByName("btn_skip"));
    EXPECT_TRUE(engine.logContains("--------->play bg muc"));
    EXPECT_EQ(lastMusic(), "sound/bg/map_bg.mp3");
    EXPECT_TRUE(entered());
    EXPECT_EQ(map->getUILayer()->getChildByName("btn_skip"), nullptr);
    engine.step();
    EXPECT_EQ(barNode("dialog_box")->getScale(), 0.0f) << "the table has gone";
    engine.advance(10.0);  // the step on show runs out; nothing follows it
    EXPECT_EQ(textOf("Text_Lysa"), "");
    EXPECT_EQ(map->getContentLayer()->getChildByTag(NodeHelper::LOCK_TAG), nullptr);
}

// The table, scaled away with its dialogue, no longer keeps touches from the bar beneath where it stood.
TEST_F(MapTipsTest, AfterTheDialogueTheBarBelowTheTableTakesTapsAgain) {
    openFirstVisit();
    engine.advance(1.0);
    tapOn(map->getUILayer()->getChildByName("btn_skip"));
    engine.advance(1.0);
    tapOn(barNode("btn_freegifts"));
    EXPECT_EQ(javatest::script::count("QVMoreGame", "showIntegralWall"), 1);
}

// The bar's buttons work during the dialogue, so a tip may open over its table: the bubble is drawn above
// it, exactly as it looks with no table there.
TEST_F(MapTipsTest, ATipOpenedDuringTheDialogueIsDrawnOverItsTable) {
    openFirstVisit();
    engine.advance(1.0);
    tapOn(barNode("btn_unicorn"));
    engine.advance(0.2);
    ASSERT_EQ(bubble()->getScale(), 1.0f);
    engine::Image* withTable = engine.readScreen();  // both pooled, alive until the next frame
    barNode("dialog_box")->setVisible(false);
    engine::Image* withoutTable = engine.readScreen();
    ASSERT_TRUE(withTable && withoutTable);

    // The bubble's box on the screen, less its rounded corners.
    const engine::Size size = bubble()->getContentSize();
    const engine::Vec2 low = bubble()->convertToWorldSpace(engine::Vec2(30, 30));
    const engine::Vec2 high = bubble()->convertToWorldSpace(engine::Vec2(size.width - 30, size.height - 30));
    int differing = 0;
    for (int y = int(low.y); y < int(high.y); ++y) {
        for (int x = int(low.x); x < int(high.x); ++x) {
            const engine::Color4B a = engine::testing::pixelAt(withTable, x, y);
            const engine::Color4B b = engine::testing::pixelAt(withoutTable, x, y);
            differing += (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ? 1 : 0;
        }
    }
    EXPECT_GT(high.x - low.x, 100.0f);
    EXPECT_EQ(differing, 0) << "pixels of the bubble that the table changes";
}

TEST_F(MapTipsTest, ASkipBeforeTheFirstLineStillStartsTheMapsMusic) {
    openFirstVisit();
    tapOn(map->getUILayer()->getChildByName("btn_skip"));
    EXPECT_EQ(lastMusic(), "sound/bg/map_bg.mp3");
    const std::vector<std::string> played = audio("playBackgroundMusic");
    EXPECT_EQ(std::count(played.begin(), played.end(), "sound/bg/map_bg.mp3"), 2)
        << "at entry and after skip";
}

}  // namespace

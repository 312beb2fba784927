// The contest on the shipped assets, catalogue and tables, with real touches and the manual clock: its
// set-up and the carousel it shows, the venue's star price, the princess and the rival, the two bars counted
// in frames and the decision, the result popup, a win's rewards on their timeline and when it is cut short,
// the preview, the restart into a new dress-up and the road through the module reward. Pictures are written
// beside the test program (contest-*.png).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "component/progress/CoinLayer.h"
#include "component/progress/ModuleSettlementLayer.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Transition.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/testing/CaseName.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "scene/LoadingScene.h"
#include "scene/activity/Princess.h"
#include "scene/dressup/DressUpScene.h"
#include "tests/Classes/scene/pk/ContestTest.h"

namespace {

using engine::Vec2;
using engine::testing::centreOf;
namespace script = javatest::script;

class PKSceneTest : public contesttest::ContestTest {
  protected:
    void SetUp() override {
        ContestTest::SetUp();
        listener = engine::Node::create();
        listener->retain();
        engine::NotificationCenter::getInstance()->addObserver(
            listener, [this](engine::Ref*) { ++operations; }, "noti_module_operate_finish");
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeObserver(listener, "noti_module_operate_finish");
        listener->release();
        ContestTest::TearDown();
    }

    // The contest with the player's score from GameData and the rival's fixed, bars started.
    void staged(int player, int rival) {
        GameData::getInstance()->setPkTotalScore(player);
        open();
        contest->setScores(player, rival);
        chooseAndStart();
    }
    // A win decided and its popup up.
    void won() {
        staged(700, 560);
        ASSERT_GT(framesUntilDecided(), 0);
        ASSERT_NE(contest->getPopup(), nullptr);
    }
    engine::Node* barNode(const std::string& name) const {
        return contest->getButtonLayer()->getRootNode()->findByName(name);
    }
    void tapOn(engine::Node* root, const std::string& name) {
        engine::Node* button = root ? root->findByName(name) : nullptr;
        ASSERT_NE(button, nullptr) << name;
        engine.tap(centreOf(button));
        engine.step();
    }
    static bool levelWon(int level) {
        return engine::UserDefault::getInstance()->getBoolForKey(
            ("level_" + std::to_string(level) + "_win").c_str(), false);
    }
    bool locked() const { return scene->getChildByTag(34817) != nullptr; }

    engine::Node* listener = nullptr;
    int operations = 0;
};

// Creation: the choosing background, the bar at 110 without "btn_done", the star counter, the scores and
// targets, the contest's module task reset. The finished entry: the bar's entrance, the title, the carousel
// at 99, the promotion and the lead-in voice. Nothing plays music of its own, and the back key is not taken.
TEST_F(PKSceneTest, TheContestOpensOnTheCarouselUnderItsTitle) {
    GameData::getInstance()->setPkTotalScore(400);  // what the run holds when no dress-up has set it
    open();
    EXPECT_EQ(scene->getName(), "PKScene");
    EXPECT_EQ(contest->getButtonLayer()->getLocalZOrder(), 110);
    EXPECT_EQ(contest->getCoinLayer()->getLocalZOrder(), 110);
    EXPECT_FALSE(barNode("btn_done")->isVisible());
    EXPECT_EQ(contest->getLevel(), 1);
    EXPECT_EQ(contest->getPlayerScore(), 400);
    EXPECT_EQ(contest->getPlayerTarget(), 38);
    EXPECT_GE(contest->getRivalScore(), 550);
    EXPECT_LE(contest->getRivalScore(), 600);
    EXPECT_EQ(contest->getRivalTarget(), contest->getRivalScore() * 95 / 1000);
    EXPECT_EQ(LVManager::getInstance()->getCurrentModule(), LVManager::PK);

    ASSERT_NE(carousel(), nullptr);
    EXPECT_EQ(carousel()->getLocalZOrder(), 99);
    auto* title = dynamic_cast<engine::Label*>(contest->getUILayer()->getChildByName("label_title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "请选择比赛场景");
    EXPECT_EQ(title->getLocalZOrder(), 100);
    EXPECT_EQ(title->getOutlineColor(), engine::Color4B(244, 58, 141, 255));
    EXPECT_EQ(title->getPosition(), Vec2(320, 760 - title->getContentSize().height / 2))
        << "200 below the top";
    EXPECT_EQ(played("playEffect", "sound/model/pk_leadinline.mp3"), 1u);
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getRecord()) {
        EXPECT_NE(call.operation, "playBackgroundMusic") << call.path << ": the track playing goes on";
    }
    const std::vector<std::string> calls = script::transcript();
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        "QVTolm.setPromotionViewPosition(true, 0.03, 0.22) on NativeThread"),
              calls.end());
    EXPECT_FALSE(contest->onBackKeyDown());
    engine.pressBack();
    engine.step(3);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
    engine.advance(3.1);
    engine.writeScreen("contest-choosing");
}

// A star-locked venue: its first tap (or the first after another venue's) shows the price; a second tap in
// a row buys it when the stars suffice and chooses it, and shows the price again when they do not.
TEST_F(PKSceneTest, AStarPricedVenueIsBoughtOnTheSecondTapInARow) {
    open();
    engine.advance(3.1);
    tapVenue(2);
    tapVenue(3);
    tapVenue(2);
    EXPECT_EQ(played("playEffect", "sound/ui/video_unlock.mp3"), 3u);
    EXPECT_EQ(contest->getLockedTag(), 2);
    tapVenue(2);  // the wallet is empty
    EXPECT_EQ(played("playEffect", "sound/ui/video_unlock.mp3"), 4u);
    EXPECT_EQ(KVRManager::getInstance()->isFree("bg", 2), 2);
    ASSERT_NE(carousel(), nullptr) << "nothing chosen";

    KVRManager::getInstance()->addVGC(12);
    tapVenue(2);
    EXPECT_EQ(wallet(), 2);
    EXPECT_EQ(KVRManager::getInstance()->isFree("bg", 2), 0);
    EXPECT_EQ(played("playEffect", "sound/ui/magic.mp3"), 1u);
    EXPECT_EQ(carousel(), nullptr);
    EXPECT_EQ(contest->getUILayer()->getChildByName("label_title"), nullptr);
}

// A venue locked behind a rewarded video is chosen at once, without payment.
TEST_F(PKSceneTest, AVideoLockedVenueIsChosenFree) {
    const std::string table = engine.writablePath() + "configs/venues.csv";
    engine::FileUtils::getInstance()->writeStringToFile(
        "id,mode,sort,type,coin,icon_url,res\n62001,6,bg,0,,,\n62002,6,bg,1,-10,,\n62003,6,bg,2,-15,,\n"
        "62004,6,bg,2,-20,,\n62005,6,bg,2,-30,,\n",
        table);
    KVRManager::getInstance()->initConfig(table);
    open();
    engine.advance(3.1);
    tapVenue(2);
    EXPECT_EQ(carousel(), nullptr);
    EXPECT_EQ(played("playEffect", "sound/ui/magic.mp3"), 1u);
    EXPECT_EQ(played("playEffect", "sound/ui/video_unlock.mp3"), 0u);
    EXPECT_EQ(wallet(), 0);
}

// The choice: the venue's background, the shared princess dressed at 0.9 sliding in from the left on
// "aniLoop" (cleared after 0.5 s), a rival of the level sliding in from the right; 1 s later the contest
// layout, the names, the bars at 4 %, the star trails, and the screen locked.
TEST_F(PKSceneTest, TheChosenVenueBringsThePrincessTheRivalAndTheBars) {
    engine::SkeletonAnimation* before = Princess::shared();
    open();
    engine.advance(3.1);
    tapVenue(1);
    engine::SkeletonAnimation* model = contest->getModel();
    ASSERT_EQ(model, before);
    EXPECT_EQ(model->getParent(), contest->getContentLayer());
    EXPECT_EQ(model->getLocalZOrder(), 51);
    EXPECT_FLOAT_EQ(model->getScale(), 0.9f);
    EXPECT_NE(model->getCurrent(0), nullptr);
    ASSERT_NE(contest->getRival(), nullptr);
    EXPECT_EQ(contest->getRival()->getLocalZOrder(), 50);
    const bool one =
        engine::TextureCache::getInstance()->getTextureForKey("content/pk/model/1.png") != nullptr;
    const bool two =
        engine::TextureCache::getInstance()->getTextureForKey("content/pk/model/2.png") != nullptr;
    EXPECT_TRUE(one || two) << "a rival of level 1";
    engine.advance(0.6);
    EXPECT_FLOAT_EQ(model->getPositionX(), 200);
    EXPECT_FLOAT_EQ(model->getPositionY(), 180);
    EXPECT_EQ(model->getCurrent(0), nullptr) << "the loop stops once she has arrived";
    EXPECT_FLOAT_EQ(contest->getRival()->getPositionX(),
                    640 - contest->getRival()->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(contest->getRival()->getPositionY(), 160);
    EXPECT_EQ(contest->getPlayerBar(), nullptr);
    for (int i = 0; i < 60 && contest->getPlayerBar() == nullptr; ++i) {
        engine.step();
    }
    ASSERT_NE(contest->getPlayerBar(), nullptr);
    EXPECT_EQ(contest->getProgressLayout()->getLocalZOrder(), 52);
    EXPECT_EQ(contest->getPlayerBar()->getPercent(), 4);
    EXPECT_EQ(contest->getRivalBar()->getPercent(), 4);
    auto* names = contest->getProgressLayout();
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(names->findByName("name_1"))->getString(), "Lysa");
    EXPECT_FALSE(dynamic_cast<engine::ui::Text*>(names->findByName("name_2"))->getString().empty());
    for (engine::ui::Text* text : {contest->getPlayerScoreText(), contest->getRivalScoreText()}) {
        size_t trails = 0;
        for (engine::Node* child : text->getChildren()) {
            trails += dynamic_cast<engine::ParticleSystemQuad*>(child) != nullptr;
        }
        EXPECT_EQ(trails, 1u) << "its star trail";
    }
    EXPECT_TRUE(locked());
    EXPECT_FALSE(barNode("btn_done")->isVisible());
}

// The bars step one percent every fifth frame, their texts by tens, until they pass their targets; the
// side that stops with the higher score decides, a tie for the player.
struct BarsCase {
    const char* name;
    int player;
    int rival;
    int framesToDecide;
    bool win;
    int playerStop;
    int rivalStop;
    friend void PrintTo(const BarsCase& c, std::ostream* out) { *out << c.name; }
};

class Bars : public PKSceneTest, public ::testing::WithParamInterface<BarsCase> {};

TEST_P(Bars, TheSideThatStopsWithTheHigherScoreDecides) {
    const BarsCase& c = GetParam();
    staged(c.player, c.rival);  // the frame the bars appear in counts as their first
    engine.step(3);
    EXPECT_EQ(contest->getPlayerScoreText()->getString(), "0");
    engine.step();
    EXPECT_EQ(contest->getPlayerBar()->getPercent(), 5);
    EXPECT_EQ(contest->getPlayerScoreText()->getString(), "10");
    const float textX = contest->getPlayerScoreText()->getPositionX();
    engine.step(45);
    EXPECT_EQ(contest->getPlayerBar()->getPercent(), 14);
    EXPECT_EQ(contest->getRivalScoreText()->getString(), "100");
    EXPECT_NEAR(contest->getPlayerScoreText()->getPositionX() - textX, 9 * 3.65f, 1e-3);
    EXPECT_EQ(framesUntilDecided() + 50, c.framesToDecide);
    EXPECT_EQ(contest->getPlayerBar()->getPercent(), c.playerStop);
    EXPECT_EQ(contest->getRivalBar()->getPercent(), c.rivalStop);
    EXPECT_EQ(contest->getPlayerScoreText()->getString(), std::to_string(c.player));
    EXPECT_EQ(contest->getRivalScoreText()->getString(), std::to_string(c.rival));
    ASSERT_NE(contest->getPopup(), nullptr);
    EXPECT_EQ(contest->getPopup()->getLocalZOrder(), 101);
    EXPECT_FALSE(locked());
    auto* score =
        dynamic_cast<engine::ui::Text*>(contest->getPopup()->findByName(c.win ? "score" : "d_score"));
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getString(), std::to_string(c.player));
    EXPECT_EQ(played("playEffect", c.win ? "sound/ui/win4.mp3" : "sound/ui/fail1.mp3"), 1u);
    engine.step(60);
    EXPECT_EQ(contest->getPlayerBar()->getPercent(), c.playerStop) << "the step has stopped";
}

INSTANTIATE_TEST_SUITE_P(
    Scores, Bars,
    ::testing::Values(BarsCase{"ATieWins", 600, 600, 270, true, 57, 57},
                      BarsCase{"FourHundredLosesToSixHundred", 400, 600, 270, false, 38, 57},
                      BarsCase{"AThousandStopsAt95", 1000, 550, 460, true, 95, 52},
                      BarsCase{"ARivalsThousandStopsAt95", 999, 1000, 460, false, 94, 95}),
    engine::testing::CaseName());

// At level 5 the rival's score is drawn again every frame between 850 and 900 while its bar runs to its
// target of creation (90 to 95): 900 always wins, 849 always loses.
TEST_F(PKSceneTest, AtLevelFiveTheRivalsRedrawnScoreDecides) {
    for (unsigned seed : {3u, 17u, 101u}) {
        for (int player : {900, 849}) {
            SCOPED_TRACE(std::to_string(seed) + " " + std::to_string(player));
            engine::Chance::seedAll(seed);
            LVManager::getInstance()->setLevel(5);
            GameData::getInstance()->setPkTotalScore(player);
            open();
            EXPECT_GE(contest->getRivalScore(), 950);
            const int rivalTarget = contest->getRivalTarget();
            EXPECT_GE(rivalTarget, 90);
            chooseAndStart();
            ASSERT_GT(framesUntilDecided(), 0);
            const int shown = std::stoi(contest->getRivalScoreText()->getString());
            if (player == 900) {
                EXPECT_NE(contest->getPopup()->findByName("v_star"), nullptr) << "the victory popup";
                EXPECT_LT(contest->getRivalBar()->getPercent(), rivalTarget) << "the rival's bar stays short";
                EXPECT_EQ(shown, 82 * 10) << "still counting by tens: 410 frames, 82 steps";
            } else {
                EXPECT_EQ(contest->getRivalBar()->getPercent(), rivalTarget);
                EXPECT_GE(shown, 850);
                EXPECT_LE(shown, 900);
                EXPECT_TRUE(dynamic_cast<engine::ui::Text*>(contest->getPopup()->findByName("d_score")) !=
                            nullptr);
            }
            scene->removeAllChildren();
        }
    }
}

// A win's timeline, whole and cut short by the popup's "next" (the preview) or "restart" at 0.5, 1.5, 2
// (the star in flight) and 3 s after the decision. Whatever is pending when the popup goes is settled then:
// the operation and the first-win flag, and the first win's 10 stars, each once; the decoration came with the
// popup.
struct CutCase {
    const char* name;
    const char* button;  // null: not cut
    double at;
    friend void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }
};

class Cuts : public PKSceneTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(Cuts, AFirstWinGivesItsRewardsOnceHoweverItIsLeft) {
    const size_t owned = decorations();
    won();
    EXPECT_EQ(decorations(), owned + 1) << "granted with the popup";
    EXPECT_EQ(operations, 0);
    const CutCase& c = GetParam();
    if (c.button == nullptr) {
        engine.advance(0.95);
        EXPECT_EQ(operations, 0);
        EXPECT_FALSE(levelWon(1));
        engine.advance(0.1);
        EXPECT_EQ(operations, 1);
        EXPECT_TRUE(levelWon(1));
        EXPECT_EQ(contest->getPopup()->findByName("v_gem")->getGlobalZOrder(), 120) << "drawn above all";
        engine.advance(1.5);  // 2.6 s
        EXPECT_EQ(wallet(), 0);
        engine.advance(0.15);
        EXPECT_EQ(wallet(), 10);
        engine.advance(1.0);
        EXPECT_EQ(contest->getPopup()->findByName("v_gem"), nullptr);
        EXPECT_EQ(contest->getPopup()->findByName("v_star"), nullptr);
        ASSERT_NE(contest->getPopup()->findByName("v_gift"), nullptr) << "the gift stays, faded out";
        EXPECT_EQ(contest->getPopup()->findByName("v_gift")->getOpacity(), 0);
    } else {
        engine.advance(c.at);
        const bool restart = std::string(c.button) == "btn_restart";
        tapOn(contest->getPopup(), c.button);
        EXPECT_EQ(operations, 1);
        EXPECT_TRUE(levelWon(1));
        EXPECT_EQ(wallet(), 10);
        if (restart) {
            engine.step();
            EXPECT_NE(dynamic_cast<DressUpScene*>(
                          engine::Director::getInstance()->getRunningScene()->getChildren().at(0)),
                      nullptr)
                << "straight into a new dress-up";
            contest = nullptr;
        }
    }
    engine.advance(3.0);
    EXPECT_EQ(operations, 1);
    EXPECT_EQ(wallet(), 10);
    EXPECT_EQ(decorations(), owned + 1);
    EXPECT_TRUE(levelWon(1));
}

INSTANTIATE_TEST_SUITE_P(Timeline, Cuts,
                         ::testing::Values(CutCase{"Whole", nullptr, 0},
                                           CutCase{"NextAtHalfASecond", "btn_done", 0.5},
                                           CutCase{"NextAt1_5s", "btn_done", 1.5},
                                           CutCase{"NextWhileTheStarFliesAt2s", "btn_done", 2.0},
                                           CutCase{"NextAt3s", "btn_done", 3.0},
                                           CutCase{"RestartAtHalfASecond", "btn_restart", 0.5},
                                           CutCase{"RestartAt1_5s", "btn_restart", 1.5},
                                           CutCase{"RestartWhileTheStarFliesAt2s", "btn_restart", 2.0},
                                           CutCase{"RestartAt3s", "btn_restart", 3.0}),
                         engine::testing::CaseName());

// The map, usable above the popup, within 0.5 s: the contest goes through the loading scene and whatever
// its win still had pending is settled as it leaves.
TEST_F(PKSceneTest, LeavingByTheMapSettlesThePendingWin) {
    won();
    engine.advance(0.4);
    tapOn(contest->getButtonLayer()->getRootNode(), "btn_map");
    contest = nullptr;
    engine.advance(2.5);
    EXPECT_EQ(operations, 1);
    EXPECT_TRUE(levelWon(1));
    EXPECT_EQ(wallet(), 10);
}

// A later win at a won level: the reward pictures hidden, no decoration and no stars, the operation counted.
// A defeat: the defeat popup with the score, nothing counted or paid.
TEST_F(PKSceneTest, ALaterWinAndADefeatPayNothing) {
    engine::UserDefault::getInstance()->setBoolForKey("level_1_win", true);
    const size_t owned = decorations();
    won();
    EXPECT_TRUE(contest->wasLevelWon());
    for (const char* picture : {"v_gem", "v_star", "v_gift"}) {
        EXPECT_FALSE(contest->getPopup()->findByName(picture)->isVisible()) << picture;
    }
    engine.advance(4.0);
    EXPECT_EQ(decorations(), owned);
    EXPECT_EQ(wallet(), 0);
    EXPECT_EQ(operations, 1);

    scene->removeAllChildren();
    operations = 0;
    GameData::getInstance()->setPkTotalScore(400);
    open();
    contest->setScores(400, 600);
    chooseAndStart();
    ASSERT_GT(framesUntilDecided(), 0);
    engine.advance(1.0);
    EXPECT_EQ(contest->getPopup()->getChildByName("popup_bg")->getChildByName("defeat")->isVisible(), true);
    EXPECT_EQ(contest->getPopup()->getChildByName("popup_bg")->getChildByName("victory")->isVisible(), false);
    engine.writeScreen("contest-defeat");
    engine.advance(4.0);
    EXPECT_EQ(decorations(), owned);
    EXPECT_EQ(wallet(), 0);
    EXPECT_EQ(operations, 0);
}

// The popup's next enters the bar's preview: the popup goes, the contest layout plays "vx_out", the score
// texts hide, the bar shows its next button. That happens for the first preview only. The bar's next shows
// the module reward, which leads on to the dormitory.
TEST_F(PKSceneTest, ThePreviewComesOnceAndTheBarsNextShowsTheModuleReward) {
    won();
    engine.advance(0.7);
    engine.writeScreen("contest-win");
    engine.advance(2.5);
    tapOn(contest->getPopup(), "btn_done");
    EXPECT_EQ(contest->getPopup(), nullptr);
    EXPECT_EQ(contest->getContestTimeline()->getCurrentAnimationName(), "vx_out");
    EXPECT_FALSE(contest->getPlayerScoreText()->isVisible());
    EXPECT_FALSE(contest->getRivalScoreText()->isVisible());
    engine.advance(1.0);
    EXPECT_NE(barNode("btn_next"), nullptr);
    EXPECT_TRUE(barNode("btn_next")->isVisible());
    EXPECT_NE(barNode("btn_pre"), nullptr);
    engine.writeScreen("contest-preview");

    tapOn(contest->getButtonLayer()->getRootNode(), "btn_pre");
    engine.advance(1.0);
    contest->getPlayerScoreText()->setVisible(true);
    tapOn(contest->getButtonLayer()->getRootNode(), "btn_done");
    engine.advance(1.0);
    EXPECT_TRUE(contest->getPlayerScoreText()->isVisible()) << "the callback has been cleared";

    tapOn(contest->getButtonLayer()->getRootNode(), "btn_next");
    engine.advance(0.5);
    ModuleSettlementLayer* reward = nullptr;
    for (engine::Node* child : contest->getChildren()) {
        if (auto* found = dynamic_cast<ModuleSettlementLayer*>(child)) {
            reward = found;
        }
    }
    ASSERT_NE(reward, nullptr);
}

// The scene's own photo frame, which nothing in the game opens: the flash, then the frame over a dark layer
// "name_frame" with the save and share buttons (which do nothing); a tap on the dark layer turns the page and
// closes it, showing the interstitial "main".
TEST_F(PKSceneTest, TheScenesOwnPhotoFrameOpensAndClosesOnATap) {
    open();
    contest->startCapture();
    engine.advance(0.5);
    engine::Node* frame = contest->getUILayer()->getChildByName("name_frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getLocalZOrder(), 110);
    EXPECT_NE(frame->findByName("btn_save"), nullptr);
    EXPECT_NE(frame->findByName("btn_share"), nullptr);
    engine.writeScreen("contest-photo-frame");
    script::reset();
    engine.tap(Vec2(40, 300));
    engine.advance(0.8);
    EXPECT_EQ(contest->getUILayer()->getChildByName("name_frame"), nullptr);
    const std::vector<std::string> calls = script::transcript();
    bool interstitial = false;
    for (const std::string& call : calls) {
        interstitial = interstitial || call.find("\"main\"") != std::string::npos;
    }
    EXPECT_TRUE(interstitial);
}

}  // namespace

// The diamond page on the shipped "res/grade.csb" against the game's level model: what each level's page
// shows for a table of progress states, the selection of a diamond, the page buttons at the ends, the growth
// from and back into the tapped widget, and the banner request given back when the page goes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "component/progress/AchievementLayer.h"
#include "component/progress/LVManager.h"
#include "engine/base/WeakPtr.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/testing/CaseName.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "scene/SceneEnter.h"
#include "scene/SceneManager.h"
#include "tests/Classes/component/progress/RewardScreenTest.h"

using engine::Node;
using engine::Vec2;
using engine::ui::CheckBox;
using Module = LVManager::Module;

namespace {

// Notice of a page below the current level, and of the current page itself once level five has
// every diamond; LOCKED is the notice of a page above the current level.
constexpr const char* ALL_WON = "你得到了这个关卡里所有的钻石。";
constexpr const char* LOCKED = "让我们解开一个关卡来获得钻石吧！";
// Finishing the whole set leaves no diamond to play: on level 2 that is a level-up still pending,
// on level 5 the end of the game's levels.
const std::set<Module> EVERY_MODULE = {LVManager::NECK_DES, LVManager::SPA,  LVManager::MAKE,
                                       LVManager::DRESS,    LVManager::NAIL, LVManager::HOME_DECO,
                                       LVManager::PK};

// Tests put a level into the model, call open() and then read the page through its node names. The
// scene owns the page; `page` is a plain pointer, so a test that lets the page go must take a
// WeakPtr first and stop using `page` once that has expired.
class DiamondPage : public rewardtest::RewardScreenTest {
  protected:
    // The game's scene switcher, given a screen named after its type for every type, so a move shows where
    // it leads; its own screens come back after the test.
    void SetUp() override {
        RewardScreenTest::SetUp();
        gameScreens = SceneEnter::getInstance()->getSceneCollector();
        SceneEnter::SceneCollector screens;
        // Both ends are included, so every type from SCENE_HOME to SCENE_NECKLACE has a builder
        // and no move in these tests builds a real screen.
        for (int type = SceneEnter::SCENE_HOME; type <= SceneEnter::SCENE_NECKLACE; ++type) {
            // `type` is captured by value because the builder runs long after the loop variable
            // has gone; type 7 gives a screen named "screen 7", which is the text movingTo()
            // returns.
            screens[static_cast<SceneEnter::SceneType>(type)] = [type] {
                engine::Scene* screen = engine::Scene::create();
                screen->setName("screen " + std::to_string(type));
                return screen;
            };
        }
        SceneEnter::getInstance()->setSceneCollector(screens);
    }
    void TearDown() override {
        // The game's screens go back before the base class tears down, the reverse of the order in
        // SetUp.
        SceneEnter::getInstance()->setSceneCollector(gameScreens);
        RewardScreenTest::TearDown();
    }

    // The screen the last move leads to, "" when none has been asked for.
    static std::string movingTo() {
        // A requested move stays here until it is taken or cleared, so a test that may have an
        // older request sets the next scene to null before its tap.
        engine::Scene* next = SceneManager::getInstance()->getNextScene();
        return next ? next->getName() : "";
    }

    // The page starts at scale 0 on `from`, and nothing has grown yet when this returns; a test
    // that taps must advance the clock first. EXPECT is used because ASSERT returns without a
    // value and so compiles only in a void function.
    AchievementLayer* open(const Vec2& from = Vec2(60, 860)) {
        page = AchievementLayer::create("res/grade.csb", from);
        EXPECT_NE(page, nullptr);
        scene->addChild(page, 65534);
        return page;
    }

    Node* node(const std::string& name) const { return page->getRootNode()->findByName(name); }
    // Levels and diamonds both count from 1: diamond(3, 5) looks up "diamond_3_5". The result is
    // null when the node is missing or is no check box.
    CheckBox* diamond(int level, int k) const {
        return dynamic_cast<CheckBox*>(node("diamond_" + std::to_string(level) + "_" + std::to_string(k)));
    }
    // "(none)" keeps a missing text node apart from one that holds an empty string.
    std::string notice(int level) const {
        auto* text = dynamic_cast<engine::ui::Text*>(node("notice_content_" + std::to_string(level)));
        return text ? text->getString() : "(none)";
    }
    // A missing node counts as hidden, so an expected false does not prove that the node exists.
    bool shown(const std::string& name) const { return node(name) && node(name)->isVisible(); }
    // Diamonds 1..7 of the level as 'f' (the finished picture), 'd' (disabled) and 's' (selected), "-" for
    // none of them.
    std::string diamonds(int level) const {
        // The letters are added in the fixed order f, d, s, so a finished and disabled diamond
        // reads "fd" and never "df". Level 3 with its first three diamonds won reads "d d d s - -
        // -".
        std::string all;
        for (int k = 1; k <= 7; ++k) {
            CheckBox* box = diamond(level, k);
            std::string one;
            // The finished picture is recognised by its file alone: diamond 4 must carry
            // "4_f.png", so another diamond's finished picture gives no 'f'.
            if (box->getCrossPicture()->getFile() ==
                "res/assets_ld/grade/diamond/" + std::to_string(k) + "_f.png") {
                one += 'f';
            }
            if (!box->isEnabled()) {
                one += 'd';
            }
            if (box->isSelected()) {
                one += 's';
            }
            // The space follows the first six diamonds only; a trailing one would break the
            // comparison with the table.
            all += (one.empty() ? "-" : one) + (k < 7 ? " " : "");
        }
        return all;
    }

    // Not owned: it dangles as soon as the page has removed itself from the scene.
    AchievementLayer* page = nullptr;
    SceneEnter::SceneCollector gameScreens;
};

// `masks` and `notes` are indexed with page - 1 for pages 1 to 5, so each row must give five
// entries in both.
struct PageCase {
    const char* name;
    int level;
    std::set<Module> finished;
    int selected;                    // the selected diamond afterwards
    std::string currentDiamonds;     // diamonds(level)
    std::string earlierDiamonds;     // diamonds(1) when level > 1, else ""
    std::vector<bool> masks;         // "mask_1".."mask_5" shown
    // An empty entry switches the check off for that page; it does not expect an empty notice.
    std::vector<std::string> notes;  // the notices of the five pages ("" for the current level's own)
    int goesTo;                      // the scene type the go button enters
};

class DiamondPageStates : public DiamondPage, public ::testing::WithParamInterface<PageCase> {};

TEST_P(DiamondPageStates, ShowWhatTheLevelModelHolds) {
    const PageCase& c = GetParam();
    // The level goes into the model before the page is made, because the checks below read what
    // the page shows straight after its creation.
    putLevel(c.level, c.finished);
    open();
    // Pages count from 0 and levels from 1, so level 3 opens on index 2.
    EXPECT_EQ(page->getPageView()->getCurrentPageIndex(), c.level - 1);
    EXPECT_EQ(page->getSelectedDiamond(), c.selected);
    EXPECT_EQ(diamonds(c.level), c.currentDiamonds);
    if (c.level > 1) {
        EXPECT_EQ(diamonds(1), c.earlierDiamonds);
    }
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(shown("mask_" + n), c.masks[i - 1]) << "mask " << i;
        EXPECT_EQ(shown("btn_go_" + n), i == c.level) << "go " << i;
        // Until the growth ends only the current level's page is visible; the others are switched
        // on afterwards, which the next test sees on page 1.
        EXPECT_EQ(shown("page_" + n), i == c.level) << "page " << i << " before the growth ends";
        if (!c.notes[i - 1].empty()) {
            EXPECT_EQ(notice(i), c.notes[i - 1]) << "notice " << i;
        }
    }
    EXPECT_EQ(shown("btn_previouspage"), c.level > 1);
    EXPECT_EQ(shown("btn_nextpage"), c.level < 5);

    usePhone();  // the switcher asks the maker's SDK about its promotion view
    // With any earlier request cleared, movingTo() can only report the move this tap asks for.
    SceneManager::getInstance()->setNextScene(nullptr);
    // The growth is over after 0.3 s, so 0.6 s leaves the button in its final place for the tap.
    engine.advance(0.6);
    // Taken before the tap, since the page deletes itself and `page` could not be asked
    // afterwards.
    engine::WeakPtr<AchievementLayer> alive(page);
    tapOn(page->getRootNode(), "btn_go_" + std::to_string(c.level));
    EXPECT_EQ(movingTo(), "screen " + std::to_string(c.goesTo));
    engine.advance(0.3);
    EXPECT_TRUE(alive.expired()) << "the page shrank away and removed itself";
}

// Each diamond has its own hint, and the page shows that of the selected one: diamond 1 gives
// HINT1 and diamond 4 gives HINT4.
const std::string HINT1 = "项链设计：为公主设计一条闪亮的项链吧！";
const std::string HINT4 = "化妆：为公主画一个美美的妆容！";

// Level n uncovers the first n pages. The selection is the first diamond not yet won: with three
// won it is diamond 4, whose go button enters type 3. With all seven won it falls back to 1, so
// the button enters type 10 as at the start, yet no box is marked selected. A pending level-up
// shows finished pictures on its own page ("fd"), while level 5 has only disabled boxes ("d").
INSTANTIATE_TEST_SUITE_P(Progress, DiamondPageStates,
                         ::testing::Values(PageCase{"LevelOneNothingFinished",
                                                    1,
                                                    {},
                                                    1,
                                                    "s - - - - - -",
                                                    "",
                                                    {false, true, true, true, true},
                                                    {HINT1, LOCKED, LOCKED, LOCKED, LOCKED},
                                                    10},
                                           PageCase{"LevelThreeFirstThreeDiamondsWon",
                                                    3,
                                                    {LVManager::NECK_DES, LVManager::SPA, LVManager::NAIL},
                                                    4,
                                                    "d d d s - - -",
                                                    "f f f f f f f",
                                                    {false, false, false, true, true},
                                                    {ALL_WON, ALL_WON, HINT4, LOCKED, LOCKED},
                                                    3},
                                           PageCase{"PendingLevelUp",
                                                    2,
                                                    EVERY_MODULE,
                                                    1,
                                                    "fd fd fd fd fd fd fd",
                                                    "f f f f f f f",
                                                    {false, false, true, true, true},
                                                    {ALL_WON, "", LOCKED, LOCKED, LOCKED},
                                                    10},
                                           PageCase{"LevelFiveEveryDiamondWon",
                                                    5,
                                                    EVERY_MODULE,
                                                    1,
                                                    "d d d d d d d",
                                                    "f f f f f f f",
                                                    {false, false, false, false, false},
                                                    {ALL_WON, ALL_WON, ALL_WON, ALL_WON, ALL_WON},
                                                    10}),
                         engine::testing::CaseName());

TEST_F(DiamondPage, ADiamondTappedOnAnotherPageBecomesTheCurrentLevelsSelection) {
    putLevel(2, {});
    open();
    engine.advance(0.6);
    EXPECT_TRUE(shown("page_1")) << "every page shows once the page has grown";
    // The handler is called directly because page 1 is not the page in view when the level is 2.
    // The number 5 is taken over and the level is not: the selection, the notice and the check
    // mark all change on page 2.
    page->onCheckBoxClick(diamond(1, 5), CheckBox::EventType::SELECTED);
    EXPECT_EQ(page->getSelectedDiamond(), 5);
    EXPECT_EQ(notice(2), "换装：为公主挑选一身漂亮的衣服！");
    auto* picture = dynamic_cast<engine::ui::ImageView*>(node("module_img_2"));
    ASSERT_NE(picture, nullptr);
    // Diamond 1 was the selection on opening; if it kept its mark, two boxes of the page would be
    // selected together.
    EXPECT_FALSE(diamond(2, 1)->isSelected()) << "the level's selection moved";

    // This time a real tap on the page in view, so the path from the touch to the same handler is
    // covered too.
    tapOn(page->getRootNode(), "diamond_2_3");
    EXPECT_EQ(page->getSelectedDiamond(), 3);
    EXPECT_EQ(notice(2), "美甲：给公主画上漂亮的指甲！");
    usePhone();
    tapOn(page->getRootNode(), "btn_go_2");
    EXPECT_EQ(movingTo(), "screen 7") << "the nail salon";
}

TEST_F(DiamondPage, ThePageButtonsTurnOnePageAndHideAtTheEnds) {
    putLevel(1, {});
    open();
    engine.advance(0.6);
    tapOn(page->getRootNode(), "btn_nextpage");
    EXPECT_EQ(page->getPageView()->getCurrentPageIndex(), 1);
    EXPECT_TRUE(shown("btn_previouspage"));
    // Index 1 is already reached, so three more taps lead to 2, 3 and 4. The 0.4 s before each tap
    // lets the previous turn finish.
    for (int i = 0; i < 3; ++i) {
        engine.advance(0.4);
        tapOn(page->getRootNode(), "btn_nextpage");
    }
    EXPECT_EQ(page->getPageView()->getCurrentPageIndex(), 4);
    EXPECT_FALSE(shown("btn_nextpage"));
    // The button is hidden now and a tap could not reach it; calling the handler shows that it
    // checks the last page by itself and does not rely on the button being hidden.
    page->onButtonClick(node("btn_nextpage"), engine::ui::TouchEventType::ENDED);
    EXPECT_EQ(page->getPageView()->getCurrentPageIndex(), 4) << "no page after the last";
}

TEST_F(DiamondPage, ItGrowsFromTheTappedWidgetAndShrinksBackIntoItGivingTheBannerBack) {
    // The phone is set up before the page is opened, so that the banner request made by the
    // opening is recorded and can be counted at the end.
    usePhone();
    const Vec2 from(60, 860);
    open(from);
    Node* root = page->getRootNode();
    // Checked before any time passes: the page begins as a point on the tapped widget and, 0.3 s
    // later, fills the screen from the origin.
    EXPECT_EQ(root->getScale(), 0.0f);
    EXPECT_EQ(root->getPosition(), from);
    EXPECT_EQ(played("sound/ui/magic.mp3"), 1u);
    engine.advance(0.3);
    EXPECT_EQ(root->getScale(), 1.0f);
    EXPECT_EQ(root->getPosition(), Vec2(0, 0));
    EXPECT_EQ(page->getTransparent()->getOpacity(), 180);

    engine::WeakPtr<AchievementLayer> alive(page);
    tapOn(root, "btn_cloes");
    // The shrinking takes between 0.2 and 0.3 s in all. The ASSERT guards the next line, which
    // still uses `page`.
    engine.advance(0.2);
    ASSERT_FALSE(alive.expired());
    EXPECT_EQ(page->getParent(), scene) << "still shrinking";
    engine.advance(0.1);
    EXPECT_TRUE(alive.expired()) << "removed itself";
    // One request and one removal: a second removal would be as wrong as none, since it would take
    // back a banner another screen asked for.
    EXPECT_EQ(asked("QVAdsManager", "showBannerAds"), 1);
    EXPECT_EQ(asked("QVAdsManager", "removeBannerAds"), 1) << "the page's one request was given back";
}

}  // namespace

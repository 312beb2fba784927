// The scene switcher through its real collaborators: every move writes its log line and hides the
// cross-promotion view through the maker's SDK on the Java side; a screen that is built is entered through
// the loading scene with its pictures, in the table's order; a type without a screen changes nothing else.
// The first move records that the game has moved; an open confirm dialog goes without its functions.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "depends/component/ui/PopDialog.h"
#include "depends/component/ui/SceneSwitcher.h"
#include "engine/base/Vector.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/testing/CaseName.h"
#include "scene/SceneEnter.h"
#include "scene/SceneManager.h"
#include "tests/Classes/scene/ShellTest.h"

namespace {

using engine::testing::centreOf;
using shelltest::named;
using shelltest::shown;
namespace script = javatest::script;

const char* const MOVE_LINE = "HomeScene------------------>enterScene----click------> ";

class SceneEnterTest : public shelltest::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        engine.runScene(named("FromScene"));
        engine.clearLog();
    }

    // The confirm dialog on the running scene, or null.
    static PopDialog* openDialog() {
        PopDialog* found = nullptr;
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
            if (auto* dialog = dynamic_cast<PopDialog*>(child)) {
                EXPECT_EQ(found, nullptr) << "one dialog at a time";
                found = dialog;
            }
        }
        return found;
    }

    // Taps the open dialog's button of that name where it is drawn.
    void tapDialogButton(const std::string& name) {
        engine::Node* button = openDialog()->getRootNode()->findByName(name);
        ASSERT_NE(button, nullptr) << name;
        engine.tap(centreOf(button));
    }

    SceneEnter* switcher = SceneEnter::getInstance();
};

struct MoveCase {
    const char* name;
    int type;
    // The screen's scene name when it is built; null when the type has no screen yet.
    const char* screen;
    friend void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }
};

class SceneMoves : public SceneEnterTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(SceneMoves, EveryMoveHidesThePromotionAndOnlyABuiltScreenIsEntered) {
    // A built screen's pictures are held in the cache first: they count as arrived at once, so the move
    // keeps the timing of one without pictures.
    engine::Vector<engine::Texture2D*> held;
    auto pictures = switcher->getPreloadTable().find(static_cast<SceneEnter::SceneType>(GetParam().type));
    if (GetParam().screen != nullptr && pictures != switcher->getPreloadTable().end()) {
        for (const std::string& picture : pictures->second) {
            held.pushBack(engine::TextureCache::getInstance()->addImage(picture));
        }
    }
    switcher->enterScene(static_cast<SceneEnter::SceneType>(GetParam().type), SceneEnter::ADS_DEFAULT);
    EXPECT_EQ(engine.logCount(MOVE_LINE), 1u);
    EXPECT_EQ(script::transcript(),
              (std::vector<std::string>{R"(QVTolm.getSwitchState("gamecenter") on NativeThread)",
                                        "QVTolm.setPromotionVisible(true, false) on NativeThread",
                                        R"(QVTolm.getSwitchState("gamecenter") on NativeThread)",
                                        "QVTolm.setPromotionVisible(false, false) on NativeThread"}));
    if (GetParam().screen == nullptr) {
        engine.step(180);
        EXPECT_EQ(shown(), "FromScene");
        EXPECT_TRUE(
            engine::UserDefault::getInstance()->getBoolForKey("isFirstInstall", true));  // not written
        return;
    }
    EXPECT_EQ(framesUntilShown("fade to LoadingScene"), 1);
    EXPECT_EQ(framesUntilShown("fade to " + std::string(GetParam().screen)), 119);
    EXPECT_EQ(framesUntilShown(GetParam().screen), 60);
}

INSTANTIATE_TEST_SUITE_P(
    Types, SceneMoves,
    ::testing::Values(MoveCase{"Title", 0, "HomeScene"}, MoveCase{"Map", 1, "MapScene"},
                      MoveCase{"Spa", 2, "SpaScene"}, MoveCase{"MakeUp", 3, "MakeUpScene"},
                      MoveCase{"DressUp", 4, "DressUpScene"}, MoveCase{"Photo", 5, "PhotoScene"},
                      MoveCase{"BackMassage", 6, "BackSpaScene"}, MoveCase{"Nail", 7, "NailScene"},
                      MoveCase{"Dormitory", 8, "HomeDecoScene"}, MoveCase{"Contest", 9, "PKScene"},
                      MoveCase{"Necklace", 10, "NecklaceDesignScene"},
                      MoveCase{"PastTheLastType", 11, nullptr}, MoveCase{"Negative", -1, nullptr}),
    engine::testing::CaseName());

// The direct move (the dress-up's finish into the contest, the contest's restart): a built screen replaces
// the running scene in the next frame, without the loading scene, without a fade and without the moves'
// line or the switcher's hiding of the promotion; a type without a screen is logged and leaves the running
// scene.
struct DirectCase {
    const char* name;
    int type;
    const char* shownAfter;
    friend void PrintTo(const DirectCase& c, std::ostream* out) { *out << c.name; }
};

class DirectMoves : public SceneEnterTest, public ::testing::WithParamInterface<DirectCase> {};

TEST_P(DirectMoves, ABuiltScreenReplacesTheRunningSceneAtOnce) {
    SceneSwitcher::getInstance()->replaceScene(static_cast<SceneSwitcher::SceneType>(GetParam().type));
    engine.step();
    EXPECT_EQ(shown(), GetParam().shownAfter);
    EXPECT_FALSE(SceneManager::getInstance()->isChecking());
    EXPECT_FALSE(engine.logContains(MOVE_LINE));
    for (const std::string& call : script::transcript()) {  // the screen's own calls may come
        EXPECT_EQ(call.find("setPromotionVisible(true, false)"), std::string::npos);
        EXPECT_EQ(call.find("setPromotionVisible(false, false)"), std::string::npos);
    }
    const bool built = std::string(GetParam().shownAfter) != "FromScene";
    EXPECT_EQ(engine.logContains("No screen of type " + std::to_string(GetParam().type) + " is built yet"),
              !built);
}

INSTANTIATE_TEST_SUITE_P(
    Types, DirectMoves,
    ::testing::Values(DirectCase{"Title", 0, "HomeScene"}, DirectCase{"Map", 1, "MapScene"},
                      DirectCase{"Spa", 2, "SpaScene"}, DirectCase{"MakeUp", 3, "MakeUpScene"},
                      DirectCase{"DressUp", 4, "DressUpScene"}, DirectCase{"Photo", 5, "PhotoScene"},
                      DirectCase{"BackMassage", 6, "BackSpaScene"}, DirectCase{"Contest", 9, "PKScene"},
                      DirectCase{"Dormitory", 8, "HomeDecoScene"},
                      DirectCase{"PastTheLastType", 11, "FromScene"}),
    engine::testing::CaseName());

// The loading loads a screen's pictures, every one of the table's, before the screen shows (the back
// massage's pictures are all in the pack: none is missing); the move leaves no list behind.
TEST_F(SceneEnterTest, AScreensPicturesAreLoadedBeforeItShows) {
    SceneEnter::SceneCollector built = switcher->getSceneCollector();
    SceneEnter::SceneCollector withBackMassage = built;
    withBackMassage[SceneEnter::SCENE_BACKSPA] = [] {
        return engine::TransitionFade::create(1.0f, named("Back"));
    };
    switcher->setSceneCollector(withBackMassage);
    const std::vector<std::string> pictures = switcher->getPreloadTable().at(SceneEnter::SCENE_BACKSPA);
    EXPECT_EQ(pictures, (std::vector<std::string>{"bg/backspa.png", "animation/backspa/backspa0.png",
                                                  "animation/backspa/backspa1.png",
                                                  "animation/backspa/oil/skeleton.png"}));
    switcher->enterScene(SceneEnter::SCENE_BACKSPA, SceneEnter::ADS_DEFAULT);
    EXPECT_TRUE(switcher->getAsyncImgFiles().empty());
    // The pictures are decoded by the texture workers: give them real time between the frames.
    int frames = 0;
    while (shown() != "Back" && frames++ < 600) {
        engine.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(shown(), "Back");
    for (const std::string& picture : pictures) {
        EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey(picture), nullptr) << picture;
    }
    EXPECT_FALSE(engine.logContains("Cannot load the texture"));
    switcher->setSceneCollector(built);
}

TEST_F(SceneEnterTest, TheFirstMoveRecordsThatTheGameHasMoved) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    ASSERT_TRUE(store->getBoolForKey("isFirstInstall", true));
    switcher->enterScene(SceneEnter::SCENE_HOME, SceneEnter::ADS_DEFAULT);
    engine::UserDefault::destroyInstance();  // what reached the file
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("isFirstInstall", true));
}

TEST_F(SceneEnterTest, AnOpenDialogGoesAtOnceWithoutItsFunctions) {
    int answers = 0;
    PopDialog::showInNode(
        engine::Director::getInstance()->getRunningScene(), "exit", [&answers] { ++answers; }, nullptr,
        [&answers] { ++answers; }, "");
    engine.step();
    ASSERT_NE(openDialog(), nullptr);
    switcher->enterScene(SceneEnter::SCENE_HOME, SceneEnter::ADS_DEFAULT);
    EXPECT_EQ(openDialog(), nullptr);
    engine.advance(4.0);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(shown(), "HomeScene");
}

// The button bar's home button: the dialog asks, a second request while it is open shows nothing, and yes
// moves on through the loading. The bar reaches the switcher through its interface.
TEST_F(SceneEnterTest, TheDialogMoveAsksFirstAndYesMoves) {
    ASSERT_EQ(SceneSwitcher::getInstance(), switcher);
    SceneSwitcher::getInstance()->dialogEnterScene(SceneEnter::SCENE_HOME, nullptr, SceneEnter::ADS_DEFAULT);
    engine.step();
    switcher->dialogEnterScene(SceneEnter::SCENE_PHOTO, nullptr, SceneEnter::ADS_DEFAULT);
    engine.step(30);
    ASSERT_NE(openDialog(), nullptr);
    EXPECT_FALSE(engine.logContains(MOVE_LINE));
    tapDialogButton("btn_confirm");
    EXPECT_GT(framesUntilShown("fade to LoadingScene", 60), 0);
    EXPECT_EQ(framesUntilShown("HomeScene"), 179);
}

TEST_F(SceneEnterTest, TheExitDialogsYesEndsTheGame) {
    switcher->dialogExit(nullptr);
    engine.step(30);
    tapDialogButton("btn_confirm");
    engine.advance(1.0);
    EXPECT_TRUE(engine.director()->isEnded());
}

}  // namespace

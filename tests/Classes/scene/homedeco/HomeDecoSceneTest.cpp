// The dormitory on the shipped assets: the stored part ids and opened flags, the room's pictures and hit
// areas, the list, tap and drop exchanges through real touches on the manual clock, the gift popup, the two
// modes with the princess and the exits. Its pictures are written beside the test program (dormitory-*.png).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "depends/component/data/GameData.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/testing/CaseName.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Timeline.h"
#include "scene/HomeDecoManager.h"
#include "scene/LoadingScene.h"
#include "scene/SceneEnter.h"
#include "scene/homedeco/HomeDecoScene.h"
#include "tests/Classes/depends/module/ActivityTest.h"
#include "tests/Classes/depends/znlibrary/tolm/TolmJava.h"

namespace {

using engine::Vec2;
using engine::testing::centreOf;

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

std::string partPicture(const std::string& part, int id) {
    return "content/homedeco/" + part + "/" + std::to_string(id) + ".png";
}

engine::Texture2D* texture(const std::string& path) {
    return engine::TextureCache::getInstance()->addImage(path);
}

// The first decoration after the defaults whose picture lies in the part's folder.
int decorationOf(const std::string& part) {
    for (int id = 6; id <= HomeDecoManager::LAST_DECO_ID; ++id) {
        if (id != 38 && id != 46 && HomeDecoScene::partOf(id).name == part) {
            return id;
        }
    }
    return 0;
}

class HomeDecoSceneTest : public activitytest::ActivityTest {
  protected:
    void SetUp() override {
        ActivityTest::SetUp();
        static const bool bound = [] {
            gamenatives::bindAnalytics();
            return true;
        }();
        (void)bound;
        ASSERT_TRUE(tolmtest::registerSdk());
        ZNVisibleRect::setupVisibleRect(640, 960);
        engine::FileUtils::getInstance()->addSearchPath("content/");  // as the launch does
        engine::FileUtils::getInstance()->addSearchPath("res/");
        KVRManager::getInstance()->initConfig("configs/Quorva_0002_CN_KVR.csv");
        GameData::getInstance()->initConfig("configs/DefaultClothes.csv");
        LVManager::getInstance()->initLvTaskConfig("configs/tavi0002_levelup_criteria.csv");
        HomeDecoManager::getInstance()->initData();
        ZNAudioUtil::getInstance()->loadAudioConfig();
        ZNAdsManager::getInstance()->setEnginePrepared(true);
        SceneEnter::getInstance();
        counter = engine::Node::create();
        counter->retain();
        engine::NotificationCenter::getInstance()->addObserver(
            counter, [this](engine::Ref*) { ++operations; }, "noti_module_operate_finish");
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeObserver(counter, "noti_module_operate_finish");
        counter->release();
        ZNAdsManager::getInstance()->setEnginePrepared(false);
        ActivityTest::TearDown();
    }

    // Decorations owned as the next launch finds them, opened or still gift boxes.
    static void own(const std::vector<int>& ids, bool opened) {
        for (int id : ids) {
            store()->setBoolForKey(HomeDecoManager::keyOf(id), true);
            store()->setBoolForKey(HomeDecoScene::openedKeyOf(id), opened);
        }
        store()->flush();
        HomeDecoManager::destroyInstance();
        HomeDecoManager::getInstance()->initData();
    }

    // The dormitory as the running scene, its entrance over; `clear` empties the audio record.
    HomeDecoScene* open(bool clear = true) {
        engine::Director::getInstance()->replaceScene(HomeDecoScene::createScene());
        engine.step();
        room = nullptr;
        scene = engine::Director::getInstance()->getRunningScene();
        for (engine::Node* child : scene->getChildren()) {
            if (auto* found = dynamic_cast<HomeDecoScene*>(child)) {
                room = found;
            }
        }
        EXPECT_NE(room, nullptr);
        engine.advance(1.0);
        if (clear) {
            engine::AudioEngine::getInstance()->clearRecord();
        }
        return room;
    }

    engine::Sprite* partSprite(const std::string& part) const {
        return dynamic_cast<engine::Sprite*>(room->getRoom()->getBone(part + "_1")->getDisplayRenderNode());
    }
    engine::Node* hitArea(const std::string& part) const {
        return room->getContentLayer()->getChildByName("layer_" + part);
    }
    engine::Sprite* icon(size_t i) const { return room->getDecoIcons().at(i); }
    engine::Node* bar() const { return room->getButtonLayer()->getRootNode(); }
    void tapButton(const std::string& name) {
        auto* button = dynamic_cast<engine::ui::Button*>(bar()->findByName(name));
        ASSERT_NE(button, nullptr) << name;
        engine.tap(centreOf(button));
        engine.step();
    }
    bool locked() const { return scene->getChildByTag(34817) != nullptr; }
    static size_t played(const std::string& operation, const std::string& path) {
        size_t count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getRecord()) {
            count += call.operation == operation && (path.empty() || call.path == path);
        }
        return count;
    }
    static int wallet() { return KVRManager::getInstance()->getTotalVGC(); }
    // A touch from `from` through the moves given as offsets of the finger, released where they end.
    void touchPath(const Vec2& from, const std::vector<Vec2>& moves) {
        Vec2 at = from;
        engine.touchBegan(at);
        for (const Vec2& move : moves) {
            at = at + move;
            engine.touchMoved(at);
        }
        engine.touchEnded(at);
        engine.step();
    }
    std::vector<engine::ParticleSystemQuad*> sparkles() const {
        std::vector<engine::ParticleSystemQuad*> found;
        for (engine::Node* child : room->getContentLayer()->getChildren()) {
            if (auto* particle = dynamic_cast<engine::ParticleSystemQuad*>(child)) {
                found.push_back(particle);
            }
        }
        return found;
    }

    HomeDecoScene* room = nullptr;
    engine::Node* counter = nullptr;  // the observer of the task's operations
    int operations = 0;
};

// A fresh install: every part gets its default decoration, stored and flushed, the seven count as opened,
// the room shows them with a hit area centred on each bone; the list is empty, its two lines rise 150
// points in 5 s and go, and no icon listens.
TEST_F(HomeDecoSceneTest, AFreshInstallFurnishesTheRoomWithTheDefaultsAndShowsTheEmptyListsTexts) {
    open(false);
    EXPECT_EQ(played("playBackgroundMusic", "sound/bg/home.mp3"), 1u);
    EXPECT_EQ(played("playEffect", "sound/model/homedeco_leadinline.mp3"), 1u);
    engine::UserDefault::destroyInstance();  // what the next launch reads: the flushed file
    for (const HomeDecoScene::Part& part : HomeDecoScene::PARTS) {
        SCOPED_TRACE(part.name);
        EXPECT_EQ(store()->getIntegerForKey(part.name, 0), part.defaultId);
        EXPECT_TRUE(store()->getBoolForKey(HomeDecoScene::openedKeyOf(part.defaultId), false));
        engine::Sprite* sprite = partSprite(part.name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getTexture(), texture(partPicture(part.name, part.defaultId)));
        auto* area = dynamic_cast<engine::LayerColor*>(hitArea(part.name));
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->getLocalZOrder(), 100);
        EXPECT_EQ(area->getOpacity(), 0);
        EXPECT_EQ(area->getColor(), engine::Color3B(200, 200, 0));
        EXPECT_EQ(area->getContentSize(), sprite->getContentSize());
        const engine::Bone* bone = room->getRoom()->getBone(std::string(part.name) + "_1");
        const Vec2 point =
            room->getRoom()->convertToWorldSpace(Vec2(bone->getBoneData()->x, bone->getBoneData()->y));
        EXPECT_EQ(
            area->getPosition() + Vec2(area->getContentSize().width, area->getContentSize().height) * 0.5f,
            point);
    }
    std::vector<int> stored;
    for (const char* part : {"bed", "cabinet", "carpet", "curtain", "floor", "painting", "wall_paper"}) {
        stored.push_back(store()->getIntegerForKey(part, 0));
    }
    EXPECT_EQ(stored, (std::vector<int>{2, 1, 38, 3, 4, 46, 5}));
    EXPECT_TRUE(room->getDecoIcons().empty());
    EXPECT_FALSE(room->hasTouchListener());
    EXPECT_EQ(LVManager::getInstance()->getCurrentModule(), LVManager::HOME_DECO);
    EXPECT_EQ(room->getButtonLayer()->getLocalZOrder(), 100);
    EXPECT_EQ(room->getCoinLayer()->getLocalZOrder(), 110);
    EXPECT_NE(bar()->findByName("btn_done"), nullptr);
    engine::Node* table = room->getContentLayer()->getChildByName(HomeDecoScene::TABLE_NAME);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getLocalZOrder(), 7);
    EXPECT_FLOAT_EQ(table->getPositionY(), table->getContentSize().height * 0.5f);

    std::vector<engine::Label*> texts;
    for (engine::Node* child : room->getUILayer()->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) {
            texts.push_back(label);
        }
    }
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->getString(), HomeDecoScene::EMPTY_TEXT_1);
    EXPECT_EQ(texts[1]->getString(), HomeDecoScene::EMPTY_TEXT_2);
    EXPECT_EQ(texts[0]->getLocalZOrder(), 110);
    const float y = texts[1]->getPositionY();
    engine.writeScreen("dormitory-fresh");
    engine.advance(1.0);
    EXPECT_NEAR(texts[1]->getPositionY(), y + 30.0f, 0.5f) << "150 points in 5 s";

    // Touches where the list would be change nothing.
    touchPath(Vec2(100, 100), {});
    touchPath(Vec2(100, 100), {Vec2(0, 300)});
    for (const HomeDecoScene::Part& part : HomeDecoScene::PARTS) {
        EXPECT_EQ(store()->getIntegerForKey(part.name, 0), part.defaultId);
    }
    engine.advance(3.5);
    for (engine::Node* child : room->getUILayer()->getChildren()) {
        EXPECT_EQ(dynamic_cast<engine::Label*>(child), nullptr) << "the texts remove themselves";
    }
}

// A part keeps the id stored for it at every visit; construction writes only where it reads 0, and the
// decoration it replaced is listed (opened) while the stored one is not.
TEST_F(HomeDecoSceneTest, AStoredIdIsKeptAndTheDecorationItReplacedIsListed) {
    const int bed = decorationOf("bed");
    ASSERT_NE(bed, 0);
    own({bed}, true);
    store()->setIntegerForKey("bed", bed);
    store()->flush();
    open();
    EXPECT_EQ(store()->getIntegerForKey("bed", 0), bed);
    EXPECT_EQ(partSprite("bed")->getTexture(), texture(partPicture("bed", bed)));
    EXPECT_EQ(HomeDecoManager::getInstance()->getDecorationedIdx()[0], bed);
    ASSERT_EQ(room->getDecoIcons().size(), 1u);
    EXPECT_EQ(icon(0)->getName(), "2");
    EXPECT_EQ(icon(0)->getOpacity(), 255);
    EXPECT_EQ(icon(0)->getTexture(), texture("content/homedeco/icon/2.png"));
    EXPECT_TRUE(room->hasTouchListener());
    open();
    EXPECT_EQ(store()->getIntegerForKey("bed", 0), bed) << "the next visit too";
}

// Owned decorations not in the room, in the manager's order: 50 points apart on the row of icon 6, gift
// boxes for the unopened ones; the part of a decoration is found by its picture, else the wall paper.
TEST_F(HomeDecoSceneTest, TheListStandsInTheManagersOrderWithGiftBoxesForTheUnopened) {
    const int cabinet = decorationOf("cabinet");
    const int curtain = decorationOf("curtain");
    own({cabinet}, true);
    own({curtain}, false);
    open();
    ASSERT_EQ(room->getDecoIcons().size(), 2u);
    EXPECT_EQ(icon(0)->getName(), std::to_string(cabinet < curtain ? cabinet : curtain));
    const float row = engine::Sprite::create("content/homedeco/icon/6.png")->getContentSize().height;
    EXPECT_EQ(icon(0)->getPosition(), Vec2(100, row * 0.5f - 80));
    const float gap = icon(1)->getPositionX() - icon(0)->getPositionX() -
                      (icon(0)->getContentSize().width + icon(1)->getContentSize().width) * 0.5f;
    EXPECT_FLOAT_EQ(gap, 50.0f);
    EXPECT_EQ(room->getListContainer()->getContentSize(), engine::Size(icon(1)->getPositionX(), 200));
    engine::Sprite* box = icon(0)->getName() == std::to_string(curtain) ? icon(0) : icon(1);
    EXPECT_EQ(box->getOpacity(), 0);
    engine::Node* gift = box->getChildByName(std::to_string(curtain));
    ASSERT_NE(gift, nullptr);
    EXPECT_FLOAT_EQ(gift->getScale(), 0.5f);
    EXPECT_EQ(gift->getPosition(), Vec2(box->getContentSize().width * 0.5f, row * 0.5f - 80));

    EXPECT_STREQ(HomeDecoScene::partOf(cabinet).name, "cabinet");
    EXPECT_STREQ(HomeDecoScene::partOf(38).name, "carpet");
    EXPECT_STREQ(HomeDecoScene::partOf(62).name, "wall_paper") << "no picture in any part's folder";
    engine.writeScreen("dormitory-list");
}

// A tap: the part's id is stored at once, the icon hides and shows the former decoration; the flight lands
// 0.75 s later, when the part shows the new picture, a sparkle shows and the icon comes back.
TEST_F(HomeDecoSceneTest, ATapStoresAtOnceAndThePartChangesWhenTheFlightLands) {
    const int cabinet = decorationOf("cabinet");
    own({cabinet}, true);
    open();
    ASSERT_EQ(room->getDecoIcons().size(), 1u);
    engine.tap(centreOf(icon(0)));
    EXPECT_EQ(played("playEffect", ZNAudioUtil::CLICK_SOUND), 1u);
    EXPECT_TRUE(locked());
    engine::UserDefault::destroyInstance();  // flushed at once
    EXPECT_EQ(store()->getIntegerForKey("cabinet", 0), cabinet);
    EXPECT_FALSE(icon(0)->isVisible());
    EXPECT_EQ(icon(0)->getName(), "1");
    EXPECT_EQ(icon(0)->getTexture(), texture("content/homedeco/icon/1.png"));
    EXPECT_EQ(partSprite("cabinet")->getTexture(), texture(partPicture("cabinet", 1)));
    EXPECT_EQ(operations, 1);
    EXPECT_EQ(room->getExchangesRewarded(), 4);
    engine.advance(0.3);
    EXPECT_FALSE(locked()) << "the tap's lock lasts 0.25 s";
    engine.writeScreen("dormitory-flight");
    engine.advance(0.4);
    EXPECT_EQ(partSprite("cabinet")->getTexture(), texture(partPicture("cabinet", 1)));
    EXPECT_TRUE(sparkles().empty());
    engine.advance(0.1);
    EXPECT_EQ(partSprite("cabinet")->getTexture(), texture(partPicture("cabinet", cabinet)));
    EXPECT_TRUE(icon(0)->isVisible());
    ASSERT_EQ(sparkles().size(), 1u);
    EXPECT_EQ(sparkles()[0]->getPosition(), Vec2(120, 450));
    engine.writeScreen("dormitory-exchanged");
}

// A drag upwards (one move of more than 15 points) dropped on its own part's hit area exchanges at once and
// the icon is back in its place; dropped on another part's area it goes back over 1 s and nothing changes.
TEST_F(HomeDecoSceneTest, ADragExchangesOnlyOverItsOwnPart) {
    const int cabinet = decorationOf("cabinet");
    own({cabinet}, true);
    open();
    const Vec2 home = icon(0)->getPosition();
    const Vec2 from = centreOf(icon(0));

    const Vec2 bed = centreOf(hitArea("bed"));
    engine.touchBegan(from);
    engine.touchMoved(from + Vec2(0, 20));
    EXPECT_NE(icon(0)->getPosition(), home) << "the icon follows the finger";
    engine.touchMoved(bed);
    engine.touchEnded(bed);
    engine.step();
    EXPECT_EQ(store()->getIntegerForKey("cabinet", 0), 1);
    EXPECT_EQ(icon(0)->getName(), std::to_string(cabinet));
    engine.advance(1.1);
    EXPECT_EQ(icon(0)->getPosition(), home);
    EXPECT_EQ(operations, 0);

    const Vec2 own = centreOf(hitArea("cabinet"));
    engine.touchBegan(from);
    engine.touchMoved(from + Vec2(0, 20));
    engine.touchMoved(own);
    engine.touchEnded(own);
    engine.step();
    EXPECT_EQ(store()->getIntegerForKey("cabinet", 0), cabinet);
    EXPECT_EQ(partSprite("cabinet")->getTexture(), texture(partPicture("cabinet", cabinet)));
    EXPECT_EQ(icon(0)->getName(), "1");
    EXPECT_EQ(icon(0)->getPosition(), home);
    EXPECT_TRUE(icon(0)->isVisible());
    EXPECT_EQ(sparkles().size(), 1u);
    EXPECT_EQ(operations, 1);
}

// Which touches of an opened icon exchange: the thresholds are per move (15 points up, 5 sideways), and a
// sideways move turns the touch into a scroll for the rest of it.
struct TouchCase {
    const char* name;
    std::vector<Vec2> moves;
    bool exchanges;
    friend void PrintTo(const TouchCase& c, std::ostream* out) { *out << c.name; }
};

class HomeDecoTouches : public HomeDecoSceneTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(HomeDecoTouches, OnlyATapExchanges) {
    const int cabinet = decorationOf("cabinet");
    own({cabinet}, true);
    open();
    touchPath(centreOf(icon(0)), GetParam().moves);
    EXPECT_EQ(store()->getIntegerForKey("cabinet", 0), GetParam().exchanges ? cabinet : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, HomeDecoTouches,
    ::testing::Values(TouchCase{"StillTap", {}, true},
                      TouchCase{
                          "SmallSidewaysSteps", {Vec2(4, 0), Vec2(4, 0), Vec2(-4, 0), Vec2(-4, 0)}, true},
                      TouchCase{"OneSidewaysMoveAndBack", {Vec2(6, 0), Vec2(-6, 0)}, false},
                      TouchCase{"SmallUpwardStepsAndBack", {Vec2(0, 10), Vec2(0, 5), Vec2(0, -15)}, true},
                      TouchCase{"ReleasedOffTheIcon", {Vec2(0, -150)}, false}),
    engine::testing::CaseName());

// Only the first five exchanges of a visit count for the task and may pay a star (a task of 10 here, so
// that every counted one is heard); the sixth is tapped in a second whose draw would pay, and pays nothing.
TEST_F(HomeDecoSceneTest, TheSixthExchangeCountsNothingAndPaysNothing) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->writeStringToFile("level,NECK_DES,SPA,MAKE,DRESS,NAIL,HOME_DECO,PK\n1,2,3,3,3,2,10,1\n",
                             engine.writablePath() + "configs/long_dormitory_task.csv");
    LVManager::getInstance()->initLvTaskConfig("configs/long_dormitory_task.csv");
    const int cabinet = decorationOf("cabinet");
    own({cabinet}, true);
    open();
    for (int exchange = 1; exchange <= 5; ++exchange) {
        engine.tap(centreOf(icon(0)));
        engine.advance(1.0);
    }
    EXPECT_EQ(operations, 5);
    engine.advance(3.0);  // the flying stars have all arrived
    for (int second = 0; second < 60; ++second) {
        engine::Chance::srand(static_cast<unsigned>(engine::Clock::time()));
        if (engine::Chance::rand() % 100 > 49) {
            break;
        }
        engine.advance(1.0);
    }
    const int before = wallet();
    engine.tap(centreOf(icon(0)));
    engine.advance(3.0);
    EXPECT_EQ(operations, 5);
    EXPECT_EQ(room->getExchangesRewarded(), -1);
    EXPECT_EQ(wallet(), before);
    EXPECT_EQ(store()->getIntegerForKey("cabinet", 0), 1) << "the sixth still exchanges";
}

// The task, finished at level 1's second exchange, grants a decoration at once (listed from the next visit
// on) and 2 or 3 stars 2 s later.
TEST_F(HomeDecoSceneTest, TheFinishedTaskGrantsADecorationAndStarsTwoSecondsLater) {
    const int cabinet = decorationOf("cabinet");
    own({cabinet}, true);
    open();
    const size_t owned = HomeDecoManager::getInstance()->getExistHomeDecoIdx().size();
    engine.tap(centreOf(icon(0)));
    engine.advance(3.0);
    const int before = wallet();
    engine.tap(centreOf(icon(0)));
    EXPECT_EQ(HomeDecoManager::getInstance()->getExistHomeDecoIdx().size(), owned + 1);
    EXPECT_EQ(room->getDecoIcons().size(), 1u) << "the list of a visit does not change";
    engine.advance(1.9);
    const int early = wallet();
    EXPECT_LE(early - before, 1) << "the exchange's own star at most";
    engine.advance(0.2);
    EXPECT_GE(wallet() - early, 2);
    EXPECT_LE(wallet() - early, 3);
    open();
    EXPECT_EQ(room->getDecoIcons().size(), 2u) << "the granted one, next visit";
}

// The task finished by an exchange just before the dormitory goes: its stars are paid as it leaves.
TEST_F(HomeDecoSceneTest, ATaskFinishedJustBeforeTheRoomGoesPaysItsStars) {
    const int cabinet = decorationOf("cabinet");
    own({cabinet}, true);
    open();
    engine.tap(centreOf(icon(0)));
    engine.advance(1.0);
    engine.advance(3.0);
    const int before = wallet();
    engine.tap(centreOf(icon(0)));  // the second exchange finishes the task
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    engine.step(2);
    scene = engine::Director::getInstance()->getRunningScene();  // the one the test support empties
    EXPECT_GE(wallet() - before, 2);
    EXPECT_LE(wallet() - before, 4) << "2 or 3, and the exchange's own star at most";
}

// A gift box: the tap stores it opened at once and shows the popup (the screen locked until "gift_in"
// ends); the list shows the decoration only once "btn_get" is pressed; the popup takes the touches meanwhile.
TEST_F(HomeDecoSceneTest, AGiftIsOpenedAtOnceAndShowsInTheListWhenCollected) {
    const int curtain = decorationOf("curtain");
    own({curtain}, false);
    open();
    engine::Sprite* gift = icon(0);
    const Vec2 at = centreOf(gift);
    touchPath(at, {Vec2(0, 40)});  // dragged upwards, a box does not move: released over itself, it opens
    EXPECT_TRUE(store()->getBoolForKey(HomeDecoScene::openedKeyOf(curtain), false));
    engine::UserDefault::destroyInstance();
    EXPECT_TRUE(store()->getBoolForKey(HomeDecoScene::openedKeyOf(curtain), false)) << "flushed";
    EXPECT_EQ(gift->getChildByName(std::to_string(curtain)), nullptr);
    EXPECT_EQ(gift->getOpacity(), 0);
    EXPECT_TRUE(locked());
    engine::Node* popup = nullptr;
    for (engine::Node* child : room->getUILayer()->getChildren()) {
        if (child->getLocalZOrder() == 101) {
            popup = child;
        }
    }
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->findByName("homedeco_icon")->isVisible());
    auto* image = dynamic_cast<engine::ui::ImageView*>(popup->findByName("Image_1"));
    ASSERT_NE(image, nullptr);
    engine.advance(0.5);
    EXPECT_FALSE(locked());
    engine.writeScreen("dormitory-gift");
    engine.tap(at);  // under the popup: nothing is exchanged
    engine.step();
    EXPECT_EQ(store()->getIntegerForKey("curtain", 0), 3);
    EXPECT_NE(popup->getParent(), nullptr);

    engine.tap(centreOf(popup->findByName("btn_get")));
    engine.step();
    EXPECT_EQ(gift->getOpacity(), 255);
    EXPECT_EQ(gift->getName(), std::to_string(curtain));
    bool shown = false;
    for (engine::Node* child : room->getUILayer()->getChildren()) {
        shown = shown || child->getLocalZOrder() == 101;
    }
    EXPECT_FALSE(shown) << "the popup is gone";
    engine.tap(at);
    engine.advance(1.0);
    EXPECT_EQ(store()->getIntegerForKey("curtain", 0), curtain) << "an opened decoration exchanges";
}

// "btn_done" twice, with "btn_pre" between: the list and the table go 400 down and come back, the princess
// slides in from the left each time, dressed, and leaves at once on "btn_pre"; the bar's names follow.
TEST_F(HomeDecoSceneTest, DoneAndBackTwiceSwitchTheModes) {
    open();
    const Vec2 list = room->getScrollList()->getPosition();
    engine::Node* table = room->getContentLayer()->getChildByName(HomeDecoScene::TABLE_NAME);
    const Vec2 tableAt = table->getPosition();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        tapButton("btn_done");
        EXPECT_TRUE(locked());
        engine::SkeletonAnimation* princess = room->getPrincess();
        ASSERT_NE(princess, nullptr);
        EXPECT_EQ(princess, GameData::getInstance()->getDressModel());
        EXPECT_EQ(princess->getParent(), room->getContentLayer());
        EXPECT_EQ(princess->getLocalZOrder(), 51);
        EXPECT_FLOAT_EQ(princess->getScale(), 0.9f);
        const float startX = princess->getPositionX();
        EXPECT_NEAR(startX, -200 + 400.0f / 30.0f, 0.5f) << "a frame of the slide from x -200";
        EXPECT_NE(princess->getCurrent(0), nullptr);
        engine.advance(0.6);
        EXPECT_FALSE(locked());
        EXPECT_NEAR(princess->getPositionX(), 200.0f, 0.01f);
        EXPECT_EQ(princess->getCurrent(0), nullptr) << "the loop is cleared after 0.5 s";
        EXPECT_EQ(room->getScrollList()->getPosition(), list - Vec2(0, 400));
        EXPECT_EQ(table->getPosition(), tableAt - Vec2(0, 400));
        engine.advance(1.0);
        EXPECT_NE(bar()->findByName("btn_pre"), nullptr);
        EXPECT_NE(bar()->findByName("btn_next"), nullptr);
        if (round == 0) {
            engine.writeScreen("dormitory-viewing");
        }

        tapButton("btn_pre");
        EXPECT_EQ(princess->getParent(), nullptr);
        engine.advance(0.9);
        EXPECT_EQ(room->getScrollList()->getPosition(), list - Vec2(0, 400));
        engine.advance(0.7);
        EXPECT_EQ(room->getScrollList()->getPosition(), list);
        EXPECT_EQ(table->getPosition(), tableAt);
        engine.advance(1.0);
        EXPECT_NE(bar()->findByName("btn_map"), nullptr);
        EXPECT_NE(bar()->findByName("btn_done"), nullptr);
    }
    engine.writeScreen("dormitory-decorating");
}

// The scene's own photo frame, which no control opens: a flash, then the content layer captured in the
// frame with its two buttons (left to the scene's handler, which ignores them); a tap on the dark layer
// turns the page for 0.5 s, closes the frame and shows the interstitial "main".
TEST_F(HomeDecoSceneTest, TheScenesOwnPhotoFrameOpensAndClosesOnATap) {
    open();
    room->startCapture();
    engine.advance(0.5);
    engine::Node* frame = room->getUILayer()->getChildByName("name_frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getLocalZOrder(), 110);
    engine::Node* save = frame->findByName("btn_save");
    ASSERT_NE(save, nullptr);
    ASSERT_NE(frame->findByName("btn_share"), nullptr);
    engine.tap(centreOf(save));
    engine.step();
    EXPECT_NE(room->getUILayer()->getChildByName("name_frame"), nullptr) << "the handler ignores the button";
    engine.writeScreen("dormitory-photo-frame");
    engine.tap(Vec2(40, 40));
    engine.step();
    EXPECT_TRUE(locked());
    engine.advance(0.6);
    EXPECT_FALSE(locked());
    EXPECT_EQ(room->getUILayer()->getChildByName("name_frame"), nullptr);
    EXPECT_EQ(javatest::script::lastArgs("QVAdsManager", "showInterstitialAds"),
              std::vector<std::string>{"main"});
}

// The back key does nothing here; "btn_next" (viewing) records 5 to 10 stars for the module and goes to the
// map with no reward popup, like "btn_map" (decorating): through the loading scene.
TEST_F(HomeDecoSceneTest, TheBackKeyStaysAndBothExitsLeadToTheMap) {
    open();
    engine.pressBack();
    engine.step(2);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene);

    for (const char* exit : {"btn_map", "btn_next"}) {
        SCOPED_TRACE(exit);
        open();
        if (std::string(exit) == "btn_next") {
            tapButton("btn_done");
            engine.advance(1.5);
        }
        tapButton(exit);
        engine.step(2);
        auto* transition =
            dynamic_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene());
        ASSERT_NE(transition, nullptr);
        EXPECT_NE(dynamic_cast<LoadingScene*>(transition->getInScene()), nullptr);
    }
    const int stars = GameData::getInstance()->getMFinishedStar(GameData::DRESS);
    EXPECT_GE(stars, 5);
    EXPECT_LE(stars, 10);
    EXPECT_EQ(played("playEffect", "sound/ui/done.mp3"), 1u);
}

}  // namespace

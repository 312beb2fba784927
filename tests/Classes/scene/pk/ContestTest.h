// Shared set-up of the contest's tests: the shipped assets, catalogue (venue 1 free, 2 to 5 behind 10, 15,
// 20 and 30 stars), default clothes and level tables, the phone's services on the real Java virtual machine,
// the manual clock; helpers to open the contest, bring a venue to the middle of the carousel and tap it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "depends/component/data/GameData.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "scene/HomeDecoManager.h"
#include "scene/SceneEnter.h"
#include "scene/pk/ChooseLayer.h"
#include "scene/pk/PKScene.h"
#include "tests/Classes/depends/module/ActivityTest.h"
#include "tests/Classes/depends/znlibrary/tolm/TolmJava.h"

namespace contesttest {

class ContestTest : public activitytest::ActivityTest {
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
        KVRManager::getInstance()->initConfig("configs/Quorva_0002_CN_KVR.csv");
        GameData::getInstance()->initConfig("configs/DefaultClothes.csv");
        LVManager::getInstance()->initLvTaskConfig("configs/tavi0002_levelup_criteria.csv");
        HomeDecoManager::getInstance()->initData();
        ZNAudioUtil::getInstance()->loadAudioConfig();
        ZNAdsManager::getInstance()->setEnginePrepared(true);
        SceneEnter::getInstance();
        javatest::script::reset();
    }
    void TearDown() override {
        scene = engine::Director::getInstance()->getRunningScene();  // the one the test support empties
        ZNAdsManager::getInstance()->setEnginePrepared(false);
        ActivityTest::TearDown();
    }

    // The contest as the running scene, replaced in as the dress-up does it; the carousel has not spun yet.
    PKScene* open() {
        engine::Director::getInstance()->replaceScene(PKScene::createScene());
        engine.step();
        scene = engine::Director::getInstance()->getRunningScene();
        contest = nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* found = dynamic_cast<PKScene*>(child)) {
                contest = found;
            }
        }
        EXPECT_NE(contest, nullptr);
        return contest;
    }

    ChooseLayer* carousel() const { return contest->getChooseLayer(); }
    float worldX(const engine::Node* item) const {
        return item->getParent()->convertToWorldSpace(item->getPosition()).x;
    }
    // Moves the carousel's row in steps of at most 100 points until the venue stands in the middle.
    void centreVenue(int tag) {
        engine::ui::ScrollView* view = carousel()->getScrollView();
        for (int i = 0; i < 400; ++i) {
            const float off = 320 - worldX(carousel()->getItem(tag));
            if (std::fabs(off) < 1) {
                break;
            }
            const float move = std::max(-100.0f, std::min(100.0f, off));
            view->setInnerContainerPosition(view->getInnerContainerPosition() + engine::Vec2(move, 0));
            engine.step();
        }
        ASSERT_NEAR(worldX(carousel()->getItem(tag)), 320, 1);
    }
    // A tap on the venue, first brought to the middle; the carousel must still be shown.
    void tapVenue(int tag) {
        ASSERT_NE(carousel(), nullptr);
        centreVenue(tag);
        engine.tap(engine::testing::centreOf(carousel()->getItem(tag)));
        engine.step();
    }
    // Venue 1 chosen (the spin cut short: the venues take taps while it runs), and the frames stepped until
    // the bars have started.
    void chooseAndStart() {
        engine.step();
        carousel()->getScrollView()->stopAutoScroll();
        tapVenue(1);
        for (int i = 0; i < 120 && contest->getPlayerBar() == nullptr; ++i) {
            engine.step();
        }
        ASSERT_NE(contest->getPlayerBar(), nullptr);
    }
    // Frames stepped until the decision; -1 when none comes within `limit`.
    int framesUntilDecided(int limit = 600) {
        for (int frame = 1; frame <= limit; ++frame) {
            engine.step();
            if (contest->isDecided()) {
                return frame;
            }
        }
        return -1;
    }
    static size_t played(const std::string& operation, const std::string& path) {
        size_t count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getRecord()) {
            count += call.operation == operation && call.path == path;
        }
        return count;
    }
    static int wallet() { return KVRManager::getInstance()->getTotalVGC(); }
    static size_t decorations() { return HomeDecoManager::getInstance()->getExistHomeDecoIdx().size(); }

    PKScene* contest = nullptr;
};

}  // namespace contesttest

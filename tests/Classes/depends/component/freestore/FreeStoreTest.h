// Fixture of the free store's screen tests: the shipped layouts, prize table and catalogue on a running scene
// of the design screen with rendering, and the real Java ads and system-function objects registered as a
// phone registers them, so videos start through the ads bridge and end on the phone's own thread. Helpers
// open the store, find a prize's row, tap its buttons, watch a whole video and read the stored window.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <filesystem>
#include <memory>
#include <string>

#include "component/helper/NodeHelper.h"
#include "component/progress/KVRManager.h"
#include "depends/component/freestore/AdsRewardDataManager.h"
#include "depends/component/freestore/AdsRewardLayer.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/Classes/depends/znlibrary/GameNatives.h"
#include "tests/support/jvm/JavaTestVM.h"

namespace freestoretest {

constexpr const char* ADS = "QVAdsManager";

class FreeStoreTest : public engine::testing::RenderingTest {
  protected:
    void SetUp() override {
        RenderingTest::SetUp();
        ASSERT_NE(javatest::vm(), nullptr) << "the test needs a Java virtual machine";
        phone = std::make_unique<gamenatives::AdsAndSystem>();
        adsObject = phone->ads;
        ads->setEnginePrepared(true);
        javatest::script::reset();

        ZNVisibleRect::setupVisibleRect(640, 960);
        ZNAudioUtil::getInstance()->loadAudioConfig();
        KVRManager::getInstance()->initConfig("configs/Quorva_0002_CN_KVR.csv");
        AdsRewardDataManager::getInstance();  // reads the shipped prize table, before a test moves the assets
        scene = engine.runScene();
        engine::AudioEngine::getInstance()->clearRecord();
        engine.clearLog();
    }
    void TearDown() override {
        KVRManager::getInstance()->clearDatas();
        ads->setEnginePrepared(false);
        phone.reset();
    }

    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    static int64_t nowSeconds() { return engine::Clock::currentTimeMillis() / 1000; }

    // The stored window: start, count and the time of the last pause, as the store keeps them.
    static std::string windowStart() {
        return store()->getStringForKey(AdsRewardLayer::WINDOW_START_KEY, "-");
    }
    static int windowCount() { return store()->getIntegerForKey(AdsRewardLayer::WINDOW_COUNT_KEY, -1); }
    static std::string lastPause() { return store()->getStringForKey(AdsRewardLayer::LAST_PAUSE_KEY, "-"); }
    static void putWindow(int64_t start, int count, int64_t lastPause) {
        store()->setStringForKey(AdsRewardLayer::WINDOW_START_KEY, std::to_string(start));
        store()->setIntegerForKey(AdsRewardLayer::WINDOW_COUNT_KEY, count);
        store()->setStringForKey(AdsRewardLayer::LAST_PAUSE_KEY, std::to_string(lastPause));
        store()->flush();
    }
    static int prizeCount(const std::string& prize) {
        return AdsRewardDataManager::getInstance()->getItemCurrentCount(prize);
    }
    static void putPrizeCount(const std::string& prize, int count) {
        AdsRewardDataManager* data = AdsRewardDataManager::getInstance();
        data->increaseItemSuccessCount(prize, count - data->getItemCurrentCount(prize));
    }

    // Opens the store on the running scene the way the entry button does and lets "in" play out; null (and
    // a failed test) when none opened.
    AdsRewardLayer* openStore() {
        AdsRewardLayer::show(nullptr);
        engine.advance(0.4);
        AdsRewardLayer* opened = openedStore();
        EXPECT_NE(opened, nullptr) << "no store on the running scene";
        return opened;
    }
    AdsRewardLayer* openedStore() const {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<AdsRewardLayer*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }

    // The node of that name in the row of `prize` of the open store.
    template <class T>
    T inRow(const std::string& prize, const std::string& name) const {
        AdsRewardLayer* layer = openedStore();
        engine::Node* row = layer ? layer->getRootNode()->findByName("bg_1")->findByName(prize) : nullptr;
        return row ? dynamic_cast<T>(row->findByName(name)) : nullptr;
    }
    engine::ui::Button* watchButton(const std::string& prize) const {
        return inRow<engine::ui::Button*>(prize, "btn_watch");
    }
    engine::ui::Button* getButton(const std::string& prize) const {
        return inRow<engine::ui::Button*>(prize, "btn_get");
    }
    std::string grade(const std::string& prize) const {
        auto* text = inRow<engine::ui::Text*>(prize, "grade");
        return text ? text->getString() : "(no grade)";
    }

    // Taps the centre of the node; fails the test when there is none.
    void tapOn(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine.tap(engine::testing::centreOf(node));
    }

    // The count-down panel as "hours minutes seconds", or "hidden".
    std::string countDown() const {
        engine::Node* panel = openedStore()->getRootNode()->findByName("Panel_2");
        if (!panel->isVisible()) {
            return "hidden";
        }
        std::string shown;
        for (const char* name : {"time", "minute", "sec"}) {
            shown += (shown.empty() ? "" : " ") +
                     dynamic_cast<engine::ui::Text*>(panel->findByName(name))->getString();
        }
        return shown;
    }

    bool screenLocked() const {
        AdsRewardLayer* layer = openedStore();
        return layer && layer->getChildByTag(NodeHelper::LOCK_TAG) != nullptr;
    }

    // The phone plays the video started by a watch tap (1 s of its time) and reports it from its own
    // thread; the next frame hands the result to the store.
    void deliverVideo() {
        javatest::later::advance(1.0);
        engine.step();
    }
    // A watch tap on the prize's row and its whole video.
    void watchVideo(const std::string& prize) {
        tapOn(watchButton(prize));
        deliverVideo();
    }

    // Writes the screen to pictures/<name>.png in the test's working folder, for a person to look at.
    void writeScreen(const std::string& name) {
        engine::Image* image = engine.readScreen();
        std::error_code ignored;
        std::filesystem::create_directories("pictures", ignored);
        EXPECT_TRUE(image && image->saveToFile("pictures/" + name + ".png", false)) << name;
    }

    ZNAdsManager* ads = ZNAdsManager::getInstance();
    std::unique_ptr<gamenatives::AdsAndSystem> phone;
    jobject adsObject = nullptr;
    engine::Scene* scene = nullptr;
};

}  // namespace freestoretest

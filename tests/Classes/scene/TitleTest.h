// Fixture of the title's tests: the shipped assets on the design screen with rendering, the phone's services
// on the real JVM (ads, system functions, sharing, analytics, the maker's SDK, privacy pages and the
// partner's offer wall), and a title scene running as the start-up puts it up. Helpers tap the title's
// nodes by name and tell how often it asked the switcher for the map.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "scene/HomeScene.h"
#include "scene/SceneEnter.h"
#include "tests/Classes/component/progress/RewardScreenTest.h"
#include "tests/Classes/depends/znlibrary/GameNatives.h"
#include "tests/support/jvm/JavaTestVM.h"

namespace titletest {

// The switcher's line at every move it is asked for, also one to a screen not built yet.
constexpr const char* MOVE_LINE = "HomeScene------------------>enterScene----click------> ";

class TitleTest : public rewardtest::RewardScreenTest {
  protected:
    void SetUp() override {
        RewardScreenTest::SetUp();
        usePhone();
        static const bool bound = [] {
            gamenatives::bindPrivacy();
            gamenatives::bindPartnerGames();
            return true;
        }();
        (void)bound;
        privacy = gamenatives::registered(gamenatives::PRIVACY_CLASS);
        partner = gamenatives::registered(gamenatives::PARTNER_GAMES_CLASS);
        SceneEnter::getInstance();  // the game's switcher, as the launch builds it
        javatest::script::reset();
    }
    void TearDown() override {
        javatest::env()->DeleteLocalRef(privacy);
        javatest::env()->DeleteLocalRef(partner);
        RewardScreenTest::TearDown();
    }

    // Puts a new title up as the start-up does (no transition) and steps the frame that shows it; the
    // title's clock starts there.
    HomeScene* showTitle() {
        engine::Scene* next = HomeScene::createScene();
        title = dynamic_cast<HomeScene*>(next->getChildren().at(0));
        engine::Director::getInstance()->replaceScene(next);
        engine.step();
        scene = next;
        engine.clearLog();
        return title;
    }

    // Taps the centre of the title's node of that name; fails the test when there is none.
    void tapTitle(const std::string& name) { tapOn(title, name); }

    static void storeGuidance(bool seen) {
        engine::UserDefault::getInstance()->setBoolForKey(HomeScene::KEY_SHOW_GUIDANCE, seen);
    }
    static bool guidanceStored() {
        return engine::UserDefault::getInstance()->getBoolForKey(HomeScene::KEY_SHOW_GUIDANCE, false);
    }
    // How often the track was started as the background music since the test began.
    static size_t musicPlayed(const std::string& path) {
        size_t count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getRecord()) {
            count += call.operation == "playBackgroundMusic" && call.path == path;
        }
        return count;
    }
    // The story's skip buttons on the title: 1 while one story is told.
    int skipButtons() const {
        int count = 0;
        for (engine::Node* child : title->getUILayer()->getChildren()) {
            count += child->getName() == "btn_skip";
        }
        return count;
    }
    // How often the title asked the switcher for the map.
    size_t mapRequests() const { return engine.logCount(MOVE_LINE); }

    HomeScene* title = nullptr;
    jobject privacy = nullptr;
    jobject partner = nullptr;
};

}  // namespace titletest

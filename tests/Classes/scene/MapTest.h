// Fixture of the academy map's tests: the shell's phone services (ads, system functions, the maker's SDK)
// with the partner's more-games service and analytics on the real Java virtual machine, and a map run as
// the first scene. Helpers find the map's parts and touch them where they are drawn.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <string>
#include <vector>

#include "component/progress/CoinLayer.h"
#include "component/progress/DailyBoundsLayer.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/moregame/ZNMGManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "scene/MapScene.h"
#include "tests/Classes/scene/ShellTest.h"

namespace maptest {

class MapTest : public shelltest::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        static const bool bound = [] {
            gamenatives::bindPartnerGames();
            gamenatives::bindAnalytics();
            return true;
        }();
        (void)bound;
        partnerObject = gamenatives::registered(gamenatives::PARTNER_GAMES_CLASS);
        ZNMGManager::getInstance()->showIntegralWall(nullptr);  // no reward callback from an earlier run
        analyticsObject = gamenatives::registeredAnalytics();
        ZNAdsManager::getInstance()->setEnginePrepared(true);  // as the launch does
        javatest::script::reset();
    }
    void TearDown() override {
        JNIEnv* env = javatest::env();
        env->DeleteLocalRef(partnerObject);
        env->DeleteLocalRef(analyticsObject);
        ShellTest::TearDown();
    }

    // Our Java ads service answers `value` to `method` from now on.
    void answerAds(const std::string& method, bool value) {
        javatest::script::answer("QVAdsManager", method, value);
    }

    // The map's entry opens no popup by itself: today's sign-in is claimed and the rate-us entrance is off.
    void quietEntry() {
        engine::UserDefault::getInstance()->setStringForKey(
            DailyBoundsLayer::LAST_DAY_KEY, std::to_string(DailyBoundsLayer::todayAwayFrom()));
        javatest::script::answer("QVTolm", "showRatingentrance", false);
    }

    // The paths of the audio engine's calls of that operation, in order.
    static std::vector<std::string> audio(const std::string& operation) {
        std::vector<std::string> paths;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getRecord()) {
            if (call.operation == operation) {
                paths.push_back(call.path);
            }
        }
        return paths;
    }
    static std::string lastMusic() {
        std::vector<std::string> played = audio("playBackgroundMusic");
        return played.empty() ? "" : played.back();
    }

    // The intro dialogue counts as seen unless `firstVisit`; the map becomes the running scene at once.
    MapScene* openMap(bool firstVisit = false) {
        if (!firstVisit) {
            engine::UserDefault::getInstance()->setBoolForKey(MapScene::GUIDANCE_KEY, true);
        }
        engine::Scene* scene = MapScene::createScene();
        if (running() == nullptr) {
            engine.runScene(scene);
        } else {
            engine::Director::getInstance()->replaceScene(scene);
            engine.step();
        }
        map = nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* found = dynamic_cast<MapScene*>(child)) {
                map = found;
            }
        }
        EXPECT_NE(map, nullptr);
        return map;
    }

    // A node of the map's button bar.
    engine::Node* barNode(const std::string& name) const {
        for (engine::Node* child : map->getUILayer()->getChildren()) {
            if (auto* bar = dynamic_cast<UIButtonLayer*>(child)) {
                return bar->getRootNode()->findByName(name);
            }
        }
        return nullptr;
    }

    // The centre of a node, in world space.
    void tapOn(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine.tap(engine::testing::centreOf(node));
    }

    // The building area of the tag, in the map skeleton.
    engine::Node* buildingArea(int row) const {
        engine::Node* found = nullptr;
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (node->getTag() == MapScene::AREA_TAG + row && found == nullptr) {
                found = node;
            }
            for (engine::Node* child : node->getChildren()) {
                walk(child);
            }
        };
        walk(map->getContentLayer());
        return found;
    }

    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

    jobject partnerObject = nullptr;
    jobject analyticsObject = nullptr;
    MapScene* map = nullptr;
};

}  // namespace maptest

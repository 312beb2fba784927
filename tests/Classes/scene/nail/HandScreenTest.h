// The fixture of the nail salon's screen tests: the asset pack's hand, tool tables, layouts and catalogue,
// with the phone's services on the real Java virtual machine and the game's switcher; a new hand screen
// replaces the running scene, and its tools, grid items and bar buttons are reached by real touches.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skin.h"
#include "scene/HomeDecoManager.h"
#include "scene/SceneEnter.h"
#include "scene/nail/NailController.h"
#include "scene/nail/NailScene.h"
#include "tests/Classes/depends/module/ActivityTest.h"
#include "tests/Classes/depends/znlibrary/GameNatives.h"
#include "tests/Classes/depends/znlibrary/tolm/TolmJava.h"
#include "tests/Classes/scene/ShellTest.h"

namespace nailtest {

using engine::Node;
using engine::Vec2;
using engine::testing::centreOf;
namespace script = javatest::script;

class HandScreenTest : public activitytest::ActivityTest {
  protected:
    void SetUp() override {
        ActivityTest::SetUp();
        static const bool bound = [] {
            gamenatives::bindAnalytics();
            return true;
        }();
        (void)bound;
        analytics = gamenatives::registeredAnalytics();
        ASSERT_TRUE(tolmtest::registerSdk());
        SceneEnter::getInstance();
        engine::FileUtils::getInstance()->addSearchPath(engine.writablePath(), true);
        ZNVisibleRect::setupVisibleRect(640, 960);
        KVRManager::getInstance()->initConfig("configs/Quorva_0002_CN_KVR.csv");
        ZNAudioUtil::getInstance()->loadAudioConfig();
        ZNAdsManager::getInstance()->setEnginePrepared(true);
        LVManager::getInstance()->initLvTaskConfig("configs/tavi0002_levelup_criteria.csv");
        HomeDecoManager::getInstance()->initData();
        engine::AudioEngine::getInstance()->clearRecord();
        script::reset();
    }
    void TearDown() override {
        scene = engine::Director::getInstance()->getRunningScene();
        ZNAdsManager::getInstance()->setEnginePrepared(false);
        javatest::env()->DeleteLocalRef(analytics);
        ActivityTest::TearDown();
    }

    // A new hand screen replaces the running scene at once (its entry ends in the same frame).
    void open() {
        engine::Scene* next = NailScene::createScene();
        engine::Director::getInstance()->replaceScene(next);
        engine.step();
        scene = next;
        hand = nullptr;
        for (Node* child : next->getChildren()) {
            hand = hand != nullptr ? hand : dynamic_cast<NailScene*>(child);
        }
        ASSERT_NE(hand, nullptr);
    }
    Tool* tool(int position, int page = NailScene::START_PAGE) const {
        return hand->getToolShelf()->getTool(page, position);
    }
    void tapTool(int position) {
        engine.tap(centreOf(tool(position)));
        engine.step();
    }
    // Opens the grid on the tool's category and waits for the panel's entry and the list's glide.
    void openGrid(int position) {
        tapTool(position);
        engine.advance(0.7);
    }
    void tapItem(long place) {
        engine.tap(hand->getGridAdapter()->getItemWorldPos(place));
        engine.step();
    }
    Node* barButton(const std::string& name) const {
        return hand->getButtonLayer()->getRootNode()->findByName(name);
    }
    engine::Skin* skin(const std::string& bone) const {
        engine::Bone* found = hand->getModel()->getBone(bone);
        return found == nullptr ? nullptr : dynamic_cast<engine::Skin*>(found->getDisplayRenderNode());
    }
    static size_t audio(const std::string& operation, const std::string& path) {
        size_t count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getRecord()) {
            count += call.operation == operation && call.path == path;
        }
        return count;
    }
    // The shape (1 to 5) whose base the finger shows; 0 for none of them.
    static int shapeOf(const FingerLayer* finger) {
        for (int shape = 1; shape <= 5; ++shape) {
            const std::string base = "content/nail/nail/" + std::to_string(shape) + "/2.png";
            if (finger->getBottom()->getTexture() == engine::TextureCache::getInstance()->addImage(base)) {
                return shape;
            }
        }
        return 0;
    }
    static int firstShape() { return shapeOf(NailController::getInstance()->getFingerLayers().at(0)); }
    static int wallet() { return KVRManager::getInstance()->getTotalVGC(); }
    static float moduleShare() { return LVManager::getInstance()->taskCurModulePrecent(); }

    jobject analytics = nullptr;
    NailScene* hand = nullptr;
};

}  // namespace nailtest

// The fixture of the nail design screen's tests: the hand screen's fixture, with a design screen made on a
// finger layer of the hand screen's controller and, where the test needs its stage, pushed as a scene of its
// own over the hand screen, as the hand screen pushes it. Its shelf tools and bar buttons are reached by real
// touches.
#pragma once

#include <string>

#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "scene/nail/NailDesign.h"
#include "scene/nail/NailRuntimes.h"
#include "tests/Classes/scene/nail/HandScreenTest.h"

namespace nailtest {

class DesignScreenTest : public HandScreenTest {
  protected:
    // The game's own search paths ("nail/..." and "public/..." are found under "content/"), after the
    // writable folder's, and the nail tools' logics and animations, as the game registers them at launch.
    void SetUp() override {
        HandScreenTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath("content/");
        engine::FileUtils::getInstance()->addSearchPath("res/");
        registerNailRuntimes(RuntimeFactory::getInstance());
    }
    void TearDown() override {
        if (kept != nullptr) {
            kept->release();
            kept = nullptr;
        }
        HandScreenTest::TearDown();
    }

    void openHand() { open(); }
    // A design screen of the finger, kept by the test, not on the stage.
    void makeDesign(FingerLayer::FingerType type) {
        design = NailDesign::create(type);
        ASSERT_NE(design, nullptr);
        design->retain();
        kept = design;
    }
    // A design screen of the finger pushed over the running scene, as the hand screen pushes it.
    void pushDesign(FingerLayer::FingerType type) {
        design = NailDesign::create(type);
        ASSERT_NE(design, nullptr);
        engine::Scene* designScene = engine::Scene::create();
        designScene->setName(NailDesign::SCENE_NAME);
        designScene->addChild(design);
        engine::Director::getInstance()->pushScene(designScene);
        engine.step();
    }
    using HandScreenTest::tapTool;
    static engine::Texture2D* texture(const std::string& path) {
        return engine::TextureCache::getInstance()->getTextureForKey(path);
    }
    Tool* shelfTool(int page, int position) const { return design->getToolShelf()->getTool(page, position); }
    void tapTool(int position, int page) {
        engine.tap(centreOf(shelfTool(page, position)));
        engine.step();
    }
    // The shelf turned to the page (after the first entry's sweep).
    void toPage(int page) {
        engine.advance(2.2);
        design->getToolShelf()->scrollToPage(page, true);
        engine.advance(0.5);
    }
    Node* designButton(const std::string& name) const {
        return design->getButtonLayer()->getRootNode()->findByName(name);
    }

    NailDesign* design = nullptr;
    NailDesign* kept = nullptr;
};

}  // namespace nailtest

// Fixture of the tests of the reward screens (the star counter, the level badge, the diamond page, the
// end-of-module popup, the button bar): the shipped layouts and tables on a running scene of the design
// screen with rendering, the audio switches on and the audio record empty, and helpers to find nodes, tap
// them, count sounds, put the level model in a state and write a picture for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "component/progress/LVManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"

namespace rewardtest {

class RewardScreenTest : public engine::testing::RenderingTest {
  protected:
    void SetUp() override {
        RenderingTest::SetUp();
        ZNVisibleRect::setupVisibleRect(640, 960);
        ZNAudioUtil::getInstance()->loadAudioConfig();
        engine::AudioEngine::getInstance()->clearRecord();
        LVManager::getInstance()->initLvTaskConfig("configs/tavi0002_levelup_criteria.csv");
        putLevel(1, {});
        scene = engine.runScene();
        engine.clearLog();
    }

    // How often the effect was played since the test began (or the record was cleared).
    static size_t played(const std::string& path) {
        size_t count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getRecord()) {
            count += call.operation == "playEffect" && call.path == path;
        }
        return count;
    }

    // The centre of the node in world space.
    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    }

    // Taps the centre of the node of that name under root; fails the test when there is none.
    void tapOn(engine::Node* root, const std::string& name) {
        engine::Node* node = root ? root->findByName(name) : nullptr;
        ASSERT_NE(node, nullptr) << name;
        engine.tap(centreOf(node));
    }

    // The game's level model at `level` (1..5, current and reached) with these modules finished, through
    // its own operations: a level-up that the last module raises stays pending, as in play.
    static void putLevel(int level, const std::set<LVManager::Module>& finished) {
        LVManager* model = LVManager::getInstance();
        model->setLevel(0);
        model->upgradeTo(level);
        model->checkLevelUp();
        for (LVManager::Module module : finished) {
            model->finishModuleTask(module);
        }
        model->isNeedUpgradeLevel();
        model->resetOperating(LVManager::NECK_DES);
    }

    // Writes the screen as it stands to pictures/<name>.png in the test's working folder, for a person to
    // look at; answers the picture.
    engine::Image* writeScreen(const std::string& name) {
        engine::Image* image = engine.readScreen();
        std::error_code ignored;
        std::filesystem::create_directories("pictures", ignored);
        EXPECT_TRUE(image && image->saveToFile("pictures/" + name + ".png", false)) << name;
        return image;
    }

    engine::Scene* scene = nullptr;
};

}  // namespace rewardtest

// Fixture of the tests of the reward screens (the star counter, the level badge, the diamond page, the
// end-of-module popup, the button bar): the shipped layouts and tables on a running scene of the design
// screen with rendering, the audio switches on and the audio record empty, and helpers to find nodes, tap
// them, count sounds, put the level model in a state and write a picture for a person to look at. With
// usePhone() the phone's services (ads, system functions, sharing, analytics, the maker's SDK) answer from
// our Java side on the real JVM, as a phone on which everything works.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <set>
#include <string>
#include <vector>

#include "component/progress/LVManager.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "depends/znlibrary/social/ZNSocialNetwork.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/Pictures.h"
#include "tests/Classes/depends/znlibrary/GameNatives.h"
#include "tests/Classes/depends/znlibrary/tolm/TolmJava.h"
#include "tests/support/jvm/JavaTestVM.h"

namespace rewardtest {

using engine::testing::centreOf;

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

    void TearDown() override {
        if (!phone.empty()) {
            ZNAdsManager::getInstance()->setEnginePrepared(false);
            ZNSocialNetwork::getInstance()->shareResultCallback.clear();
            for (jobject service : phone) {
                javatest::env()->DeleteLocalRef(service);
            }
        }
    }

    // Registers the phone's services with the game, as the activity does. The album is the folder
    // `storage`.
    void usePhone() {
        ASSERT_NE(javatest::vm(), nullptr) << "the test needs a Java virtual machine";
        static const bool bound = [] {
            gamenatives::bindAds();
            gamenatives::bindSystem();
            gamenatives::bindShare();
            gamenatives::bindAnalytics();
            return true;
        }();
        (void)bound;
        javatest::script::reset();
        storage = engine.writablePath() + "phone-storage";
        gamenatives::setPhoneStorage(storage);
        for (const char* service :
             {gamenatives::ADS_CLASS, gamenatives::SYSTEM_CLASS, gamenatives::SHARE_CLASS}) {
            phone.push_back(gamenatives::registered(service));
        }
        phone.push_back(gamenatives::registeredAnalytics());
        ASSERT_TRUE(tolmtest::registerSdk());
        ZNAdsManager::getInstance()->setEnginePrepared(true);
        javatest::script::reset();
    }

    // How often the game called the Java method of our service class ("QVAdsManager", "removeBannerAds").
    static int asked(const std::string& service, const std::string& method) {
        return javatest::script::count(service, method);
    }

    // Moves the phone's time on, so its deliveries run on its event thread, then steps `frames` frames.
    void deliver(double seconds, int frames = 1) {
        javatest::later::advance(seconds);
        engine.step(frames);
    }

    // How often the effect was played since the test began (or the record was cleared).
    static size_t played(const std::string& path) {
        size_t count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getRecord()) {
            count += call.operation == "playEffect" && call.path == path;
        }
        return count;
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

    // The direct children of `parent` of type T, in child order.
    template <class T>
    static std::vector<T*> childrenOf(engine::Node* parent) {
        std::vector<T*> found;
        for (engine::Node* child : parent->getChildren()) {
            if (auto* node = dynamic_cast<T*>(child)) {
                found.push_back(node);
            }
        }
        return found;
    }

    // The colour of a screen picture (rows from the top) at a point in world space.
    static engine::Color4B colourAt(engine::Image* screen, const engine::Vec2& point) {
        return engine::testing::pixelAt(screen, point);
    }

    // Writes the screen as it stands to pictures/<name>.png beside the test program (in the build tree,
    // whatever folder the program runs from), for a person to look at; answers the picture.
    engine::Image* writeScreen(const std::string& name) {
        engine::Image* image = engine.writeScreen(name);
        EXPECT_NE(image, nullptr) << name;
        return image;
    }

    engine::Scene* scene = nullptr;
    std::string storage;  // the phone's external storage, after usePhone()
    // Our Java service objects, after usePhone(): the ads, the system functions, sharing, analytics.
    std::vector<jobject> phone;
};

}  // namespace rewardtest

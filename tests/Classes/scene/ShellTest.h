// Fixture of the shell's tests that cross into Java: a fresh engine that can make textures, with the phone's
// ads service, system functions and the maker's SDK registered on the real Java virtual machine, as the
// activity registers them, and their scripts reset. Helpers name what is on show.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/testing/TestEngine.h"
#include "scene/LoadingScene.h"
#include "scene/SceneEnter.h"
#include "tests/Classes/depends/znlibrary/GameNatives.h"
#include "tests/Classes/depends/znlibrary/tolm/TolmJava.h"
#include "tests/support/jvm/JavaTestVM.h"

namespace shelltest {

constexpr const char* ADS = "QVAdsManager";
constexpr const char* SYSTEM = "ZNSystemFunction";
constexpr const char* SDK = "QVTolm";

inline engine::testing::TestEngineOptions withTextures() {
    engine::testing::TestEngineOptions options;
    options.rendering = true;
    return options;
}

inline engine::Scene* named(const std::string& name) {
    engine::Scene* scene = engine::Scene::create();
    scene->setName(name);
    return scene;
}

// The running scene's name (its class's name for a scene without one), or "fade to " and the name of the
// scene a transition leads to.
inline std::string shown() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    auto nameOf = [](engine::Scene* scene) {
        if (scene == nullptr) {
            return std::string("nothing");
        }
        if (!scene->getName().empty()) {
            return scene->getName();
        }
        return std::string(dynamic_cast<LoadingScene*>(scene) != nullptr ? "LoadingScene" : "Scene");
    };
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) {
        return "fade to " + nameOf(transition->getInScene());
    }
    return nameOf(running);
}

// Steps frames until `name` is on show (as shown() names it); the frames stepped, or -1 when it is not
// within `limit`.
inline int framesUntilShown(engine::testing::TestEngine& engine, const std::string& name, int limit = 600) {
    for (int frame = 1; frame <= limit; ++frame) {
        engine.step();
        if (shown() == name) {
            return frame;
        }
    }
    return -1;
}

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(engine.hasRendering());
        ASSERT_NE(javatest::vm(), nullptr);
        javatest::script::reset();
        gamenatives::bindAds();
        gamenatives::bindSystem();
        adsObject = gamenatives::registered(gamenatives::ADS_CLASS);
        systemObject = gamenatives::registered(gamenatives::SYSTEM_CLASS);
        ASSERT_TRUE(tolmtest::registerSdk());
        SceneEnter::getInstance();  // the game's switcher, as the launch builds it: the screens move through
                                    // it
        javatest::script::reset();  // the registrations' own calls are not the test's
    }
    void TearDown() override {
        JNIEnv* env = javatest::env();
        env->DeleteLocalRef(adsObject);
        env->DeleteLocalRef(systemObject);
    }

    int framesUntilShown(const std::string& name, int limit = 600) {
        return shelltest::framesUntilShown(engine, name, limit);
    }

    engine::testing::TestEngine engine{withTextures()};
    jobject adsObject = nullptr;
    jobject systemObject = nullptr;
};

}  // namespace shelltest

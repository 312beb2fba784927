// Shared set-up for the armature and skeleton tests: a fresh engine from the test kit on a 256 x 256 screen,
// one headless GL context for the whole program (pictures need it), a renderer handed to the director, fresh
// caches per test, a screen read-back and a helper that writes text files into the writable folder.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/platform/GLContext.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/testing/TestEngine.h"

namespace engine::testing {

inline constexpr int SKELETON_SCREEN = 256;

inline GLContext* skeletonContext() {
    static std::unique_ptr<GLContext> context = GLContext::create(SKELETON_SCREEN, SKELETON_SCREEN);
    return context.get();
}

inline TestEngineOptions skeletonScreen() {
    TestEngineOptions options;
    options.frameSize = Size(SKELETON_SCREEN, SKELETON_SCREEN);
    options.designSize = Size(SKELETON_SCREEN, SKELETON_SCREEN);
    return options;
}

class SkeletonAreaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ArmatureDataManager::destroyInstance();
        ASSERT_NE(skeletonContext(), nullptr) << "no headless GL context on this machine";
        ASSERT_TRUE(skeletonContext()->makeCurrent());
        renderer = std::make_unique<Renderer>();
        ASSERT_TRUE(renderer->init(skeletonContext()->getFramebuffer(), SKELETON_SCREEN, SKELETON_SCREEN));
        renderer->setScreenPointSize(Size(SKELETON_SCREEN, SKELETON_SCREEN));
        engine.director()->setRenderer(renderer.get());
    }
    void TearDown() override {
        engine.director()->setRenderer(nullptr);
        engine.drainPool();
        ArmatureDataManager::destroyInstance();
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        GLProgramCache::destroyInstance();
        renderer.reset();
    }

    std::string writeFile(const std::string& name, const std::string& text) const {
        const std::string path = engine.writablePath() + name;
        std::ofstream(path) << text;
        return path;
    }

    // Draws `scene` now and answers the colour at the world point (origin bottom left).
    Color4B pixelAt(Scene* scene, float x, float y) {
        renderer->drawScene(scene);
        Image* screen = renderer->readPixels();
        if (!screen) {
            return Color4B::TRANSPARENT;
        }
        return screen->getPixel(int(x), screen->getHeight() - 1 - int(y));
    }

    TestEngine engine{skeletonScreen()};
    std::unique_ptr<Renderer> renderer;
};

}  // namespace engine::testing

// Shared set-up for the drawing-node tests: a fresh engine from the test kit on a 64 x 64 screen, one
// headless GL context for the whole program, a renderer handed to the director, and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/GLContext.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/testing/TestEngine.h"

namespace engine::testing {

inline constexpr int SCREEN_SIDE = 64;

inline GLContext* nodesContext() {
    static std::unique_ptr<GLContext> context = GLContext::create(SCREEN_SIDE, SCREEN_SIDE);
    return context.get();
}

inline TestEngineOptions smallScreen() {
    TestEngineOptions options;
    options.frameSize = Size(SCREEN_SIDE, SCREEN_SIDE);
    options.designSize = Size(SCREEN_SIDE, SCREEN_SIDE);
    return options;
}

class NodesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(nodesContext(), nullptr) << "no headless GL context on this machine";
        ASSERT_TRUE(nodesContext()->makeCurrent());
        renderer = std::make_unique<Renderer>();
        ASSERT_TRUE(renderer->init(nodesContext()->getFramebuffer(), SCREEN_SIDE, SCREEN_SIDE));
        renderer->setScreenPointSize(Size(SCREEN_SIDE, SCREEN_SIDE));
        engine.director()->setRenderer(renderer.get());
    }
    void TearDown() override {
        engine.director()->setRenderer(nullptr);
        engine.drainPool();
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        GLProgramCache::destroyInstance();
        renderer.reset();
    }

    // A texture from straight-alpha pixels (rows from the top); premultiplied on upload like any picture.
    static Texture2D* makeTexture(int w, int h, const std::vector<Color4B>& pixels) {
        std::vector<uint8_t> bytes;
        for (const Color4B& c : pixels) {
            bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
        }
        auto* image = new Image();
        image->initWithRawData(bytes.data(), bytes.size(), w, h);
        auto* texture = new Texture2D();
        texture->initWithImage(image);
        image->release();
        texture->autorelease();
        return texture;
    }
    static Texture2D* solidTexture(int w, int h, const Color4B& color) {
        return makeTexture(w, h, std::vector<Color4B>(static_cast<size_t>(w * h), color));
    }

    // Writes a PNG of solid colour into the writable folder and answers its path.
    std::string writePicture(const std::string& name, int w, int h, const Color4B& color) const {
        std::vector<uint8_t> bytes;
        for (int i = 0; i < w * h; ++i) {
            bytes.insert(bytes.end(), {color.r, color.g, color.b, color.a});
        }
        Image image;
        image.initWithRawData(bytes.data(), bytes.size(), w, h);
        const std::string path = engine.writablePath() + name;
        EXPECT_TRUE(image.saveToFile(path, false));
        return path;
    }

    static void expectNear(const Color4B& actual, const Color4B& expected, int tolerance = 1,
                           const std::string& where = "") {
        const bool near =
            std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
            std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
        EXPECT_TRUE(near) << where << " got (" << int(actual.r) << "," << int(actual.g) << ","
                          << int(actual.b) << "," << int(actual.a) << ") expected (" << int(expected.r) << ","
                          << int(expected.g) << "," << int(expected.b) << "," << int(expected.a) << ")";
    }

    TestEngine engine{smallScreen()};
    std::unique_ptr<Renderer> renderer;
};

}  // namespace engine::testing

// Shared set-up for the render tests: one small headless GL context for the whole test program, a renderer
// on its screen, log capture, and helpers that draw solid or textured quads over a render target.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/platform/GLContext.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Image.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine::testing {

inline GLContext* sharedContext() {
    static std::unique_ptr<GLContext> context = GLContext::create(32, 32);
    return context.get();
}

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(sharedContext(), nullptr) << "no headless GL context on this machine";
        ASSERT_TRUE(sharedContext()->makeCurrent());
        renderer = std::make_unique<Renderer>();
        ASSERT_TRUE(renderer->init(sharedContext()->getFramebuffer(), 32, 32));
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        setLogSink(nullptr);
        renderer.reset();
        ReleasePool::getInstance()->drain();
        GLProgramCache::destroyInstance();
    }

    bool logged(const std::string& part) const {
        for (const std::string& line : logLines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // A quad over (x, y, w, h) in points with one colour and the whole texture.
    static Quad makeQuad(float x, float y, float w, float h, const Color4B& color) {
        Quad q;
        q.tl = {x, y + h, 0, color, 0, 0};
        q.bl = {x, y, 0, color, 0, 1};
        q.tr = {x + w, y + h, 0, color, 1, 0};
        q.br = {x + w, y, 0, color, 1, 1};
        return q;
    }

    static Texture2D* makeTexture(int w, int h, const std::vector<Color4B>& pixels, bool fromImage = true) {
        std::vector<uint8_t> bytes;
        for (const Color4B& c : pixels) {
            bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
        }
        auto* texture = new Texture2D();
        if (fromImage) {
            auto* image = new Image();
            image->initWithRawData(bytes.data(), bytes.size(), w, h);
            texture->initWithImage(image);
            image->release();
        } else {
            texture->initWithData(bytes.data(), bytes.size(), Texture2D::PixelFormat::RGBA8888, w, h);
        }
        texture->autorelease();
        return texture;
    }

    static void expectNear(const Color4B& actual, const Color4B& expected, int tolerance = 1) {
        EXPECT_LE(std::abs(actual.r - expected.r), tolerance)
            << "r " << int(actual.r) << " vs " << int(expected.r);
        EXPECT_LE(std::abs(actual.g - expected.g), tolerance)
            << "g " << int(actual.g) << " vs " << int(expected.g);
        EXPECT_LE(std::abs(actual.b - expected.b), tolerance)
            << "b " << int(actual.b) << " vs " << int(expected.b);
        EXPECT_LE(std::abs(actual.a - expected.a), tolerance)
            << "a " << int(actual.a) << " vs " << int(expected.a);
    }

    std::unique_ptr<Renderer> renderer;
    std::vector<std::string> logLines;
};

}  // namespace engine::testing

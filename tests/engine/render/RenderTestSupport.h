// Shared set-up for the render tests: a drawing engine from the test kit on a 32 x 32 screen whose renderer
// the tests drive directly (the kit owns the GL context, the log capture and the reset of every cache), and
// helpers that make solid or textured quads and judge pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/TestEngine.h"

namespace engine::testing {

class RenderTest : public ::testing::Test {
  protected:
    static TestEngineOptions smallScreen() {
        TestEngineOptions options;
        options.frameSize = Size(32, 32);
        options.designSize = Size(32, 32);
        options.rendering = true;
        return options;
    }

    void SetUp() override { ASSERT_TRUE(engine.hasRendering()) << "no headless GL context on this machine"; }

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

    // One pixel of `rt` (the screen when null) as it is now; transparent black when reading fails.
    Color4B pixel(RenderTarget* rt, int x, int yFromTop) {
        Image* image = renderer->readPixels(rt);
        return image ? image->getPixel(x, yFromTop) : Color4B();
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

    TestEngine engine{smallScreen()};
    Renderer* renderer = engine.renderer();
};

}  // namespace engine::testing

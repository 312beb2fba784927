// GoogleTest fixtures giving each test a fresh engine from the test kit, and the colour comparison of
// drawing tests. Header only, for test programs. A drawing fixture fails its tests when the machine has no
// GL context; it never skips them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/testing/Pictures.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace testing {

class EngineTest : public ::testing::Test {
  protected:
    TestEngine engine;
};

// A screen whose frame and design size are both `side`, so a point is a pixel, with rendering; with
// `drawFrames`, every step draws the running scene as a device's frame does.
inline TestEngineOptions squareScreen(int side, bool drawFrames = false) {
    TestEngineOptions options;
    options.frameSize = Size(float(side), float(side));
    options.designSize = options.frameSize;
    options.rendering = true;
    options.drawFrames = drawFrames;
    return options;
}

// An engine with a GL context and renderer, for tests that read pixels; the design screen by default.
class RenderingTest : public ::testing::Test {
  protected:
    static TestEngineOptions renderingOptions() {
        TestEngineOptions options;
        options.rendering = true;
        return options;
    }
    RenderingTest() : RenderingTest(renderingOptions()) {}
    explicit RenderingTest(const TestEngineOptions& options) : engine(options), renderer(engine.renderer()) {}

    void SetUp() override { ASSERT_TRUE(engine.hasRendering()) << "no headless GL context on this machine"; }

    // Draws `root` (from the identity) over a transparent screen and reads the screen back.
    Image* render(Node* root) {
        renderer->drawScene(root, Color4F(0, 0, 0, 0));
        return renderer->readPixels();
    }

    TestEngine engine;
    Renderer* renderer;  // the kit's; null without a GL context
};

// Rendering on a square screen of `side` points (see squareScreen).
class DrawingTest : public RenderingTest {
  protected:
    explicit DrawingTest(int side, bool drawFrames = false) : RenderingTest(squareScreen(side, drawFrames)) {}
};

// Expects every channel of `actual` within `tolerance` of `expected`; `where` names the pixel.
inline void expectNear(const Color4B& actual, const Color4B& expected, int tolerance = 1,
                       const std::string& where = "") {
    EXPECT_TRUE(near(actual, expected, tolerance))
        << where << " got " << describe(actual) << " expected " << describe(expected);
}

}  // namespace testing
}  // namespace engine

// The headless GL context: creation, its screen buffer's formats, and reading the screen back top row first.
#include "engine/platform/GLContext.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Creates headless contexts and judges them by the sizes and bit depths they report and by pixels
// read back from them. Drawing goes through plain GL calls, which act on the current context: with
// a single context the test draws straight after create, with two it calls makeCurrent before each
// drawing and reading step. readPixels fills a byte vector with four bytes a pixel, in the reverse
// of GL's own row order. A refused creation shows as a null pointer and one line at the log sink.
TEST(GLContextTest, ScreenHasColourDepthAndStencilAndReadsBackTopRowFirst) {
    auto context = GLContext::create(8, 4);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->getWidth(), 8);
    EXPECT_EQ(context->getHeight(), 4);
    EXPECT_GE(context->getDepthBits(), 16);
    EXPECT_EQ(context->getStencilBits(), 8);

    // Red everywhere, then green in GL's bottom row only.
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 8, 1);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    std::vector<uint8_t> pixels;
    ASSERT_TRUE(context->readPixels(pixels));
    ASSERT_EQ(pixels.size(), 8u * 4u * 4u);
    // Row 3 starts after 3 rows of 8 pixels at 4 bytes, so at byte 96 of 128. Without the flip,
    // the green of GL's row 0 would be at byte 0.
    const size_t lastRow = 3 * 8 * 4;
    EXPECT_EQ(pixels[0], 255);  // top row: red
    EXPECT_EQ(pixels[1], 0);
    EXPECT_EQ(pixels[lastRow], 0);  // bottom row: green
    EXPECT_EQ(pixels[lastRow + 1], 255);
    EXPECT_EQ(pixels[lastRow + 3], 255);
}

TEST(GLContextTest, TheScreenHasTheFormatsAskedFor) {
    struct Case {
        const char* name;
        GLContextAttrs attrs;
    };
    const Case cases[] = {
        {"RGBA 8888 with depth 24 and stencil 8", {8, 8, 8, 8, 24, 8}},
        {"RGB 565 with depth 16 and no stencil", {5, 6, 5, 0, 16, 0}},
        {"RGBA 4444 with an 8-bit stencil and no depth", {4, 4, 4, 4, 0, 8}},
    };
    for (const Case& c : cases) {
        auto context = GLContext::create(4, 4, c.attrs);
        ASSERT_NE(context, nullptr) << c.name;
        EXPECT_EQ(context->getRedBits(), c.attrs.redBits) << c.name;
        EXPECT_EQ(context->getGreenBits(), c.attrs.greenBits) << c.name;
        EXPECT_EQ(context->getBlueBits(), c.attrs.blueBits) << c.name;
        EXPECT_EQ(context->getAlphaBits(), c.attrs.alphaBits) << c.name;
        EXPECT_EQ(context->getDepthBits(), c.attrs.depthBits) << c.name;
        EXPECT_EQ(context->getStencilBits(), c.attrs.stencilBits) << c.name;
    }
}

TEST(GLContextTest, ImpossibleSizeAnswersNullWithOneLogLine) {
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    for (auto size :
         {std::pair<int, int>(0, 10), std::pair<int, int>(10, -1), std::pair<int, int>(1 << 20, 4)}) {
        lines.clear();
        EXPECT_EQ(GLContext::create(size.first, size.second), nullptr);
        EXPECT_EQ(lines.size(), 1u);
    }
    // The sink refers to the local `lines`, so it is taken out before that vector goes away.
    setLogSink(nullptr);
}

TEST(GLContextTest, TwoContextsCoexistAndEachDrawsIntoItsOwnScreen) {
    auto first = GLContext::create(2, 2);
    auto second = GLContext::create(2, 2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(first->makeCurrent());
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(second->makeCurrent());
    glClearColor(1, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<uint8_t> pixels;
    // `second` was drawn last and is yellow. If both shared one screen, red would read 255 and
    // blue 0 here, not 0 and 255.
    ASSERT_TRUE(first->makeCurrent());
    ASSERT_TRUE(first->readPixels(pixels));
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[2], 255);
}

}  // namespace
}  // namespace engine

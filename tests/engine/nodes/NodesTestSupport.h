// Shared set-up for the drawing-node tests: a fresh drawing engine from the test kit on a small square screen
// (frame and design size alike, so a point is a pixel), and helpers that make pictures and judge pixels. The
// kit owns the GL context, the renderer and the reset of every cache.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/testing/TestEngine.h"

namespace engine::testing {

// The screen side of NodesTest, in pixels and points.
inline constexpr int SCREEN_SIDE = 64;

inline TestEngineOptions drawingScreen(int side) {
    TestEngineOptions options;
    options.frameSize = Size(side, side);
    options.designSize = Size(side, side);
    options.rendering = true;
    return options;
}

class DrawingTest : public ::testing::Test {
  protected:
    explicit DrawingTest(int side) : engine(drawingScreen(side)), renderer(engine.renderer()) {}

    void SetUp() override { ASSERT_TRUE(engine.hasRendering()) << "no headless GL context on this machine"; }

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

    // Draws `root` (from the identity) over a transparent screen and reads the screen back.
    Image* render(Node* root) {
        renderer->drawScene(root, Color4F(0, 0, 0, 0));
        return renderer->readPixels();
    }

    // Bounds of the pixels whose alpha exceeds `threshold`, in points with the origin at the bottom left;
    // an empty rect (size 0) when there are none.
    static Rect inkBounds(const Image* image, int threshold = 32) {
        int minX = image->getWidth(), minY = image->getHeight(), maxX = -1, maxY = -1;
        for (int row = 0; row < image->getHeight(); ++row) {
            for (int x = 0; x < image->getWidth(); ++x) {
                if (image->getPixel(x, row).a > threshold) {
                    const int y = image->getHeight() - 1 - row;
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
            }
        }
        if (maxX < 0) {
            return Rect();
        }
        return Rect(float(minX), float(minY), float(maxX - minX + 1), float(maxY - minY + 1));
    }

    // Pixels for which `predicate(colour)` holds.
    template <class Predicate>
    static int countPixels(const Image* image, Predicate predicate) {
        int count = 0;
        for (int row = 0; row < image->getHeight(); ++row) {
            for (int x = 0; x < image->getWidth(); ++x) {
                if (predicate(image->getPixel(x, row))) {
                    ++count;
                }
            }
        }
        return count;
    }

    TestEngine engine;
    Renderer* renderer;  // the kit's
};

// Sprites, clipping, grids, render textures: a SCREEN_SIDE screen.
class NodesTest : public DrawingTest {
  protected:
    NodesTest() : DrawingTest(SCREEN_SIDE) {}
};

// Labels, particles and parallax: a SIDE screen, room for a line of text.
class DrawnNodeTest : public DrawingTest {
  protected:
    static constexpr int SIDE = 128;
    DrawnNodeTest() : DrawingTest(SIDE) {}
};

}  // namespace engine::testing

// Shared set-up of the smear canvas tests: a square drawing screen (a point is a pixel), pictures made from
// pixels, canvases placed so that world points are canvas picture points, and pixel reads at canvas
// points (origin at the bottom left, as the canvas counts them).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "depends/component/smearnode/SmearNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/Pictures.h"

namespace smear_test {

using engine::Color4B;
using engine::Image;
using engine::Sprite;
using engine::Vec2;

inline constexpr Color4B TRANSPARENT(0, 0, 0, 0);
inline constexpr Color4B WHITE(255, 255, 255, 255);

// What a texture of the straight-alpha colour holds (and a read-back shows): the colour times its alpha.
inline Color4B premultiplied(const Color4B& c) {
    auto times = [&](uint8_t v) { return uint8_t((v * c.a + 127) / 255); };
    return Color4B(times(c.r), times(c.g), times(c.b), c.a);
}

// Pixels of a w x h picture (rows from the top) from a function of the point (x from the left, y from the
// bottom, as canvases count).
inline std::vector<Color4B> pixels(int w, int h, const std::function<Color4B(int x, int y)>& at) {
    std::vector<Color4B> out;
    for (int row = 0; row < h; ++row) {
        for (int x = 0; x < w; ++x) {
            out.push_back(at(x, h - 1 - row));
        }
    }
    return out;
}

using engine::testing::expectNear;

inline Sprite* picture(int w, int h, const std::function<Color4B(int x, int y)>& at) {
    return Sprite::createWithTexture(engine::testing::makeTexture(w, h, pixels(w, h, at)));
}
inline Sprite* solid(int w, int h, const Color4B& color) {
    return Sprite::createWithTexture(engine::testing::solidTexture(w, h, color));
}
inline Sprite* white(int w, int h) {
    return solid(w, h, WHITE);
}
// A w x h brush that is opaque in its left column only: each stamp marks one column, at the stamp's x minus
// half the brush width.
inline Sprite* columnBrush(int w, int h) {
    return picture(w, h, [](int x, int) { return x == 0 ? WHITE : TRANSPARENT; });
}

class SmearTest : public engine::testing::DrawingTest {
  protected:
    static constexpr int SCREEN = 256;
    SmearTest() : DrawingTest(SCREEN) {}

    // The canvas with its picture's lower-left corner at the world origin.
    template <class Canvas>
    static Canvas* placed(Canvas* canvas) {
        if (canvas) {
            const engine::Size& size = canvas->getContentSize();
            canvas->setPosition(Vec2(size.width / 2, size.height / 2));
        }
        return canvas;
    }

    Image* read(engine::RenderTexture* canvas) { return engine.readRenderTexture(canvas); }
    // The pixel at canvas point (x, y).
    static Color4B at(const Image* image, int x, int y) { return engine::testing::pixelAt(image, x, y); }
    // The columns of row `y` whose alpha is above 0.
    static std::vector<int> inkedColumns(const Image* image, int y) {
        std::vector<int> columns;
        for (int x = 0; x < image->getWidth(); ++x) {
            if (at(image, x, y).a > 0) {
                columns.push_back(x);
            }
        }
        return columns;
    }
    static int inkedPixels(const Image* image) {
        return engine::testing::countPixels(image, [](const Color4B& c) { return c.a > 0; });
    }
};

// With a running scene for armatures, and the armature files forgotten around each test.
class SmearArmatureTest : public SmearTest {
  protected:
    void SetUp() override {
        SmearTest::SetUp();
        engine::ArmatureDataManager::destroyInstance();
        scene = engine.runScene();
    }
    void TearDown() override { engine::ArmatureDataManager::destroyInstance(); }

    engine::Scene* scene = nullptr;
};

}  // namespace smear_test

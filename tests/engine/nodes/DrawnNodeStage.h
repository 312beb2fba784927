// Set-up for the tests of labels, particles and parallax: a fresh engine from the test kit (director,
// scheduler, manual clock, seeded chance, temp folder, log capture) plus one small headless GL context per
// test program with a renderer on it, so a node tree can be drawn and its pixels read back at once.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/ReleasePool.h"
#include "engine/platform/GLContext.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/testing/TestEngine.h"

namespace engine::testing {

class DrawnNodeTest : public ::testing::Test {
  protected:
    static constexpr int SIDE = 128;  // the screen: SIDE x SIDE pixels and points

    static GLContext* context() {
        static std::unique_ptr<GLContext> shared = GLContext::create(SIDE, SIDE);
        return shared.get();
    }

    void SetUp() override {
        ASSERT_NE(context(), nullptr) << "no headless GL context on this machine";
        ASSERT_TRUE(context()->makeCurrent());
        renderer = std::make_unique<Renderer>();
        ASSERT_TRUE(renderer->init(context()->getFramebuffer(), SIDE, SIDE));
    }
    void TearDown() override {
        ReleasePool::getInstance()->drain();
        TextureCache::destroyInstance();
        GLProgramCache::destroyInstance();
        renderer.reset();
    }

    // Draws `root` (from the identity) over a transparent screen and reads the screen back.
    Image* render(Node* root) {
        renderer->drawScene(root, Color4F(0, 0, 0, 0));
        return renderer->readPixels();
    }

    // Bounds of the pixels whose alpha exceeds `threshold`, in points with the origin at the bottom left;
    // an empty rect (size 0) when there are none.
    static Rect inkBounds(const Image* image, int threshold = 32) {
        int minX = SIDE, minY = SIDE, maxX = -1, maxY = -1;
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
    std::unique_ptr<Renderer> renderer;
};

}  // namespace engine::testing

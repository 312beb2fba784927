// Shared set-up for the armature and skeleton tests: a drawing engine from the test kit on a 256 x 256
// screen, the colour of the screen at a world point, and a helper that writes text files into the writable
// folder.
#pragma once

#include <fstream>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/Pictures.h"

namespace engine::testing {

class SkeletonAreaTest : public DrawingTest {
  protected:
    static constexpr int SCREEN = 256;

    SkeletonAreaTest() : DrawingTest(SCREEN) {}

    std::string writeFile(const std::string& name, const std::string& text) const {
        const std::string path = engine.writablePath() + name;
        std::ofstream(path) << text;
        return path;
    }

    // Draws `scene` now and answers the colour at the world point (origin bottom left).
    Color4B pixelAt(Scene* scene, float x, float y) {
        engine.renderer()->drawScene(scene);
        Image* screen = engine.renderer()->readPixels();
        if (!screen) {
            return Color4B::TRANSPARENT;
        }
        return testing::pixelAt(screen, Vec2(x, y));
    }
};

}  // namespace engine::testing

// Set-up for the drawing-node tests: a drawing engine from the test kit on a small square screen (frame and
// design size alike, so a point is a pixel), with the kit's helpers that make pictures and judge pixels.
#pragma once

#include <string>

#include "engine/testing/EngineTest.h"

namespace engine::testing {

// The screen side of NodesTest, in pixels and points.
inline constexpr int SCREEN_SIDE = 64;

class NodeDrawingTest : public DrawingTest {
  protected:
    explicit NodeDrawingTest(int side) : DrawingTest(side) {}

    // Writes a PNG of solid colour into the writable folder and answers its path.
    std::string writePicture(const std::string& name, int w, int h, const Color4B& color) const {
        const std::string path = engine.writablePath() + name;
        EXPECT_TRUE(testing::writePicture(path, w, h, color));
        return path;
    }
};

// Sprites, clipping, grids, render textures: a SCREEN_SIDE screen.
class NodesTest : public NodeDrawingTest {
  protected:
    NodesTest() : NodeDrawingTest(SCREEN_SIDE) {}
};

// Labels, particles and parallax: a SIDE screen, room for a line of text.
class DrawnNodeTest : public NodeDrawingTest {
  protected:
    static constexpr int SIDE = 128;
    DrawnNodeTest() : NodeDrawingTest(SIDE) {}
};

}  // namespace engine::testing

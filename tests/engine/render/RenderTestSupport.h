// Set-up for the render tests: a drawing engine from the test kit on a 32 x 32 screen whose renderer the
// tests drive directly, and helpers that make solid or textured quads and read one pixel.
#pragma once

#include "engine/render/Image.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/testing/EngineTest.h"

namespace engine::testing {

class RenderTest : public DrawingTest {
  protected:
    RenderTest() : DrawingTest(32) {}

    // A quad over (x, y, w, h) in points with one colour and the whole texture.
    static Quad makeQuad(float x, float y, float w, float h, const Color4B& color) {
        Quad q;
        q.tl = {x, y + h, 0, color, 0, 0};
        q.bl = {x, y, 0, color, 0, 1};
        q.tr = {x + w, y + h, 0, color, 1, 0};
        q.br = {x + w, y, 0, color, 1, 1};
        return q;
    }

    // One pixel of `rt` (the screen when null) as it is now; transparent black when reading fails.
    Color4B pixel(RenderTarget* rt, int x, int yFromTop) {
        Image* image = renderer->readPixels(rt);
        return image ? image->getPixel(x, yFromTop) : Color4B();
    }
};

}  // namespace engine::testing

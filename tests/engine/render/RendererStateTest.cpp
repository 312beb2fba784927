// The renderer sets GL state only when something draws and remembers it between renders; these tests judge,
// by the pixels, that draws still land in the right frame buffer with the right texture, program and blend
// after render-target groups, raw GL in custom commands and engine work between renders.
#include <GLES2/gl2.h>

#include <functional>
#include <utility>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/base/ReleasePool.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

using testing::expectNear;
using testing::makeTexture;
using testing::RenderTest;

class RendererStateTest : public RenderTest {
  protected:
    RenderTarget* target(int w = 4, int h = 4) {
        RenderTarget* rt = RenderTarget::create(w, h, Texture2D::PixelFormat::RGBA8888, false);
        EXPECT_NE(rt, nullptr);
        return rt;
    }
    // One render of `rt` cleared to `color`, nothing drawn.
    void clearTarget(RenderTarget* rt, const Color4F& color) {
        RenderTargetCommand begin;
        begin.init(0, rt, RenderTargetCommand::CLEAR_COLOR, color);
        renderer->beginRenderTarget(&begin);
        renderer->endRenderTarget();
        renderer->render();
    }
    // One render that draws `quad` (white texture unless given) into `rt`, or into the screen when null.
    void drawInto(RenderTarget* rt, const Quad& quad, const BlendFunc& blend = BlendFunc::DISABLE,
                  const Texture2D* texture = nullptr) {
        RenderTargetCommand begin;
        QuadCommand draw;
        draw.init(0, texture, nullptr, blend, &quad, 1);
        if (rt) {
            begin.init(0, rt);
            renderer->beginRenderTarget(&begin);
        }
        renderer->addCommand(&draw);
        if (rt) {
            renderer->endRenderTarget();
        }
        renderer->render();
    }
};

const Color4B RED(255, 0, 0, 255);
const Color4B GREEN(0, 255, 0, 255);
const Color4B BLUE(0, 0, 255, 255);

TEST_F(RendererStateTest, ScreenAndTargetDrawsLandWhereQueuedAcrossRenders) {
    RenderTarget* rt = target();
    renderer->clear(Color4F(0, 0, 0, 1));
    // One render: screen, target, screen again (the screen is bound again after the group).
    const Quad left = makeQuad(0, 0, 8, 32, RED);
    const Quad right = makeQuad(24, 0, 8, 32, GREEN);
    const Quad inTarget = makeQuad(0, 0, 4, 4, BLUE);
    QuadCommand first, inside, after;
    first.init(0, nullptr, nullptr, BlendFunc::DISABLE, &left, 1);
    inside.init(0, nullptr, nullptr, BlendFunc::DISABLE, &inTarget, 1);
    after.init(0, nullptr, nullptr, BlendFunc::DISABLE, &right, 1);
    RenderTargetCommand begin;
    begin.init(0, rt, RenderTargetCommand::CLEAR_COLOR);
    renderer->addCommand(&first);
    renderer->beginRenderTarget(&begin);
    renderer->addCommand(&inside);
    renderer->endRenderTarget();
    renderer->addCommand(&after);
    renderer->render();
    expectNear(pixel(rt, 1, 1), BLUE);
    Image* screen = renderer->readPixels();
    ASSERT_NE(screen, nullptr);
    expectNear(screen->getPixel(2, 10), RED);
    expectNear(screen->getPixel(28, 10), GREEN);
    expectNear(screen->getPixel(16, 10), Color4B(0, 0, 0, 255));

    // A render of a target alone leaves that target bound; the next screen draw must not land in it.
    drawInto(rt, makeQuad(0, 0, 2, 4, GREEN));
    drawInto(nullptr, makeQuad(8, 0, 8, 32, BLUE));
    expectNear(pixel(rt, 0, 0), GREEN);
    expectNear(pixel(rt, 3, 0), BLUE);
    screen = renderer->readPixels();
    ASSERT_NE(screen, nullptr);
    expectNear(screen->getPixel(10, 10), BLUE);
    expectNear(screen->getPixel(2, 10), RED);
}

TEST_F(RendererStateTest, DrawsAfterACustomCommandsRawGLUseTheRendererState) {
    RenderTarget* rt = target();
    RenderTarget* other = target();
    const Quad full = makeQuad(0, 0, 4, 4, Color4B(255, 0, 0, 128));
    const GLuint otherBuffer = other->getFramebuffer();
    for (bool sameState : {true, false}) {
        // Two renders of the same material, the second after raw GL that binds another frame buffer,
        // another program, another blend and a scissor, and leaves the viewport and unit 1 active.
        RenderTargetCommand begin;
        begin.init(0, rt, RenderTargetCommand::CLEAR_COLOR, Color4F(0, 0, 1, 1));
        QuadCommand before, afterRaw;
        const BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
        before.init(0, nullptr, nullptr, blend, &full, 1);
        afterRaw.init(0, nullptr, nullptr, sameState ? blend : BlendFunc::DISABLE, &full, 1);
        CustomCommand raw;
        raw.init(0, [otherBuffer] {
            glBindFramebuffer(GL_FRAMEBUFFER, otherBuffer);
            glViewport(0, 0, 1, 1);
            glUseProgram(0);
            glBlendFunc(GL_ZERO, GL_ONE);
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, 1, 1);
            glActiveTexture(GL_TEXTURE1);
        });
        renderer->beginRenderTarget(&begin);
        renderer->addCommand(&before);
        renderer->addCommand(&raw);
        renderer->addCommand(&afterRaw);
        renderer->endRenderTarget();
        renderer->render();
        glActiveTexture(GL_TEXTURE0);
        // Blue, then half red over it twice (blended) or red replacing it, on every pixel of the target.
        const Color4B expected = sameState ? Color4B(192, 0, 63, 159) : Color4B(255, 0, 0, 128);
        for (int x : {0, 3}) {
            expectNear(pixel(rt, x, x), expected, 2);
        }
        expectNear(pixel(other, 0, 3), Color4B(0, 0, 0, 0));
    }
}

TEST_F(RendererStateTest, QuadsAndTrianglesOfOneMaterialShareADrawWithTheirOwnIndices) {
    renderer->clear(Color4F(0, 0, 0, 1));
    // A quad, then triangles (a quad as two triangles, indices in another order), then two quads: one call.
    const Quad first = makeQuad(0, 0, 4, 4, RED);
    const Quad tri = makeQuad(8, 0, 4, 4, GREEN);
    const Vertex triVertices[4] = {tri.tl, tri.bl, tri.tr, tri.br};
    const uint16_t triIndices[6] = {3, 1, 0, 0, 2, 3};
    const Quad lastTwo[2] = {makeQuad(16, 0, 4, 4, BLUE), makeQuad(24, 0, 4, 4, RED)};
    QuadCommand a, c;
    TrianglesCommand b;
    a.init(0, nullptr, nullptr, BlendFunc::DISABLE, &first, 1);
    b.init(0, nullptr, nullptr, BlendFunc::DISABLE, triVertices, 4, triIndices, 6);
    c.init(0, nullptr, nullptr, BlendFunc::DISABLE, lastTwo, 2);
    renderer->addCommand(&a);
    renderer->addCommand(&b);
    renderer->addCommand(&c);
    renderer->render();
    EXPECT_EQ(renderer->getDrawCallCount(), 1u);
    Image* screen = renderer->readPixels();
    ASSERT_NE(screen, nullptr);
    for (const auto& [x, color] :
         {std::pair{1, RED}, {9, GREEN}, {17, BLUE}, {25, RED}, {5, Color4B(0, 0, 0, 255)}}) {
        expectNear(screen->getPixel(x, 30), color);
    }

    // One pixel per quad over the whole screen: a batch far past any first guess at the quad count.
    std::vector<Quad> pixels;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            pixels.push_back(
                makeQuad(float(x), float(y), 1, 1, Color4B(uint8_t(x * 8), uint8_t(y * 8), 7, 255)));
        }
    }
    QuadCommand all;
    all.init(0, nullptr, nullptr, BlendFunc::DISABLE, pixels.data(), pixels.size());
    renderer->addCommand(&all);
    renderer->render();
    EXPECT_EQ(renderer->getDrawCallCount(), 1u);
    screen = renderer->readPixels();
    ASSERT_NE(screen, nullptr);
    for (int i : {0, 63, 64, 511, 1023}) {
        const int x = i % 32, y = i / 32;
        expectNear(screen->getPixel(x, 31 - y), Color4B(uint8_t(x * 8), uint8_t(y * 8), 7, 255));
    }
}

TEST_F(RendererStateTest, StateTouchedBetweenRendersIsSetAgain) {
    const std::vector<Color4B> greenPixels(4, GREEN);
    Texture2D* green = makeTexture(2, 2, greenPixels);
    RenderTarget* rt = target();
    const Quad white = makeQuad(0, 0, 4, 4, Color4B(255, 255, 255, 255));
    const BlendFunc premultiplied = BlendFunc::ALPHA_PREMULTIPLIED;
    // In every case the same green draw comes before and after the touch.
    const std::vector<std::pair<const char*, std::function<void()>>> between = {
        {"raw GL, then invalidateState",
         [] {
             glBindFramebuffer(GL_FRAMEBUFFER, 0);
             glBindTexture(GL_TEXTURE_2D, 0);
             glUseProgram(0);
             glDisable(GL_BLEND);
             glViewport(0, 0, 1, 1);
             Renderer::invalidateState();
         }},
        {"a texture made (bound on unit 0)", [] { makeTexture(1, 1, {BLUE}); }},
        {"the target deleted and another made",
         [this, &rt] {
             rt->release();
             ReleasePool::getInstance()->drain();  // deletes it
             rt = target();
             rt->retain();
         }},
    };
    rt->retain();
    green->retain();  // both outlive the pool drain above
    for (const auto& [what, touch] : between) {
        SCOPED_TRACE(what);
        // The renderer now remembers the green texture on unit 0, its program, blend and the target.
        drawInto(rt, white, premultiplied, green);
        clearTarget(rt, Color4F(1, 0, 0, 1));
        expectNear(pixel(rt, 2, 2), RED);
        touch();
        drawInto(rt, white, premultiplied, green);
        expectNear(pixel(rt, 0, 0), GREEN);
        expectNear(pixel(rt, 3, 3), GREEN);
    }
    rt->release();
    green->release();
}

}  // namespace
}  // namespace engine

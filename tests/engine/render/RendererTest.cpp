// The renderer, judged by the pixels it leaves: blend factors, batching, global z, render targets drawn at
// once, scissor and stencil clipping. Quads cover whole pixels, so no result depends on edge rasterisation.
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "RenderTestSupport.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/ProgramState.h"

namespace engine {
namespace {

using testing::expectNear;
using testing::makeTexture;
using testing::RenderTest;

// Each test queues commands, has render() carry them out, then reads pixels or counters back;
// queuing alone draws nothing. Commands and quads sit on the test's stack and are handed over by
// address, so they are kept alive until render() returns. Tests that draw into a target bracket
// their commands with beginRenderTarget and endRenderTarget, while those on the screen call
// clear() and queue straight away. Where a test mixes in raw GL, it calls
// Renderer::invalidateState() before the renderer draws again.
class RendererTest : public RenderTest {
  protected:
    // Uses EXPECT because a function that returns a value cannot use ASSERT; after a failed create
    // the test goes on with a null target. The stencil buffer is off by default, so tests that
    // clip by stencil must ask for it.
    RenderTarget* target(int w = 8, int h = 8, bool stencil = false) {
        RenderTarget* rt = RenderTarget::create(w, h, Texture2D::PixelFormat::RGBA8888, stencil);
        EXPECT_NE(rt, nullptr);
        return rt;
    }
};

// The expected side of the blend test, worked out on the CPU with srcAlpha from 0 to 1. A factor
// that is not listed records a failure, so a new pair in the table cannot pass by being taken for
// zero.
double factor(unsigned f, double srcAlpha) {
    switch (f) {
        case blend::ZERO:
            return 0;
        case blend::ONE:
            return 1;
        case blend::SRC_ALPHA:
            return srcAlpha;
        case blend::ONE_MINUS_SRC_ALPHA:
            return 1 - srcAlpha;
        default:
            ADD_FAILURE() << "factor not in the table";
            return 0;
    }
}

TEST_F(RendererTest, EveryBlendFactorPairTheGameUsesComposesAsGLDefines) {
    // The channels within each colour all differ, so a swapped channel shows. The source alpha of
    // 128 is about 0.502, which keeps the two alpha factors apart from plain 0 and 1.
    const Color4B dst(60, 120, 180, 200);
    const Color4B src(200, 100, 50, 128);
    const BlendFunc pairs[] = {{blend::ONE, blend::ZERO},
                               {blend::ONE, blend::ONE_MINUS_SRC_ALPHA},
                               {blend::ZERO, blend::SRC_ALPHA},
                               {blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA},
                               {blend::SRC_ALPHA, blend::ONE}};
    for (const BlendFunc& pair : pairs) {
        SCOPED_TRACE(::testing::Message() << "blend " << std::hex << pair.src << ", " << pair.dst);
        RenderTarget* rt = target(4, 4);
        RenderTargetCommand begin;
        // The clear colour plays the part of the destination: the target holds dst before the quad
        // is blended over it.
        begin.init(0, rt, RenderTargetCommand::CLEAR_COLOR, Color4F(dst));
        const Quad quad = makeQuad(0, 0, 4, 4, src);
        QuadCommand draw;
        // With no texture given, the quad's own colour is the source colour that the expected
        // values start from.
        draw.init(0, nullptr, nullptr, pair, &quad, 1);
        renderer->beginRenderTarget(&begin);
        renderer->addCommand(&draw);
        renderer->endRenderTarget();
        renderer->render();

        const double sa = src.a / 255.0;
        // Works out source times its factor plus destination times its factor, rounded and held to
        // 0..255. For SRC_ALPHA with ONE_MINUS_SRC_ALPHA, red is 200 * 0.502 + 60 * 0.498 = 130.3,
        // so 130. For SRC_ALPHA with ONE, alpha is 128 * 0.502 + 200 = 264.3, which the clamp
        // brings to 255, as the 8-bit target does.
        auto mix = [&](int s, int d) {
            const double v = s * factor(pair.src, sa) + d * factor(pair.dst, sa);
            return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
        };
        // Alpha goes through the same two factors as the colours, so a separate alpha blend
        // function would show here. The comparison is a near one to leave room for the GPU's
        // rounding.
        expectNear(pixel(rt, 2, 2),
                   Color4B(mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), mix(src.a, dst.a)));
    }
}

TEST_F(RendererTest, ConsecutiveQuadsSharingTextureStateAndBlendDrawInOneCall) {
    Texture2D* red = makeTexture(1, 1, {Color4B(255, 0, 0, 255)});
    Texture2D* blue = makeTexture(1, 1, {Color4B(0, 0, 255, 255)});
    RenderTarget* rt = target(6, 2);
    // The quads lie side by side without overlapping, so the pixels come out the same however the
    // draws are grouped and the grouping is judged by the call count.
    const Quad quads[3] = {makeQuad(0, 0, 2, 2, Color4B::WHITE), makeQuad(2, 0, 2, 2, Color4B::WHITE),
                           makeQuad(4, 0, 2, 2, Color4B::WHITE)};
    struct Case {
        Texture2D* textures[3];
        BlendFunc blends[3];
        // The number of runs of neighbours with equal texture and blend. Red, blue, red gives 3
        // and not 2: the first and third quads are not brought together across the second, since
        // that would change the drawing order.
        unsigned drawCalls;
    };
    const BlendFunc pre = BlendFunc::ALPHA_PREMULTIPLIED;
    const BlendFunc add = BlendFunc::ADDITIVE;
    const Case cases[] = {
        {{red, red, red}, {pre, pre, pre}, 1},
        {{red, blue, red}, {pre, pre, pre}, 3},
        {{red, red, blue}, {pre, pre, pre}, 2},
        {{red, red, red}, {pre, add, add}, 2},
    };
    for (const Case& c : cases) {
        RenderTargetCommand begin;
        // The target is shared by the cases, so each starts with a clear. Without it the last case
        // would add red to the blue that the case before left under the third quad.
        begin.init(0, rt, RenderTargetCommand::CLEAR_COLOR);
        QuadCommand draws[3];
        renderer->beginRenderTarget(&begin);
        for (int i = 0; i < 3; ++i) {
            draws[i].init(0, c.textures[i], nullptr, c.blends[i], &quads[i], 1);
            renderer->addCommand(&draws[i]);
        }
        renderer->endRenderTarget();
        renderer->render();
        // The count starts afresh with each render(); a running total would already fail in the
        // second case.
        EXPECT_EQ(renderer->getDrawCallCount(), c.drawCalls);
        for (int i = 0; i < 3; ++i) {
            // The blend function plays no part here, because an opaque texel over a cleared pixel
            // gives the same colour under both functions.
            const Color4B expected = c.textures[i] == red ? Color4B(255, 0, 0, 255) : Color4B(0, 0, 255, 255);
            // Samples x = 1, 3 and 5, one pixel within each two-pixel-wide quad.
            expectNear(pixel(rt, i * 2 + 1, 1), expected);
        }
    }
}

TEST_F(RendererTest, QuadsOfOneProgramStateBatchButTwoStatesOfOneProgramDoNot) {
    GLProgram* program =
        GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_POSITION_TEXTURE_COLOR);
    // Both states come from one program and no uniform is set on either, so they differ in
    // identity alone. That is enough to keep their quads apart: batching does not compare the
    // values they hold.
    ProgramState* a = ProgramState::create(program);
    ProgramState* b = ProgramState::create(program);
    RenderTarget* rt = target(4, 2);
    const Quad quads[2] = {makeQuad(0, 0, 2, 2, Color4B::WHITE), makeQuad(2, 0, 2, 2, Color4B::WHITE)};
    // The first quad uses a throughout. The second uses a in the first round, giving one call, and
    // b in the next, giving two.
    for (ProgramState* second : {a, b}) {
        RenderTargetCommand begin;
        // No clear is asked for, since this test looks at the call count and not at the pixels.
        begin.init(0, rt);
        QuadCommand first, other;
        first.init(0, nullptr, a, BlendFunc::DISABLE, &quads[0], 1);
        other.init(0, nullptr, second, BlendFunc::DISABLE, &quads[1], 1);
        renderer->beginRenderTarget(&begin);
        renderer->addCommand(&first);
        renderer->addCommand(&other);
        renderer->endRenderTarget();
        renderer->render();
        EXPECT_EQ(renderer->getDrawCallCount(), second == a ? 1u : 2u);
    }
}

TEST_F(RendererTest, HigherGlobalZDrawsLaterWhateverTheQueueOrder) {
    RenderTarget* rt = target(2, 2);
    // Both quads cover the whole target with blending off, so the pixel shows whichever was drawn
    // last.
    const Quad green = makeQuad(0, 0, 2, 2, Color4B(0, 255, 0, 255));
    const Quad red = makeQuad(0, 0, 2, 2, Color4B(255, 0, 0, 255));
    RenderTargetCommand begin;
    begin.init(0, rt);
    QuadCommand front, back, alsoBack;
    // The quad with z 1 is queued first and the one with z 0 second. Drawing in queue order would
    // leave red; sorting by z leaves green.
    front.init(1, nullptr, nullptr, BlendFunc::DISABLE, &green, 1);
    back.init(0, nullptr, nullptr, BlendFunc::DISABLE, &red, 1);
    renderer->beginRenderTarget(&begin);
    renderer->addCommand(&front);
    renderer->addCommand(&back);
    renderer->endRenderTarget();
    renderer->render();
    expectNear(pixel(rt, 0, 0), Color4B(0, 255, 0, 255));

    // Equal z keeps queue order: the later quad wins.
    renderer->beginRenderTarget(&begin);
    // The earlier render() is over, so the command can be set up again for a new frame. This is
    // done before addCommand, so that the queued command already carries its new z.
    front.init(0, nullptr, nullptr, BlendFunc::DISABLE, &green, 1);
    alsoBack.init(0, nullptr, nullptr, BlendFunc::DISABLE, &red, 1);
    renderer->addCommand(&front);
    renderer->addCommand(&alsoBack);
    renderer->endRenderTarget();
    renderer->render();
    // Red was queued second at the same z, so the ordering by z has to be a stable one.
    expectNear(pixel(rt, 0, 0), Color4B(255, 0, 0, 255));
}

TEST_F(RendererTest, RenderTargetIsCompleteWhenRenderReturnsAndReadsBackUpright) {
    RenderTarget* rt = target(4, 4);
    // A red quad over the top half (y from 2 to 4 in points, y up).
    const Quad top = makeQuad(0, 2, 4, 2, Color4B(255, 0, 0, 255));
    RenderTargetCommand begin;
    // The blue clear marks the half the quad leaves alone, so a picture read upside down would
    // swap the two colours.
    begin.init(0, rt, RenderTargetCommand::CLEAR_COLOR, Color4F(0, 0, 1, 1));
    QuadCommand draw;
    draw.init(0, nullptr, nullptr, BlendFunc::DISABLE, &top, 1);
    renderer->beginRenderTarget(&begin);
    renderer->addCommand(&draw);
    renderer->endRenderTarget();
    renderer->render();
    // render() empties the queue, so these commands are not drawn a second time with the next
    // frame.
    EXPECT_EQ(renderer->getQueuedCommandCount(), 0u);

    // glReadPixels delivers the bottom row first, while the image has its top row first. The quad
    // at y 2 to 4 therefore lands in rows 0 and 1, and the blue in rows 2 and 3.
    Image* image = renderer->readPixels(rt);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->hasPremultipliedAlpha());
    expectNear(image->getPixel(1, 0), Color4B(255, 0, 0, 255));  // first row = top of the picture
    expectNear(image->getPixel(1, 3), Color4B(0, 0, 255, 255));
}

TEST_F(RendererTest, ARenderTargetDrawnInsideAnotherRestoresTheOuterOne) {
    RenderTarget* outer = target(4, 4);
    RenderTarget* inner = target(2, 2);
    const Quad full = makeQuad(0, 0, 4, 4, Color4B(0, 255, 0, 255));
    const Quad small = makeQuad(0, 0, 2, 2, Color4B(255, 0, 0, 255));
    RenderTargetCommand outerBegin, innerBegin;
    outerBegin.init(0, outer, RenderTargetCommand::CLEAR_COLOR);
    innerBegin.init(0, inner, RenderTargetCommand::CLEAR_COLOR);
    QuadCommand innerDraw, outerDraw;
    innerDraw.init(0, nullptr, nullptr, BlendFunc::DISABLE, &small, 1);
    outerDraw.init(0, nullptr, nullptr, BlendFunc::DISABLE, &full, 1);
    // The groups nest like brackets: the inner one is opened and closed while the outer is still
    // open. outerDraw is queued after the inner end, so it must land in the outer target again.
    renderer->beginRenderTarget(&outerBegin);
    renderer->beginRenderTarget(&innerBegin);
    renderer->addCommand(&innerDraw);
    renderer->endRenderTarget();
    renderer->addCommand(&outerDraw);
    renderer->endRenderTarget();
    renderer->render();
    expectNear(pixel(inner, 1, 1), Color4B(255, 0, 0, 255));
    // Pixel (3, 0) lies outside the inner target's 2x2 area, so it would stay clear if the inner
    // viewport were still in force.
    expectNear(pixel(outer, 3, 0), Color4B(0, 255, 0, 255));  // outer projection spans 4 points again
}

TEST_F(RendererTest, ScissorClipsToTheIntersectionOfNestedRectanglesAndReportsIt) {
    RenderTarget* rt = target(8, 8);
    const Quad full = makeQuad(0, 0, 8, 8, Color4B(255, 255, 255, 255));
    // The flags start as the opposite of what is expected, so a callback that does not run fails
    // the test.
    bool enabledInside = false, enabledAfter = true;
    Rect reported;
    CustomCommand pushOuter, pushInner, popInner, popOuter;
    // pushScissor is refused outside render(), so the pushes and pops are queued as callbacks that
    // run in turn with the draw.
    pushOuter.init(0, [&] { renderer->pushScissor(Rect(0, 0, 6, 6)); });
    pushInner.init(0, [&] {
        // The outer rectangle spans 0 to 6 and this one 4 to 8 on both axes. What they share is 4
        // to 6, so the reported rectangle has its origin at (4, 4) and a size of 2x2, not the 4x4
        // that was pushed.
        renderer->pushScissor(Rect(4, 4, 4, 4));
        enabledInside = renderer->isScissorEnabled();
        reported = renderer->getScissorRect();
    });
    popInner.init(0, [&] { renderer->popScissor(); });
    popOuter.init(0, [&] {
        // This takes off the last rectangle, after which the scissor test has to be off
        // altogether.
        renderer->popScissor();
        enabledAfter = renderer->isScissorEnabled();
    });
    RenderTargetCommand begin;
    begin.init(0, rt, RenderTargetCommand::CLEAR_COLOR);
    QuadCommand draw;
    draw.init(0, nullptr, nullptr, BlendFunc::DISABLE, &full, 1);
    renderer->beginRenderTarget(&begin);
    // All five commands have z 0 and so keep their queue order. The draw has to stand between the
    // pushes and the pops to be clipped.
    for (RenderCommand* c :
         std::initializer_list<RenderCommand*>{&pushOuter, &pushInner, &draw, &popInner, &popOuter}) {
        renderer->addCommand(c);
    }
    renderer->endRenderTarget();
    renderer->render();

    EXPECT_TRUE(enabledInside);
    EXPECT_EQ(reported, Rect(4, 4, 2, 2));
    EXPECT_FALSE(enabledAfter);
    Image* image = renderer->readPixels(rt);
    ASSERT_NE(image, nullptr);
    // Points (4..6, 4..6) are image rows 2..3 from the top.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 4 && x < 6 && y >= 2 && y < 4;
            EXPECT_EQ(image->getPixel(x, y).a, inside ? 255 : 0) << x << "," << y;
        }
    }
}

TEST_F(RendererTest, StencilClipKeepsContentInsideTheStencilOrOutsideWhenInverted) {
    // The stencil is a texture whose left half is transparent, drawn with the alpha-test program (threshold
    // 0).
    Texture2D* stencilPicture =
        makeTexture(2, 1, {Color4B(0, 0, 0, 0), Color4B(255, 255, 255, 255)}, /*fromImage=*/false);
    // Nearest sampling keeps the edge at the middle of the quad, x = 4. With linear filtering, the
    // alpha would already rise above 0 from about x = 2, and the alpha test would let those pixels
    // through.
    stencilPicture->setAliasTexParameters();
    ProgramState* alphaTest = ProgramState::create(
        GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_POSITION_TEXTURE_COLOR_ALPHA_TEST));
    ASSERT_NE(alphaTest, nullptr);
    // GL updates the stencil for every fragment that reaches it, even a fully transparent one. The
    // shader must therefore discard the texels of alpha 0, or the whole quad would count as
    // inside.
    alphaTest->setUniformFloat(GLProgram::UNIFORM_NAME_ALPHA_VALUE, 0.0f);

    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "not inverted");
        RenderTarget* rt = target(8, 2, /*stencil=*/true);
        const Quad full = makeQuad(0, 0, 8, 2, Color4B(255, 0, 0, 255));
        CustomCommand begin, endWrite, end;
        // The callbacks capture by reference and run inside render(), which this round of the loop
        // calls before its locals go out of scope.
        begin.init(0, [&] { renderer->beginStencilClip(inverted); });
        endWrite.init(0, [&] { renderer->endStencilWrite(); });
        end.init(0, [&] { renderer->endStencilClip(); });
        QuadCommand stencil, content;
        stencil.init(0, stencilPicture, alphaTest, BlendFunc::ALPHA_PREMULTIPLIED, &full, 1);
        content.init(0, nullptr, nullptr, BlendFunc::DISABLE, &full, 1);
        RenderTargetCommand targetBegin;
        // The colour clear leaves alpha 0 wherever the content is clipped away, which is what the
        // checks below look for.
        targetBegin.init(0, rt, RenderTargetCommand::CLEAR_COLOR | RenderTargetCommand::CLEAR_STENCIL);
        renderer->beginRenderTarget(&targetBegin);
        // Between begin and endWrite a draw shapes the stencil; between endWrite and end a draw is
        // tested against it. Moving a command across one of these marks changes its role.
        for (RenderCommand* c :
             std::initializer_list<RenderCommand*>{&begin, &stencil, &endWrite, &content, &end}) {
            renderer->addCommand(c);
        }
        renderer->endRenderTarget();
        renderer->render();

        Image* image = renderer->readPixels(rt);
        ASSERT_NE(image, nullptr);
        // The stencil drew nothing visible; the content shows only where it is allowed.
        EXPECT_EQ(image->getPixel(1, 0).a, inverted ? 255 : 0);
        // Pixel 1 lies in the transparent half, x 0 to 4, and pixel 6 in the opaque half, x 4 to
        // 8. Inverting the clip swaps which of the two shows the content.
        EXPECT_EQ(image->getPixel(6, 0).a, inverted ? 0 : 255);
        // The stencil picture is white and the content pure red, so green here would mean that the
        // stencil shape itself had reached the colour buffer.
        EXPECT_EQ(image->getPixel(6, 0).g, 0);
    }
}

TEST_F(RendererTest, NestedStencilClipsIntersect) {
    RenderTarget* rt = target(8, 1, true);
    // The first shape covers x 0 to 5 and the second 3 to 8, so they share 3 to 5. Each also has a
    // part of its own, which would show if one clip replaced the other or if the two were joined.
    const Quad left = makeQuad(0, 0, 5, 1, Color4B::WHITE);
    const Quad right = makeQuad(3, 0, 5, 1, Color4B::WHITE);
    const Quad full = makeQuad(0, 0, 8, 1, Color4B(0, 0, 255, 255));
    CustomCommand b1, w1, b2, w2, e2, e1;
    b1.init(0, [&] { renderer->beginStencilClip(false); });
    w1.init(0, [&] { renderer->endStencilWrite(); });
    b2.init(0, [&] { renderer->beginStencilClip(false); });
    w2.init(0, [&] {
        renderer->endStencilWrite();
        // Checked from within the queue, while both clips are open; by the time render() returns
        // they have been closed.
        EXPECT_EQ(renderer->getStencilDepth(), 2);
    });
    e2.init(0, [&] { renderer->endStencilClip(); });
    e1.init(0, [&] { renderer->endStencilClip(); });
    QuadCommand s1, s2, content;
    s1.init(0, nullptr, nullptr, BlendFunc::DISABLE, &left, 1);
    s2.init(0, nullptr, nullptr, BlendFunc::DISABLE, &right, 1);
    content.init(0, nullptr, nullptr, BlendFunc::DISABLE, &full, 1);
    RenderTargetCommand begin;
    begin.init(0, rt, RenderTargetCommand::CLEAR_COLOR | RenderTargetCommand::CLEAR_STENCIL);
    renderer->beginRenderTarget(&begin);
    // The second shape is written while the first clip is in force, and the content is drawn under
    // both. The clips close in the reverse of their opening order.
    for (RenderCommand* c :
         std::initializer_list<RenderCommand*>{&b1, &s1, &w1, &b2, &s2, &w2, &content, &e2, &e1}) {
        renderer->addCommand(c);
    }
    renderer->endRenderTarget();
    renderer->render();
    Image* image = renderer->readPixels(rt);
    ASSERT_NE(image, nullptr);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(image->getPixel(x, 0).a, (x >= 3 && x < 5) ? 255 : 0) << x;
    }
}

TEST_F(RendererTest, TheScreenProjectionSpansTheDesignSize) {
    // A 16x16-point design on the 32x32-pixel screen: a quad over the lower-left design quarter fills the
    // lower-left 16x16 pixels.
    renderer->setScreenPointSize(Size(16, 16));
    const Quad quarter = makeQuad(0, 0, 8, 8, Color4B(255, 255, 0, 255));
    QuadCommand draw;
    draw.init(0, nullptr, nullptr, BlendFunc::DISABLE, &quarter, 1);
    renderer->clear(Color4F(0, 0, 0, 0));
    renderer->addCommand(&draw);
    renderer->render();
    Image* screen = renderer->readPixels();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getWidth(), 32);
    // The three samples surround the quad's upper right corner: the last pixel inside, the one to
    // its right and the one above it.
    EXPECT_EQ(screen->getPixel(15, 16).a, 255);  // row 16 from the top is the 16th row from the bottom
    EXPECT_EQ(screen->getPixel(16, 16).a, 0);
    EXPECT_EQ(screen->getPixel(15, 15).a, 0);
}

// Draws a white quad over the whole current frame buffer with raw GL, at depth 0.5, under the depth and
// stencil tests as the caller left them; answers the pixel drawn at its centre.
Color4B rawQuadThrough(int side) {
    // A clip-space z of 0 becomes a depth of 0.5 under GL's default depth range of 0 to 1.
    const char* vertex =
        "attribute vec2 a_position; void main() { gl_Position = vec4(a_position, 0.0, 1.0); }";
    const char* fragment = "precision mediump float; void main() { gl_FragColor = vec4(1.0); }";
    auto compile = [](GLenum kind, const char* source) {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    };
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // A bound attribute location takes effect at the next link, so this has to come before
    // glLinkProgram.
    glBindAttribLocation(program, 0, "a_position");
    glLinkProgram(program);
    glUseProgram(program);
    // With no buffer bound, the pointer given below is read as client memory. With one bound, it
    // would be taken as an offset into that buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const GLfloat corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
    glViewport(0, 0, side, side);
    // Colour mask, blending and scissor are set here whatever was left in force, so that the
    // caller's depth and stencil tests alone decide whether the quad shows.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    GLubyte rgba[4] = {0, 0, 0, 0};
    // If the tests reject the quad, this reads what was there before. Callers clear to a colour
    // without red, so a red of 255 means the quad came through.
    glReadPixels(side / 2, side / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glDisableVertexAttribArray(0);
    glUseProgram(0);
    glDeleteProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    // The calls above changed the program, viewport and other state without going through the
    // renderer, so it must drop what it remembers of them.
    Renderer::invalidateState();
    return Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
}

// The frame's clear is of colour alone: nothing tests depth, and every stencil clip clears its own bit, so
// the depth and stencil buffers keep what they held (the screen's clip tests show that clipping needs no
// more).
TEST_F(RendererTest, TheFramesClearLeavesDepthAndStencilAsTheyWere) {
    renderer->clear(Color4F(0, 0, 0, 1));
    GLint screen = 0;
    // The screen's frame buffer need not be number 0, so its name is read while clear() has it
    // bound and is used for the raw draws below.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
    // glClear obeys the write masks, so the stencil and depth masks are opened first; otherwise
    // the marker values might not be stored.
    glStencilMask(0xFF);
    glClearStencil(0x5A);
    glDepthMask(GL_TRUE);
    glClearDepthf(0.25f);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    Renderer::invalidateState();

    renderer->clear(Color4F(0, 0, 1, 1));
    expectNear(pixel(nullptr, 16, 16), Color4B(0, 0, 255, 255));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
    glEnable(GL_STENCIL_TEST);
    // Passes only where all eight bits still equal 0x5A. Had the clear reset the stencil to 0, the
    // quad would be rejected and the pixel would stay blue, with red at 0.
    glStencilFunc(GL_EQUAL, 0x5A, 0xFF);
    // Stops the test quad from changing the stencil it examines.
    glStencilMask(0);
    EXPECT_EQ(rawQuadThrough(32).r, 255) << "the stencil still holds 0x5A";
    // Paints the screen blue again. The quad just drawn left it white, and the depth check would
    // then read a red of 255 even if its own quad were rejected.
    renderer->clear(Color4F(0, 0, 1, 1));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
    glEnable(GL_DEPTH_TEST);
    // The quad's 0.5 passes against a stored 0.25. Against 1, GL's default clear depth, it would
    // fail.
    glDepthFunc(GL_GREATER);
    glDepthMask(GL_FALSE);
    EXPECT_EQ(rawQuadThrough(32).r, 255) << "the depth still holds 0.25 (a quad at 0.5 is in front of it)";
    glDepthFunc(GL_LESS);
}

// The screen's stencil clip draws right over a stencil left full of other bits by an earlier frame.
TEST_F(RendererTest, AStencilClipOnTheScreenIgnoresWhatTheStencilHeldBefore) {
    renderer->clear(Color4F(0, 0, 0, 0));
    glStencilMask(0xFF);
    // Sets every stencil bit. A clip that did not clear its own bit first would take the whole
    // screen as inside, and the content would show at x = 28 in the first round.
    glClearStencil(0xFF);
    glClear(GL_STENCIL_BUFFER_BIT);
    Renderer::invalidateState();
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "not inverted");
        // Colour is cleared for each round but the stencil is not refilled, so the second round
        // also has to cope with what the first left there.
        renderer->clear(Color4F(0, 0, 0, 0));
        const Quad left = makeQuad(0, 0, 16, 32, Color4B::WHITE);
        const Quad full = makeQuad(0, 0, 32, 32, Color4B(0, 255, 0, 255));
        CustomCommand begin, endWrite, end;
        begin.init(0, [&] { renderer->beginStencilClip(inverted); });
        endWrite.init(0, [&] { renderer->endStencilWrite(); });
        end.init(0, [&] { renderer->endStencilClip(); });
        QuadCommand stencil, content;
        stencil.init(0, nullptr, nullptr, BlendFunc::DISABLE, &left, 1);
        content.init(0, nullptr, nullptr, BlendFunc::DISABLE, &full, 1);
        for (RenderCommand* c :
             std::initializer_list<RenderCommand*>{&begin, &stencil, &endWrite, &content, &end}) {
            renderer->addCommand(c);
        }
        renderer->render();
        // The shape covers x 0 to 16, so x = 4 is inside it and x = 28 outside.
        EXPECT_EQ(pixel(nullptr, 4, 16).a, inverted ? 0 : 255);
        EXPECT_EQ(pixel(nullptr, 28, 16).a, inverted ? 255 : 0);
    }
}

TEST_F(RendererTest, MisuseIsLoggedAndRefusedWithoutDrawing) {
    renderer->popGroup();
    EXPECT_TRUE(engine.logContains("none is open"));
    // No render() is running at this point, so there is no frame for the rectangle to clip.
    renderer->pushScissor(Rect(0, 0, 1, 1));
    EXPECT_TRUE(engine.logContains("outside render()"));

    RenderTarget* rt = target(2, 2);
    const Vertex vertices[3] = {};
    // Three vertices allow the indices 0 to 2. The first two are valid, so the 7 alone is the
    // reason to refuse the command.
    const uint16_t badIndices[3] = {0, 1, 7};
    TrianglesCommand bad;
    bad.init(0, nullptr, nullptr, BlendFunc::DISABLE, vertices, 3, badIndices, 3);
    RenderTargetCommand begin;
    begin.init(0, rt);
    renderer->beginRenderTarget(&begin);
    renderer->addCommand(&bad);
    renderer->endRenderTarget();
    renderer->render();
    EXPECT_TRUE(engine.logContains("past its 3 vertices"));
    // The command is dropped as a whole; the valid indices are not drawn either.
    EXPECT_EQ(renderer->getDrawCallCount(), 0u);
}

}  // namespace
}  // namespace engine

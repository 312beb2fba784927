// Textures: premultiplied alpha on creation from a picture, filtering, wrap and mipmaps, judged by pixels.
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>
#include <vector>

#include "RenderTestSupport.h"

namespace engine {
namespace {

using testing::expectNear;
using testing::makeTexture;
using testing::RenderTest;

// Tests that judge pixels set filter or wrap state on the texture first and then call
// drawStretched, which draws at once, so the state at that moment decides what is sampled. One
// texture can therefore be drawn, changed and drawn again within a test.
class TextureTest : public RenderTest {
  protected:
    // Draws `texture` over a w x h target with texture coordinates from 0 to `uMax` and answers the image.
    Image* drawStretched(Texture2D* texture, int w, int h, float uMax = 1.0f) {
        RenderTarget* rt = RenderTarget::create(w, h);
        // The quad fills the whole target, so with uMax at 1 the texels share the pixels evenly: 2
        // texels over 8 pixels give 4 pixels each. The white vertex colour leaves the sampled
        // colour unscaled.
        Quad quad = makeQuad(0, 0, float(w), float(h), Color4B::WHITE);
        // Only u on the right-hand corners changes. A uMax of 2 runs across the texture twice
        // horizontally, while v keeps the range makeQuad gave it.
        quad.tr.u = quad.br.u = uMax;
        RenderTargetCommand begin;
        begin.init(0, rt, RenderTargetCommand::CLEAR_COLOR);
        QuadCommand draw;
        // With blending disabled the sampled colour and alpha are written as they are. Blending
        // would mix them with the cleared target, and the pixels would no longer show what the
        // texture holds.
        draw.init(0, texture, nullptr, BlendFunc::DISABLE, &quad, 1);
        // The draw must sit between begin and end to land in rt, and readPixels must follow
        // render(), which carries out the queued commands. The commands and the quad are passed by
        // address, so render() has to run before they go out of scope.
        renderer->beginRenderTarget(&begin);
        renderer->addCommand(&draw);
        renderer->endRenderTarget();
        renderer->render();
        return renderer->readPixels(rt);
    }
};

TEST_F(TextureTest, PicturesArePremultipliedOnCreationRawDataIsNot) {
    const Color4B straight(200, 100, 50, 128);
    // The last argument picks the path: true goes through a picture, false uploads the bytes
    // directly. Both start from the same straight colour, so a difference in the pixels can only
    // come from premultiplying.
    Texture2D* fromImage = makeTexture(1, 1, {straight}, true);
    Texture2D* raw = makeTexture(1, 1, {straight}, false);
    EXPECT_TRUE(fromImage->hasPremultipliedAlpha());
    // Each colour channel is scaled by 128/255: 200 becomes about 100, 100 about 50 and 50 about
    // 25. Alpha itself is not scaled.
    expectNear(drawStretched(fromImage, 2, 2)->getPixel(0, 0), Color4B(100, 50, 25, 128));
    expectNear(drawStretched(raw, 2, 2)->getPixel(0, 0), straight);
    EXPECT_EQ(fromImage->getContentSize(), Size(1, 1));
}

TEST_F(TextureTest, NearestFilteringKeepsTexelsLinearBlendsThem) {
    Texture2D* texture = makeTexture(2, 1, {Color4B(0, 0, 0, 255), Color4B(255, 255, 255, 255)});
    texture->setAliasTexParameters();
    EXPECT_FALSE(texture->isAntiAliased());
    Image* sharp = drawStretched(texture, 8, 1);
    // Pixel centres decide the texel: pixel 3 samples u = 3.5/8 = 0.4375, inside the first texel,
    // and pixel 4 samples 0.5625, inside the second. The edge at 0.5 falls between them.
    EXPECT_EQ(sharp->getPixel(3, 0).r, 0);
    EXPECT_EQ(sharp->getPixel(4, 0).r, 255);

    texture->setAntiAliasTexParameters();
    Image* smooth = drawStretched(texture, 8, 1);
    // The texel centres lie at u = 0.25 and 0.75, so 0.4375 is 0.375 of the way from black to
    // white, roughly 96. Only a value strictly between the ends is asked for, which leaves room
    // for differences in filtering precision.
    EXPECT_GT(smooth->getPixel(3, 0).r, 0);
    EXPECT_LT(smooth->getPixel(3, 0).r, 255);
}

TEST_F(TextureTest, RepeatWrapsPowerOfTwoTexturesAndFallsBackToClampOtherwise) {
    Texture2D* pot = makeTexture(2, 1, {Color4B(0, 0, 0, 255), Color4B(255, 255, 255, 255)});
    pot->setTexParameters({GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_REPEAT});
    Image* repeated = drawStretched(pot, 8, 1, 2.0f);
    // Pixel x samples u = (x + 0.5) / 4. Pixel 4 gives 1.125, which wraps to 0.125 and so to the
    // black first texel again.
    const int expected[8] = {0, 0, 255, 255, 0, 0, 255, 255};
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(repeated->getPixel(x, 0).r, expected[x]) << x;
    }

    Texture2D* npot = makeTexture(3, 1, {Color4B::BLACK, Color4B::BLACK, Color4B::WHITE});
    // A width of 3 is not a power of two, so the repeat request is replaced instead of stored: a
    // message is logged and the texture reports clamp as its own state.
    npot->setTexParameters({GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_REPEAT});
    EXPECT_TRUE(engine.logContains("can only clamp"));
    EXPECT_EQ(npot->getTexParameters().wrapS, unsigned(GL_CLAMP_TO_EDGE));
    EXPECT_EQ(drawStretched(npot, 6, 1, 2.0f)->getPixel(5, 0).r, 255);  // clamped: the last texel, not black
}

// The named values are what GL itself holds for the texture once they are set.
TEST_F(TextureTest, NamedFilterAndWrapValuesReachGl) {
    Texture2D* texture = makeTexture(2, 2, std::vector<Color4B>(4, Color4B::WHITE));
    // Mipmaps have to exist before the mipmap filter is set below, because a texture without them
    // gets GL_LINEAR in its place, as MipmapsOnlyForPowerOfTwoSizes checks.
    ASSERT_TRUE(texture->generateMipmap());
    // GL answers for whichever texture is bound, so each query binds this one first. Reading from
    // GL rather than from getTexParameters shows that the values left the engine's own record.
    auto held = [texture](GLenum parameter) {
        GLint value = 0;
        glBindTexture(GL_TEXTURE_2D, texture->getName());
        glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
        return value;
    };
    EXPECT_EQ(held(GL_TEXTURE_MIN_FILTER), GL_LINEAR) << "the default";
    EXPECT_EQ(held(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE) << "the default";
    texture->setTexParameters(
        {Texture2D::NEAREST_MIPMAP_LINEAR, Texture2D::NEAREST, Texture2D::REPEAT, Texture2D::CLAMP_TO_EDGE});
    EXPECT_EQ(held(GL_TEXTURE_MIN_FILTER), GL_NEAREST_MIPMAP_LINEAR);
    EXPECT_EQ(held(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(held(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(held(GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
}

TEST_F(TextureTest, MipmapsOnlyForPowerOfTwoSizes) {
    Texture2D* npot = makeTexture(3, 2, std::vector<Color4B>(6, Color4B::WHITE));
    // One side that is not a power of two is enough to refuse: the height of 2 would do, the width
    // of 3 does not.
    EXPECT_FALSE(npot->generateMipmap());
    EXPECT_TRUE(engine.logContains("Mipmap texture only works in POT textures"));
    EXPECT_FALSE(npot->hasMipmaps());
    // Setting a mipmap filter without mipmaps does not fail; the min filter is lowered to its
    // plain linear form.
    npot->setTexParameters({GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE});
    EXPECT_EQ(npot->getTexParameters().minFilter, unsigned(GL_LINEAR));

    // A 4x4 white texture with mipmaps drawn at 1x1 still samples white (an incomplete one samples black).
    Texture2D* pot = makeTexture(4, 4, std::vector<Color4B>(16, Color4B(255, 255, 255, 255)));
    ASSERT_TRUE(pot->generateMipmap());
    pot->setTexParameters({GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE});
    EXPECT_EQ(pot->getTexParameters().minFilter, unsigned(GL_LINEAR_MIPMAP_LINEAR));
    expectNear(drawStretched(pot, 1, 1)->getPixel(0, 0), Color4B(255, 255, 255, 255));
}

TEST_F(TextureTest, ImpossibleSizesAreRefused) {
    // One texture takes all four refusals, so the name check at the end also shows that no failed
    // attempt left a GL texture behind.
    Texture2D texture;
    EXPECT_FALSE(texture.initWithData(nullptr, 0, Texture2D::PixelFormat::RGBA8888, 0, 4));
    // 1 << 20 is 1048576 texels in one row, refused for its width although neither side is zero.
    EXPECT_FALSE(texture.initWithData(nullptr, 0, Texture2D::PixelFormat::RGBA8888, 1 << 20, 1));
    const uint8_t few[4] = {};
    // A 2 x 2 picture in RGBA8888 needs 2 * 2 * 4 = 16 bytes, and only 4 are given, so accepting
    // it would read past the array.
    EXPECT_FALSE(texture.initWithData(few, sizeof(few), Texture2D::PixelFormat::RGBA8888, 2, 2));
    EXPECT_FALSE(texture.initWithImage(nullptr));
    EXPECT_EQ(texture.getName(), 0u);
    // One line per refusal. The log is not cleared first, so nothing before these calls may have
    // logged either.
    EXPECT_EQ(engine.logLines().size(), 4u);
}

}  // namespace
}  // namespace engine

// Sprites by their pixels: premultiplied colour and opacity, flips, rotated atlas regions, blend factors
// into a render texture, and program states with uniforms by name; plus how textures and frames set the
// shown region.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/ProgramState.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Scene.h"
#include "engine/testing/CaseName.h"
#include "tests/engine/nodes/NodesTestSupport.h"

namespace engine::testing {
namespace {

class SpriteTest : public NodesTest {
  protected:
    // Draws `node` as a root into a fresh 8 x 8 render texture cleared to `clear` and reads it back.
    Image* drawAlone(Node* node, const Color4F& clear = Color4F(0, 0, 0, 0)) {
        Image* image = engine.drawIntoTexture(node, 8, 8, false, clear);
        EXPECT_NE(image, nullptr);
        return image;
    }
    static Sprite* corner(Sprite* sprite) {
        sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        sprite->setPosition(Vec2::ZERO);
        return sprite;
    }
};

TEST_F(SpriteTest, MissingPictureGivesNoSpriteAndAPictureGivesItsSize) {
    EXPECT_EQ(Sprite::create("no/such/picture.png"), nullptr);
    EXPECT_TRUE(engine.logContains("Cannot create a sprite from no/such/picture.png"));

    Sprite* sprite = Sprite::create(writePicture("p.png", 6, 3, Color4B(1, 2, 3, 255)));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(6, 3));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
}

TEST_F(SpriteTest, TexturesResetTheRegionWhileFramesBringTheirOwn) {
    Texture2D* big = solidTexture(8, 8, Color4B::WHITE);
    Texture2D* small = solidTexture(4, 2, Color4B::WHITE);
    Sprite* sprite = Sprite::createWithTexture(big, Rect(1, 1, 3, 3));
    ASSERT_NE(sprite, nullptr);

    SpriteFrame* frame = SpriteFrame::createWithTexture(big, Rect(2, 2, 2, 5));
    sprite->setSpriteFrame(frame);
    EXPECT_TRUE(sprite->getTextureRect().equals(Rect(2, 2, 2, 5)));
    EXPECT_EQ(sprite->getContentSize(), Size(2, 5));
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));

    sprite->setTexture(small);
    EXPECT_TRUE(sprite->getTextureRect().equals(Rect(0, 0, 4, 2)));
    EXPECT_EQ(sprite->getContentSize(), Size(4, 2));

    // A missing picture leaves the sprite as it was.
    sprite->setTexture("missing.png");
    EXPECT_EQ(sprite->getTexture(), small);
    EXPECT_TRUE(engine.logContains("the sprite is unchanged"));
}

TEST_F(SpriteTest, ColourAndOpacityModulatePremultipliedTexels) {
    // A half-transparent texel is premultiplied on upload: (200, 100, 40, 128) -> (100, 50, 20, 128).
    Sprite* sprite = corner(Sprite::createWithTexture(solidTexture(8, 8, Color4B(200, 100, 40, 128))));
    sprite->setColor(Color3B(255, 128, 0));
    sprite->setOpacity(128);
    Image* image = drawAlone(sprite);
    // colour: 100 * 1 * 128/255, 50 * 128/255 * 128/255, 0; alpha: 128 * 128/255.
    expectNear(image->getPixel(3, 3), Color4B(50, 13, 0, 64), 1);
}

TEST_F(SpriteTest, AnEmptySpriteWithARectIsAWhiteRectangle) {
    Sprite* sprite = corner(Sprite::create());
    sprite->setTextureRect(Rect(0, 0, 4, 8));
    sprite->setColor(Color3B(0, 255, 0));
    Image* image = drawAlone(sprite);
    expectNear(image->getPixel(1, 4), Color4B(0, 255, 0, 255), 0);
    expectNear(image->getPixel(6, 4), Color4B(0, 0, 0, 0), 0);
}

// 2 x 2 texture: red green / blue white (rows from the top), scaled up to 8 x 8.
struct FlipCase {
    const char* name;
    bool flipX;
    bool flipY;
    Color4B topLeft;
    Color4B bottomRight;
};

class SpriteFlipTest : public SpriteTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(SpriteFlipTest, FlipsMirrorThePicture) {
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255), white(255, 255, 255, 255);
    Texture2D* texture = makeTexture(2, 2, {red, green, blue, white});
    texture->setAliasTexParameters();
    Sprite* sprite = corner(Sprite::createWithTexture(texture));
    sprite->setScale(4);
    sprite->setFlippedX(GetParam().flipX);
    sprite->setFlippedY(GetParam().flipY);
    Image* image = drawAlone(sprite);
    expectNear(image->getPixel(1, 1), GetParam().topLeft, 0, "top left");
    expectNear(image->getPixel(6, 6), GetParam().bottomRight, 0, "bottom right");
}

INSTANTIATE_TEST_SUITE_P(
    AllFlips, SpriteFlipTest,
    ::testing::Values(FlipCase{"Upright", false, false, {255, 0, 0, 255}, {255, 255, 255, 255}},
                      FlipCase{"FlippedX", true, false, {0, 255, 0, 255}, {0, 0, 255, 255}},
                      FlipCase{"FlippedY", false, true, {0, 0, 255, 255}, {0, 255, 0, 255}},
                      FlipCase{"FlippedBoth", true, true, {255, 255, 255, 255}, {255, 0, 0, 255}}),
    engine::testing::CaseName());

TEST_F(SpriteTest, ARotatedAtlasRegionIsDrawnUpright) {
    // The 4 x 2 picture  A B C D / E F G H  stored turned 90 degrees clockwise at (1, 0) of a 4 x 4 atlas:
    // atlas rows from the top: E A, F B, G C, H D.
    auto c = [](uint8_t v) { return Color4B(v, 0, 0, 255); };
    const Color4B n(0, 0, 0, 255);
    std::vector<Color4B> atlas = {n, c(50), c(10), n, n, c(60), c(20), n,
                                  n, c(70), c(30), n, n, c(80), c(40), n};
    Texture2D* texture = makeTexture(4, 4, atlas);
    texture->setAliasTexParameters();
    Sprite* sprite = corner(Sprite::createWithSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(1, 0, 4, 2), true, Vec2::ZERO, Size(4, 2))));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(4, 2));
    sprite->setScale(2);
    Image* image = drawAlone(sprite);
    // Drawn at the bottom of the 8 x 8 texture: rows 4..5 hold A B C D, rows 6..7 E F G H.
    const int expected[2][4] = {{10, 20, 30, 40}, {50, 60, 70, 80}};
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 4; ++col) {
            expectNear(image->getPixel(col * 2 + 1, 4 + row * 2 + 1),
                       c(static_cast<uint8_t>(expected[row][col])), 0,
                       "picture row " + std::to_string(row) + " column " + std::to_string(col));
        }
    }
}

TEST_F(SpriteTest, TrimmedFrameSitsAtItsOffsetInTheOriginalSize) {
    // A 2 x 2 region of an 8 x 8 untrimmed picture whose centre lies 2 points right of and 1 below the
    // picture's centre.
    Texture2D* texture = solidTexture(2, 2, Color4B(0, 0, 255, 255));
    Sprite* sprite = corner(Sprite::createWithSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(0, 0, 2, 2), false, Vec2(2, -1), Size(8, 8))));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    Image* image = drawAlone(sprite);
    // Region from x 5..7, y 2..4 (bottom up) -> rows 4..5 from the top.
    expectNear(image->getPixel(5, 4), Color4B(0, 0, 255, 255), 0, "inside");
    expectNear(image->getPixel(3, 4), Color4B(0, 0, 0, 0), 0, "left of the region");
}

// Blend factors the game paints with, over a canvas of (0, 0, 200, 128) premultiplied, with a source of
// (255, 0, 0, 128) straight (premultiplied: 128, 0, 0, 128).
struct BlendCase {
    const char* name;
    BlendFunc blend;
    Color4B expected;
};

class SpriteBlendTest : public SpriteTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(SpriteBlendTest, BlendsIntoARenderTexture) {
    Sprite* sprite = corner(Sprite::createWithTexture(solidTexture(8, 8, Color4B(255, 0, 0, 128))));
    sprite->setBlendFunc(GetParam().blend);
    Image* image = drawAlone(sprite, Color4F(0, 0, 200 / 255.0f, 128 / 255.0f));
    expectNear(image->getPixel(4, 4), GetParam().expected, 1, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    GameFactors, SpriteBlendTest,
    ::testing::Values(
        // src replaces dst.
        BlendCase{"one zero", BlendFunc{blend::ONE, blend::ZERO}, {128, 0, 0, 128}},
        // src + dst (1 - 128/255).
        BlendCase{
            "one one-minus-src-alpha", BlendFunc{blend::ONE, blend::ONE_MINUS_SRC_ALPHA}, {128, 0, 100, 192}},
        // dst * src alpha: the erase.
        BlendCase{"zero src-alpha", BlendFunc{blend::ZERO, blend::SRC_ALPHA}, {0, 0, 100, 64}},
        // src * src alpha + dst (1 - src alpha).
        BlendCase{"src-alpha one-minus-src-alpha",
                  BlendFunc{blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA},
                  {64, 0, 100, 128}}),
    engine::testing::CaseName());

TEST_F(SpriteTest, DefaultBlendFollowsTheTexturesAlphaUntilSet) {
    Sprite* sprite = Sprite::createWithTexture(solidTexture(2, 2, Color4B::WHITE));
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
    auto* straight = new Texture2D();
    const std::vector<uint8_t> bytes(16, 255);
    straight->initWithData(bytes.data(), bytes.size(), Texture2D::PixelFormat::RGBA8888, 2, 2, false);
    straight->autorelease();
    sprite->setTexture(straight);
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    sprite->setBlendFunc(BlendFunc::DISABLE);
    sprite->setTexture(solidTexture(2, 2, Color4B::WHITE));
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::DISABLE);
}

const char* const TINT_FRAG = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 u_tint;
uniform float u_gain;
void main() {
    gl_FragColor = u_tint * u_gain * texture2D(u_texture, v_texCoord).a;
}
)";

TEST_F(SpriteTest, AProgramStateWithUniformsByNameChangesWhatTheSpriteAndItsChildrenDraw) {
    GLProgram* program = GLProgram::createWithByteArrays(shaders::positionTextureColorVert, TINT_FRAG);
    ASSERT_NE(program, nullptr);
    ProgramState* state = ProgramState::create(program);
    state->setUniformVec4("u_tint", 0.0f, 1.0f, 0.0f, 1.0f);
    state->setUniformFloat("u_gain", 1.0f);

    Node* root = Node::create();
    Sprite* child = corner(Sprite::createWithTexture(solidTexture(4, 8, Color4B(255, 0, 0, 255))));
    Sprite* plain = Sprite::createWithTexture(solidTexture(4, 8, Color4B(255, 0, 0, 255)));
    plain->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    plain->setPosition(4, 0);
    root->addChild(child);
    root->addChild(plain);
    root->setProgramState(state);
    plain->setProgramState(ProgramState::create(
        GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_POSITION_TEXTURE_COLOR)));

    Image* image = drawAlone(root);
    expectNear(image->getPixel(1, 4), Color4B(0, 255, 0, 255), 1, "inherited state");
    expectNear(image->getPixel(6, 4), Color4B(255, 0, 0, 255), 1, "own state wins");

    state->setUniformVec4("u_tint", 0.0f, 0.0f, 1.0f, 1.0f);
    state->setUniformFloat("u_gain", 0.5f);
    image = drawAlone(root);
    expectNear(image->getPixel(1, 4), Color4B(0, 0, 128, 128), 1, "changed uniforms");
}

TEST_F(SpriteTest, OnTheScreenASpriteDrawsWhereItsTransformPutsIt) {
    Scene* scene = engine.runScene();
    Sprite* sprite = Sprite::createWithTexture(solidTexture(8, 8, Color4B(255, 255, 0, 255)));
    sprite->setPosition(20, 40);  // centre; covers x 16..24, y 36..44
    scene->addChild(sprite);
    renderer->drawScene(scene, Color4F(0, 0, 0, 1));
    Image* screen = renderer->readPixels();
    ASSERT_NE(screen, nullptr);
    expectNear(screen->getPixel(20, SCREEN_SIDE - 40), Color4B(255, 255, 0, 255), 0, "inside");
    expectNear(screen->getPixel(26, SCREEN_SIDE - 40), Color4B(0, 0, 0, 255), 0, "right of it");
    EXPECT_EQ(renderer->getDrawCallCount(), 1u);
}

// --- culling ----------------------------------------------------------------------------------------------

struct CullCase {
    const char* name;
    Vec2 position;  // of the 8 x 8 sprite's lower-left corner on the 64 x 64 screen
    float rotation;
    bool culled;
};

class SpriteCulling : public SpriteTest, public ::testing::WithParamInterface<CullCase> {};

// A sprite wholly outside the screen is not sent to the renderer; one that reaches a pixel of it is, and
// the picture is the same either way.
TEST_P(SpriteCulling, ASpriteWhollyOutsideTheScreenIsLeftOutAndThePictureIsTheSame) {
    Scene* scene = engine.runScene();
    Sprite* sprite = Sprite::createWithTexture(solidTexture(8, 8, Color4B(255, 255, 0, 255)));
    sprite->setPosition(GetParam().position + Vec2(4, 4));
    sprite->setRotation(GetParam().rotation);
    scene->addChild(sprite);
    renderer->setCulling(false);
    renderer->drawScene(scene, Color4F(0, 0, 0, 1));
    Image* unculled = renderer->readPixels();
    renderer->setCulling(true);
    renderer->drawScene(scene, Color4F(0, 0, 0, 1));
    Image* culled = renderer->readPixels();
    ASSERT_TRUE(unculled && culled);
    EXPECT_EQ(renderer->getCulledCount(), GetParam().culled ? 1u : 0u);
    EXPECT_EQ(renderer->getDrawCallCount(), GetParam().culled ? 0u : 1u);
    EXPECT_EQ(countPixels(culled, [](const Color4B& c) { return c.r == 255; }),
              countPixels(unculled, [](const Color4B& c) { return c.r == 255; }));
    EXPECT_EQ(std::vector<uint8_t>(culled->getData(), culled->getData() + culled->getDataLen()),
              std::vector<uint8_t>(unculled->getData(), unculled->getData() + unculled->getDataLen()));
}

INSTANTIATE_TEST_SUITE_P(
    Places, SpriteCulling,
    ::testing::Values(
        CullCase{"Inside", Vec2(20, 20), 0, false}, CullCase{"LeftOfTheScreen", Vec2(-9, 20), 0, true},
        CullCase{"TouchingTheLeftEdge", Vec2(-8, 20), 0, true},
        CullCase{"OnePixelIn", Vec2(-7, 20), 0, false}, CullCase{"RightOfTheScreen", Vec2(64, 20), 0, true},
        CullCase{"AboveTheScreen", Vec2(20, 64), 0, true}, CullCase{"BelowTheScreen", Vec2(20, -8), 0, true},
        // Judged by the turned quad's box, which reaches in here though no pixel is covered.
        CullCase{"TurnedByACorner", Vec2(-9, -9), 45, false},
        CullCase{"TurnedBeyondACorner", Vec2(-12, -12), 45, true}),
    CaseName());

// Inside a render texture, the texture's own view counts, not the screen's.
TEST_F(SpriteTest, InARenderTextureTheTexturesOwnViewDecides) {
    Node* root = Node::create();
    Sprite* beyondTheScreen = corner(Sprite::createWithTexture(solidTexture(8, 8, Color4B(255, 0, 0, 255))));
    beyondTheScreen->setPosition(100, 10);
    Sprite* beyondTheTexture = corner(Sprite::createWithTexture(solidTexture(8, 8, Color4B(0, 255, 0, 255))));
    beyondTheTexture->setPosition(20, 140);
    root->addChild(beyondTheScreen);
    root->addChild(beyondTheTexture);
    Image* image = engine.drawIntoTexture(root, 128, 128);
    ASSERT_NE(image, nullptr);
    expectNear(image->getPixel(104, 128 - 14), Color4B(255, 0, 0, 255), 0, "drawn beyond the screen's side");
    EXPECT_EQ(renderer->getCulledCount(), 1u) << "the one beyond the texture";
}

TEST_F(SpriteTest, ColourLayerCoversItsSizeWithPremultipliedColour) {
    LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 128), 4, 8);
    layer->setPosition(2, 0);
    Image* image = drawAlone(layer);
    expectNear(image->getPixel(3, 4), Color4B(128, 0, 0, 128), 1, "inside");
    expectNear(image->getPixel(7, 4), Color4B(0, 0, 0, 0), 0, "outside");
}

}  // namespace
}  // namespace engine::testing

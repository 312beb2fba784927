// Render textures by their pixels: drawing lands at once, read-backs and the child sprite are upright,
// begin keeps and beginWithClear / clear replace what the texture holds, nesting, filtering and mipmaps of
// its texture, and saved files.
#include <gtest/gtest.h>

#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Scene.h"
#include "tests/engine/nodes/NodesTestSupport.h"

namespace engine::testing {
namespace {

const Color4B RED(255, 0, 0, 255);
const Color4B BLUE(0, 0, 255, 255);
const Color4B CLEAR(0, 0, 0, 0);

class RenderTextureTest : public NodesTest {
  protected:
    // A layer of `color` over the rectangle, as a root.
    static LayerColor* box(const Color4B& color, float x, float y, float w, float h) {
        LayerColor* layer = LayerColor::create(color, w, h);
        layer->setPosition(x, y);
        return layer;
    }
    static Image* read(RenderTexture* rt) {
        Image* image = rt->newImage();
        if (image) {
            image->autorelease();
        }
        return image;
    }
};

TEST_F(RenderTextureTest, DrawingLandsAtEndAndReadsBackUpright) {
    RenderTexture* rt = RenderTexture::create(8, 8);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getContentSize(), Size(8, 8));
    rt->begin();
    rt->visitAsRoot(box(RED, 0, 4, 8, 4));  // the top half, in the texture's points (y up)
    rt->end();
    Image* image = read(rt);
    ASSERT_NE(image, nullptr);
    expectNear(image->getPixel(3, 1), RED, 0, "first row is the top");
    expectNear(image->getPixel(3, 6), CLEAR, 0, "bottom stays transparent");
}

TEST_F(RenderTextureTest, ItsSpriteShowsThePictureUprightWhileAPlainSpriteOfTheTextureIsUpsideDown) {
    RenderTexture* rt = RenderTexture::create(8, 8);
    rt->beginWithClear(0, 0, 0, 0);
    rt->visitAsRoot(box(RED, 0, 4, 8, 4));
    rt->end();

    // The render texture itself, at the centre of a second one: its child sprite is flipped.
    RenderTexture* shown = RenderTexture::create(8, 8);
    rt->setPosition(4, 4);
    shown->beginWithClear(0, 0, 0, 0);
    shown->visitAsRoot(rt);
    shown->end();
    expectNear(read(shown)->getPixel(3, 1), RED, 0, "through its sprite");

    Sprite* plain = Sprite::createWithTexture(rt->getTexture());
    plain->setPosition(4, 4);
    shown->beginWithClear(0, 0, 0, 0);
    shown->visitAsRoot(plain);
    shown->end();
    expectNear(read(shown)->getPixel(3, 6), RED, 0, "a plain sprite shows it bottom up");

    EXPECT_TRUE(rt->getSprite()->isFlippedY());
    EXPECT_EQ(rt->getSprite()->getContentSize(), Size(8, 8));
}

TEST_F(RenderTextureTest, BeginKeepsWhatIsThereAndClearsReplaceIt) {
    RenderTexture* rt =
        RenderTexture::create(8, 8, Texture2D::PixelFormat::RGBA8888, RenderTexture::DEPTH24_STENCIL8);
    ASSERT_NE(rt, nullptr);
    rt->begin();
    rt->visitAsRoot(box(RED, 0, 0, 4, 8));
    rt->end();
    rt->begin();
    rt->visitAsRoot(box(BLUE, 4, 0, 4, 8));
    rt->end();
    expectNear(read(rt)->getPixel(1, 1), RED, 0, "kept");
    expectNear(read(rt)->getPixel(6, 1), BLUE, 0, "added");

    rt->beginWithClear(0, 1, 0, 1, 1.0f, 0);
    rt->end();
    expectNear(read(rt)->getPixel(1, 1), Color4B(0, 255, 0, 255), 0, "cleared with colour");

    rt->clear(0, 0, 0, 0);
    expectNear(read(rt)->getPixel(6, 6), CLEAR, 0, "cleared at once");
}

TEST_F(RenderTextureTest, ARenderTextureFilledInsideAnotherIsCompleteWhenTheOuterEnds) {
    RenderTexture* inner = RenderTexture::create(4, 4);
    RenderTexture* outer = RenderTexture::create(8, 8);
    outer->beginWithClear(0, 0, 0, 0);
    inner->beginWithClear(0, 0, 1, 1);
    inner->end();  // not the outermost: nothing is rendered yet
    inner->setPosition(2, 2);
    outer->visitAsRoot(inner);
    outer->end();
    expectNear(read(outer)->getPixel(1, 6), BLUE, 0, "inner drawn into outer");
    expectNear(read(outer)->getPixel(6, 1), CLEAR, 0, "rest of outer");
    expectNear(read(inner)->getPixel(3, 3), BLUE, 0, "inner itself");
}

// GL filter and wrap values.
constexpr unsigned LINEAR = 0x2601;
constexpr unsigned LINEAR_MIPMAP_LINEAR = 0x2703;
constexpr unsigned CLAMP_TO_EDGE = 0x812F;

TEST_F(RenderTextureTest, ItsTextureFiltersSharpOrSmooth) {
    // Two pixels, red then blue, shown 16 times as wide: the screen's middle column samples between them.
    RenderTexture* rt = RenderTexture::create(2, 1);
    rt->beginWithClear(1, 0, 0, 1);
    rt->visitAsRoot(box(BLUE, 1, 0, 1, 1));
    rt->end();
    rt->setScale(16.0f, 8.0f);
    rt->setPosition(32, 32);
    rt->setAliasTexParameters();
    const Color4B sharp = render(rt)->getPixel(31, 32);
    EXPECT_TRUE(sharp == RED || sharp == BLUE) << "nearest filtering shows one texel";
    rt->setAntiAliasTexParameters();
    const Color4B smooth = render(rt)->getPixel(31, 32);
    EXPECT_GT(smooth.r, 60);
    EXPECT_GT(smooth.b, 60) << "linear filtering mixes the two";
}

TEST_F(RenderTextureTest, ItsMipmapsShowTheMixAndFollowLaterDrawing) {
    // One-pixel red and blue columns, shown at an eighth of their size through a mipmap filter.
    RenderTexture* rt = RenderTexture::create(32, 32);
    rt->beginWithClear(1, 0, 0, 1);
    for (int x = 1; x < 32; x += 2) {
        rt->visitAsRoot(box(BLUE, float(x), 0, 1, 32));
    }
    rt->end();
    Texture2D* texture = rt->getTexture();
    ASSERT_TRUE(texture->generateMipmap());
    texture->setTexParameters({LINEAR_MIPMAP_LINEAR, LINEAR, CLAMP_TO_EDGE, CLAMP_TO_EDGE});
    ASSERT_EQ(texture->getTexParameters().minFilter, LINEAR_MIPMAP_LINEAR);
    rt->setScale(0.125f);
    rt->setPosition(32, 32);
    expectNear(render(rt)->getPixel(32, 31), Color4B(128, 0, 128, 255), 3, "the columns' mix");

    // Drawing over it afterwards makes the mipmaps again: the small picture follows.
    rt->begin();
    rt->visitAsRoot(box(Color4B(0, 255, 0, 255), 0, 0, 32, 32));
    rt->end();
    expectNear(render(rt)->getPixel(32, 31), Color4B(0, 255, 0, 255), 1, "green once drawn over");
}

TEST_F(RenderTextureTest, MisuseIsLoggedAndHarmless) {
    RenderTexture* rt = RenderTexture::create(4, 4);
    rt->end();
    EXPECT_TRUE(engine.logContains("Cannot end drawing into a render texture that was not begun."));
    rt->begin();
    rt->begin();
    EXPECT_TRUE(engine.logContains("Cannot begin drawing into a render texture twice"));
    rt->clear(1, 1, 1, 1);
    EXPECT_TRUE(engine.logContains("Cannot clear a render texture between begin() and end()"));
    rt->end();
    EXPECT_FALSE(rt->isBegun());
    EXPECT_EQ(RenderTexture::create(0, 4), nullptr);
}

TEST_F(RenderTextureTest, ARenderTextureLeftBegunDoesNotKeepLaterOnesFromRenderingAtTheirEnd) {
    RenderTexture* forgotten = RenderTexture::create(4, 4);
    forgotten->begin();
    renderer->render();  // the frame's render closes the group it left open
    ASSERT_TRUE(engine.logContains("still open"));
    RenderTexture* rt = RenderTexture::create(4, 4);
    rt->beginWithClear(1, 0, 0, 1);
    rt->end();
    expectNear(read(rt)->getPixel(1, 1), RED, 0, "complete when end() returns");
    forgotten->end();
}

TEST_F(RenderTextureTest, SavesPngWithAlphaAndJpegOverBlack) {
    RenderTexture* rt = RenderTexture::create(8, 8);
    rt->beginWithClear(0, 0, 0, 0);
    rt->visitAsRoot(box(Color4B(255, 0, 0, 128), 0, 4, 8, 4));
    rt->end();

    ASSERT_TRUE(rt->saveToFile("shot.png", RenderTexture::ImageFormat::PNG));
    Image png;
    ASSERT_TRUE(png.initWithImageFile(engine.writablePath() + "shot.png"));
    expectNear(png.getPixel(2, 2), Color4B(255, 0, 0, 128), 2, "png top, straight alpha");
    expectNear(png.getPixel(2, 6), CLEAR, 0, "png bottom");

    ASSERT_TRUE(rt->saveToFile(engine.writablePath() + "shot.jpg", RenderTexture::ImageFormat::JPEG));
    Image jpg;
    ASSERT_TRUE(jpg.initWithImageFile(engine.writablePath() + "shot.jpg"));
    expectNear(jpg.getPixel(2, 2), Color4B(128, 0, 0, 255), 12, "jpeg top over black");
    expectNear(jpg.getPixel(2, 6), Color4B(0, 0, 0, 255), 12, "jpeg bottom");

    EXPECT_FALSE(rt->saveToFile(engine.writablePath() + "no/such/folder/shot.png"));
}

// A frame whose screen is not drawn (the host's frames between its shots): the scene is visited as for a
// drawn frame (its hooks run, off-screen nodes are culled alike) and what it queued is dropped, so the screen
// keeps its picture, while a texture drawn into during the visit is drawn as ever.
TEST_F(RenderTextureTest, AVisitWithoutDrawingLeavesTheScreenAndDrawsTheTexturesDrawnDuringIt) {
    Scene* shown = Scene::create();
    shown->addChild(box(BLUE, 0, 0, SCREEN_SIDE, SCREEN_SIDE));
    renderer->drawScene(shown, Color4F(0, 0, 0, 0));

    RenderTexture* rt = RenderTexture::create(8, 8);
    Scene* scene = Scene::create();
    scene->addChild(box(RED, 0, 0, SCREEN_SIDE, SCREEN_SIDE));
    scene->addChild(box(RED, -100, -100, 10, 10));  // wholly off the screen: culled
    int visits = 0;
    scene->setOnBeforeVisit([&visits, rt](Node*) {
        ++visits;
        rt->beginWithClear(0, 0, 0, 0);
        rt->visitAsRoot(box(RED, 0, 0, 8, 8));
        rt->end();
    });
    renderer->visitScene(scene);
    EXPECT_EQ(visits, 1);
    EXPECT_EQ(renderer->getQueuedCommandCount(), 0u);
    EXPECT_EQ(renderer->getCulledCount(), 1u);
    EXPECT_EQ(renderer->getDrawCallCount(), 0u);
    Image* screen = renderer->readPixels();
    ASSERT_NE(screen, nullptr);
    expectNear(screen->getPixel(SCREEN_SIDE / 2, SCREEN_SIDE / 2), BLUE, 0, "the screen as it was");
    expectNear(read(rt)->getPixel(4, 4), RED, 0, "the texture drawn during the visit");

    renderer->drawScene(scene, Color4F(0, 0, 0, 0));  // the same scene drawn: culled alike
    EXPECT_EQ(renderer->getCulledCount(), 1u);
    expectNear(renderer->readPixels()->getPixel(SCREEN_SIDE / 2, SCREEN_SIDE / 2), RED, 0, "drawn");
}

TEST_F(RenderTextureTest, NewImageBelongsToTheCaller) {
    RenderTexture* rt = RenderTexture::create(4, 4);
    Image* image = rt->newImage();
    ASSERT_NE(image, nullptr);
    engine.drainPool();
    EXPECT_EQ(image->getReferenceCount(), 1u);
    image->release();
}

}  // namespace
}  // namespace engine::testing

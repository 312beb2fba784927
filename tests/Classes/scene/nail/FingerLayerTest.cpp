// The finger layer: its tree, the five nail shapes with their sticker areas, the nail rendered off the stage,
// stickers clipped by the nail and decorations not, the entry and delete animations, and copies of another
// finger's stickers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "depends/component/smearnode/SmearClipping.h"
#include "depends/component/ui/NailDecoSprite.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/testing/CaseName.h"
#include "scene/nail/FingerLayer.h"
#include "tests/Classes/scene/nail/NailTest.h"

namespace nail_test {
namespace {

using engine::Rect;

// The texture cache hands back the same object for the same path, so the tests can tell which
// picture a sprite shows by comparing texture pointers instead of pixels.
engine::Texture2D* picture(const std::string& path) {
    return engine::TextureCache::getInstance()->addImage(path);
}

// Shape 3 with n 2 gives "content/nail/nail/3/2.png". In the tests below, n 1 is the stencil, 2
// the bottom picture and 3 the top one.
std::string shapePicture(int shape, int n) {
    return "content/nail/nail/" + std::to_string(shape) + "/" + std::to_string(n) + ".png";
}

// The stencil is held as a plain node, hence the cast. If it is missing or not a sprite the result
// is null, so a comparison with a loaded picture fails instead of crashing the test.
engine::Texture2D* stencilTexture(FingerLayer* layer) {
    auto* stencil = dynamic_cast<engine::Sprite*>(layer->getClippingNode()->getStencil());
    return stencil ? stencil->getTexture() : nullptr;
}

// Gives each test a fresh finger that is not yet on a scene. Tests that need actions or touches to
// run must call putOnStage first; the others work on the bare node tree.
class FingerLayerTest : public NailTest {
  protected:
    // Null until SetUp has created the finger. A fatal failure in SetUp still leads to TearDown,
    // which relies on this null to skip the release.
    FingerLayer* layer = nullptr;

    void SetUp() override {
        NailTest::SetUp();
        layer = FingerLayer::create(FingerLayer::FINGER_3);
        ASSERT_NE(layer, nullptr);
        layer->retain();  // past the pool drains of the frames a test steps
    }
    void TearDown() override {
        if (layer) {
            // Balances the retain in SetUp, and comes before the base class tears down, the
            // reverse of the order in which things were set up.
            layer->release();
        }
        NailTest::TearDown();
    }

    // The layer on the running scene, at the origin (so its space stays the world's).
    void putOnStage() {
        engine::Scene* scene = engine.runScene();
        // The scene takes a reference of its own beside the fixture's. The step after it runs one
        // frame, so a test starts with the layer already on the running scene.
        scene->addChild(layer);
        engine.step();
    }
};

TEST_F(FingerLayerTest, ANewFingerStandsInItsTreeWithShapeThree) {
    EXPECT_EQ(layer->getFingerType(), FingerLayer::FINGER_3);
    EXPECT_EQ(layer->getAnchorPoint(), Vec2::ANCHOR_BOTTOM_LEFT);
    EXPECT_EQ(layer->getPosition(), Vec2::ZERO);
    EXPECT_FALSE(layer->isIgnoreAnchorPointForPosition());

    engine::Sprite* finger = layer->getFinger();
    // The sizes are asserted, not just expected, before at() is used: a wrong count ends the test
    // there instead of reading past the children.
    ASSERT_EQ(layer->getChildren().size(), 1u);
    EXPECT_EQ(layer->getChildren().at(0), finger);
    EXPECT_EQ(finger->getTexture(), picture("content/nail/finger.png"));
    EXPECT_EQ(finger->getAnchorPoint(), Vec2::ANCHOR_MIDDLE_BOTTOM);
    EXPECT_EQ(finger->getPosition(), Vec2(320, -100)) << "centred, its lowest 100 points below the bottom";

    engine::LayerColor* container = layer->getNailContainer();
    ASSERT_EQ(finger->getChildren().size(), 1u);
    EXPECT_EQ(finger->getChildren().at(0), container);
    EXPECT_EQ(container->getContentSize(), NAIL_SIZE) << "shape 1's base picture";
    EXPECT_FALSE(container->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(container->getAnchorPoint(), Vec2::ANCHOR_MIDDLE_BOTTOM);
    // Works out to (124, 531), the values the off-stage rendering test expects to find again after
    // a render.
    EXPECT_EQ(container->getPosition(), Vec2(300 * 0.5f - 26, 740 - 400 + 191));
    EXPECT_EQ(container->getOpacity(), 0);
    // Sends the whole rectangle through every parent's transform, so a stray scale or offset
    // anywhere between the container and the world shows up here, not only a wrong local position.
    EXPECT_EQ(container->getNodeToWorldTransform().apply(Rect(Vec2::ZERO, NAIL_SIZE)),
              Rect(CONTAINER_ORIGIN, NAIL_SIZE));

    engine::ClippingNode* clipping = layer->getClippingNode();
    ASSERT_EQ(container->getChildren().size(), 2u);
    EXPECT_EQ(container->getChildren().at(0), clipping);
    EXPECT_EQ(container->getChildren().at(1), layer->getDecorateLayer()) << "the decorations are not clipped";
    EXPECT_EQ(clipping->getAlphaThreshold(), 0.0f);
    EXPECT_EQ(clipping->getContentSize(), NAIL_SIZE);
    EXPECT_EQ(clipping->getAnchorPoint(), Vec2::ANCHOR_MIDDLE_BOTTOM);
    // With a middle-bottom anchor and a width of 220, x = 110 puts the left edge at 0, so the
    // clipping node covers the container exactly and both share one coordinate space.
    EXPECT_EQ(clipping->getPosition(), Vec2(110, 0));

    SmearNode* canvas = layer->getSmearNode();
    ASSERT_NE(canvas, nullptr);
    // Listed in child order, which for siblings of equal z is also drawing order: the base, the
    // polish canvas over it, then pattern, gloss and stickers. Reordering these changes what
    // covers what on the nail.
    const std::vector<engine::Node*> clipped = {layer->getBottom(), canvas, layer->getPattern(),
                                                layer->getTop(), layer->getStickerLayer()};
    ASSERT_EQ(clipping->getChildren().size(), clipped.size());
    for (size_t i = 0; i < clipped.size(); ++i) {
        EXPECT_EQ(clipping->getChildren().at(i), clipped[i]) << "child " << i;
        // The first four are centred on the 220 by 400 nail. The sticker layer is left out because
        // it sits at the origin, so sticker positions are nail coordinates.
        if (i < 4) {
            EXPECT_EQ(clipped[i]->getPosition(), Vec2(110, 200)) << "child " << i << " at the middle";
        }
    }
    EXPECT_EQ(canvas->getName(), "Smear");
    EXPECT_EQ(canvas->getContentSize(), NAIL_SIZE);
    EXPECT_TRUE(canvas->getPrecentEnable());
    EXPECT_EQ(layer->getPattern()->getTexture(), nullptr) << "no pattern chosen yet";
    EXPECT_EQ(layer->getStickerLayer()->getContentSize(), NAIL_SIZE);
    EXPECT_EQ(layer->getStickerLayer()->getPosition(), Vec2::ZERO);
    EXPECT_EQ(layer->getStickerLayer()->getChildrenCount() + layer->getDecorateLayer()->getChildrenCount(),
              0u);
    EXPECT_EQ(layer->getDecorateLayer()->getContentSize(), NAIL_SIZE);
    EXPECT_EQ(layer->getSmearClipping(), nullptr);

    EXPECT_EQ(layer->getBottom()->getTexture(), picture(shapePicture(3, 2)));
    EXPECT_EQ(layer->getTop()->getTexture(), picture(shapePicture(3, 3)));
    EXPECT_EQ(stencilTexture(layer), picture(shapePicture(3, 1)));
    // The canvas starts out holding the whole of shape 1's base picture.
    engine::Image* polish = read(canvas);
    // The canvas is compared with shape 1's picture although the finger shows shape 3: its
    // contents do not follow the shape. Visible polish is limited by the stencil, so the points
    // include ones to the left of the nail.
    for (const Vec2& point : {ON_NAIL, LEFT_OF_NAIL, Vec2(60, 60)}) {
        engine::testing::expectNear(at(polish, point), pictureAt(shapePicture(1, 2), point), 1, "canvas");
    }
    EXPECT_EQ(engine.logLines(), std::vector<std::string>{});
}

struct ShapeCase {
    std::string name;
    int shape;
    // How far the sticker area's top lies below the 400-high nail's upper edge. Square's 90 puts
    // that top at 310 and leaves an area 400 - 46 - 90 = 264 high.
    float topMargin;
};

// Adds the parameter to the ordinary fixture, so each shape runs against a new finger and no shape
// inherits the state of the one before.
class NailShapes : public FingerLayerTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(NailShapes, SwapThePicturesAndTheStickerAreaButNeverTheSize) {
    const ShapeCase& c = GetParam();
    layer->updateNailShape(c.shape);

    EXPECT_EQ(layer->getBottom()->getTexture(), picture(shapePicture(c.shape, 2)));
    EXPECT_EQ(layer->getTop()->getTexture(), picture(shapePicture(c.shape, 3)));
    EXPECT_EQ(stencilTexture(layer), picture(shapePicture(c.shape, 1)));
    EXPECT_EQ(layer->getNailContainer()->getContentSize(), NAIL_SIZE);
    EXPECT_EQ(layer->getClippingNode()->getContentSize(), NAIL_SIZE);
    // The clipping node's world rectangle less 50 at each side, 46 at the bottom and the shape's margin.
    EXPECT_EQ(layer->getActiveRect(),
              Rect(CONTAINER_ORIGIN.x + 50, CONTAINER_ORIGIN.y + 46, 220 - 100, 400 - 46 - c.topMargin));

    // The stencil alone decides what shows: the nail's tip lies 30 rows below the sticker area's top.
    engine::Image* nail = read(layer->renderNail());
    // For Square this is 400 - 90 - 30 = 280, so the pixel at 288 must be empty and the one at 265
    // opaque. The gaps of 8 and 15 keep both samples clear of the soft edge at the tip.
    const float tip = 400 - c.topMargin - 30;
    EXPECT_EQ(at(nail, Vec2(110, tip + 8)).a, 0) << "just above the tip";
    EXPECT_EQ(at(nail, Vec2(110, tip - 15)).a, 255) << "just below the tip";
}

INSTANTIATE_TEST_SUITE_P(, NailShapes,
                         ::testing::Values(ShapeCase{"Round", 1, 70}, ShapeCase{"Stiletto", 2, 50},
                                           ShapeCase{"Square", 3, 90}, ShapeCase{"Almond", 4, 75},
                                           ShapeCase{"Short", 5, 125}),
                         engine::testing::CaseName());

TEST_F(FingerLayerTest, AShapeOutsideOneToFiveIsLoggedAndChangesNothing) {
    // Starts from shape 5 instead of the initial 3, so that a bad number falling back to the
    // initial shape would be noticed as well as one that loads something.
    layer->updateNailShape(5);
    const Rect area = layer->getActiveRect();
    // 0 and 6 are the nearest numbers outside the range; 8 and -1 lie further out.
    for (int shape : {0, 6, 8, -1}) {
        layer->updateNailShape(shape);
        // The path is a real stencil picture, so only the shape number can be the reason for the
        // refusal.
        layer->setClippingStencil(shapePicture(1, 1), shape);
        EXPECT_TRUE(engine.logContains("Nail shape " + std::to_string(shape) +
                                       " is not one of 1 to 5: the nail stays as it is."));
        EXPECT_TRUE(engine.logContains("Nail shape " + std::to_string(shape) +
                                       " is not one of 1 to 5: the stencil stays as it is."));
    }
    // Four numbers with two calls each. A refused updateNailShape must stop before it reaches the
    // stencil, or it would add further lines to the log.
    EXPECT_EQ(engine.logLines().size(), 8u);
    EXPECT_EQ(layer->getBottom()->getTexture(), picture(shapePicture(5, 2)));
    EXPECT_EQ(layer->getTop()->getTexture(), picture(shapePicture(5, 3)));
    EXPECT_EQ(stencilTexture(layer), picture(shapePicture(5, 1)));
    EXPECT_EQ(layer->getActiveRect(), area);
}

// Rendering must work for a finger that was never added to a scene, and must leave the finger as
// it was, so that it can be rendered again at once.
TEST_F(FingerLayerTest, TheNailRendersOffTheStageTransparentOutsideItsShape) {
    ASSERT_FALSE(layer->isRunning());
    engine::RenderTexture* first = layer->renderNail();
    // Rendered before the first result is read, so a shared target would show up as the same
    // texture.
    engine::RenderTexture* second = layer->renderNail();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->getTexture(), second->getTexture()) << "two independent textures";
    EXPECT_EQ(first->getContentSize(), NAIL_SIZE);
    EXPECT_EQ(second->getContentSize(), NAIL_SIZE);
    EXPECT_TRUE(first->getRenderTarget()->hasDepthStencil()) << "the clipping needs a stencil buffer";
    EXPECT_TRUE(first->getSprite()->isFlippedY()) << "held upside down, as every render texture";
    EXPECT_EQ(layer->getNailContainer()->getPosition(), Vec2(124, 531)) << "put back";
    EXPECT_EQ(layer->getNailContainer()->getAnchorPoint(), Vec2::ANCHOR_MIDDLE_BOTTOM) << "put back";

    engine::Image* nail = read(first);
    engine::Image* again = read(second);
    // Besides the named points this takes two opposite corners, (219, 399) being the last pixel of
    // a 220 by 400 picture, and a spot low down on the right.
    for (const Vec2& outside : {LEFT_OF_NAIL, ABOVE_TIPS, Vec2(0, 0), Vec2(219, 399), Vec2(200, 20)}) {
        EXPECT_EQ(at(nail, outside), CLEAR) << "at (" << outside.x << ", " << outside.y << ")";
    }
    // Inside: the canvas's base colour, and the top picture's gloss over it.
    engine::testing::expectNear(at(nail, ON_NAIL), pictureAt(shapePicture(3, 2), ON_NAIL), 1, "the nail");
    EXPECT_GT(at(nail, Vec2(70, 200)).g, at(nail, ON_NAIL).g) << "the gloss streak";
    ASSERT_NE(again, nullptr);
    // Equal counts of visible pixels show that the first render did not move, consume or change
    // anything the second one depends on.
    EXPECT_EQ(engine::testing::countPixels(again, [](const Color4B& c) { return c.a > 0; }),
              engine::testing::countPixels(nail, [](const Color4B& c) { return c.a > 0; }));
}

TEST_F(FingerLayerTest, StickersAreCutAtTheNailsEdgeAndDecorationsAreNot) {
    const Color4B red(220, 30, 30, 255);
    const Color4B blue(30, 30, 220, 255);
    layer->addSticker(solidPicture("sticker.png", 40, 40, red));
    layer->addDecorate(solidPicture("deco.png", 40, 40, blue));
    ASSERT_EQ(layer->getStickerLayer()->getChildrenCount(), 1u);
    ASSERT_EQ(layer->getDecorateLayer()->getChildrenCount(), 1u);
    // Both straddle the nail's left edge (column 40), one above the other.
    engine::Node* sticker = layer->getStickerLayer()->getChildren().at(0);
    engine::Node* decoration = layer->getDecorateLayer()->getChildren().at(0);
    for (engine::Node* placed : {sticker, decoration}) {
        // A new piece starts enlarged and below the middle with its entry action attached. Both
        // are cleared so that each square is exactly 40 wide at a known place.
        placed->stopAllActions();
        placed->setScale(1);
    }
    // Centred on column 40 the square spans columns 20 to 60, so 25 samples the half off the nail
    // and 55 the half on it. Vertically the two pieces span 220 to 260 and 130 to 170 and never
    // overlap.
    sticker->setPosition(40, 240);
    decoration->setPosition(40, 150);

    engine::Image* nail = read(layer->renderNail());
    keepPicture(nail, "nail-sticker-and-decoration");
    EXPECT_EQ(at(nail, Vec2(25, 240)), CLEAR) << "the sticker outside the nail";
    engine::testing::expectNear(at(nail, Vec2(55, 240)), red, 1, "the sticker on the nail");
    engine::testing::expectNear(at(nail, Vec2(25, 150)), blue, 1, "the decoration outside the nail");
    engine::testing::expectNear(at(nail, Vec2(55, 150)), blue, 1, "the decoration on the nail");
}

TEST_F(FingerLayerTest, AStickerRisesFromBelowTheMiddleAndSettles) {
    putOnStage();
    layer->addSticker(solidPicture("sticker.png", 40, 40, Color4B(220, 30, 30, 255)));
    auto* sticker = dynamic_cast<NailDecoSprite*>(layer->getStickerLayer()->getChildren().at(0));
    ASSERT_NE(sticker, nullptr);
    EXPECT_EQ(sticker->getPosition(), Vec2(110, 0)) << "200 below the middle";
    // The entry starts at 1.3 times the size and ends at 1.0, while the position has its own,
    // shorter movement.
    EXPECT_FLOAT_EQ(sticker->getScaleX(), 1.3f);
    EXPECT_EQ(sticker->getActiveRect(), layer->getActiveRect());
    EXPECT_EQ(sticker->getMaxScale(), 2.0f);
    EXPECT_EQ(sticker->getMinScale(), 0.5f);
    EXPECT_TRUE(sticker->deleteFunction != nullptr);
    EXPECT_NE(sticker->imagePath.find("sticker.png"), std::string::npos);

    // The rise is over after 0.2 seconds but the scale is still moving. The next step brings the
    // total to 1.75 seconds, by which time every action must have finished.
    engine.advance(0.2);
    EXPECT_TRUE(sticker->getPosition().fuzzyEquals(Vec2(110, 200), 0.01f));
    EXPECT_GT(sticker->getNumberOfRunningActions(), 0u) << "still settling";
    engine.advance(1.55);
    EXPECT_FLOAT_EQ(sticker->getScaleX(), 1.0f);
    EXPECT_EQ(sticker->getNumberOfRunningActions(), 0u);
}

TEST_F(FingerLayerTest, AStickerReleasedOffTheNailShrinksInAFifthOfASecondAndGoes) {
    putOnStage();
    layer->addDecorate(solidPicture("deco.png", 40, 40, Color4B(30, 30, 220, 255)));
    // Longer than the 1.75 seconds the entry takes, so the scale measured later can only come from
    // the delete animation.
    engine.advance(2);
    engine::Node* decoration = layer->getDecorateLayer()->getChildren().at(0);
    // Touches are given in world coordinates, so the nail's middle has to be converted first.
    const Vec2 middle = world(Vec2(110, 200));
    engine.touchBegan(middle);
    engine.touchMoved(middle + Vec2(150, -150));
    engine.touchMoved(Vec2(600, 60));
    engine.touchEnded(Vec2(600, 60));
    // Half of the 0.2 seconds: the piece must still be a child, but visibly smaller.
    engine.advance(0.1);
    ASSERT_EQ(layer->getDecorateLayer()->getChildrenCount(), 1u);
    EXPECT_LT(decoration->getScaleX(), 0.9f) << "shrinking";
    EXPECT_EQ(decoration->getOpacity(), 255) << "its fade goes to full opacity";
    // Brings the total to 0.25 seconds, past the end of the animation. The piece has been removed
    // by then, so the decoration pointer must not be used from here on.
    engine.advance(0.15);
    EXPECT_EQ(layer->getDecorateLayer()->getChildrenCount(), 0u);
}

TEST_F(FingerLayerTest, CopiedStickersReplaceTheOldOnesWithoutTheirEntry) {
    FingerLayer* source = FingerLayer::create(FingerLayer::FINGER_1);
    const std::string a = solidPicture("a.png", 30, 30, Color4B(200, 0, 0, 255));
    const std::string b = solidPicture("b.png", 20, 50, Color4B(0, 200, 0, 255));
    source->addSticker(a);
    source->addSticker(b);
    // The same picture twice: copying must keep duplicates, and the three copies must come out in
    // the source's order.
    source->addSticker(a);
    // The old sticker that copying has to clear away; if it stayed, the count below would be 4.
    layer->addSticker(b);
    layer->updateNailShape(5);  // a sticker area of its own
    const std::vector<Vec2> places = {Vec2(80, 150), Vec2(120, 220), Vec2(100, 100)};
    // A copy of the list, not a reference, so the extra node pushed below does not end up in the
    // source's own children.
    engine::Vector<engine::Node*> stickers = source->getStickerLayer()->getChildren();
    for (size_t i = 0; i < stickers.size(); ++i) {
        engine::Node* sticker = stickers.at(i);
        sticker->stopAllActions();
        sticker->setPosition(places[i]);
        // Gives scales of 0.6 by 0.7, 0.9 by 1.0 and 1.2 by 1.3, with rotations of -20, 10 and 40.
        // Unequal axes reveal a copy that carries over only one scale, and all values stay within
        // the 0.5 to 2 limits.
        sticker->setScale(0.6f + 0.3f * float(i), 0.7f + 0.3f * float(i));
        sticker->setRotation(30.0f * float(i) - 20.0f);
        sticker->setAnchorPoint(Vec2(0.4f, 0.6f));
    }
    stickers.pushBack(engine::Node::create());  // not a sticker: skipped

    layer->copyStickers(stickers);

    ASSERT_EQ(layer->getStickerLayer()->getChildrenCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        auto* copy = dynamic_cast<NailDecoSprite*>(layer->getStickerLayer()->getChildren().at(i));
        auto* original = dynamic_cast<NailDecoSprite*>(stickers.at(i));
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, original);
        EXPECT_EQ(copy->imagePath, original->imagePath);
        EXPECT_EQ(copy->getTexture(), original->getTexture());
        EXPECT_EQ(copy->getPosition(), places[i]);
        EXPECT_EQ(copy->getAnchorPoint(), Vec2(0.4f, 0.6f));
        EXPECT_FLOAT_EQ(copy->getScaleX(), original->getScaleX());
        EXPECT_FLOAT_EQ(copy->getScaleY(), original->getScaleY());
        EXPECT_FLOAT_EQ(copy->getRotation(), original->getRotation());
        EXPECT_EQ(copy->getNumberOfRunningActions(), 0u) << "no entry animation";
        // Shape 5 makes this area 400 - 46 - 125 = 229 high. The limits must come from the
        // receiving finger, since an area taken from the original could let a sticker rest off
        // this nail.
        EXPECT_EQ(copy->getActiveRect(), layer->getActiveRect()) << "this finger's sticker area";
        EXPECT_EQ(copy->getMaxScale(), 2.0f);
        EXPECT_EQ(copy->getMinScale(), 0.5f);
        EXPECT_TRUE(copy->deleteFunction != nullptr);
    }
    EXPECT_EQ(source->getStickerLayer()->getChildrenCount(), 3u) << "the source keeps its own";
}

// Both calls must leave the canvas alone: when source and target are the same node, clearing
// before drawing would wipe the polish, and null means there is nothing to copy.
TEST_F(FingerLayerTest, ACanvasCopiedOntoItselfStaysAsItIs) {
    SmearNode* canvas = layer->getSmearNode();
    layer->copySmearClipping(canvas);
    layer->copySmearClipping(nullptr);
    engine::testing::expectNear(at(read(canvas), ON_NAIL), pictureAt(shapePicture(1, 2), ON_NAIL), 1,
                                "canvas");
    EXPECT_EQ(canvas->getPosition(), Vec2(110, 200));
}

TEST_F(FingerLayerTest, TheOperationsNothingInTheSalonCalls) {
    const std::string pattern = solidPicture("pattern.png", 50, 60, Color4B(0, 120, 200, 255));
    layer->setPattern(pattern);
    // The sprite had no texture until now, so its size has to come from the new picture: 50 by 60,
    // not the nail's 220 by 400.
    EXPECT_EQ(layer->getPattern()->getContentSize(), engine::Size(50, 60)) << "the whole picture";
    // Pictures from two different shapes, neither of them the current one, show that these setters
    // replace one sprite each without touching the shape.
    layer->setBottom(shapePicture(2, 2));
    layer->setTop(shapePicture(4, 3));
    EXPECT_EQ(layer->getBottom()->getTexture(), picture(shapePicture(2, 2)));
    EXPECT_EQ(layer->getTop()->getTexture(), picture(shapePicture(4, 3)));

    // The polish canvas's brush.
    layer->setSmearPaint("content/nail/bling/6.png", SmearNode::PAINT);
    EXPECT_EQ(layer->getSmearNode()->getPaint()->getTexture(), picture("content/nail/bling/6.png"));
    EXPECT_EQ(layer->getSmearNode()->getPaintType(), SmearNode::PAINT);

    // Without a second canvas the target setters do nothing; with one they reach it.
    layer->setSmearTarget(pattern);
    layer->setSmearTarget(Color4B(1, 2, 3, 255));
    SmearClipping* second = SmearClipping::create(shapePicture(1, 2), shapePicture(1, 1));
    ASSERT_NE(second, nullptr);
    layer->setSmearClipping(second);
    layer->setSmearTarget(pattern);
    EXPECT_EQ(second->getTarget()->getTexture(), picture(pattern));

    // clearData takes the decorations and leaves the stickers.
    layer->addSticker(pattern);
    // Two decorations against one sticker, so that removing only the first decoration would leave
    // a count other than 0.
    layer->addDecorate(pattern);
    layer->addDecorate(pattern);
    layer->clearData();
    EXPECT_EQ(layer->getDecorateLayer()->getChildrenCount(), 0u);
    EXPECT_EQ(layer->getStickerLayer()->getChildrenCount(), 1u);
}

}  // namespace
}  // namespace nail_test

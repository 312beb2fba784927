// Screen capture of the scene helper read back as pixels (sizes, what part of the screen lands where, every
// node put back as it was), the scaled sprite, the pulsing hint sprite, the centred colour layer, and the
// debug boxes with debugging on and off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/helper/NodeHelper.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/testing/CaseName.h"
#include "engine/testing/EngineTest.h"

using engine::Color4B;
using engine::LayerColor;
using engine::Node;
using engine::Rect;
using engine::RenderTexture;
using engine::Size;
using engine::Vec2;

namespace {

const Color4B RED(255, 0, 0, 255);
const Color4B GREEN(0, 255, 0, 255);
const Color4B BLUE(0, 0, 255, 255);
const Color4B YELLOW(255, 255, 0, 255);
const Color4B GREY(128, 128, 128, 255);
// Fully transparent, so a pixel equal to this one was not covered by any node on a texture that
// was cleared first.
const Color4B CLEAR(0, 0, 0, 0);

// The rectangle is in the parent's own points with y running up from the bottom. Bands are added
// in call order, and a later one is expected to paint over an earlier one where they overlap.
LayerColor* band(Node* parent, const Color4B& color, const Rect& rect) {
    LayerColor* layer = LayerColor::create(color, rect.size.width, rect.size.height);
    layer->setPosition(rect.origin);
    parent->addChild(layer);
    return layer;
}

class NodeHelperCapture : public engine::testing::RenderingTest {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a machine without a
        // renderer reports one clear failure per test, and none of them goes on with a null scene.
        ASSERT_TRUE(engine.hasRendering()) << "no headless GL context on this machine";
        scene = engine.runScene();
    }

    // A full-screen node: grey, with blue below y 160, green at 160..170, red at 790..800, yellow above 800,
    // and a 20-point blue square at the top left of the middle (10..30, 700..720).
    Node* bandedScreen() {
        Node* screen = Node::create();
        screen->setContentSize(Size(640, 960));
        // The full grey layer has to come first, because the bands after it are painted over it.
        band(screen, GREY, Rect(0, 0, 640, 960));
        band(screen, BLUE, Rect(0, 0, 640, 160));
        band(screen, GREEN, Rect(0, 160, 640, 10));
        // Red and green lie just inside the centred 640 x 640 square (y 160 to 800), yellow and
        // blue just outside it. A capture that is off by a few rows therefore shows a wrong colour
        // at its edge.
        band(screen, RED, Rect(0, 790, 640, 10));
        band(screen, YELLOW, Rect(0, 800, 640, 160));
        // Off centre both ways, so a picture that was mirrored or turned upside down would show it
        // in the wrong place.
        band(screen, BLUE, Rect(10, 700, 20, 20));
        scene->addChild(screen);
        return screen;
    }

    NodeHelper* helper = NodeHelper::getInstance();
    engine::Scene* scene = nullptr;
};

// One requested size in points and the size in pixels that the texture must come out with.
struct SizeCase {
    const char* name;
    Size requested;
    int width;
    int height;
};

class NodeHelperCaptureSize : public NodeHelperCapture, public testing::WithParamInterface<SizeCase> {};

TEST_P(NodeHelperCaptureSize, TheTextureHasTheRequestedProportionsInsideTheScreen) {
    const SizeCase& c = GetParam();
    RenderTexture* texture = helper->captureScreenWithSize({bandedScreen()}, c.requested);
    ASSERT_NE(texture, nullptr);
    engine::Image* picture = engine.readRenderTexture(texture);
    // The expected size is the largest one with the requested proportions that fits into 640 x
    // 960, whether that means shrinking or enlarging. For 100 x 400 the factors are 6.4 and 2.4;
    // the smaller one wins and gives 240 x 960.
    EXPECT_EQ(picture->getWidth(), c.width);
    EXPECT_EQ(picture->getHeight(), c.height);
}

// The cases cover a square, the screen's own proportions at half and double size, and one size
// limited by each side. Wide comes to 640 x 213.33, and the fraction is dropped.
INSTANTIATE_TEST_SUITE_P(Sizes, NodeHelperCaptureSize,
                         testing::Values(SizeCase{"Square", Size(600, 600), 640, 640},
                                         SizeCase{"HalfTheScreen", Size(320, 480), 640, 960},
                                         SizeCase{"TwiceTheScreen", Size(1280, 1920), 640, 960},
                                         SizeCase{"Wide", Size(960, 320), 640, 213},
                                         SizeCase{"Narrow", Size(100, 400), 240, 960}),
                         engine::testing::CaseName());

TEST_F(NodeHelperCapture, ASquareCaptureShowsTheMiddleOfTheScreen) {
    RenderTexture* texture = helper->captureScreenWithSize({bandedScreen()}, Size(600, 600));
    ASSERT_NE(texture, nullptr);
    engine::Image* picture = engine.readRenderTexture(texture);
    // Fatal on purpose: the rows checked below are absolute and mean nothing at another height.
    ASSERT_EQ(picture->getHeight(), 640);
    // Rows from the top: screen y 799 first, screen y 160 last.
    EXPECT_EQ(picture->getPixel(320, 0), RED);
    // Row r shows screen y 799 - r. Row 9 is y 790, the last red one, and row 10 is y 789, the
    // first grey one; in the same way row 629 is y 170, just above the green band.
    EXPECT_EQ(picture->getPixel(320, 9), RED);
    EXPECT_EQ(picture->getPixel(320, 10), GREY);
    EXPECT_EQ(picture->getPixel(320, 629), GREY);
    EXPECT_EQ(picture->getPixel(320, 639), GREEN);
    // The square at screen (10..30, 700..720) lies at rows 80..99 of the picture.
    EXPECT_EQ(picture->getPixel(20, 90), BLUE);
    EXPECT_EQ(picture->getPixel(35, 90), GREY);
    // Column 600 is far from the small blue square, so blue found here could come only from the
    // band below y 160. Steps of 7 rows are finer than any band is high.
    for (int y = 0; y < 640; y += 7) {
        ASSERT_NE(picture->getPixel(600, y), YELLOW) << "row " << y << " lies above the middle";
        ASSERT_NE(picture->getPixel(600, y), BLUE) << "row " << y << " lies below the middle";
    }
}

TEST_F(NodeHelperCapture, AWideCaptureCutsAcrossTheMiddle) {
    // 960 x 320 fits the screen as 640 x 213.33: screen rows 373.33 .. 586.67.
    Node* screen = bandedScreen();
    // These two bands straddle the cut edges: red covers 575 to 595 around 586.67, green covers
    // 365 to 385 around 373.33. The first and last rows thus have a definite colour however the
    // fraction is rounded.
    band(screen, RED, Rect(0, 575, 640, 20));
    band(screen, GREEN, Rect(0, 365, 640, 20));
    engine::Image* picture =
        engine.readRenderTexture(helper->captureScreenWithSize({screen}, Size(960, 320)));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPixel(320, 0), RED);
    EXPECT_EQ(picture->getPixel(320, 106), GREY);
    EXPECT_EQ(picture->getPixel(320, picture->getHeight() - 1), GREEN);
}

TEST_F(NodeHelperCapture, LaterNodesDrawOverEarlierOnesOnAClearedTexture) {
    Node* screen = bandedScreen();
    Node* top = Node::create();
    top->setContentSize(Size(640, 960));
    // The red square covers x 300 to 340 and y 460 to 500. The capture is at full screen size, so
    // (320, 480) falls inside it, while (200, 480) shows whatever lies beneath.
    band(top, RED, Rect(300, 460, 40, 40));
    scene->addChild(top);
    engine::Image* picture =
        engine.readRenderTexture(helper->captureScreenWithSize({screen, top}, Size(640, 960)));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPixel(320, 480), RED);
    EXPECT_EQ(picture->getPixel(200, 480), GREY);

    // The second capture leaves out the grey screen. The pixel that was grey a moment ago must now
    // be transparent, which shows that nothing is carried over from the capture before.
    engine::Image* alone = engine.readRenderTexture(helper->captureScreenWithSize({top}, Size(640, 960)));
    EXPECT_EQ(alone->getPixel(320, 480), RED);
    EXPECT_EQ(alone->getPixel(200, 480), CLEAR) << "the texture starts transparent";
}

TEST_F(NodeHelperCapture, ACaptureCentresEachNodeAtTheCoverScale) {
    LayerColor* square = LayerColor::create(RED, 20, 20);
    scene->addChild(square);

    // Unscaled: 20 x 20 in the middle of 100 x 60, at x 40..60 and rows 20..40.
    engine::Image* picture = engine.readRenderTexture(helper->captureScreen({square}, Size(100, 60), true));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getWidth(), 100);
    EXPECT_EQ(picture->getHeight(), 60);
    // The samples lie one or two pixels inside the edges of the square, and the two after them two
    // pixels outside, so both its place and its size are pinned down.
    EXPECT_EQ(picture->getPixel(41, 21), RED);
    EXPECT_EQ(picture->getPixel(58, 38), RED);
    EXPECT_EQ(picture->getPixel(38, 30), CLEAR);
    EXPECT_EQ(picture->getPixel(50, 42), CLEAR);

    // Scaled: 320 x 480 is half the screen, so the whole screen fills it, its top left quarter at the top
    // left.
    Node* screen = bandedScreen();
    // Both ratios are one half here (320 / 640 and 480 / 960). Screen point (20, 710) therefore
    // lands at x 20 / 2 = 10 and row (960 - 710) / 2 = 125.
    picture = engine.readRenderTexture(helper->captureScreen({screen}, Size(320, 480), false));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPixel(10, 5), YELLOW);
    EXPECT_EQ(picture->getPixel(10, 475), BLUE);
    EXPECT_EQ(picture->getPixel(10, 125), BLUE) << "the square at screen (20, 710) lands at (10, 125)";
    // The last column still shows grey, so the scaled screen reaches the right edge with no
    // transparent margin.
    EXPECT_EQ(picture->getPixel(319, 240), GREY);
}

struct RestoreCase {
    const char* name;
    int kind;  // 0 with size, 1 scaled, 2 unscaled
};

// Runs the same restore checks after each of the three ways to capture, since each must put the
// nodes back.
class NodeHelperCaptureRestore : public NodeHelperCapture, public testing::WithParamInterface<RestoreCase> {};

TEST_P(NodeHelperCaptureRestore, EveryNodeIsPutBackAsItWas) {
    // Every property set here differs from a plain node's value. A restore that wrote back
    // defaults, or one uniform scale for both axes, would be caught.
    Node* uneven = LayerColor::create(RED, 50, 50);
    uneven->setScale(2.0f, 0.5f);
    uneven->setAnchorPoint(Vec2(0.3f, 0.7f));
    uneven->setIgnoreAnchorPointForPosition(true);
    uneven->setPosition(Vec2(12, 34));
    // The opposite case: anchor, scale and the ignore flag are left at their defaults and must
    // return to them, while the rotation must survive the capture.
    Node* plain = Node::create();
    plain->setContentSize(Size(10, 10));
    plain->setRotation(30);
    plain->setPosition(Vec2(-5, 7));
    scene->addChild(uneven);
    scene->addChild(plain);

    const std::vector<Node*> nodes{uneven, plain};
    // Kind 2 becomes true for the last argument, which asks for an unscaled capture; kind 1 passes
    // false.
    RenderTexture* texture = GetParam().kind == 0
                                 ? helper->captureScreenWithSize(nodes, Size(300, 200))
                                 : helper->captureScreen(nodes, Size(300, 200), GetParam().kind == 2);
    // Without a texture nothing need have been moved, and the checks below would pass without
    // proving anything.
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(uneven->getScaleX(), 2.0f);
    EXPECT_EQ(uneven->getScaleY(), 0.5f);
    EXPECT_EQ(uneven->getAnchorPoint(), Vec2(0.3f, 0.7f));
    EXPECT_TRUE(uneven->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(uneven->getPosition(), Vec2(12, 34));
    EXPECT_EQ(plain->getScaleX(), 1.0f);
    EXPECT_EQ(plain->getAnchorPoint(), Vec2(0, 0));
    EXPECT_FALSE(plain->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(plain->getPosition(), Vec2(-5, 7));
    EXPECT_EQ(plain->getRotation(), 30.0f);
}

// The lambda turns the name field into part of the test name, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Captures, NodeHelperCaptureRestore,
                         testing::Values(RestoreCase{"WithSize", 0}, RestoreCase{"Scaled", 1},
                                         RestoreCase{"Unscaled", 2}),
                         [](const testing::TestParamInfo<RestoreCase>& param) { return param.param.name; });

TEST_F(NodeHelperCapture, AnEmptyOrHugeSizeDrawsNothing) {
    LayerColor* square = LayerColor::create(RED, 20, 20);
    scene->addChild(square);
    EXPECT_EQ(helper->captureScreen({square}, Size(0, 50), true), nullptr);
    // Half a point is positive but holds no whole pixel, so it counts as empty. The width of 3.0e9
    // in the next check is beyond the largest int, 2147483647.
    EXPECT_EQ(helper->captureScreen({square}, Size(50, 0.5f), true), nullptr);
    EXPECT_EQ(helper->captureScreen({square}, Size(3.0e9f, 50), true), nullptr);
    EXPECT_EQ(helper->captureScreenWithSize({square}, Size(0, 0)), nullptr);
    EXPECT_EQ(helper->captureScreenWithSize({square}, Size(-10, -10)), nullptr);
    // The refused captures must leave the node where it was.
    EXPECT_EQ(square->getPosition(), Vec2(0, 0));

    engine::Sprite* sprite = engine::Sprite::create(NodeHelper::GUIDANCE_PICTURE);
    ASSERT_NE(sprite, nullptr);
    // The picture is 32 points wide, so this scale leaves 0.32 of a pixel. The next one asks for
    // 3.2e10 pixels, more than an int can hold.
    EXPECT_EQ(helper->getScaleSprite(sprite, 0.01f), nullptr);
    EXPECT_EQ(helper->getScaleSprite(sprite, 1.0e9f), nullptr);
}

// Builds the engine itself, because the capture fixture insists on rendering. Both kinds of
// capture must then answer null, leave position and anchor untouched and leave a message in the
// log.
TEST(NodeHelperCaptureWithoutRenderer, AnswersNullAndLeavesTheNodesAlone) {
    engine::testing::TestEngine engine;
    engine::Scene* scene = engine.runScene();
    Node* node = Node::create();
    node->setPosition(Vec2(3, 4));
    scene->addChild(node);
    EXPECT_EQ(NodeHelper::getInstance()->captureScreenWithSize({node}, Size(600, 600)), nullptr);
    EXPECT_EQ(NodeHelper::getInstance()->captureScreen({node}, Size(600, 600), false), nullptr);
    EXPECT_EQ(node->getPosition(), Vec2(3, 4));
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 0));
    EXPECT_TRUE(engine.logContains("render texture"));
}

TEST_F(NodeHelperCapture, AScaledSpriteShowsThePictureUprightAtItsScaledSize) {
    // Red above blue, 10 x 20.
    LayerColor* source = LayerColor::create(BLUE, 10, 20);
    band(source, RED, Rect(0, 10, 10, 10));
    RenderTexture* drawn = RenderTexture::create(10, 20);
    // The source is never added to a scene; it is drawn by hand between begin and end, on a
    // texture cleared to transparent.
    drawn->beginWithClear(0, 0, 0, 0);
    drawn->visitAsRoot(source);
    drawn->end();
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(drawn->getSprite()->getSpriteFrame());
    // The sprite goes in flipped, and the result must still read with red on top.
    sprite->setFlippedY(true);
    sprite->setPosition(Vec2(100, 100));
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));

    engine::Sprite* scaled = helper->getScaleSprite(sprite, 2.0f);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->getContentSize(), Size(20, 40));
    // Position and anchor are put back, but the scale is not, so a caller who goes on using the
    // sprite finds it at the new scale.
    EXPECT_EQ(sprite->getScale(), 2.0f) << "the sprite keeps the scale it was drawn at";
    EXPECT_EQ(sprite->getPosition(), Vec2(100, 100));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));

    engine::Image* picture = engine.readNode(scaled);
    ASSERT_NE(picture, nullptr);
    // The result is 40 rows high: red fills the upper 20 and blue the lower 20, so rows 2 and 37
    // lie well inside their halves.
    EXPECT_EQ(picture->getPixel(10, 2), RED);
    EXPECT_EQ(picture->getPixel(10, 37), BLUE);

    // Cleared so that the assertion found below can come only from the null sprite.
    engine.clearLog();
    EXPECT_EQ(helper->getScaleSprite(nullptr, 2.0f), nullptr);
    EXPECT_TRUE(engine.logContains("Assert failed"));
}

TEST_F(NodeHelperCapture, EachHintSpriteSitsInTheTopRightCornerAndPulses) {
    Node* button = Node::create();
    button->setContentSize(Size(200, 100));
    scene->addChild(button);
    helper->addGuidanceToNode(button);
    // The second call is not ignored: a node can carry several hints, all at the same spot.
    helper->addGuidanceToNode(button);
    ASSERT_EQ(button->getChildrenCount(), 2u);
    for (Node* hint : button->getChildren()) {
        EXPECT_EQ(hint->getTag(), NodeHelper::GUIDANCE_TAG);
        EXPECT_EQ(hint->getLocalZOrder(), 100);
        // The hint sits half a picture in from the top right corner: 200 - 16 = 184 and 100 - 16 =
        // 84.
        EXPECT_EQ(hint->getPosition(), Vec2(184, 84)) << "the picture is 32 x 32";
    }
    Node* hint = button->getChildren().at(0);
    // One pulse takes two seconds, one up to 1.2 and one back to 1.0, at an even rate. The
    // advances add up: at 1.5 seconds the scale is halfway down at 1.1, and at 3 seconds it is at
    // its second peak.
    engine.advance(1.0);
    EXPECT_FLOAT_EQ(hint->getScale(), 1.2f);
    engine.advance(0.5);
    EXPECT_FLOAT_EQ(hint->getScale(), 1.1f);
    engine.advance(0.5);
    EXPECT_FLOAT_EQ(hint->getScale(), 1.0f);
    engine.advance(1.0);
    EXPECT_FLOAT_EQ(hint->getScale(), 1.2f) << "the pulse repeats";

    // Each call takes away one hint, so two hints need two calls. The third call finds none and
    // changes nothing.
    helper->removeGuidance(button);
    EXPECT_EQ(button->getChildrenCount(), 1u);
    helper->removeGuidance(button);
    helper->removeGuidance(button);
    EXPECT_EQ(button->getChildrenCount(), 0u);
}

TEST_F(NodeHelperCapture, ACentredColourLayerCoversTheScreen) {
    LayerColor* layer = LayerColor::create(RED, 10, 10);
    scene->addChild(layer);
    helper->setLayerColorCenterOfScreen(layer);
    // Compared through the bounding box, which says what is covered whichever point of the layer
    // its position refers to.
    EXPECT_EQ(layer->getBoundingBox(), Rect(0, 0, 640, 960));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

// --- debug aids ---------------------------------------------------------------------------------------

class NodeHelperDebug : public engine::testing::EngineTest {
  protected:
    // The node's lower left corner is at (100, 100), so a point inside it is found on screen by
    // adding 100 to both coordinates. It covers 100 to 300 each way.
    void SetUp() override {
        scene = engine.runScene();
        node = Node::create();
        node->setContentSize(Size(200, 200));
        node->setPosition(Vec2(100, 100));
        scene->addChild(node);
    }
    // The helper is one shared instance, so debugging left on would reach the tests that run
    // later.
    void TearDown() override { helper->setDebugEnable(false); }

    NodeHelper* helper = NodeHelper::getInstance();
    engine::Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(NodeHelperDebug, NothingIsAddedOrBoundWhileDebuggingIsOff) {
    helper->setDebugEnable(false);
    bool entered = false;
    // Counted beforehand, so the check does not depend on what the scene already holds.
    const size_t sceneChildren = scene->getChildrenCount();
    helper->debugRect(Rect(0, 0, 50, 50), node);
    helper->debugRect(Rect(0, 0, 50, 50));
    helper->debugEnter(Vec2(50, 50), node, [&entered] { entered = true; });
    helper->debugPosition(node, Vec2(0, 0));
    helper->debugScale(node, 0.1f);
    EXPECT_EQ(node->getChildrenCount(), 0u);
    EXPECT_EQ(scene->getChildrenCount(), sceneChildren);

    // The drag starts inside the node and inside the area that an enter box at (50, 50) would
    // cover, so an aid that was bound after all would react.
    engine.drag(Vec2(150, 150), Vec2(180, 180));
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
    EXPECT_FALSE(entered);
}

TEST_F(NodeHelperDebug, ARectBoxFollowsTheFingerAndLogsWhereItIs) {
    helper->setDebugEnable(true);
    helper->debugRect(Rect(10, 20, 50, 40), node);
    ASSERT_EQ(node->getChildrenCount(), 1u);
    Node* box = node->getChildren().at(0);
    EXPECT_EQ(box->getLocalZOrder(), NodeHelper::DEBUG_Z_ORDER);
    EXPECT_EQ(box->getBoundingBox(), Rect(10, 20, 50, 40));

    // On screen the box covers x 110 to 160 and y 120 to 160, so the touch starts inside it.
    // Moving by (5, -5) takes its origin from (10, 20) to (15, 15), and the size stays the same.
    engine.drag(Vec2(130, 130), Vec2(135, 125), 1);
    EXPECT_TRUE(engine.logContains("Rect(15.0, 15.0, 50.0, 40.0);"));
}

TEST_F(NodeHelperDebug, AnEnterBoxCallsAtEachTouchEnd) {
    helper->setDebugEnable(true);
    int entered = 0;
    helper->debugEnter(Vec2(50, 50), node, [&entered] { ++entered; });
    ASSERT_EQ(node->getChildrenCount(), 1u);
    // The box is 100 x 100 around the given point, which is 100 to 200 on screen.
    EXPECT_EQ(node->getChildren().at(0)->getBoundingBox(), Rect(0, 0, 100, 100));
    engine.tap(Vec2(110, 110));
    // Starts inside the box and ends far outside it, and still counts as the second call.
    engine.drag(Vec2(190, 190), Vec2(400, 400));
    EXPECT_EQ(entered, 2) << "no inside test at the end";
    // Five points to the right of the box but still inside the node, so the touch area is the box
    // and not the node.
    engine.tap(Vec2(205, 150));
    EXPECT_EQ(entered, 2);
}

TEST_F(NodeHelperDebug, PositionAndScaleAidsMoveTheNodeAndLogIt) {
    helper->setDebugEnable(true);
    helper->debugPosition(node, Vec2(50, 50));
    engine.drag(Vec2(110, 110), Vec2(120, 105), 1);
    EXPECT_EQ(node->getPosition(), Vec2(110, 95));
    // The node moved by (10, -5) to (110, 95). The log gives that position less the offset handed
    // to debugPosition: 110 - 50 = 60 and 95 - 50 = 45.
    EXPECT_TRUE(engine.logContains("Vec2(60.00f, 45.00f)"));

    Node* scaled = Node::create();
    scaled->setContentSize(Size(200, 100));
    scaled->setPosition(Vec2(300, 500));
    // Different scales on the two axes show that each one grows from its own value.
    scaled->setScale(1.0f, 2.0f);
    scene->addChild(scaled);
    helper->debugScale(scaled, 0.25f);
    ASSERT_EQ(scaled->getChildrenCount(), 2u);
    // Box centres at (65, 50) and (135, 50) in the node; on screen x 365 and 435, y 600.
    engine.tap(Vec2(435, 600));
    // The step is added, not multiplied: 1 + 0.25 and 2 + 0.25. Multiplying by 1.25 would have
    // given 2.5 for the second axis.
    EXPECT_EQ(scaled->getScaleX(), 1.25f);
    EXPECT_EQ(scaled->getScaleY(), 2.25f);
    EXPECT_TRUE(engine.logContains("scaleX:1.250000, scaleY:2.250000"));
}

}  // namespace

// Stencil clipping by its pixels: alpha threshold and inversion inside a render texture, nesting, the
// screen, and the stencil's life cycle with the clipping node.
#include <gtest/gtest.h>

#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/testing/CaseName.h"
#include "tests/engine/nodes/NodesTestSupport.h"

namespace engine::testing {
namespace {

// Draws red content through stencils and reads single pixels back to see where the red survives.
// halfStencil makes a picture that is transparent on the left and partly opaque on the right,
// clipOver puts an 8 x 8 red layer behind a given stencil, and drawIntoTexture renders the result
// off screen. One test draws through the renderer to the screen instead, and the last one draws
// nothing and follows only whether the stencil is running.
const Color4B RED(255, 0, 0, 255);
const Color4B CLEAR(0, 0, 0, 0);

class ClippingNodeTest : public NodesTest {
  protected:
    // An 8 x 8 stencil picture: the left half alpha 0, the right half alpha 200.
    Sprite* halfStencil() {
        std::vector<Color4B> pixels;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                pixels.push_back(x < 4 ? Color4B(255, 255, 255, 0) : Color4B(255, 255, 255, 200));
            }
        }
        Texture2D* texture = makeTexture(8, 8, pixels);
        // Sampling the nearest texel keeps the border between alpha 0 and alpha 200 sharp;
        // blending would create alphas in between that the threshold cases do not expect.
        texture->setAliasTexParameters();
        Sprite* stencil = Sprite::createWithTexture(texture);
        // Anchored at its corner, the stencil covers the same 8 x 8 square as the red layer from
        // clipOver.
        stencil->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        return stencil;
    }
    static ClippingNode* clipOver(Node* stencil, float threshold, bool inverted) {
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(threshold);
        clip->setInverted(inverted);
        clip->addChild(LayerColor::create(RED, 8, 8));
        return clip;
    }
    Image* drawIntoTexture(Node* node) { return engine.drawIntoTexture(node, 8, 8, true); }
};

struct ClipCase {
    const char* name;
    float threshold;
    bool inverted;
    bool left;   // content shows over the transparent half
    bool right;  // content shows over the alpha-200 half
};

class ClippingThresholdTest : public ClippingNodeTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClippingThresholdTest, ContentShowsOnlyWhereTheStencilCounts) {
    const ClipCase& c = GetParam();
    Image* image = drawIntoTexture(clipOver(halfStencil(), c.threshold, c.inverted));
    // x 1 lies in the transparent columns 0..3 and x 6 in the alpha-200 columns 4..7, both away
    // from the border between them.
    expectNear(image->getPixel(1, 4), c.left ? RED : CLEAR, 0, std::string(c.name) + ", left");
    expectNear(image->getPixel(6, 4), c.right ? RED : CLEAR, 0, std::string(c.name) + ", right");
}

INSTANTIATE_TEST_SUITE_P(
    ThresholdAndInversion, ClippingThresholdTest,
    ::testing::Values(ClipCase{"no alpha test: the whole quad", 1.0f, false, true, true},
                      ClipCase{"no alpha test, inverted", 1.0f, true, false, false},
                      ClipCase{"threshold 0", 0.0f, false, false, true},
                      ClipCase{"threshold 0, inverted", 0.0f, true, true, false},
                      ClipCase{"alpha at the threshold is discarded", 200.0f / 255.0f, false, false, false},
                      ClipCase{"threshold above the alpha, inverted", 0.9f, true, true, true}),
    engine::testing::CaseName());

TEST_F(ClippingNodeTest, NestedClipsShowOnlyTheIntersection) {
    LayerColor* leftSix = LayerColor::create(Color4B::WHITE, 6, 8);
    LayerColor* rightSix = LayerColor::create(Color4B::WHITE, 6, 8);
    // The outer stencil covers x 0..5 and the shifted inner one x 2..7, so red may remain only in
    // 2..5. The pixels read at 0, 4 and 7 take one from each region.
    rightSix->setPosition(2, 0);
    ClippingNode* outer = ClippingNode::create(leftSix);
    ClippingNode* inner = clipOver(rightSix, 1.0f, false);
    outer->addChild(inner);
    Image* image = drawIntoTexture(outer);
    expectNear(image->getPixel(0, 4), CLEAR, 0, "only in the outer stencil");
    expectNear(image->getPixel(4, 4), RED, 0, "in both");
    expectNear(image->getPixel(7, 4), CLEAR, 0, "only in the inner stencil");
}

TEST_F(ClippingNodeTest, ClipsOnTheScreenAndDrawsUnclippedWithoutStencil) {
    Scene* scene = engine.runScene();
    ClippingNode* clip = clipOver(halfStencil(), 0.0f, false);
    clip->setPosition(8, 8);
    scene->addChild(clip);
    ClippingNode* bare = clipOver(nullptr, 0.0f, false);
    bare->setPosition(24, 8);
    scene->addChild(bare);
    renderer->drawScene(scene, Color4F(0, 0, 0, 1));
    Image* screen = renderer->readPixels();
    // Image rows count from the top while nodes are placed from the bottom: this row is 11 points
    // up, inside both nodes, which span 8..15. Across, 9 and 14 are columns 1 and 6 of the first
    // stencil.
    const int row = SCREEN_SIDE - 12;
    expectNear(screen->getPixel(9, row), Color4B(0, 0, 0, 255), 0, "clipped away");
    expectNear(screen->getPixel(14, row), RED, 0, "inside the stencil");
    expectNear(screen->getPixel(25, row), RED, 0, "no stencil");
}

TEST_F(ClippingNodeTest, TheStencilEntersAndLeavesWithTheClippingNode) {
    Scene* scene = engine.runScene();
    Sprite* stencil = halfStencil();
    ClippingNode* clip = ClippingNode::create(stencil);
    EXPECT_FALSE(stencil->isRunning());
    scene->addChild(clip);
    EXPECT_TRUE(stencil->isRunning());
    Sprite* replacement = halfStencil();
    // Swapping on a running node must make the old stencil leave and the new one enter at once,
    // without a frame in between.
    clip->setStencil(replacement);
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_TRUE(replacement->isRunning());
    clip->removeFromParent();
    EXPECT_FALSE(replacement->isRunning());
}

}  // namespace
}  // namespace engine::testing

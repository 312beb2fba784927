// Screen adaptation on real phone and tablet screens: the numbers the game's layouts rely on, edge placement
// and flag precedence, all through the engine's real view.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Node.h"
#include "engine/testing/TestEngine.h"

using engine::Director;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::testing::TestEngine;
using engine::testing::TestEngineOptions;

namespace {

constexpr float TOLERANCE = 0.01f;

// Sides such as 1536 / (2048 / 960) are not exact in floats.
testing::AssertionResult near(const Vec2& actual, const Vec2& expected) {
    if (std::fabs(actual.x - expected.x) <= TOLERANCE && std::fabs(actual.y - expected.y) <= TOLERANCE) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", " << expected.y << ")";
}

TestEngineOptions screen(float width, float height) {
    TestEngineOptions options;
    options.frameSize = Size(width, height);
    return options;
}

struct ScreenCase {
    const char* name;
    Size frame;
    float realDesignScale;
    Size realDesignSize;
    Vec2 offset;
};

class ZNVisibleRectScreens : public testing::TestWithParam<ScreenCase> {};

TEST_P(ZNVisibleRectScreens, FillsTheScreenAndCentresTheDesignArea) {
    const ScreenCase& c = GetParam();
    TestEngine engine(screen(c.frame.width, c.frame.height));
    ZNVisibleRect::setupVisibleRect(640, 960);

    EXPECT_NEAR(ZNVisibleRect::getRealDesignScale(), c.realDesignScale, 1e-4f);
    EXPECT_NEAR(ZNVisibleRect::getRealDesignSize().width, c.realDesignSize.width, TOLERANCE);
    EXPECT_NEAR(ZNVisibleRect::getRealDesignSize().height, c.realDesignSize.height, TOLERANCE);
    EXPECT_NEAR(ZNVisibleRect::getDesignOffset().x, c.offset.x, TOLERANCE);
    EXPECT_NEAR(ZNVisibleRect::getDesignOffset().y, c.offset.y, TOLERANCE);
    EXPECT_EQ(ZNVisibleRect::getFrameSize(), c.frame);
    EXPECT_EQ(ZNVisibleRect::getDesignSize(), Size(640, 960));
    EXPECT_EQ(ZNVisibleRect::getDesignCenter(), Vec2(320, 480));

    // Nothing is cropped: the engine shows the whole real design size from the origin.
    const Size visible = Director::getInstance()->getVisibleSize();
    EXPECT_NEAR(visible.width, c.realDesignSize.width, TOLERANCE);
    EXPECT_NEAR(visible.height, c.realDesignSize.height, TOLERANCE);
    EXPECT_NEAR(Director::getInstance()->getVisibleOrigin().x, 0.0f, TOLERANCE);
    EXPECT_NEAR(Director::getInstance()->getVisibleOrigin().y, 0.0f, TOLERANCE);
    EXPECT_NEAR(ZNVisibleRect::getCenterOfScene().x, c.realDesignSize.width / 2, TOLERANCE);
    EXPECT_NEAR(ZNVisibleRect::getCenterOfScene().y, c.realDesignSize.height / 2, TOLERANCE);

    // The design area's centre lands on the screen's centre.
    const Vec2 centre = ZNVisibleRect::getPositionAdapted(Vec2(320, 480), BORDER_NONE, BORDER_NONE);
    EXPECT_NEAR(centre.x, visible.width / 2, TOLERANCE);
    EXPECT_NEAR(centre.y, visible.height / 2, TOLERANCE);

    // A design point near the top-right corner keeps its gaps to the screen's right and top edges; one near
    // the bottom-left corner keeps its gaps to the left and bottom edges.
    const Vec2 topRight = ZNVisibleRect::getPositionAdapted(Vec2(600, 900), BORDER_RIGHT, BORDER_TOP);
    EXPECT_NEAR(visible.width - topRight.x, 40.0f, TOLERANCE);
    EXPECT_NEAR(visible.height - topRight.y, 60.0f, TOLERANCE);
    EXPECT_TRUE(
        near(ZNVisibleRect::getPositionAdapted(Vec2(30, 50), BORDER_LEFT, BORDER_BOTTOM), Vec2(30, 50)));

    // A 100 by 50 node with its anchor in the middle, 20 points from the right edge and 30 from the top.
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    ZNVisibleRect::setPosition(node, 20, 30, BORDER_RIGHT, BORDER_TOP);
    EXPECT_NEAR(node->getPositionX(), visible.width - 70.0f, TOLERANCE);
    EXPECT_NEAR(node->getPositionY(), visible.height - 55.0f, TOLERANCE);
    ZNVisibleRect::setPosition(node, 20, 30, BORDER_LEFT, BORDER_BOTTOM);
    EXPECT_EQ(node->getPosition(), Vec2(70, 55));
    ZNVisibleRect::setPosition(node, 20, 30, BORDER_CENTER, BORDER_CENTER);
    EXPECT_NEAR(node->getPositionX(), 20 + c.offset.x, TOLERANCE);
    EXPECT_NEAR(node->getPositionY(), 30 + c.offset.y, TOLERANCE);

    // The node stays on screen between its half size and the visible size less its half size.
    const Rect range = ZNVisibleRect::getMoveRect(node);
    EXPECT_EQ(range.origin, Vec2(50, 25));
    EXPECT_NEAR(range.size.width, visible.width - 50.0f, TOLERANCE);
    EXPECT_NEAR(range.size.height, visible.height - 25.0f, TOLERANCE);
}

INSTANTIATE_TEST_SUITE_P(
    Phones, ZNVisibleRectScreens,
    testing::Values(
        ScreenCase{"Tall1080x2340", Size(1080, 2340), 0.592593f, Size(640, 1386.667f), Vec2(0, 213.333f)},
        ScreenCase{"Tablet1536x2048", Size(1536, 2048), 0.46875f, Size(720, 960), Vec2(40, 0)},
        ScreenCase{"Phone720x1280", Size(720, 1280), 0.888889f, Size(640, 1137.778f), Vec2(0, 88.889f)},
        ScreenCase{"Exact2by3", Size(1280, 1920), 0.5f, Size(640, 960), Vec2(0, 0)},
        ScreenCase{"Design640x960", Size(640, 960), 1.0f, Size(640, 960), Vec2(0, 0)}),
    [](const testing::TestParamInfo<ScreenCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ZNVisibleRect, OnlyTheFirstFlagOfEachAxisCounts) {
    TestEngine engine(screen(1080, 2340));
    ZNVisibleRect::setupVisibleRect(640, 960);
    const float height = Director::getInstance()->getVisibleSize().height;
    Node* node = Node::create();
    node->setContentSize(Size(100, 40));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));

    // Centre beats right; bottom beats top.
    ZNVisibleRect::setPosition(node, 20, 30, BORDER_CENTER | BORDER_RIGHT, BORDER_TOP | BORDER_BOTTOM);
    EXPECT_EQ(node->getPosition(), Vec2(20, 50));
    // Centre beats both edges vertically as well.
    ZNVisibleRect::setPosition(node, 20, 30, BORDER_RIGHT, BORDER_CENTER | BORDER_TOP);
    EXPECT_NEAR(node->getPositionY(), 30 + 213.333f, TOLERANCE);

    // Without a node there is no size or anchor: left and bottom change nothing, right and top mirror.
    EXPECT_EQ(ZNVisibleRect::getPosition(20, 30, BORDER_LEFT, BORDER_BOTTOM), Vec2(20, 30));
    const Vec2 mirrored = ZNVisibleRect::getPosition(20, 30, BORDER_RIGHT, BORDER_TOP);
    EXPECT_EQ(mirrored.x, 620.0f);
    EXPECT_NEAR(mirrored.y, height - 30, TOLERANCE);
    EXPECT_EQ(ZNVisibleRect::getPosition(20, 30, BORDER_NONE, BORDER_NONE), Vec2(20, 30));
}

TEST(ZNVisibleRect, OnAnExact2by3ScreenTheHorizontalFlagsAgree) {
    TestEngine engine(screen(960, 1440));
    ZNVisibleRect::setupVisibleRect(640, 960);
    for (int flag : {BORDER_CENTER, BORDER_LEFT, BORDER_RIGHT, BORDER_NONE}) {
        EXPECT_EQ(ZNVisibleRect::getPositionAdapted(Vec2(123, 456), flag, BORDER_NONE), Vec2(123, 456))
            << flag;
    }
}

TEST(ZNVisibleRect, ListFormsRewriteEveryEntry) {
    TestEngine engine(screen(1536, 2048));
    ZNVisibleRect::setupVisibleRect(640, 960);
    std::vector<Vec2> points = {Vec2(0, 0), Vec2(10, 20)};
    ZNVisibleRect::getPositionAdapted(points, BORDER_NONE, BORDER_NONE);
    EXPECT_TRUE(near(points[0], Vec2(40, 0)));
    EXPECT_TRUE(near(points[1], Vec2(50, 20)));
    ZNVisibleRect::getPosition(points, BORDER_RIGHT, BORDER_NONE);
    EXPECT_TRUE(near(points[0], Vec2(680, 0)));
    EXPECT_TRUE(near(points[1], Vec2(670, 20)));
    std::vector<Rect> rects = {Rect(1, 2, 3, 4)};
    ZNVisibleRect::getRectAdapted(rects, BORDER_RIGHT, BORDER_NONE);
    EXPECT_TRUE(near(rects[0].origin, Vec2(81, 2)));
    EXPECT_EQ(rects[0].size, Size(3, 4));
}

TEST(ZNVisibleRect, RefusesADesignSizeThatIsNotPositive) {
    TestEngine engine(screen(1536, 2048));
    ZNVisibleRect::setupVisibleRect(640, 960);
    ZNVisibleRect::setupVisibleRect(0, 960);
    EXPECT_TRUE(engine.logContains("both sides must be positive"));
    EXPECT_TRUE(near(ZNVisibleRect::getDesignOffset(), Vec2(40, 0)));
    const Size design = Director::getInstance()->getOpenGLView()->getDesignResolutionSize();
    EXPECT_TRUE(near(Vec2(design.width, design.height), Vec2(720, 960)));
}

}  // namespace

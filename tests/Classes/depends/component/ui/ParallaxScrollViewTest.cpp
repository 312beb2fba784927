// The parallax map view: the map's own set-up scrolled by real drags through the dispatcher, background and
// rebound placement per direction, parallax ratios on and off, and the design-offset adjustment on screens of
// other aspects.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "depends/component/ui/ParallaxScrollView.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/nodes/ParallaxNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"

using engine::Node;
using engine::ScrollView;
using engine::Size;
using engine::Vec2;

namespace {

// The tests add nodes to a scroll view and check where they lie, by which ratio they move and how
// large the content becomes. Those on ParallaxOnScreen drag the view and draw a frame before
// measuring, since the parallax node moves its children only while drawing. Those on
// ParallaxPlacement read positions, anchors and the running position straight after the add calls.
// The design offset tests build an engine of their own for each screen size.
Node* nodeOfSize(float width, float height) {
    Node* node = Node::create();
    node->setContentSize(Size(width, height));
    return node;
}

Vec2 ratioOf(ParallaxScrollView* view, Node* node) {
    // Starting at -1 keeps a lookup that writes nothing from looking like an expected ratio. The
    // null argument leaves out the offset, which is not needed here.
    Vec2 ratio(-1, -1);
    EXPECT_TRUE(view->getParallaxNode()->getParallaxOf(node, &ratio, nullptr));
    return ratio;
}

class ParallaxOnScreen : public engine::testing::RenderingTest {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a
        // null content layer.
        ASSERT_TRUE(engine.hasRendering());
        engine::Scene* scene = engine.runScene();
        content = engine::Layer::create();
        scene->addChild(content);
    }

    // The view at the visible size on the content layer, as the map makes it.
    ParallaxScrollView* addView(ScrollView::Direction direction, const Size& contentSize) {
        ParallaxScrollView* view = ParallaxScrollView::create(Size(640, 960));
        // Without bouncing the content stops dead at its edges, so the offset after a drag can be
        // compared with exact numbers.
        view->setBounceable(false);
        view->setContentSize(contentSize);
        view->setDirection(direction);
        content->addChild(view, 50);
        return view;
    }

    // Where the node's position lies on the screen once the frame is drawn (the parallax node places its
    // children as it is drawn).
    Vec2 onScreen(Node* node) {
        engine.readScreen();
        // A node's position is given in its parent's space, so the conversion goes through the
        // parent and not through the node.
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }

    engine::Layer* content = nullptr;
};

TEST_F(ParallaxOnScreen, TheMapSitsAtTheCentreOfItsContentAndScrollsWithItUpToTheEdges) {
    ParallaxScrollView* view = addView(ScrollView::BOTH, Size(1340, 2050));
    // Switched off before the map goes in, since a node's ratio is fixed when it is added.
    view->setParallaxEnable(false);
    Node* map = Node::create();
    map->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Half of 1340 by 2050. When the view scrolls both ways a background goes to the centre of the
    // content and keeps its anchor, so the values set here must come out unchanged.
    map->setPosition(670, 1025);
    view->addChildToBg(map);

    EXPECT_EQ(map->getPosition(), Vec2(670, 1025));
    EXPECT_EQ(map->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(view->getContentSize(), Size(1340, 2050));
    EXPECT_EQ(ratioOf(view, map), Vec2(1, 1));
    EXPECT_EQ(onScreen(map), Vec2(670, 1025));

    // Drags end where their last move went, so nothing glides after the release.
    engine.drag(Vec2(400, 600), Vec2(200, 300));
    // The offset is the drag itself: 200 - 400 = -200 and 300 - 600 = -300. At ratio 1 the map
    // follows exactly, from 670 to 470 and from 1025 to 725.
    EXPECT_EQ(view->getContentOffset(), Vec2(-200, -300));
    EXPECT_TRUE(onScreen(map).fuzzyEquals(Vec2(470, 725), 0.01f));

    // Bouncing is off: the content stops at its far corner, 1340 - 640 and 2050 - 960 away.
    engine.drag(Vec2(600, 900), Vec2(10, 10));
    // This drag asks for another -590 and -890, which would give -790 and -1190, so both axes are
    // cut at the edge. The map then lies at 670 - 700 = -30 and 1025 - 1090 = -65.
    EXPECT_EQ(view->getContentOffset(), Vec2(-700, -1090));
    EXPECT_TRUE(onScreen(map).fuzzyEquals(Vec2(-30, -65), 0.01f));
}

TEST_F(ParallaxOnScreen, ShotTypesMoveAtTheirRatioWhileParallaxIsOnAndWithTheContentWhileOff) {
    // The content leaves 2360 points of travel across and 2040 up, so neither drag below reaches
    // an edge and no movement is cut short.
    ParallaxScrollView* view = addView(ScrollView::BOTH, Size(3000, 3000));
    Node* background = Node::create();
    Node* near = Node::create();
    background->setPosition(100, 100);
    near->setPosition(100, 100);
    view->addChildToParallax(background, ParallaxScrollView::SHOT_BACKGROUND, false);
    view->addChildToParallax(near, ParallaxScrollView::SHOT_NEAR, false);
    EXPECT_EQ(ratioOf(view, near), Vec2(1.5f, 1.5f));

    const Vec2 backgroundBefore = onScreen(background);
    const Vec2 nearBefore = onScreen(near);
    engine.drag(Vec2(500, 500), Vec2(400, 450));
    // The drag is (-100, -50). The background moves by just that, and the near shot by 1.5 times
    // as much, (-150, -75).
    EXPECT_TRUE(onScreen(background).fuzzyEquals(backgroundBefore + Vec2(-100, -50), 0.01f));
    EXPECT_TRUE(onScreen(near).fuzzyEquals(nearBefore + Vec2(-150, -75), 0.01f));

    view->setParallaxEnable(false);
    Node* added = Node::create();
    view->addChildToParallax(added, ParallaxScrollView::SHOT_NEAR, false);
    // The same shot type that gave 1.5 above gives 1 for a node added while parallax is off.
    EXPECT_EQ(ratioOf(view, added), Vec2(1, 1));
    EXPECT_EQ(ratioOf(view, near), Vec2(1.5f, 1.5f));  // fixed when it was added
    // Measured again after the switch, so that only the second drag counts.
    const Vec2 nearOff = onScreen(near);
    engine.drag(Vec2(500, 500), Vec2(400, 500));
    // The near node still holds its ratio of 1.5, yet it moves by 100 and not by 150. The switch
    // therefore acts twice: on the ratio a new node is given, and on how nodes already there move
    // during a scroll.
    EXPECT_TRUE(onScreen(near).fuzzyEquals(nearOff + Vec2(-100, 0), 0.01f));
}

// --- placement without drawing -------------------------------------------------------------------------

class ParallaxPlacement : public engine::testing::EngineTest {};

// Entries of nodes and positions belong together by index and must be equal in number, because
// each position is checked right after its node is added. The size in contentAfter is checked
// once, after the last node.
struct BackgroundCase {
    std::string name;
    ScrollView::Direction direction;
    Size contentBefore;
    std::vector<Size> nodes;
    std::vector<Vec2> positions;
    Vec2 anchor;  // of every node afterwards
    Size contentAfter;
};
// GoogleTest finds this overload through the namespace of its argument and prints the case's name
// in messages instead of the raw bytes of the struct.
void PrintTo(const BackgroundCase& c, std::ostream* os) {
    *os << c.name;
}

class BackgroundPlacement : public ParallaxPlacement, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(BackgroundPlacement, NodesLieEndToEndFromTheStartOfTheContent) {
    const BackgroundCase& c = GetParam();
    ParallaxScrollView* view = ParallaxScrollView::create(Size(640, 960));
    view->setDirection(c.direction);
    view->setContentSize(c.contentBefore);
    for (size_t i = 0; i < c.nodes.size(); ++i) {
        Node* node = nodeOfSize(c.nodes[i].width, c.nodes[i].height);
        // An anchor that no direction assigns by itself, so the check can tell an anchor that was
        // replaced from one that was left alone. One-way scrolling replaces it; BOTH and NONE keep
        // it.
        node->setAnchorPoint(Vec2(0.25f, 0.75f));
        // Each call places the node at the running position and moves that on by the node's
        // length. In the horizontal case the nodes start at 0 and 300 and the content ends at 300
        // + 200 = 500, even though it was 640 wide before. Across the scroll direction nodes are
        // centred, here at half of the height of 100.
        view->addChildToBg(node);
        EXPECT_EQ(node->getPosition(), c.positions[i]) << "node " << i;
        EXPECT_EQ(node->getAnchorPoint(), c.anchor) << "node " << i;
    }
    EXPECT_EQ(view->getContentSize(), c.contentAfter);
}

// The vertical case mirrors the horizontal one: nodes at 0 and 400, a content height of 400 + 700
// = 1100, and x at half of the width of 200. For BOTH and NONE every node goes to the centre and
// the content keeps its size.
INSTANTIATE_TEST_SUITE_P(Directions, BackgroundPlacement,
                         ::testing::Values(BackgroundCase{"Horizontal",
                                                          ScrollView::HORIZONTAL,
                                                          Size(640, 100),
                                                          {Size(300, 80), Size(200, 90)},
                                                          {Vec2(0, 50), Vec2(300, 50)},
                                                          Vec2(0, 0.5f),
                                                          Size(500, 100)},
                                           BackgroundCase{"Vertical",
                                                          ScrollView::VERTICAL,
                                                          Size(200, 960),
                                                          {Size(150, 400), Size(180, 700)},
                                                          {Vec2(100, 0), Vec2(100, 400)},
                                                          Vec2(0.5f, 0),
                                                          Size(200, 1100)},
                                           BackgroundCase{"Both",
                                                          ScrollView::BOTH,
                                                          Size(1340, 2050),
                                                          {Size(1340, 2050), Size(10, 10)},
                                                          {Vec2(670, 1025), Vec2(670, 1025)},
                                                          Vec2(0.25f, 0.75f),
                                                          Size(1340, 2050)},
                                           BackgroundCase{"None",
                                                          ScrollView::NONE,
                                                          Size(100, 60),
                                                          {Size(30, 30)},
                                                          {Vec2(50, 30)},
                                                          Vec2(0.25f, 0.75f),
                                                          Size(100, 60)}),
                         [](const ::testing::TestParamInfo<BackgroundCase>& param) {
                             return param.param.name;
                         });

TEST_F(ParallaxPlacement, ResettingTheRunningPositionStartsTheNextBackgroundAtTheStartAgain) {
    ParallaxScrollView* view = ParallaxScrollView::create(Size(640, 960));
    view->setDirection(ScrollView::HORIZONTAL);
    view->setContentSize(Size(640, 100));
    view->addChildToBg(nodeOfSize(300, 100));
    EXPECT_EQ(view->getCurrentPos(), Vec2(300, 50));

    // The reset also sets y to 0, but the next node still lands at y 50, so the centring comes
    // from the content's height and not from the running position.
    view->setCurrentPos(Vec2::ZERO);
    Node* again = nodeOfSize(200, 100);
    view->addChildToBg(again);
    EXPECT_EQ(again->getPosition(), Vec2(0, 50));
    // The width is the end of the latest node counted from the reset position, 0 + 200. The 300
    // reached before the reset is dropped, so the content can shrink.
    EXPECT_EQ(view->getContentSize(), Size(200, 100));
}

// Rebound nodes lie outside the content and touch its ends. In the horizontal case the first is
// anchored by its right edge at x 0 and the second by its left edge at x 500, so neither covers
// the background. The vertical case does the same with top and bottom edges at 0 and 1100.
TEST_F(ParallaxPlacement, ReboundNodesEndWhereTheContentBeginsAndBeginWhereItEnds) {
    struct Case {
        const char* name;
        ScrollView::Direction direction;
        Size contentBefore;
        Size background;
        Vec2 before, beforeAnchor, after, afterAnchor;
    };
    const Case cases[] = {
        {"horizontal", ScrollView::HORIZONTAL, Size(640, 100), Size(500, 100), Vec2(0, 50), Vec2(1, 0.5f),
         Vec2(500, 50), Vec2(0, 0.5f)},
        {"vertical", ScrollView::VERTICAL, Size(200, 960), Size(200, 1100), Vec2(100, 0), Vec2(0.5f, 1),
         Vec2(100, 1100), Vec2(0.5f, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParallaxScrollView* view = ParallaxScrollView::create(Size(640, 960));
        view->setDirection(c.direction);
        view->setContentSize(c.contentBefore);
        // The background has to come first, because it changes the content from 640 to 500 wide,
        // or from 960 to 1100 high, and the far rebound node is placed at that new end.
        view->addChildToBg(nodeOfSize(c.background.width, c.background.height));
        // Kept for comparison afterwards: a rebound node must not push on the running position or
        // enlarge the content, or the next background would start in the wrong place.
        const Vec2 running = view->getCurrentPos();
        const Size content = view->getContentSize();
        Node* before = Node::create();
        Node* after = Node::create();
        view->addChildToLeftOrBottomRebound(before);
        view->addChildToRightOrTopRebound(after);
        EXPECT_EQ(before->getPosition(), c.before);
        EXPECT_EQ(before->getAnchorPoint(), c.beforeAnchor);
        EXPECT_EQ(after->getPosition(), c.after);
        EXPECT_EQ(after->getAnchorPoint(), c.afterAnchor);
        EXPECT_EQ(view->getCurrentPos(), running);
        EXPECT_EQ(view->getContentSize(), content);
    }
}

TEST_F(ParallaxPlacement, NullNodesAreRefusedWithALogLine) {
    ParallaxScrollView* view = ParallaxScrollView::create(Size(640, 960));
    view->addChildToBg(nullptr);
    view->addChildToParallax(nullptr, ParallaxScrollView::SHOT_NEAR, true);
    view->addChildToLeftOrBottomRebound(nullptr);
    view->addChildToRightOrTopRebound(nullptr);
    // Each of the four add methods has to return before it changes anything: no child is added,
    // the running position stays at zero, and each call leaves one log line.
    EXPECT_EQ(view->getParallaxNode()->getChildrenCount(), 0u);
    EXPECT_EQ(view->getCurrentPos(), Vec2::ZERO);
    EXPECT_EQ(engine.logCount("ParallaxScrollView: a null"), 4u);
}

// --- the design offset, on screens of other aspects -----------------------------------------------------

struct OffsetCase {
    // The shift is what the view is expected to add to the node's own position of (10, 20).
    std::string name;
    Size frame;
    ScrollView::Direction direction;
    bool adjust;
    Vec2 shift;
};
void PrintTo(const OffsetCase& c, std::ostream* os) {
    *os << c.name;
}

// Not based on EngineTest, because every case needs an engine created with its own frame size.
class DesignOffsetAdjustment : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(DesignOffsetAdjustment, MovesOnlyAcrossTheScrollDirectionAndOnlyWhenAsked) {
    const OffsetCase& c = GetParam();
    engine::testing::TestEngineOptions options;
    options.frameSize = c.frame;
    engine::testing::TestEngine engine(options);
    // Called once the engine with this case's frame exists and before the node is added, so the
    // adjustment works with the offset of this screen.
    ZNVisibleRect::setupVisibleRect(640, 960);

    ParallaxScrollView* view = ParallaxScrollView::create(Size(640, 960));
    view->setDirection(c.direction);
    Node* node = Node::create();
    node->setPosition(10, 20);
    view->addChildToParallax(node, ParallaxScrollView::SHOT_BACKGROUND, c.adjust);
    Vec2 offset;
    ASSERT_TRUE(view->getParallaxNode()->getParallaxOf(node, nullptr, &offset));
    // For 1080 by 2340 the scale is 1080 / 640 = 1.6875, so the screen is 2340 / 1.6875 = 1386.67
    // design points high; half of the extra 426.67 is 213.33, and the offset becomes (10, 233.33).
    // For 1536 by 2048 the scale is 2048 / 960, the width 720 points, and half of the extra 80
    // gives (50, 20).
    EXPECT_TRUE(offset.fuzzyEquals(Vec2(10, 20) + c.shift, 0.01f)) << offset.x << ", " << offset.y;
    // The node is moved at once and not only when the parallax node is next drawn.
    EXPECT_EQ(node->getPosition(), offset);
}

// A 1080 by 2340 screen centres the design area 213.33 points up; a 1536 by 2048 one 40 points right.
INSTANTIATE_TEST_SUITE_P(Screens, DesignOffsetAdjustment,
                         ::testing::Values(OffsetCase{"HorizontalOnATallScreenMovesUp", Size(1080, 2340),
                                                      ScrollView::HORIZONTAL, true, Vec2(0, 213.333f)},
                                           OffsetCase{"VerticalOnAWideScreenMovesRight", Size(1536, 2048),
                                                      ScrollView::VERTICAL, true, Vec2(40, 0)},
                                           OffsetCase{"BothDirectionsStay", Size(1080, 2340),
                                                      ScrollView::BOTH, true, Vec2(0, 0)},
                                           OffsetCase{"NotAskedStays", Size(1080, 2340),
                                                      ScrollView::HORIZONTAL, false, Vec2(0, 0)}),
                         [](const ::testing::TestParamInfo<OffsetCase>& param) { return param.param.name; });

}  // namespace

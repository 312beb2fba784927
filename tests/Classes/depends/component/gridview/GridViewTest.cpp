// The item grid with real touches through the dispatcher, frames on the manual clock and drawn frames read
// back: layout numbers, taps and their 10-point threshold, the bounce and the glide, the deferred scrolls,
// which touches it claims (also in a scaled parent, and after the grid was removed and added again), and
// clipping to the view on real pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "depends/component/gridview/Adapter.h"
#include "depends/component/gridview/GridView.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/Pictures.h"
#include "engine/ui/Layout.h"

using engine::Color4B;
using engine::Node;
using engine::Size;
using engine::Vec2;
using engine::testing::centreOf;

namespace {

// A view of 200 by 400 centred on the screen: it spans x 220..420 and y 280..680 in the world.
const Size VIEW(200, 400);
const Vec2 VIEW_CENTRE(320, 480);
// The view's upper edge in the world: its centre at 480 plus half its height of 400.
constexpr float VIEW_TOP = 680;

// Fixture whose tests build their own grid through addGrid; taps that the grid reports gather in
// clicks, in order, so a test can compare the whole list at its end.
class ItemGrid : public engine::testing::RenderingTest {
  protected:
    void SetUp() override { scene = engine.runScene(); }

    // A grid on the scene holding `count` items of `itemSize`, coloured, through a plain adapter.
    GridView* addGrid(GridView::Direction direction, int n, int count, const Size& itemSize,
                      Node* parent = nullptr) {
        GridView* grid = GridView::create(VIEW);
        grid->setDirection(direction, n);
        // This gap lies between rows only. Items side by side touch: in the two-column layout
        // case, items 80 wide have their centres at x 40 and 120.
        grid->setVSpace(10);
        grid->setPosition(VIEW_CENTRE);
        grid->setOnItemClick([this](GridView*, long index) { clicks.push_back(index); });
        (parent ? parent : scene)->addChild(grid);
        // release() gives up the reference that came with new, so from here on the adapter lives
        // only through those that still hold it, such as the grid. The raw pointer kept in the
        // fixture owns nothing and is for use while the grid exists.
        adapter = new Adapter(grid);
        adapter->release();
        engine::Vector<Node*> items;
        for (int i = 0; i < count; ++i) {
            // Red stays 200 on every item, which is the value the drawing test looks for on the
            // screen. Green grows by 20 an item and would pass 255 from the twelfth item on (40 +
            // 20 x 11 = 260).
            items.pushBack(engine::LayerColor::create(Color4B(200, 40 + 20 * i, 60, 255), itemSize.width,
                                                      itemSize.height));
        }
        adapter->setDatas(items);
        engine.readScreen();  // the layout is done as the grid is drawn
        return grid;
    }

    // Where an item's centre is in the world.
    engine::Scene* scene = nullptr;
    Adapter* adapter = nullptr;
    // One-based indexes, in the order the grid reported them.
    std::vector<long> clicks;
};

// --- layout -------------------------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    GridView::Direction direction;
    // The number of columns in a vertical grid, of rows in a horizontal one.
    int n;
    int count;
    Size itemSize;
    // The container's size, at least the view's 200 by 400 even when the items need less.
    Size content;
    // The offset at the far end of the scroll: positive for a vertical grid, negative for a
    // horizontal one, and 0 when the items fit in the view.
    float maxOffset;
    Vec2 first;   // in the container
    Vec2 second;  // in the container
};

class GridLayout : public ItemGrid, public ::testing::WithParamInterface<LayoutCase> {};

// Items are asked for by one-based index, so 0 and count + 1 are the nearest indexes outside the
// range, and both must answer null.
TEST_P(GridLayout, PlacesItemsAndSetsTheBounds) {
    const LayoutCase& c = GetParam();
    GridView* grid = addGrid(c.direction, c.n, c.count, c.itemSize);
    EXPECT_EQ(grid->getContainer()->getContentSize(), c.content);
    EXPECT_FLOAT_EQ(grid->getMaxOffset(), c.maxOffset);
    EXPECT_EQ(grid->getItemNode(1)->getPosition(), c.first);
    EXPECT_EQ(grid->getItemNode(2)->getPosition(), c.second);
    EXPECT_EQ(grid->getItemNode(0), nullptr);
    EXPECT_EQ(grid->getItemNode(c.count + 1), nullptr);
}

// The expected numbers follow from the item sizes and the gap of 10. Ten rows of 100 with nine
// gaps make 1090, which is 690 more than the view; the first centre is at 1090 - 50 = 1040 and the
// second 110 lower. Five columns of 100 make 500, so the far bound is 200 - 500 = -300. Three rows
// need only 320, so the content keeps the view's height of 400 and the first centre is at 350.
INSTANTIATE_TEST_SUITE_P(
    Grids, GridLayout,
    ::testing::Values(LayoutCase{"OneColumnOfTen", GridView::VERTICAL, 1, 10, Size(150, 100), Size(200, 1090),
                                 690, Vec2(75, 1040), Vec2(75, 930)},
                      LayoutCase{"TwoColumnsShorterThanTheView", GridView::VERTICAL, 2, 5, Size(80, 100),
                                 Size(200, 400), 0, Vec2(40, 350), Vec2(120, 350)},
                      LayoutCase{"OneRowOfFive", GridView::HORIZONTAL, 1, 5, Size(100, 80), Size(500, 400),
                                 -300, Vec2(50, 360), Vec2(150, 360)},
                      LayoutCase{"TwoRowsFillColumnsTopDown", GridView::HORIZONTAL, 2, 3, Size(100, 80),
                                 Size(200, 400), 0, Vec2(50, 360), Vec2(50, 270)},
                      LayoutCase{"ANumberBelowOneCountsAsOne", GridView::VERTICAL, 0, 3, Size(150, 100),
                                 Size(200, 400), 0, Vec2(75, 350), Vec2(75, 240)}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return param.param.name; });

TEST_F(ItemGrid, TheFirstItemSitsAtTheTopOfTheView) {
    GridView* grid = addGrid(GridView::VERTICAL, 1, 10, Size(150, 100));
    // The view's left edge is at x 220 and the item is 150 wide, so its centre is at 220 + 75 =
    // 295.
    EXPECT_TRUE(centreOf(grid->getItemNode(1)).fuzzyEquals(Vec2(295, VIEW_TOP - 50), 0.01f));
}

// --- taps ---------------------------------------------------------------------------------------------

struct TapCase {
    const char* name;
    std::vector<float> moves;  // sideways steps, in points
    bool clicks;
};

class GridTap : public ItemGrid, public ::testing::WithParamInterface<TapCase> {};

// Steps go sideways over a vertical grid, so the distance alone decides whether the touch is still
// a tap. The dimming is checked in three places because it must end as soon as the limit is
// passed, not only when the finger lifts.
TEST_P(GridTap, CountsWhileTheFingerHasMovedNoMoreThanTenPoints) {
    const TapCase& c = GetParam();
    GridView* grid = addGrid(GridView::VERTICAL, 1, 10, Size(150, 100));
    Node* first = grid->getItemNode(1);
    Vec2 at = centreOf(first);
    engine.touchBegan(at);
    EXPECT_EQ(first->getOpacity(), 150);
    for (float step : c.moves) {
        at.x += step;
        engine.touchMoved(at);
    }
    // An opacity of 255 while the finger is still down shows that the press has already been given
    // up.
    EXPECT_EQ(first->getOpacity(), c.clicks ? 150 : 255);
    engine.touchEnded(at);
    EXPECT_EQ(first->getOpacity(), 255);
    EXPECT_EQ(clicks, c.clicks ? std::vector<long>{1} : std::vector<long>{});
}

// The limit of 10 is inclusive and the path is added up, not measured from the start: 5, -5 and
// 0.5 end half a point from where they began, yet make 10.5 and report no tap.
INSTANTIATE_TEST_SUITE_P(Moves, GridTap,
                         ::testing::Values(TapCase{"Still", {}, true}, TapCase{"TenInAll", {6, 4}, true},
                                           TapCase{"TenAndAHalf", {6, 4.5f}, false},
                                           TapCase{"TenBackAndForth", {5, -5, 0.5f}, false}),
                         [](const ::testing::TestParamInfo<TapCase>& param) { return param.param.name; });

TEST_F(ItemGrid, ATapReportsTheOneBasedIndexAndEmptySpaceReportsNothing) {
    GridView* grid = addGrid(GridView::VERTICAL, 2, 3, Size(80, 100));
    engine.tap(centreOf(grid->getItemNode(3)));
    engine.tap(centreOf(grid->getItemNode(1)));
    // Inside the view but beside the items: two columns of 80 reach from x 220 to 380, and this
    // point is at x 400.
    engine.tap(Vec2(400, 300));
    EXPECT_EQ(clicks, (std::vector<long>{3, 1}));
}

TEST_F(ItemGrid, AnItemTakenOutWhilePressedReportsNoTap) {
    GridView* grid = addGrid(GridView::VERTICAL, 1, 3, Size(150, 100));
    Node* first = grid->getItemNode(1);
    engine.touchBegan(centreOf(first));
    adapter->setDatas({});
    // The place is written as numbers because the item is gone by now and can't be asked. It is
    // where the first item's centre was, so a tap reported from stale press state would show up
    // here.
    engine.touchEnded(Vec2(295, 630));
    EXPECT_TRUE(clicks.empty());
}

// --- scrolling ----------------------------------------------------------------------------------------

TEST_F(ItemGrid, ADragPastTheTopComesBackToTheBoundInAboutAThirdOfASecond) {
    GridView* grid = addGrid(GridView::VERTICAL, 1, 10, Size(150, 100));
    // The offset follows the finger one to one even beyond the bound: 100 points downwards give
    // -100.
    engine.drag(Vec2(320, 600), Vec2(320, 500), 10);
    EXPECT_FLOAT_EQ(grid->getContentOffset(), -100);
    engine.advance(0.15);
    // Still on its way back after 0.15 s, which tells a gradual return from a jump to the bound.
    EXPECT_LT(grid->getContentOffset(), -1);
    engine.advance(0.2);
    EXPECT_FLOAT_EQ(grid->getContentOffset(), 0);
}

TEST_F(ItemGrid, AFlickGlidesOnSlowingByATenthEveryFrame) {
    GridView* grid = addGrid(GridView::VERTICAL, 1, 10, Size(150, 100));
    // The glide starts from the last step's 30 points a frame, and each frame first cuts the speed
    // to nine tenths: 27, then 24.3. Even the longest glide ends at 120 + 270 = 390, well short of
    // the bound of 690, so no bounce disturbs the numbers.
    engine.drag(Vec2(320, 400), Vec2(320, 520), 4);  // steps of 30 points upwards
    const float released = grid->getContentOffset();
    EXPECT_FLOAT_EQ(released, 120);
    engine.step();
    EXPECT_NEAR(grid->getContentOffset() - released, 27, 0.01);
    engine.step();
    EXPECT_NEAR(grid->getContentOffset() - released, 27 + 24.3, 0.01);
    engine.advance(2);
    const float stopped = grid->getContentOffset();
    // A further second without change proves that the glide has ended and isn't merely slow.
    engine.advance(1);
    EXPECT_FLOAT_EQ(grid->getContentOffset(), stopped);
    EXPECT_GT(stopped, released + 200);
    EXPECT_LT(stopped, released + 270);  // 30 x 0.9 / (1 - 0.9) at most
}

// Two items need 210 of the view's 400 points, so both bounds are 0 and a drag either way is
// already past one of them. The check before the wait shows that the drag did move the content.
TEST_F(ItemGrid, WithFewerItemsThanFillTheViewEveryDragComesBack) {
    GridView* grid = addGrid(GridView::VERTICAL, 1, 2, Size(150, 100));
    for (const Vec2& to : {Vec2(320, 560), Vec2(320, 400)}) {
        engine.drag(Vec2(320, 480), to, 8);
        EXPECT_NE(grid->getContentOffset(), 0);
        engine.advance(0.5);
        EXPECT_FLOAT_EQ(grid->getContentOffset(), 0);
    }
}

TEST_F(ItemGrid, ScrollingToTheEndThenToTheStartJumpsToTheEndAndGlidesBack) {
    GridView* grid = addGrid(GridView::VERTICAL, 1, 10, Size(150, 100));
    // Both requests are made before any frame runs. The first has no duration and the second takes
    // 0.5 s, so the order of these calls decides where the glide starts.
    grid->scrollToRightAndBottom(0, true);
    grid->scrollToLeftAndTop(0.5f, true);
    engine.step(2);
    EXPECT_FLOAT_EQ(grid->getContentOffset(), 0) << "nothing moves before the third frame";
    engine.step();
    // Half a second is 30 frames. The third frame makes the jump and also the first thirtieth of
    // the way back, 690 / 30 = 23 points, which leaves 667.
    EXPECT_NEAR(grid->getContentOffset(), 690 - 690 / 30.0f, 0.01);
    // With these, 29 of the 30 glide frames are done and about 23 points remain; the next two
    // cover the last frame and one to spare.
    engine.step(28);
    EXPECT_GT(grid->getContentOffset(), 0);
    engine.step(2);
    EXPECT_FLOAT_EQ(grid->getContentOffset(), 0);
}

TEST_F(ItemGrid, AScrollOfNoDurationJumpsToItsEnd) {
    GridView* grid = addGrid(GridView::HORIZONTAL, 1, 5, Size(100, 80));
    grid->scrollToRightAndBottom(0, false);
    // A scroll is carried out on the third frame, even one without a duration, so fewer steps
    // would read the old offset.
    engine.step(3);
    EXPECT_FLOAT_EQ(grid->getContentOffset(), -300);
    grid->scrollToLeftAndTop(0, false);
    engine.step(3);
    EXPECT_FLOAT_EQ(grid->getContentOffset(), 0);
}

// --- which touches it claims --------------------------------------------------------------------------

TEST_F(ItemGrid, AHiddenGridIgnoresTouchesOneInAHiddenParentStillTakesThem) {
    Node* parent = Node::create();
    scene->addChild(parent);
    GridView* grid = addGrid(GridView::VERTICAL, 1, 3, Size(150, 100), parent);
    // Taken while the item is laid out and used for both taps, so the two halves differ only in
    // which node is hidden.
    const Vec2 first = centreOf(grid->getItemNode(1));
    grid->setVisible(false);
    engine.tap(first);
    EXPECT_TRUE(clicks.empty());

    grid->setVisible(true);
    parent->setVisible(false);
    engine.tap(first);
    EXPECT_EQ(clicks, std::vector<long>{1});
}

TEST_F(ItemGrid, AScaledParentScalesTheTouchAreaAnItemsOwnScaleDoesNot) {
    Node* parent = Node::create();
    parent->setScale(0.5f);
    scene->addChild(parent);
    GridView* grid = addGrid(GridView::VERTICAL, 1, 3, Size(150, 100), parent);
    // The parent sits at the origin, so its scale halves everything: the centre (320, 480) becomes
    // (160, 240) and the size 100 by 200, which puts the lower left corner at (110, 140).
    const engine::Rect view = grid->getViewRect();
    EXPECT_TRUE(view.origin.fuzzyEquals(Vec2(110, 140), 0.01f));
    EXPECT_FLOAT_EQ(view.size.width, 100);
    EXPECT_FLOAT_EQ(view.size.height, 200);

    engine.tap(Vec2(250, 320));  // inside the unscaled view, outside the scaled one
    EXPECT_TRUE(clicks.empty());

    // The item drawn twice its size keeps the hit box of its content size: the lower left quarter of it.
    Node* first = grid->getItemNode(1);
    first->setScale(2.0f);
    // In the item's own coordinates that quarter runs to (75, 50), so (37.5, 25) is its middle.
    engine.tap(first->convertToWorldSpace(Vec2(37.5f, 25)));
    EXPECT_EQ(clicks, std::vector<long>{1});
}

TEST_F(ItemGrid, InAScaledParentATapPicksTheItemDrawnUnderItAndADragFollowsTheFinger) {
    Node* parent = Node::create();
    parent->setScale(0.5f);
    scene->addChild(parent);
    GridView* grid = addGrid(GridView::VERTICAL, 2, 10, Size(80, 100), parent);
    // Items 2 and 3 differ in both column and row, so a touch not converted for the scale would
    // pick a wrong one or none.
    engine.tap(centreOf(grid->getItemNode(2)));
    engine.tap(centreOf(grid->getItemNode(3)));
    EXPECT_EQ(clicks, (std::vector<long>{2, 3}));

    // 50 points on the screen are 100 in the grid: the items move with the finger.
    const Vec2 item = centreOf(grid->getItemNode(1));
    // Ten items in two columns make five rows, 540 high, so the far bound is 140 and the drag to
    // 100 stays within it.
    engine.drag(Vec2(160, 200), Vec2(160, 250), 5);
    EXPECT_FLOAT_EQ(grid->getContentOffset(), 100);
    EXPECT_TRUE((centreOf(grid->getItemNode(1)) - item).fuzzyEquals(Vec2(0, 50), 0.01f));
}

TEST_F(ItemGrid, AGridRemovedAndAddedAgainStillTakesTapsAndScrolls) {
    GridView* grid = addGrid(GridView::VERTICAL, 1, 10, Size(150, 100));
    // The scene holds the only lasting reference, so without this one the grid would be destroyed
    // by the removal. release() gives it back once the scene holds the grid again.
    grid->retain();
    grid->removeFromParent();  // with its clean-up, as every removal in the game
    scene->addChild(grid);
    grid->release();
    engine.readScreen();
    engine.tap(centreOf(grid->getItemNode(1)));
    EXPECT_EQ(clicks, std::vector<long>{1});

    // The time allowed covers the deferred start as well as the 0.1 s of scrolling.
    grid->scrollToRightAndBottom(0.1f, false);
    engine.advance(0.2);
    EXPECT_FLOAT_EQ(grid->getContentOffset(), 690) << "its per-frame update runs again";
    engine.drag(Vec2(320, 400), Vec2(320, 300), 5);
    EXPECT_FLOAT_EQ(grid->getContentOffset(), 590);
}

// --- drawing ------------------------------------------------------------------------------------------

TEST_F(ItemGrid, DrawingIsClippedToTheViewAndToAnOuterClip) {
    // One wide item reaching out of the view on both sides.
    GridView* grid = addGrid(GridView::VERTICAL, 1, 1, Size(400, 100));
    engine::Image* screen = engine.readScreen();
    ASSERT_NE(screen, nullptr);
    // Captures the variable, not the picture, so the same function reads each new picture after
    // screen is assigned again below.
    auto colourAt = [&screen](int x, int y) { return engine::testing::pixelAt(screen, x, y); };
    // The item's row covers y 580 to 680, so y 640 crosses it, and the view begins at x 220
    // between the two points.
    EXPECT_EQ(colourAt(230, 640).r, 200) << "inside the view";
    EXPECT_EQ(colourAt(210, 640).r, 0) << "the item reaches here but the view does not";

    auto* panel = engine::ui::Layout::create();
    panel->setClippingEnabled(true);
    // The panel clips at y 660, between the points at 640 and 670, while the view itself reaches
    // up to 680. What is drawn must lie within both.
    panel->setContentSize(Size(640, 660));
    grid->retain();
    grid->removeFromParent();
    panel->addChild(grid);
    grid->release();
    scene->addChild(panel);
    screen = engine.readScreen();
    EXPECT_EQ(colourAt(300, 640).r, 200) << "inside both clips";
    EXPECT_EQ(colourAt(300, 670).r, 0) << "inside the view, outside the outer clip";
    EXPECT_EQ(colourAt(210, 640).r, 0) << "inside the outer clip, outside the view";

    panel->setContentSize(Size(640, 300));  // the outer clip ends below the view
    screen = engine.readScreen();
    ASSERT_NE(screen, nullptr);
    // The item covers y 580 to 680, wholly above a clip that ends at 300, so not one pixel of its
    // red may remain.
    EXPECT_EQ(engine::testing::countPixels(screen, [](const engine::Color4B& c) { return c.r == 200; }), 0)
        << "a view that the outer clip misses draws nothing";
}

}  // namespace

// The plain scroll view driven through real touches at world points and the manual clock: drags along the
// allowed axes and the bounds, the glide and the relaxation, offsets over time, listeners above it, container
// replacement, and the scissor clip read back from the screen.
#include "engine/nodes/ScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/Scene.h"
#include "engine/testing/CaseName.h"
#include "engine/testing/EngineTest.h"
#include "tests/engine/nodes/NodesTestSupport.h"

namespace engine::testing {
namespace {

// A 100 x 100 view at (50, 50) over 300 x 150 of content: offsets run from (-200, -50) to (0, 0).
class ScrollViewTest : public EngineTest {
  protected:
    void SetUp() override {
        scene = engine.runScene();
        view = ScrollView::create(Size(100, 100));
        view->setPosition(50, 50);
        view->setContentSize(Size(300, 150));
        // Bounce is off for the fixture, so drags and glides clamp at the bounds; the bounce test
        // turns it on itself.
        view->setBounceable(false);
        // Each reported offset is read back from the view inside the callback, so the list holds
        // what a listener would see at that moment.
        view->setScrollCallback([this](ScrollView* v) { reported.push_back(v->getContentOffset()); });
        scene->addChild(view);
    }

    // A drag with no frame in between, so no glide has run yet when it returns.
    void dragBy(const Vec2& from, const Vec2& delta) { engine.drag(from, from + delta, 4); }

    Scene* scene = nullptr;
    ScrollView* view = nullptr;
    // Offsets in the order the callback reported them. Nothing empties the list within a test, so
    // an empty list means that no change was ever reported.
    std::vector<Vec2> reported;
};

struct DragCase {
    const char* name;
    ScrollView::Direction direction;
    Vec2 delta;
    Vec2 offset;  // after the drag, before any frame
};

class ScrollViewDragTest : public ScrollViewTest, public ::testing::WithParamInterface<DragCase> {};

// Every case starts at offset (0, 0) with the finger at the centre of the view, so the expected
// offset is the delta with the blocked axes zeroed and the rest clamped to the bounds.
TEST_P(ScrollViewDragTest, DragMovesAlongAllowedAxesWithinBounds) {
    const DragCase& c = GetParam();
    view->setDirection(c.direction);
    dragBy(Vec2(100, 100), c.delta);
    EXPECT_EQ(view->getContentOffset(), c.offset) << c.name;
    EXPECT_FALSE(view->isDragging());
    // Two cases end at zero for different reasons, no allowed axis and a clamp at the max edge;
    // neither may fire the callback.
    if (c.offset == Vec2::ZERO) {
        EXPECT_TRUE(reported.empty()) << c.name << ": no change, no callback";
    } else {
        ASSERT_FALSE(reported.empty()) << c.name;
        EXPECT_EQ(reported.back(), c.offset) << c.name;
    }
}

// In the last case a delta of (-90, -90) keeps its x, which lies within -200 to 0, while y stops
// at -50: each axis is clamped by itself.
INSTANTIATE_TEST_SUITE_P(
    Directions, ScrollViewDragTest,
    ::testing::Values(DragCase{"horizontal", ScrollView::HORIZONTAL, Vec2(-30, -20), Vec2(-30, 0)},
                      DragCase{"vertical", ScrollView::VERTICAL, Vec2(-30, -20), Vec2(0, -20)},
                      DragCase{"both", ScrollView::BOTH, Vec2(-30, -20), Vec2(-30, -20)},
                      DragCase{"none", ScrollView::NONE, Vec2(-30, -20), Vec2(0, 0)},
                      DragCase{"past the max edge", ScrollView::BOTH, Vec2(40, 40), Vec2(0, 0)},
                      DragCase{"past the min edge", ScrollView::BOTH, Vec2(-90, -90), Vec2(-90, -50)}),
    engine::testing::CaseName());

TEST_F(ScrollViewTest, ClaimsOnlyTouchesInsideTheVisibleViewRectangle) {
    struct Case {
        const char* name;
        Vec2 at;
        bool hideParent;
        bool touchEnabled;
        bool claims;
    };
    // The view covers 50 to 150 on both axes, so x = 45 misses it by five points and y = 151 by
    // one.
    const Case cases[] = {
        {"inside", Vec2(60, 140), false, true, true},
        {"left of the view", Vec2(45, 100), false, true, false},
        {"above the view", Vec2(100, 151), false, true, false},
        {"hidden parent", Vec2(100, 100), true, true, false},
        {"touch disabled", Vec2(100, 100), false, false, false},
    };
    Node* parent = Node::create();
    // The extra reference keeps the view alive between its two parents. Removing it without
    // clean-up keeps its touch listener, which the cases below need.
    view->retain();
    view->removeFromParentAndCleanup(false);
    parent->addChild(view);
    view->release();
    scene->addChild(parent);
    for (const Case& c : cases) {
        parent->setVisible(!c.hideParent);
        view->setTouchEnabled(c.touchEnabled);
        engine.touchBegan(c.at);
        // Checked before any move, so it shows the claim itself; the offset check below shows that
        // an unclaimed touch moves nothing either.
        EXPECT_EQ(view->isDragging(), c.claims) << c.name;
        engine.touchMoved(c.at + Vec2(-10, 0));
        engine.touchEnded(c.at + Vec2(-10, 0));
        EXPECT_EQ(view->getContentOffset().x, c.claims ? -10.0f : 0.0f) << c.name;
        // Each case expects -10 or 0 measured from zero, so the offset of a claimed drag must not
        // carry over.
        view->setContentOffset(Vec2::ZERO);
    }
}

// The finger moves by (-40, -20) on screen, which at scale 2 is (-20, -10) in the view's own
// points. The touch starts at (200, 200), outside the unscaled view, so hit testing has to follow
// the scale too.
TEST_F(ScrollViewTest, DragInAScaledViewFollowsTheFingerOnScreen) {
    view->setScale(2.0f);  // the view now covers (50, 50) to (250, 250) on screen
    engine.touchBegan(Vec2(200, 200));
    engine.touchMoved(Vec2(160, 180));
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_EQ(view->getContentOffset(), Vec2(-20, -10));
    engine.touchCancelled(Vec2(160, 180));
}

TEST_F(ScrollViewTest, AFlickGlidesOnAndComesToRest) {
    view->setDirection(ScrollView::HORIZONTAL);
    // The smallest x offset becomes 100 - 3000 = -2900, far beyond the reach of the glide, so only
    // its decay can stop it.
    view->setContentSize(Size(3000, 100));
    engine.touchBegan(Vec2(140, 100));
    engine.touchMoved(Vec2(130, 100));
    engine.touchEnded(Vec2(120, 100));  // the last step is 10 points
    EXPECT_EQ(view->getContentOffset(), Vec2(-20, 0));
    engine.step();
    EXPECT_EQ(view->getContentOffset(), Vec2(-30, 0)) << "the first glide step is the last move";
    engine.step();
    EXPECT_FLOAT_EQ(view->getContentOffset().x, -30.0f - 10.0f * ScrollView::GLIDE_DECAY);
    // With steps shrinking by 0.95, the 45th is about 1.05 points and the next would be 0.99, so
    // the glide ends after 45 frames, well within these two seconds.
    engine.advance(2.0);
    const Vec2 rest = view->getContentOffset();
    engine.advance(1.0);
    EXPECT_EQ(view->getContentOffset(), rest) << "the glide has stopped";
    // 10 + 9.5 + ... while the step is at least a point: about 180 points beyond the release.
    EXPECT_NEAR(rest.x, -20.0f - 180.1f, 0.5f);
}

// The release at -80 with a 40-point step glides to -120, -158 and -194.1; the next step of about
// 34 points would overshoot and is cut off at -200.
TEST_F(ScrollViewTest, GlideStopsAtTheEdgeWithoutBounceAndASlowReleaseDoesNotGlide) {
    engine.touchBegan(Vec2(140, 100));
    engine.touchMoved(Vec2(100, 100));
    engine.touchEnded(Vec2(60, 100));
    engine.advance(2.0);
    EXPECT_EQ(view->getContentOffset(), Vec2(-200, 0));

    view->setContentOffset(Vec2(-100, 0));
    engine.touchBegan(Vec2(140, 100));
    engine.touchMoved(Vec2(120, 100));
    // Half a point, followed by a release on the same spot, is less than the one point a glide
    // step needs, so the offset stays at -100 - 20 - 0.5.
    engine.touchMoved(Vec2(119.5f, 100));
    engine.touchEnded(Vec2(119.5f, 100));
    engine.advance(1.0);
    EXPECT_EQ(view->getContentOffset(), Vec2(-120.5f, 0));
}

TEST_F(ScrollViewTest, WithBounceADragPassesTheEdgeAndRelaxesBackExactly) {
    view->setBounceable(true);
    engine.touchBegan(Vec2(60, 60));
    engine.touchMoved(Vec2(90, 60));
    EXPECT_EQ(view->getContentOffset(), Vec2(30, 0));
    engine.touchEnded(Vec2(90, 60));
    // Halfway through, only a value strictly between the edge and the release point is required,
    // whatever curve the relaxation follows.
    engine.advance(double(ScrollView::RELAX_TIME / 2));
    EXPECT_GT(view->getContentOffset().x, 0.0f);
    EXPECT_LT(view->getContentOffset().x, 30.0f);
    engine.advance(double(ScrollView::RELAX_TIME));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(reported.back(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, OffsetInDurationLandsExactlyAndReportsEveryFrame) {
    // The map's case: a screen-sized view over 1340 x 2050, scrolled to an uneven point in 2 s.
    view->setViewSize(Size(640, 960));
    // The offsets now run from (-700, -1090) to (0, 0), so the target below is inside them and is
    // not clamped.
    view->setContentSize(Size(1340, 2050));
    const Vec2 target(-218.8f, 0);
    view->setContentOffsetInDuration(target, 2.0f);
    engine.advance(1.0);
    // Half of -218.8 is -109.4. One frame at 60 a second moves about 1.8 points, so the tolerance
    // allows for being one frame off.
    EXPECT_NEAR(view->getContentOffset().x, -109.4f, 2.0f);
    const size_t midway = reported.size();
    EXPECT_GE(midway, 59u);
    // The extra tenth of a second takes the clock past the end of the animation, so the exact
    // comparison does not depend on rounding of frame times.
    engine.advance(1.1);
    EXPECT_EQ(view->getContentOffset(), target);
    EXPECT_EQ(reported.back(), target);

    // Without bounce the target is clamped; a touch stops the animation where it is.
    view->setContentOffsetInDuration(Vec2(-5000, -5000), 1.0f);
    engine.advance(1.1);
    EXPECT_EQ(view->getContentOffset(), view->minContainerOffset());
    view->setContentOffsetInDuration(Vec2::ZERO, 1.0f);
    engine.advance(0.5);
    engine.touchBegan(Vec2(100, 100));
    // Read after the touch began; the finger then stays down for a second, longer than the
    // animation had left to run.
    const Vec2 held = view->getContentOffset();
    engine.advance(1.0);
    EXPECT_EQ(view->getContentOffset(), held);
    engine.touchEnded(Vec2(100, 100));
}

TEST_F(ScrollViewTest, TouchesPassThroughTheViewAndListenersAboveItThatDoNotSwallow) {
    // A claiming listener drawn above the view and one drawn below it.
    struct Claimer {
        Node* node = nullptr;
        int began = 0;
        int ended = 0;
    };
    // The listeners capture the claimer by reference, so it must outlive them.
    auto addClaimer = [&](Claimer& claimer, int z, bool swallow) {
        claimer.node = Node::create();
        scene->addChild(claimer.node, z);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // Counts the touch and claims it in one expression, since the incremented count is always
        // above zero.
        listener->onTouchBegan = [&claimer](Touch*, Event*) { return ++claimer.began > 0; };
        listener->onTouchEnded = [&claimer](Touch*, Event*) { ++claimer.ended; };
        engine.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                        claimer.node);
    };
    // The listener behind the view tells the two cases apart: it gets the touch only if neither
    // the front listener nor the view swallows it.
    for (bool swallow : {false, true}) {
        Claimer front, back;
        addClaimer(front, 10, swallow);
        addClaimer(back, -10, false);
        view->setContentOffset(Vec2::ZERO);
        dragBy(Vec2(100, 100), Vec2(-30, -20));
        const std::string label = swallow ? "swallowing front" : "non-swallowing front";
        EXPECT_EQ(front.began, 1) << label;
        EXPECT_EQ(front.ended, 1) << label;
        EXPECT_EQ(view->getContentOffset(), swallow ? Vec2::ZERO : Vec2(-30, -20)) << label;
        EXPECT_EQ(back.began, swallow ? 0 : 1) << label << ": the view itself does not swallow";
        // Both nodes go before their claimers leave scope, as the listeners refer to them, and the
        // next round then starts with only its own two listeners.
        front.node->removeFromParent();
        back.node->removeFromParent();
    }
}

TEST_F(ScrollViewTest, ReplacingTheContainerKeepsOffsetsInsideTheNewBounds) {
    view->setContentOffset(Vec2(-150, -40));
    Node* old = view->getContainer();
    // Keeps the old container alive after the view lets go of it, so that its parent, actions and
    // position can still be checked.
    old->retain();
    // Leaves an action running on the old container, which the replacement has to stop.
    view->setContentOffsetInDuration(Vec2(-10, -10), 1.0f);

    Node* small = Node::create();
    small->setContentSize(Size(150, 60));
    small->setPosition(-120, -30);  // beyond the new bounds on x
    view->setContainer(small);
    EXPECT_EQ(view->getContainer(), small);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(old->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(view->getContentSize(), Size(150, 60));
    // On x the limit is 100 - 150 = -50. On y, 100 - 60 would give +40, above the largest offset
    // of 0, so the range shrinks to 0 alone and the position (-120, -30) is pulled to (-50, 0).
    EXPECT_EQ(view->minContainerOffset(), Vec2(-50, 0)) << "content lower than the view rests at 0";
    EXPECT_EQ(view->getContentOffset(), Vec2(-50, 0));

    // Only x follows the drag, from -50 to -30; y has no room to move.
    dragBy(Vec2(100, 100), Vec2(20, 20));
    EXPECT_EQ(view->getContentOffset(), Vec2(-30, 0));
    EXPECT_EQ(old->getPosition(), Vec2(-150, -40)) << "the old container is left alone";
    old->release();

    // Taking the container away leaves a view that claims nothing and answers a zero offset.
    view->removeChild(small);
    EXPECT_EQ(view->getContainer(), nullptr);
    EXPECT_EQ(view->getContentOffset(), Vec2::ZERO);
    engine.touchBegan(Vec2(100, 100));
    EXPECT_FALSE(view->isDragging());
    engine.touchEnded(Vec2(100, 100));
    view->setContainer(nullptr);
    EXPECT_TRUE(engine.logContains("ScrollView::setContainer was given no container"));
}

// Adding the view again has to restore both what receives touches and what runs each frame: the
// drag alone reaches -80, and only the glide can carry it on to the edge at -200.
TEST_F(ScrollViewTest, AViewAddedAgainAfterCleanUpStillDrags) {
    view->retain();
    view->removeFromParent();  // clean-up drops its listener and update
    scene->addChild(view);
    view->release();
    engine.touchBegan(Vec2(140, 100));
    engine.touchMoved(Vec2(100, 100));
    engine.touchEnded(Vec2(60, 100));
    engine.advance(2.0);
    EXPECT_EQ(view->getContentOffset(), Vec2(-200, 0)) << "drag and glide both run again";
}

class ScrollViewClipTest : public NodesTest {};

TEST_F(ScrollViewClipTest, NothingIsDrawnOutsideTheViewRectangle) {
    const Color4B red(255, 0, 0, 255);
    // The unclipped round is the control: it shows that the content really fills the screen, so
    // the smaller picture in the other round comes from the clip alone.
    for (bool clipping : {true, false}) {
        Node* root = Node::create();
        ScrollView* view = ScrollView::create(Size(32, 32), LayerColor::create(red, 64, 64));
        view->setPosition(16, 16);
        // Cancels the view's own position of (16, 16), which puts the content's corner at the
        // screen's origin; the smallest offset is 32 - 64 = -32, so this one is within the bounds.
        view->setContentOffset(Vec2(-16, -16));  // the content covers the whole screen
        view->setClippingToBounds(clipping);
        root->addChild(view);
        Image* image = render(root);
        // The clipped rectangle has 16 points of margin on every side of the 64-point screen, so
        // it reads the same whether rows count from the top or the bottom.
        const Rect expected = clipping ? Rect(16, 16, 32, 32) : Rect(0, 0, 64, 64);
        EXPECT_EQ(inkBounds(image), expected) << "clipping " << clipping;
        EXPECT_FALSE(renderer->isScissorEnabled()) << "the clip is popped again";
    }
}

}  // namespace
}  // namespace engine::testing

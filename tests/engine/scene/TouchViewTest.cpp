// The view: design resolution policies (scale, viewport, visible size and origin), the conversion of
// screen pixels (top left, y down) into world points, and how platform fingers become touches.
#include <gtest/gtest.h>

#include "engine/base/ReleasePool.h"
#include "engine/scene/Touch.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/scene/EventTestStage.h"

namespace engine::testing_events {
namespace {

// Checks the view from two sides: the geometry it derives from a policy, and the touches it makes
// from platform reports. A parameterised test builds one view per table row and compares its
// getters and point conversions with the row's figures. The finger tests send screen pixels
// through the stage's view to a listener, which adds a line of text to _seen for each call it
// gets. Comparing that list as a whole checks phase, id, position and order together.
struct ViewCase {
    const char* name;
    Size frame;
    Size design;
    ResolutionPolicy policy;
    float scaleX, scaleY;
    Rect viewPort;
    Size designAfter;  // the policy may adapt one side
    Size visibleSize;
    Vec2 visibleOrigin;
    // This point can lie outside the design area. With SHOW_ALL the 360-pixel bar above the
    // picture is 360 / 1.6875 = 213.33 units high, so the screen's top edge is at 960 + 213.33 =
    // 1173.33.
    Vec2 worldOfScreenTopLeft;
};

class ViewGeometry : public ::testing::TestWithParam<ViewCase> {
  protected:
    // The tests take views from create and do not release them, so the pool is drained after each
    // case, even when an ASSERT has ended the case early.
    void TearDown() override { ReleasePool::getInstance()->drain(); }
};

// Wide enough for the table's figures, which are rounded to four decimals, and for float error at
// sizes of about 2000 pixels.
constexpr float TOLERANCE = 0.01f;

void expectNear(const Vec2& actual, const Vec2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, TOLERANCE) << what;
    EXPECT_NEAR(actual.y, expected.y, TOLERANCE) << what;
}

TEST_P(ViewGeometry, FollowsThePolicy) {
    const ViewCase& c = GetParam();
    GLView* view = GLView::create(c.frame);
    ASSERT_NE(view, nullptr);
    view->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
    EXPECT_NEAR(view->getScaleX(), c.scaleX, 1e-4f);
    EXPECT_NEAR(view->getScaleY(), c.scaleY, 1e-4f);
    expectNear(view->getViewPortRect().origin, c.viewPort.origin, "viewport origin");
    expectNear(Vec2(view->getViewPortRect().size), Vec2(c.viewPort.size), "viewport size");
    expectNear(Vec2(view->getDesignResolutionSize()), Vec2(c.designAfter), "design size");
    expectNear(Vec2(view->getVisibleSize()), Vec2(c.visibleSize), "visible size");
    expectNear(view->getVisibleOrigin(), c.visibleOrigin, "visible origin");

    expectNear(view->convertScreenToWorld(Vec2::ZERO), c.worldOfScreenTopLeft, "screen top left");
    // The frame's centre is the design centre whatever the policy.
    Vec2 centre(c.frame.width / 2, c.frame.height / 2);
    // Read back from the view because the policy may have changed it: FIXED_WIDTH turns 640x960
    // into 640x1387, since 2340 / 1.6875 = 1386.67 is rounded up, and the centre is then at y
    // 693.5.
    Size design = view->getDesignResolutionSize();
    expectNear(view->convertScreenToWorld(centre), Vec2(design.width / 2, design.height / 2), "frame centre");
    Vec2 world(123.5f, 456.25f);
    // This shows that the two conversions undo each other. A mistake made in both directions would
    // cancel out here, so the fixed points above are needed as well.
    expectNear(view->convertScreenToWorld(view->convertWorldToScreen(world)), world, "round trip");
}

// 1080x2340 against 640x960: the width ratio is 1.6875, the height ratio 2.4375.
const ViewCase VIEW_CASES[] = {
    {"TallPhoneNoBorder", Size(1080, 2340), Size(640, 960), ResolutionPolicy::NO_BORDER, 2.4375f, 2.4375f,
     Rect(-240, 0, 1560, 2340), Size(640, 960), Size(443.0769f, 960), Vec2(98.4615f, 0), Vec2(98.4615f, 960)},
    {"TallPhoneNoBorderMatchingAspect", Size(1080, 2340), Size(640, 1386.6667f), ResolutionPolicy::NO_BORDER,
     1.6875f, 1.6875f, Rect(0, 0, 1080, 2340), Size(640, 1386.6667f), Size(640, 1386.6667f), Vec2(0, 0),
     Vec2(0, 1386.6667f)},
    {"TabletNoBorder", Size(1536, 2048), Size(640, 960), ResolutionPolicy::NO_BORDER, 2.4f, 2.4f,
     Rect(0, -128, 1536, 2304), Size(640, 960), Size(640, 853.3333f), Vec2(0, 53.3333f), Vec2(0, 906.6667f)},
    {"SameSizeNoBorder", Size(640, 960), Size(640, 960), ResolutionPolicy::NO_BORDER, 1, 1,
     Rect(0, 0, 640, 960), Size(640, 960), Size(640, 960), Vec2(0, 0), Vec2(0, 960)},
    {"TallPhoneShowAll", Size(1080, 2340), Size(640, 960), ResolutionPolicy::SHOW_ALL, 1.6875f, 1.6875f,
     Rect(0, 360, 1080, 1620), Size(640, 960), Size(640, 960), Vec2(0, 0), Vec2(0, 1173.3333f)},
    {"TallPhoneExactFit", Size(1080, 2340), Size(640, 960), ResolutionPolicy::EXACT_FIT, 1.6875f, 2.4375f,
     Rect(0, 0, 1080, 2340), Size(640, 960), Size(640, 960), Vec2(0, 0), Vec2(0, 960)},
    {"TallPhoneFixedWidth", Size(1080, 2340), Size(640, 960), ResolutionPolicy::FIXED_WIDTH, 1.6875f, 1.6875f,
     Rect(0, -0.28125f, 1080, 2340.5625f), Size(640, 1387), Size(640, 1387), Vec2(0, 0), Vec2(0, 1386.8333f)},
    {"TallPhoneFixedHeight", Size(1080, 2340), Size(640, 960), ResolutionPolicy::FIXED_HEIGHT, 2.4375f,
     2.4375f, Rect(-1.125f, 0, 1082.25f, 2340), Size(444, 960), Size(444, 960), Vec2(0, 0),
     Vec2(0.4615f, 960)},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Screens, ViewGeometry, ::testing::ValuesIn(VIEW_CASES),
                         [](const ::testing::TestParamInfo<ViewCase>& p) { return p.param.name; });

TEST(ViewSetUp, RefusesEmptyFramesAndKeepsThePolicyWhenTheFrameChanges) {
    testing::LogCapture log;
    EXPECT_EQ(GLView::create(Size(0, 960)), nullptr);
    EXPECT_TRUE(log.contains("Cannot create a view with a frame of 0.0 x 960.0 pixels"));
    GLView* view = GLView::create(Size(640, 960));
    ASSERT_NE(view, nullptr);
    // Until a policy is set, the design size equals the frame size.
    EXPECT_EQ(view->getDesignResolutionSize(), Size(640, 960));
    view->setDesignResolutionSize(640, 960, ResolutionPolicy::NO_BORDER);
    // The new frame must be fitted with the stored policy: the scale goes from 1 to the larger of
    // 1080 / 640 and 2340 / 960, which is 2.4375.
    view->setFrameSize(Size(1080, 2340));
    EXPECT_NEAR(view->getScaleX(), 2.4375f, 1e-4f);
    view->setDesignResolutionSize(-1, 960, ResolutionPolicy::SHOW_ALL);  // ignored
    EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::NO_BORDER);
    EXPECT_TRUE(log.contains("Ignoring a design resolution of -1.0 x 960.0"));
    // A plain TEST has no fixture to drain the pool, so it happens here.
    ReleasePool::getInstance()->drain();
}

// --- fingers ------------------------------------------------------------------------------------------

class Fingers : public EventStage {
  protected:
    void SetUp() override {
        // The view, the scene and the dispatcher used below come from the base class, so its
        // set-up has to run first.
        EventStage::SetUp();
        _view->setFrameSize(Size(1080, 2340));
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch* touch, Event*) {
            _seen.push_back(describe("began", touch));
            // Returning true claims the touch; without it the moves and the end of this touch
            // would not reach the listener.
            return true;
        };
        listener->onTouchMoved = [this](Touch* touch, Event*) { _seen.push_back(describe("moved", touch)); };
        listener->onTouchEnded = [this](Touch* touch, Event*) { _seen.push_back(describe("ended", touch)); };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, child(_scene));
    }
    // Prints the engine's touch id, not the platform's finger number, and rounds the location to
    // one decimal so that it can be compared as text.
    std::string describe(const char* phase, Touch* touch) {
        return std::string(phase) + " " + std::to_string(touch->getId()) + " " +
               pointText(touch->getLocation(), 1);
    }
    std::vector<std::string> _seen;
};

TEST_F(Fingers, ScreenPixelsArriveAsWorldPointsOnATallPhone) {
    // 640x960 NO_BORDER on 1080x2340: scale 2.4375, the design space starts 240 pixels left of the screen.
    sendScreen(Phase::BEGIN, 42, Vec2(540, 1170));
    // x is (0 + 240) / 2.4375 = 98.46, printed as 98.5, and y is 2340 / 2.4375 = 960, because the
    // screen's top is the top of the design space.
    sendScreen(Phase::MOVE, 42, Vec2(0, 0));
    sendScreen(Phase::END, 42, Vec2(1080, 2340));
    // Platform finger 42 arrives as touch 0: ids are given out by the view and stay the same from
    // begin to end.
    EXPECT_EQ(_seen, (std::vector<std::string>{"began 0 (320.0,480.0)", "moved 0 (98.5,960.0)",
                                               "ended 0 (541.5,0.0)"}));
    EXPECT_EQ(_view->getTouchCount(), 0u);
}

TEST_F(Fingers, StrayReportsAreIgnoredAndMultiTouchCanBeSwitchedOff) {
    sendScreen(Phase::MOVE, 5, Vec2(540, 1170));  // never went down
    sendScreen(Phase::BEGIN, 5, Vec2(540, 1170));
    sendScreen(Phase::BEGIN, 5, Vec2(0, 0));  // already down
    sendScreen(Phase::BEGIN, 6, Vec2(540, 0));
    // A count of three without arrays must change nothing, so the two fingers already down stay
    // the only ones counted.
    _view->handleTouchesBegin(3, nullptr, nullptr, nullptr);  // an unreadable report
    EXPECT_EQ(_view->getTouchCount(), 2u);
    sendScreen(Phase::END, 5, Vec2(540, 1170));
    sendScreen(Phase::END, 6, Vec2(540, 0));
    sendScreen(Phase::END, 6, Vec2(540, 0));  // already up
    // Fingers 5 and 6 become touches 0 and 1 in the order they went down. The stray reports add no
    // line and use up no id.
    EXPECT_EQ(_seen, (std::vector<std::string>{"began 0 (320.0,480.0)", "began 1 (320.0,960.0)",
                                               "ended 0 (320.0,480.0)", "ended 1 (320.0,960.0)"}));

    _seen.clear();
    _view->setMultipleTouchEnabled(false);
    sendScreen(Phase::BEGIN, 1, Vec2(540, 1170));
    sendScreen(Phase::BEGIN, 2, Vec2(540, 0));  // a second finger while one is down
    sendScreen(Phase::MOVE, 2, Vec2(0, 0));
    sendScreen(Phase::END, 1, Vec2(540, 1170));
    sendScreen(Phase::END, 2, Vec2(540, 0));
    // The 2 is the engine's id for platform finger 1: numbering goes on after 0 and 1 although
    // both have ended. Platform finger 2 leaves no line at all, as its move and end belong to a
    // touch that was refused.
    EXPECT_EQ(_seen, (std::vector<std::string>{"began 2 (320.0,480.0)", "ended 2 (320.0,480.0)"}));
}

}  // namespace
}  // namespace engine::testing_events

// Scroll and page views reaching their end positions deterministically: timed scrolls on a very wide
// container, the events on the way, drags that start on a button, and page turns by call and by swipe.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using ScrollEvent = engine::ui::ScrollView::EventType;

namespace {

// Moves scroll and page views by call and by injected touch, then compares the inner container's
// position with exact numbers. Scrolling right or up to later content means a negative container
// position, from 0 down to the view's size minus the container's. Time passes only when a test
// steps or advances the engine, so a timed scroll has to be followed by enough frames before its
// end is checked. Listeners collect events in local lists, which lets the tests check their order
// and count as well as the final place.
class ScrollViewTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override { scene = engine.runScene(); }

    // A 640 x 400 horizontal view over a 2000-point container on the scene, holding a 200-point button
    // centred at (320, 200).
    ui::ScrollView* viewWithButton(ui::Button*& button) {
        auto* view = ui::ScrollView::create();
        view->setContentSize(Size(640, 400));
        view->setDirection(ui::ScrollView::Direction::HORIZONTAL);
        view->setInnerContainerSize(Size(2000, 400));
        scene->addChild(view);
        button = ui::Button::create();
        // Turned off before the size is set, so the button keeps the 200 x 200 given here instead
        // of taking a size from its content.
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(Size(200, 200));
        button->setPosition(Vec2(320, 200));
        view->addChild(button);
        return view;
    }

    Scene* scene = nullptr;
};

TEST_F(ScrollViewTest, TimedHorizontalScrollOnATenMillionPointContainerLandsExactly) {
    auto* view = ui::ScrollView::create();
    view->setContentSize(Size(640, 960));
    view->setDirection(ui::ScrollView::Direction::HORIZONTAL);
    view->setInnerContainerSize(Size(10000000, 1136));
    scene->addChild(view);
    view->setInnerContainerPosition(Vec2(-5000000, 0));
    std::vector<ScrollEvent> events;
    std::vector<float> xs;
    // Both lists grow together, so the same index gives an event and the position at which it was
    // reported.
    view->addEventListener([&](Ref*, ScrollEvent type) {
        events.push_back(type);
        xs.push_back(view->getInnerContainerPosition().x);
    });
    view->scrollToPercentHorizontal(49.95f, 3.0f, true);
    // The range is the container width minus the view width: 9,999,360 * 0.4995 = 4,994,680.32
    // points to the left.
    const double target = -(10000000.0 - 640.0) * 0.4995;
    engine.advance(1.5);
    // With the slowing curve, half the time leaves 0.5 cubed, or 12.5 %, of the way. The whole way
    // is 5319.68 points, so 4654.72 are done and x is about -4,995,345.28.
    const double expectedMid = -5000000.0 + (target + 5000000.0) * (1.0 - std::pow(0.5, 3.0));
    EXPECT_NEAR(view->getInnerContainerPosition().x, expectedMid, 1.0);
    engine.advance(1.5);
    // The end is compared exactly, as the target rounded to a float, so adding up small steps must
    // not leave a remainder.
    EXPECT_EQ(view->getInnerContainerPosition().x, float(target));
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(std::count(events.begin(), events.end(), ScrollEvent::AUTOSCROLL_ENDED), 1);
    // One move per frame at most; at 5,000,000 points a float moves in steps of 0.5, so the last frames
    // of the slow end may not move at all (and report nothing).
    EXPECT_GT(std::count(events.begin(), events.end(), ScrollEvent::SCROLLING), 150);
    // Three seconds at 60 frames each second give at most 180 moves.
    EXPECT_LE(std::count(events.begin(), events.end(), ScrollEvent::SCROLLING), 180);
    for (size_t i = 1; i < xs.size(); ++i) {
        if (events[i] == ScrollEvent::SCROLLING) {
            EXPECT_GT(xs[i], xs[i - 1]) << "every reported move moves the row right";
        }
    }
    engine.advance(1.0);
    EXPECT_EQ(events.back(), ScrollEvent::AUTOSCROLL_ENDED) << "nothing moves afterwards";
}

TEST_F(ScrollViewTest, VerticalEndsAndPercentsAreReachedAndReported) {
    auto* view = ui::ScrollView::create();
    view->setContentSize(Size(200, 300));
    view->setInnerContainerSize(Size(200, 1300));
    scene->addChild(view);
    // The container is 1000 points taller than the view. At y = -1000 its top edge meets the top
    // of the view, and at y = 0 its bottom edge meets the bottom.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -1000)) << "a list starts at its top";
    std::vector<ScrollEvent> events;
    view->addEventListener([&](Ref*, ScrollEvent type) { events.push_back(type); });
    struct Case {
        // A plain function pointer is enough, since the lambdas below capture nothing and take the
        // view as an argument.
        void (*scroll)(ui::ScrollView*);
        float y;
        ScrollEvent end;
    };
    // The order matters: the cases alternate between bottom and top, so each starts at the end
    // opposite to its goal and has the full 1000 points to cover.
    const std::vector<Case> cases = {
        {[](ui::ScrollView* v) { v->scrollToBottom(0.5f, false); }, 0, ScrollEvent::SCROLL_TO_BOTTOM},
        {[](ui::ScrollView* v) { v->scrollToTop(0.5f, true); }, -1000, ScrollEvent::SCROLL_TO_TOP},
        {[](ui::ScrollView* v) { v->scrollToPercentVertical(100, 0.2f, true); }, 0,
         ScrollEvent::SCROLL_TO_BOTTOM},
        {[](ui::ScrollView* v) { v->jumpToPercentVertical(0); }, -1000, ScrollEvent::SCROLL_TO_TOP},
    };
    for (const Case& c : cases) {
        events.clear();
        c.scroll(view);
        // Half a second covers the longest of the scrolls; the jump needs no time.
        engine.advance(0.5);
        EXPECT_EQ(view->getInnerContainerPosition().y, c.y);
        EXPECT_NE(std::find(events.begin(), events.end(), c.end), events.end());
    }
}

TEST_F(ScrollViewTest, ADragThatBeginsOnAButtonScrollsAndCancelsTheButton) {
    ui::Button* button = nullptr;
    ui::ScrollView* view = viewWithButton(button);
    std::vector<ui::TouchEventType> touches;
    button->addTouchEventListener([&](Ref*, ui::TouchEventType type) { touches.push_back(type); });

    engine.tap({320, 200});
    EXPECT_EQ(touches.back(), ui::TouchEventType::ENDED);
    EXPECT_EQ(view->getInnerContainerPosition().x, 0.0f) << "a tap does not scroll";

    // The button reaches from x = 220 to 420, so the touch begins on it. The view takes the drag
    // over and the button gets CANCELED in place of ENDED.
    engine.drag({400, 200}, {300, 200}, 4);
    EXPECT_EQ(touches.back(), ui::TouchEventType::CANCELED);
    EXPECT_LT(view->getInnerContainerPosition().x, -80.0f);

    view->setTouchEnabled(false);
    engine.advance(1.0);  // the glide after the drag ends
    float x = view->getInnerContainerPosition().x;
    // The button moves with the container, so its centre is now at 320 + x. Starting 50 points to
    // the right and ending 50 to the left keeps the finger within its half width of 100.
    float buttonX = 320 + x;
    engine.drag({buttonX + 50, 200}, {buttonX - 50, 200}, 4);
    EXPECT_EQ(view->getInnerContainerPosition().x, x) << "touch off: no scrolling";
    EXPECT_EQ(touches.back(), ui::TouchEventType::ENDED) << "the button still takes its touch";
}

TEST_F(ScrollViewTest, AScrollViewRemovedByItsScrollEventDuringADragFromAButtonIsNotTouchedAgain) {
    ui::Button* button = nullptr;
    ui::ScrollView* view = viewWithButton(button);
    std::vector<ui::TouchEventType> touches;
    button->addTouchEventListener([&](Ref*, ui::TouchEventType type) { touches.push_back(type); });
    int scrolls = 0;
    view->addEventListener([&scrolls](Ref* sender, ScrollEvent type) {
        // Removal happens inside the view's own event, on the first move, while the touch is still
        // down and the rest of the drag is yet to come.
        if (type == ScrollEvent::SCROLLING && ++scrolls == 1) {
            static_cast<Node*>(sender)->removeFromParent();
        }
    });
    engine.drainPool();  // the scene holds the only reference to the view

    engine.drag({400, 200}, {300, 200}, 4);
    // A second event would mean that the removed view went on scrolling with the remaining moves.
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(touches.front(), ui::TouchEventType::BEGAN);
}

TEST_F(ScrollViewTest, PageViewTurnsByIndexByCallAndBySwipe) {
    auto* pages = ui::PageView::create();
    pages->setContentSize(Size(640, 400));
    for (int i = 0; i < 3; ++i) {
        pages->addPage(ui::Layout::create());
    }
    scene->addChild(pages);
    int turns = 0;
    pages->addEventListener([&turns](Ref*, ui::PageView::EventType) { ++turns; });

    pages->setCurrentPageIndex(2);
    // Page 2 starts two page widths in, so the container stands at -2 * 640.
    EXPECT_EQ(pages->getInnerContainerPosition().x, -1280.0f);
    // One more frame gives an event that is reported late the chance to show up before the count
    // is checked.
    engine.step();
    EXPECT_EQ(turns, 0) << "jumping to a page reports nothing";

    pages->scrollToPage(1);
    // The index changes as soon as the turn begins, while the container needs PAGE_TURN_TIME to
    // get there.
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    engine.advance(double(ui::PageView::PAGE_TURN_TIME));
    EXPECT_EQ(pages->getInnerContainerPosition().x, -640.0f);
    EXPECT_EQ(turns, 1);

    struct Swipe {
        float from, to;
        int page;
    };
    // The swipes follow on from page 1. Moving 200 points left turns to page 2, and a further
    // swipe left stays there because it is the last. Three swipes right then lead to 1, to 0, and
    // again to 0, since there is no page before the first.
    for (const Swipe& s :
         std::vector<Swipe>{{500, 300, 2}, {300, 250, 2}, {100, 600, 1}, {100, 600, 0}, {100, 600, 0}}) {
        engine.drag({s.from, 200}, {s.to, 200}, 5);
        engine.advance(0.5);
        EXPECT_EQ(pages->getCurrentPageIndex(), s.page) << s.from << " -> " << s.to;
        // For page 0 the product is -0.0, which compares equal to 0.0.
        EXPECT_EQ(pages->getInnerContainerPosition().x, -640.0f * float(s.page));
    }
}

}  // namespace

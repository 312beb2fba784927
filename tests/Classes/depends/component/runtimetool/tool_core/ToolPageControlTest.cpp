// The tool shelf with drawn frames: tools spread on pages made in order of first need, the lazy layout,
// page swipes against tool drags (45 against 46 degrees, a single page, the 30-point pull), releases at a
// tenth of the width, the overscroll stop, refusals reported only outside a swipe, and the page dots.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "engine/scene/Director.h"
#include "tests/Classes/depends/component/runtimetool/tool_core/ToolCoreFixture.h"

namespace toolcore_test {
namespace {

using engine::Node;
using engine::Vec2;

constexpr float NEAR = 1e-3f;
// Frames of a 0.2 s slide, and one more for its end.
constexpr int SLIDE_FRAMES = 13;

// Each test starts with an empty shelf on the scene, drawing switched on and a cleared journal. A
// test fills the shelf, drives it with touches or direct calls, and then reads three records: the
// journal of tool events, `pagesTurned`, and the x of a page.
class ToolPageControlTest : public ToolCoreTest {
  protected:
    void SetUp() override {
        ToolCoreTest::SetUp();
        // Pages get their places just before the shelf is drawn. With drawing off they would all
        // stay at x 0, and the position checks after a step would fail.
        engine.director()->setDrawingEnabled(true);
        shelf = ToolPageControl::create(250);
        shelf->setMarginBottom(10);
        shelf->setPosition(Vec2(320, 125));  // the strip spans (0, 0) to (640, 250)
        // Records the page number, counted from one, whenever the shelf reports a turn. Jumps by
        // setPage and the timed scrollToPage are not reported, so tests can use them to prepare a
        // page without filling this list.
        shelf->setPageChaneCallback([this](int page) { pagesTurned.push_back(page); });
        scene->addChild(shelf, 100);
        journal().clear();
    }

    // `perPage` tools on each of `pages` pages, tagged "<page>.<position>", registered with the router; then
    // a drawn frame lays the shelf out.
    void fill(int pages, int perPage) {
        for (int page = 1; page <= pages; ++page) {
            for (int position = 1; position <= perPage; ++position) {
                Tool* tool = makeTool(std::to_string(page) + "." + std::to_string(position));
                // addTool counts pages from zero while tags, `pageX` and the shelf's getters count
                // from one, hence the minus one. Filling in ascending order matters, because an
                // index beyond the last page adds just one page.
                shelf->addTool(tool, page - 1);
                router->registerTool(tool);
            }
        }
        engine.step();
        journal().clear();
    }
    // Takes a page number counted from one; the page must exist. A value of 0 means the page fills
    // the strip, and its neighbours stand 640 to either side.
    float pageX(int page) const {
        return shelf->getPages().at(static_cast<size_t>(page - 1))->getPositionX();
    }
    // Began at `from`, then one move per step, then ended at the last point.
    void gesture(const Vec2& from, const std::vector<Vec2>& steps) {
        // The steps are offsets that add up, not positions: {15, 0} then {20, 0} ends 35 to the
        // right of `from`. No frame passes in between, so a hold can't ripen during a gesture.
        Vec2 at = from;
        engine.touchBegan(at);
        for (const Vec2& step : steps) {
            at = at + step;
            engine.touchMoved(at);
        }
        engine.touchEnded(at);
    }
    bool ran(const std::string& line) const {
        return std::find(journal().begin(), journal().end(), line) != journal().end();
    }

    ToolPageControl* shelf = nullptr;
    std::vector<int> pagesTurned;
    // The one tool of a page of one tool, on the current page.
    const Vec2 onTool{320, 42};
    // Inside the strip but left of a single tool centred at x 320, so the shelf gets the touch and
    // no tool does. It suits pages filled with one tool.
    const Vec2 onNoTool{100, 100};
};

TEST_F(ToolPageControlTest, ToolsAreSpreadEvenlyOverPagesMadeInOrderOfFirstNeed) {
    std::vector<Tool*> tools;
    for (int i = 0; i < 6; ++i) {
        tools.push_back(makeTool("t" + std::to_string(i)));
    }
    shelf->addTool(tools[0], 0);   // no page yet: the first
    shelf->addTool(tools[1], 2);   // beyond the last: one new page, the second
    shelf->addTool(tools[2], 1);   // beside it
    shelf->addTool(tools[3], -1);  // the first
    shelf->addTool(tools[4], 5);   // a third page, not a sixth
    shelf->addTool(tools[5], 0);
    EXPECT_EQ(shelf->getPageCount(), 3);
    // The answer packs page and position, both counted from one, into x and y. tools[2] came
    // second to the second page, and tools[5] third to the first, after tools[0] and tools[3].
    EXPECT_EQ(shelf->getPageIndexByTool(tools[2]), Vec2(2, 2));
    EXPECT_EQ(shelf->getPageIndexByTool(tools[5]), Vec2(1, 3));
    // A tool that is on no page answers (0, 0), which can't be mistaken for a real place because
    // both counts start at one.
    EXPECT_EQ(shelf->getPageIndexByTool(makeTool("stray")), Vec2(0, 0));
    EXPECT_EQ(shelf->getTool(3, 1), tools[4]);
    EXPECT_EQ(shelf->getTool(3, 2), nullptr);
    EXPECT_EQ(shelf->getTool(0, 1), nullptr);
    // An integer second argument is a position on the page and a string is a tag. With the tag
    // alone, as in the next line, the search isn't tied to one page.
    EXPECT_EQ(shelf->getTool(2, "t2"), tools[2]);
    EXPECT_EQ(shelf->getTool("t5"), tools[5]);
    EXPECT_EQ(shelf->getTool("none"), nullptr);

    // Three tools share the 640 width in slots of 213.333, each standing in the middle of its
    // slot: 106.667, 320 and 533.333. No frame is stepped in this test, so places within a page
    // don't wait for drawing, unlike the places of the pages.
    const float expectedX[] = {106.667f, 320, 533.333f};
    for (int i = 0; i < 3; ++i) {
        Tool* tool = shelf->getTool(1, i + 1);
        EXPECT_NEAR(tool->getPositionX(), expectedX[i], NEAR);
        EXPECT_EQ(tool->getPositionY(), 10);
        EXPECT_EQ(tool->getAnchorPoint(), Vec2(0.5f, 0));
    }
}

TEST_F(ToolPageControlTest, PagesAreLaidOutJustBeforeTheShelfIsDrawn) {
    for (int page = 0; page < 3; ++page) {
        // The indices 1, 2 and 3 each lie beyond the last page at that moment, so every call adds
        // one page and three pages result.
        shelf->addTool(makeTool("t"), page + 1);
    }
    engine.director()->setDrawingEnabled(false);
    engine.step();
    EXPECT_EQ(pageX(3), 0) << "not drawn yet";

    engine.director()->setDrawingEnabled(true);
    engine.step();
    EXPECT_EQ(pageX(1), 0);
    // Page n stands at (n - current) * 640, so the third page is at 1280 while the first is
    // current and at 0 once the third is.
    EXPECT_EQ(pageX(3), 1280);

    shelf->setPage(3);
    // setPage notes the new page but moves nothing until the next drawn frame, so the old place
    // still holds here.
    EXPECT_EQ(pageX(3), 1280);
    engine.step();
    EXPECT_EQ(pageX(1), -1280);
    EXPECT_EQ(pageX(3), 0);
    EXPECT_TRUE(pagesTurned.empty());

    // A page number outside the range is pulled to the nearest end: 9 becomes 3 on this shelf of
    // three pages, and 0 becomes 1.
    shelf->setPage(9);
    engine.step();
    EXPECT_EQ(shelf->getCurPageIndex(), 3);
    shelf->setPage(0);
    engine.step();
    EXPECT_EQ(shelf->getCurPageIndex(), 1);
    EXPECT_EQ(pageX(1), 0);
}

TEST_F(ToolPageControlTest, OnASinglePageEveryDragPastTenPointsTakesTheToolOut) {
    fill(1, 1);
    // The first move, 15 points, passes the ten-point limit and brings the tool into use. The
    // second is then the one journalled as a move. On a shelf of two pages the same flat path
    // would be a swipe.
    gesture(onTool, {{15, 0}, {20, 0}});
    EXPECT_EQ(journal(), (Journal{"before:1.1", "down:1.1", "using:1.1", "move:1.1", "up:1.1", "after:1.1"}));
    EXPECT_EQ(pageX(1), 0);
}

// One case is a single move away from the touch's start, and whether that move should drag the
// tool out or swipe the pages.
struct DecisionCase {
    const char* name;
    Vec2 move;
    bool drags;
};

// GoogleTest finds this by the argument's type and prints the case by name in a failure, in place
// of its raw bytes.
void PrintTo(const DecisionCase& c, std::ostream* os) {
    *os << c.name;
}

class ToolPageDecision : public ToolPageControlTest, public testing::WithParamInterface<DecisionCase> {};

TEST_P(ToolPageDecision, TheFirstMovePastTenPointsDecidesBetweenSwipeAndDrag) {
    fill(2, 1);
    engine.touchBegan(onTool);
    engine.touchMoved(onTool + GetParam().move);
    EXPECT_EQ(ran("down:1.1"), GetParam().drags);
    EXPECT_EQ(ran("after:1.1"), !GetParam().drags) << "a swipe sends the tool back";
    // Gives a hold that was still pending time to fire. After a swipe "using" must still be
    // missing, since a tool already sent back must not come into use under a resting finger.
    engine.step(20);
    EXPECT_EQ(ran("using:1.1"), GetParam().drags) << "the hold was cancelled either way";
}

// The angle is measured from the horizontal and its direction doesn't matter: (10, 10) and (-10,
// -10) are both 45 degrees and swipe. A rise of 10.356 over 10 has a slope of 1.0356, just above
// the tangent of 46 degrees, and drags. Every move here is longer than ten points, so each one
// forces the decision.
INSTANTIATE_TEST_SUITE_P(Angles, ToolPageDecision,
                         testing::Values(DecisionCase{"FortyFiveDegreesSwipes", {10, 10}, false},
                                         DecisionCase{"FortySixDegreesDrags", {10, 10.356f}, true},
                                         DecisionCase{"FortyFiveDegreesLeftAndDownSwipes", {-10, -10}, false},
                                         DecisionCase{"FlatSwipes", {-11, 0}, false},
                                         DecisionCase{"StraightUpDrags", {0, 11}, true}),
                         [](const testing::TestParamInfo<DecisionCase>& caseInfo) {
                             // The name becomes part of the test's name, so it must be unique
                             // within the list and hold only letters, digits and underscores.
                             return std::string(caseInfo.param.name);
                         });

TEST_F(ToolPageControlTest, AHoldBeforeTheDecisionMakesItADrag) {
    fill(2, 1);
    engine.touchBegan(onTool);
    // The hold brings the tool into use before any move, so the flat moves that follow, which
    // would otherwise swipe a shelf of two pages, both reach the tool as moves and the pages stay
    // put.
    engine.step(HOLD_FRAMES);
    engine.touchMoved(onTool + Vec2(-12, 0));
    engine.touchMoved(onTool + Vec2(-40, 0));
    EXPECT_EQ(journal(), (Journal{"before:1.1", "down:1.1", "using:1.1", "move:1.1", "move:1.1"}));
    EXPECT_EQ(pageX(1), 0);
}

TEST_F(ToolPageControlTest, ThirtyPointsUpwardsTurnASwipeIntoADragAndThePagesSlideBack) {
    fill(2, 1);
    engine.touchBegan(onTool);
    engine.touchMoved(onTool + Vec2(-12, 0));  // a swipe: the tool goes back
    engine.touchMoved(onTool + Vec2(-32, 10));
    engine.touchMoved(onTool + Vec2(-52, 29));
    // The pages follow from the point where the swipe was decided: the finger is at -52, the
    // decision fell at -12, and the pages have moved -40. At 29 points up the swipe still holds.
    EXPECT_EQ(pageX(1), -40) << "the pages follow the swipe";
    EXPECT_EQ(journal(), (Journal{"before:1.1", "after:1.1"}));

    engine.touchMoved(onTool + Vec2(-52, 30));  // 30 points up in all
    engine.touchMoved(onTool + Vec2(-52, 45));  // the router's own count passes 10
    engine.touchMoved(onTool + Vec2(-52, 60));
    EXPECT_EQ(journal(), (Journal{"before:1.1", "after:1.1", "down:1.1", "using:1.1", "move:1.1"}));
    // The pages slide back while the finger is still down. The later release must not move them
    // again or report a turn, because by then the gesture belongs to the tool.
    engine.step(SLIDE_FRAMES);
    EXPECT_NEAR(pageX(1), 0, NEAR);
    engine.touchEnded(onTool + Vec2(-52, 60));
    engine.step(SLIDE_FRAMES);
    EXPECT_NEAR(pageX(1), 0, NEAR);
    EXPECT_TRUE(pagesTurned.empty());
}

// One release: the page to start on, the whole horizontal distance, the page to end on, and the
// turns that should be reported.
struct ReleaseCase {
    const char* name;
    int startPage;
    float dx;
    int endPage;
    std::vector<int> turned;
};

void PrintTo(const ReleaseCase& c, std::ostream* os) {
    *os << c.name;
}

class ToolPageRelease : public ToolPageControlTest, public testing::WithParamInterface<ReleaseCase> {};

TEST_P(ToolPageRelease, ATenthOfTheWidthTurnsThePage) {
    const ReleaseCase& c = GetParam();
    fill(3, 1);
    // A jump by setPage isn't reported, so `pagesTurned` is still empty when the gesture starts.
    shelf->setPage(c.startPage);
    engine.step();
    // The distance is split over two moves that add up to exactly `dx`. The limit is a tenth of
    // 640, so -32 and -32 make -64 and turn the page, while -63 in all does not.
    const float half = c.dx / 2;
    gesture(onNoTool, {{half, 0}, {c.dx - half, 0}});
    // Checked before any frame is stepped: the turn is reported at the release, not when the slide
    // ends.
    EXPECT_EQ(pagesTurned, c.turned);
    engine.step(SLIDE_FRAMES);
    EXPECT_EQ(shelf->getCurPageIndex(), c.endPage);
    EXPECT_NEAR(pageX(c.endPage), 0, NEAR);
    EXPECT_TRUE(journal().empty()) << "a touch on no tool only moves the pages";
}

// The last two cases go well past the limit of 64 but have no page on that side, so the shelf
// slides back and reports nothing.
INSTANTIATE_TEST_SUITE_P(Releases, ToolPageRelease,
                         testing::Values(ReleaseCase{"ATenthLeftTurnsToTheNext", 1, -64, 2, {2}},
                                         ReleaseCase{"LessSlidesBack", 1, -63, 1, {}},
                                         ReleaseCase{"ATenthRightTurnsToThePrevious", 2, 64, 1, {1}},
                                         ReleaseCase{"LessRightSlidesBack", 2, 63.5f, 2, {}},
                                         ReleaseCase{"PastTheLastSlidesBack", 3, -200, 3, {}},
                                         ReleaseCase{"BeforeTheFirstSlidesBack", 1, 200, 1, {}}),
                         [](const testing::TestParamInfo<ReleaseCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST_F(ToolPageControlTest, ASwipePastTheEndsStopsAtHalfTheWidth) {
    fill(2, 1);
    engine.touchBegan(onNoTool);
    engine.touchMoved(onNoTool + Vec2(200, 0));
    engine.touchMoved(onNoTool + Vec2(500, 0));
    // The finger has moved 500, but the first page stops at 320, half of 640.
    EXPECT_EQ(pageX(1), 320);
    engine.touchEnded(onNoTool + Vec2(500, 0));

    // The slide back must finish first, so that the second swipe starts with the first page at 0.
    engine.step(SLIDE_FRAMES);
    engine.touchBegan(onNoTool);
    engine.touchMoved(onNoTool + Vec2(-700, 0));
    engine.touchMoved(onNoTool + Vec2(-1500, 0));
    // One long swipe may pass over the second page and is stopped only at the far end. The last
    // page rests at -320, and the first, one width to its left, at -960.
    EXPECT_NEAR(pageX(2), -320, NEAR);
    EXPECT_NEAR(pageX(1), -960, NEAR);
}

TEST_F(ToolPageControlTest, ARefusedToolOnTheShelfIsReportedOnlyWhenTappedOrDraggedOut) {
    fill(2, 1);
    // A predicate that answers false makes the router refuse the tool, which the journal records
    // as "refused".
    journalCallbacks([](Tool*) { return false; });
    gesture(onTool, {{-12, 0}, {-30, 0}});  // a swipe
    EXPECT_FALSE(ran("refused:1.1"));
    engine.step(SLIDE_FRAMES);

    // The swiped tool was handed back without a release: the next touch first ends it.
    journal().clear();
    engine.tap(onTool);
    EXPECT_EQ(journal(), (Journal{"after:1.1", "refused:1.1", "after:1.1"}));

    journal().clear();
    // The moves add up to 6, 12 and 32 points. The second passes ten and points straight up, so
    // the touch becomes a drag and the refusal is reported. No leftover "after" comes first,
    // because the tap before it ended its own tool.
    gesture(onTool, {{0, 6}, {0, 6}, {0, 20}});  // dragged out upwards
    EXPECT_EQ(journal(), (Journal{"refused:1.1", "after:1.1"}));
}

TEST_F(ToolPageControlTest, ATapOnNoToolInTheStripLeavesNoSwipePendingForTheRoutersOwnTouches) {
    fill(1, 1);
    journalCallbacks([](Tool*) { return false; });
    engine.tap(onTool);  // refused, and now the saved tool
    // This touch lands on the shelf but on no tool, and must leave nothing behind when it ends.
    // Refusals are kept quiet during a swipe, so a swipe still pending would swallow the refusal
    // expected from the last tap.
    engine.tap(onNoTool);
    router->setShouldSavedTool(true);
    journal().clear();
    engine.tap(Vec2(300, 600));  // outside the strip: the router's own listener takes the saved tool
    EXPECT_EQ(journal(), (Journal{"refused:1.1", "after:1.1"}));
}

TEST_F(ToolPageControlTest, TheDotsFollowThePagesAndMissingPicturesAreLogged) {
    fill(3, 1);
    // Without the normal picture no dots are made at all, while a missing selected picture, tried
    // at the end of the test, still gives a full row.
    shelf->setIndicate("missing.png", STAR);
    EXPECT_TRUE(engine.logContains("not found img:missing.png"));
    EXPECT_EQ(shelf->getChildByTag(ToolPageControl::DOT_TAG), nullptr);

    shelf->setIndicate(CHECK, STAR);  // 48 wide, 20 apart: 184 in all, centred on 640
    engine.step();
    std::vector<Node*> dots;
    for (Node* child : shelf->getChildren()) {
        if (child->getTag() == ToolPageControl::DOT_TAG) {
            dots.push_back(child);
        }
    }
    ASSERT_EQ(dots.size(), 3u);
    // The row starts at (640 - 184) / 2 = 228. The first centre is half a dot further, at 252, and
    // the next ones follow every 48 + 20 = 68.
    const float expectedX[] = {252, 320, 388};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(dots[i]->getPosition(), Vec2(expectedX[i], 24));
        EXPECT_EQ(dots[i]->getChildByTag(ToolPageControl::DOT_SELECTED_TAG)->isVisible(), i == 0);
    }

    // The overload taking a bool reports the turn, unlike the timed one with a callback. The same
    // slide moves the selected mark to the second dot.
    shelf->scrollToPage(2, true);
    engine.step(SLIDE_FRAMES);
    EXPECT_EQ(pagesTurned, std::vector<int>{2});
    EXPECT_TRUE(dots[1]->getChildByTag(ToolPageControl::DOT_SELECTED_TAG)->isVisible());
    EXPECT_FALSE(dots[0]->getChildByTag(ToolPageControl::DOT_SELECTED_TAG)->isVisible());

    // The row is built anew, so the pointers in `dots` must not be used after this call.
    shelf->setIndicate(CHECK, "missing-selected.png");
    EXPECT_TRUE(engine.logContains("not found img:missing-selected.png"));
    int count = 0;
    for (Node* child : shelf->getChildren()) {
        count += child->getTag() == ToolPageControl::DOT_TAG ? 1 : 0;
    }
    EXPECT_EQ(count, 3) << "the earlier dots were replaced";
}

TEST_F(ToolPageControlTest, ATimedSlideCallsBackAfterItsTimeAndAZeroSlideAtOnce) {
    fill(3, 1);
    std::vector<long> done;
    auto record = [&done](long page) { done.push_back(page); };
    // There is no page 4, and the next call has a negative time. Both are ignored without calling
    // back: `done` later holds just the entry of the valid slide.
    shelf->scrollToPage(4, 0.5f, record);
    shelf->scrollToPage(2, -1, record);
    EXPECT_TRUE(done.empty());

    shelf->scrollToPage(3, 0.5f, record);
    // Half a second is 30 frames at 60 a second, so nothing is called after 29 and the callback
    // comes with the thirtieth.
    engine.step(29);
    EXPECT_TRUE(done.empty());
    engine.step();
    EXPECT_EQ(done, std::vector<long>{3});
    EXPECT_NEAR(pageX(3), 0, NEAR);

    // With no time to wait the callback runs inside the call itself. The page's new place still
    // needs the next drawn frame.
    shelf->scrollToPage(1, 0, record);
    EXPECT_EQ(done, (std::vector<long>{3, 1}));
    engine.step();
    EXPECT_EQ(pageX(1), 0);
    EXPECT_TRUE(pagesTurned.empty());
}

}  // namespace
}  // namespace toolcore_test

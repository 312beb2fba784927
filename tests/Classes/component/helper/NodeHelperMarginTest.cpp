// Widget margins of the scene helper on real panels: setting and adding margins with the side that is left
// alone, moving a widget by its margins so that a later layout pass keeps it where it moved, and widgets
// that cannot take margins.
#include <gtest/gtest.h>

#include "component/helper/NodeHelper.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"

using engine::Size;
using engine::Vec2;
using engine::ui::LayoutParameter;
using engine::ui::Margin;
using engine::ui::Widget;

namespace {

// Passed for a side, this leaves that side as it is, in widgetMarginTo and widgetMarginBy alike.
// It is not a length and must not be added to one.
constexpr float KEEP = NodeHelper::MARGIN_UNCHANGED;

// A panel with one widget whose margins and position agree from the start, so that any later
// difference comes from the helper call under test.
class NodeHelperMargin : public engine::testing::EngineTest {
  protected:
    // A 400 x 300 panel on the scene holding a 40 x 20 widget anchored at its bottom left, with the margins
    // (10, 20, 350, 260), which agree with where the panel places it: (10, 260).
    void SetUp() override {
        engine::Scene* scene = engine.runScene();
        panel = engine::ui::Layout::create();
        panel->setContentSize(Size(400, 300));
        scene->addChild(panel);
        widget = Widget::create();
        widget->setContentSize(Size(40, 20));
        widget->setAnchorPoint(Vec2(0, 0));
        // The sides are given as left, top, right, bottom. They add up with the widget's size: 10
        // + 40 + 350 = 400 across and 20 + 20 + 260 = 300 down. The y position counts from the
        // bottom, so it equals the bottom margin, 260.
        widget->setLayoutParameter(LayoutParameter::create(Margin(10, 20, 350, 260)));
        panel->addChild(widget);
        // Puts the widget at (10, 260) before the test body runs; the tests measure their moves
        // from there.
        panel->doLayout();
    }

    // Needs a widget with a layout parameter, as it reads through the pointer unchecked.
    Margin margin() const { return widget->getLayoutParameter()->getMargin(); }

    NodeHelper* helper = NodeHelper::getInstance();
    engine::ui::Layout* panel = nullptr;
    Widget* widget = nullptr;
};

// `given` holds the four arguments of the call, with KEEP for a side to leave alone; `expected`
// holds the margins afterwards, starting from (10, 20, 350, 260).
struct MarginCase {
    const char* name;
    bool to;  // widgetMarginTo, else widgetMarginBy
    Margin given;
    Margin expected;
};

class NodeHelperMarginChange : public NodeHelperMargin, public testing::WithParamInterface<MarginCase> {};

TEST_P(NodeHelperMarginChange, ChangesTheSidesThatAreNotLeftAlone) {
    const MarginCase& c = GetParam();
    if (c.to) {
        helper->widgetMarginTo(widget, c.given.left, c.given.top, c.given.right, c.given.bottom);
    } else {
        helper->widgetMarginBy(widget, c.given.left, c.given.top, c.given.right, c.given.bottom);
    }
    EXPECT_EQ(margin(), c.expected);
}

// Zero and negative values are ordinary margins and are set as given. In "ByAll" each side is
// summed: 10 + 1 = 11, 20 - 2 = 18, 350 + 3 = 353 and 260 - 4 = 256.
INSTANTIATE_TEST_SUITE_P(
    Sides, NodeHelperMarginChange,
    testing::Values(MarginCase{"ToTopOnly", true, Margin(KEEP, 10, KEEP, KEEP), Margin(10, 10, 350, 260)},
                    MarginCase{"ToAll", true, Margin(1, 2, 3, 4), Margin(1, 2, 3, 4)},
                    MarginCase{"ToZeroAndNegative", true, Margin(0, -5, KEEP, 0), Margin(0, -5, 350, 0)},
                    MarginCase{"ToNothing", true, Margin(KEEP, KEEP, KEEP, KEEP), Margin(10, 20, 350, 260)},
                    MarginCase{"ByAll", false, Margin(1, -2, 3, -4), Margin(11, 18, 353, 256)},
                    MarginCase{"BySentinelAddsNothing", false, Margin(KEEP, 5, KEEP, KEEP),
                               Margin(10, 25, 350, 260)}),
    [](const testing::TestParamInfo<MarginCase>& param) { return param.param.name; });

// Changing margins marks the panel dirty and leaves the moving to its layout pass. Left becomes 15
// and top 60, so y is 300 - 60 - 20 = 220.
TEST_F(NodeHelperMargin, NewMarginsMoveTheWidgetAtThePanelsNextPass) {
    helper->widgetMarginBy(widget, 5, 40, KEEP, KEEP);
    EXPECT_EQ(widget->getPosition(), Vec2(10, 260)) << "nothing moves before the pass";
    EXPECT_TRUE(panel->isLayoutDirty());
    panel->doLayout();
    EXPECT_EQ(widget->getPosition(), Vec2(15, 220));
}

// A move to the right by 20 raises the left margin to 30 and lowers the right one to 330, which
// keeps their sum with the widget's width at 400.
TEST_F(NodeHelperMargin, AMoveWithoutDurationMovesAtOnceAndItsActionOnlySetsTheSameMarginsAgain) {
    engine::FiniteTimeAction* action = helper->widgetMoveBy(widget, 0, Vec2(20, 0));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(widget->getPosition(), Vec2(30, 260));
    EXPECT_EQ(margin(), Margin(30, 20, 330, 260));

    // The margins are spoiled on purpose. If the action added the offset again instead of setting
    // the final margins, they would not come back to (30, 20, 330, 260).
    helper->widgetMarginTo(widget, 0, 0, 0, 0);
    widget->runAction(action);
    engine.step(2);
    EXPECT_EQ(widget->getPosition(), Vec2(30, 260)) << "the action moves the widget no further";
    EXPECT_EQ(margin(), Margin(30, 20, 330, 260));
    panel->doLayout();
    EXPECT_EQ(widget->getPosition(), Vec2(30, 260));
}

// Margins follow the position at the end of the move: y drops by 30 to 230, so top grows to 50 and
// bottom shrinks to 230, and the next pass computes 300 - 50 - 20 = 230 again. With the old
// margins, that pass would pull the widget back to (10, 260).
TEST_F(NodeHelperMargin, ATimedMoveEndsWithMarginsThatKeepTheWidgetWhereItMoved) {
    engine::FiniteTimeAction* action = helper->widgetMoveBy(widget, 0.5f, Vec2(20, -30));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(widget->getPosition(), Vec2(10, 260)) << "nothing moves before the action runs";
    widget->runAction(action);
    engine.advance(0.25);
    EXPECT_NEAR(widget->getPositionX(), 20, 0.01);
    EXPECT_EQ(margin(), Margin(10, 20, 350, 260)) << "the margins change at the end";

    engine.advance(0.25);
    EXPECT_EQ(widget->getPosition(), Vec2(30, 230));
    EXPECT_EQ(margin(), Margin(30, 50, 330, 230));
    panel->doLayout();
    EXPECT_EQ(widget->getPosition(), Vec2(30, 230)) << "the layout pass keeps it there";
}

// The action's last step touches the widget's margins, so it has to cope with a widget that left
// before the move was over.
TEST_F(NodeHelperMargin, TheLastStepOfAMoveDoesNothingOnceTheWidgetIsGone) {
    engine::FiniteTimeAction* action = helper->widgetMoveBy(widget, 0.5f, Vec2(20, 0));
    ASSERT_NE(action, nullptr);
    // Run on the panel: the move is the panel's, the margins are still the widget's.
    panel->runAction(action);
    engine.advance(0.25);
    // `widget` is not used after this, since the panel may have held the last reference to it.
    widget->removeFromParentAndCleanup(true);
    engine.advance(0.5);
    EXPECT_EQ(panel->getPosition(), Vec2(20, 0));
}

TEST_F(NodeHelperMargin, AWidgetWithoutMarginsOrNoWidgetIsLoggedAndLeftAlone) {
    Widget* plain = Widget::create();
    plain->setPosition(Vec2(5, 5));
    panel->addChild(plain);

    helper->widgetMarginTo(plain, 1, 2, 3, 4);
    helper->widgetMarginBy(plain, 1, 2, 3, 4);
    // A duration of 0 would move a widget at once, so the unchanged position below shows that the
    // refusal comes before the move.
    EXPECT_EQ(helper->widgetMoveBy(plain, 0, Vec2(20, 0)), nullptr);
    EXPECT_TRUE(engine.logContains("has no layout parameter"));
    EXPECT_EQ(plain->getLayoutParameter(), nullptr);
    EXPECT_EQ(plain->getPosition(), Vec2(5, 5));

    // The messages about `plain` are cleared, so the check below sees what the null calls logged.
    engine.clearLog();
    helper->widgetMarginTo(nullptr, 1, 2, 3, 4);
    helper->widgetMarginBy(nullptr, 1, 2, 3, 4);
    EXPECT_EQ(helper->widgetMoveBy(nullptr, 1, Vec2(20, 0)), nullptr);
    EXPECT_TRUE(engine.logContains("null widget"));
}

}  // namespace

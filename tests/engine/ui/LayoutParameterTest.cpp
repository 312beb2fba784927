// Margins of widgets inside layout panels: where the panel's layout pass puts a widget that carries a layout
// parameter, what it leaves alone, when a pass is asked for, and the layout reader's "margin" field.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/LayoutReader.h"

using namespace engine;

namespace {

// Checks margin placement by comparing widget positions with numbers worked out by hand for a 400
// x 300 panel. SetUp builds that panel on a running scene, addWidget puts children at a known
// starting point, and the tests attach parameters and run the panel's pass themselves before
// reading positions. Nothing moves between passes, so a test that changes a margin or a size has
// to call doLayout before the new place can be seen. The last two tests reach the same placement
// through the layout reader, with JSON written to the writable folder.
class LayoutParameterTest : public engine::testing::EngineTest {
  protected:
    // A 400 x 300 panel on the running scene.
    void SetUp() override {
        Scene* scene = engine.runScene();
        panel = ui::Layout::create();
        scene->addChild(panel);
        panel->setContentSize(Size(400, 300));
        panel->doLayout();
    }

    // A 40 x 20 widget in `parent` at (5, 5) with `anchor`.
    ui::Widget* addWidget(Node* parent, const Vec2& anchor = Vec2(0.5f, 0.5f)) {
        ui::Widget* widget = ui::Widget::create();
        widget->setContentSize(Size(40, 20));
        widget->setAnchorPoint(anchor);
        // No margin case expects (5, 5), so a widget still found there was left alone by the pass.
        widget->setPosition(Vec2(5, 5));
        parent->addChild(widget);
        return widget;
    }

    // The scene holds the panel as its child; this pointer takes no reference of its own.
    ui::Layout* panel = nullptr;
};

// One way of anchoring a widget, with the position that the shared margins must then give.
struct PlacementCase {
    const char* name;
    Vec2 anchor;
    bool ignoreAnchor;
    Vec2 expected;
};

class MarginPlacement : public LayoutParameterTest, public ::testing::WithParamInterface<PlacementCase> {};

// The left side goes to x = 30 and the top side to y = 300 - 50 = 250; the position is then
// wherever the anchor falls in the 40 x 20 box. For the middle anchor that is 30 + 20 = 50 and 250
// - 10 = 240.
TEST_P(MarginPlacement, ThePassPutsTheLeftAndTopSidesAtTheirMarginsFromThePanelsEdges) {
    const PlacementCase& c = GetParam();
    ui::Widget* widget = addWidget(panel, c.anchor);
    // When the anchor is not counted, the position means the bottom left corner even with anchor
    // (1, 1), so that case expects the same (30, 230) as the BottomLeft one.
    widget->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    // Right and bottom disagree with left and top on purpose: the pass reads only left and top.
    widget->setLayoutParameter(ui::LayoutParameter::create(ui::Margin(30, 50, 1, 2)));
    panel->doLayout();
    EXPECT_EQ(widget->getPosition(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, MarginPlacement,
    ::testing::Values(PlacementCase{"Middle", Vec2(0.5f, 0.5f), false, Vec2(50, 240)},
                      PlacementCase{"BottomLeft", Vec2(0, 0), false, Vec2(30, 230)},
                      PlacementCase{"TopRight", Vec2(1, 1), false, Vec2(70, 250)},
                      PlacementCase{"AnchorNotCounted", Vec2(1, 1), true, Vec2(30, 230)}),
    [](const ::testing::TestParamInfo<PlacementCase>& param) { return param.param.name; });

// The y coordinate grows upwards while the margin is measured from the top, so a taller panel must
// raise the widget: 300 - 20 - 20 = 260 becomes 500 - 20 - 20 = 460.
TEST_F(LayoutParameterTest, AWidgetKeepsItsTopMarginWhenThePanelGrows) {
    ui::Widget* widget = addWidget(panel, Vec2(0, 0));
    widget->setLayoutParameter(ui::LayoutParameter::create(ui::Margin(10, 20, 0, 0)));
    panel->doLayout();
    ASSERT_EQ(widget->getPosition(), Vec2(10, 260));

    panel->setContentSize(Size(400, 500));
    panel->doLayout();
    EXPECT_EQ(widget->getPosition(), Vec2(10, 460));

    // This edits the parameter the widget already carries, without going through
    // setLayoutParameter. After the next pass the top margin of 0 gives y = 500 - 0 - 20 = 480.
    widget->getLayoutParameter()->setMargin(ui::Margin(15, 0, 0, 0));
    EXPECT_EQ(widget->getPosition(), Vec2(10, 460)) << "new numbers wait for the next pass";
    panel->doLayout();
    EXPECT_EQ(widget->getPosition(), Vec2(15, 480));
}

TEST_F(LayoutParameterTest, MarginsCountOnlyInsideAPanelAndOnlyForWidgetsThatCarryThem) {
    ui::Widget* without = addWidget(panel);
    // The plain node is as large as the panel, so its size cannot be the reason that the margins
    // inside it have no effect.
    Node* plain = Node::create();
    plain->setContentSize(Size(400, 300));
    panel->addChild(plain);
    ui::Widget* outside = addWidget(plain);
    outside->setLayoutParameter(ui::LayoutParameter::create(ui::Margin(30, 50, 0, 0)));
    // The parent here is itself a child of the panel, which shows that the panel's pass does not
    // apply margins to grandchildren.
    ui::Widget* inWidget = addWidget(without);
    inWidget->setLayoutParameter(ui::LayoutParameter::create(ui::Margin(30, 50, 0, 0)));

    panel->doLayout();
    EXPECT_EQ(without->getPosition(), Vec2(5, 5));
    EXPECT_EQ(outside->getPosition(), Vec2(5, 5)) << "the parent is a plain node";
    EXPECT_EQ(inWidget->getPosition(), Vec2(5, 5)) << "the parent is a widget but not a panel";
}

TEST_F(LayoutParameterTest, ANewParameterAsksTheParentForAPassAndIsHeldByTheWidget) {
    ui::Widget* widget = addWidget(panel);
    // This pass clears the request left by adding the widget; otherwise the flag checked below
    // could already be set before the parameter arrives.
    panel->doLayout();
    ASSERT_FALSE(panel->isLayoutDirty());

    ui::LayoutParameter* parameter = ui::LayoutParameter::create(ui::Margin(1, 2, 3, 4));
    widget->setLayoutParameter(parameter);
    EXPECT_TRUE(panel->isLayoutDirty());
    // The flag has to be down again here, or setting the same parameter twice could not be told
    // apart from a fresh request.
    panel->doLayout();
    widget->setLayoutParameter(parameter);
    EXPECT_FALSE(panel->isLayoutDirty()) << "the same parameter again changes nothing";

    // Draining the pool drops the reference that create left there, so from here on the parameter
    // lives only because the widget retains it.
    engine.drainPool();
    ASSERT_EQ(widget->getLayoutParameter(), parameter);
    EXPECT_EQ(parameter->getMargin(), ui::Margin(1, 2, 3, 4));
    // Taking the parameter away counts as a change too and asks the panel for a pass.
    widget->setLayoutParameter(nullptr);
    EXPECT_EQ(widget->getLayoutParameter(), nullptr);
    EXPECT_TRUE(panel->isLayoutDirty());
}

// Writes `json` as <writable>/<name>.json and answers the editor path <writable>/<name>.csb.
std::string writeLayout(engine::testing::TestEngine& engine, const std::string& name,
                        const std::string& json) {
    // The stream is a temporary that closes at the end of this statement, so the JSON is
    // completely on disk before the path is handed to the reader.
    std::ofstream(engine.writablePath() + name + ".json") << json;
    return engine.writablePath() + name + ".csb";
}

TEST_F(LayoutParameterTest, TheReaderGivesAWidgetWithAMarginFieldItsParameterAndPlacesIt) {
    Node* root = ui::LayoutReader::createNode(writeLayout(engine, "margins", R"({
      "root": {"type": "Panel", "size": [400, 300], "children": [
        {"type": "Widget", "name": "kept", "size": [40, 20], "anchor": [0, 0], "margin": [10, 20, 30, 40]},
        {"type": "Widget", "name": "free", "size": [40, 20], "position": [7, 8]}]}})"));
    ASSERT_NE(root, nullptr);
    auto* kept = dynamic_cast<ui::Widget*>(root->findByName("kept"));
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(kept->getLayoutParameter(), nullptr);
    EXPECT_EQ(kept->getLayoutParameter()->getMargin(), ui::Margin(10, 20, 30, 40));
    // No pass is run by the test, so the reader must have placed the widget before returning: 300
    // - 20 - 20 = 260.
    EXPECT_EQ(kept->getPosition(), Vec2(10, 260));
    auto* free = dynamic_cast<ui::Widget*>(root->findByName("free"));
    EXPECT_EQ(free->getLayoutParameter(), nullptr);
    EXPECT_EQ(free->getPosition(), Vec2(7, 8));
}

TEST_F(LayoutParameterTest, AMarginOfTheWrongShapeRefusesTheLayout) {
    // In turn: too few numbers, too many, a string in place of the array, a number beyond the
    // accepted range, and a string among the numbers.
    const char* const margins[] = {"[1, 2, 3]", "[1, 2, 3, 4, 5]", "\"10\"", "[1, 2, 3, 1e9]",
                                   "[1, 2, \"3\", 4]"};
    for (const char* margin : margins) {
        // Without this, the message from the previous margin would satisfy the log check for the
        // next one.
        engine.clearLog();
        const std::string json =
            std::string(R"({"root": {"type": "Panel", "children": [{"type": "Widget", "margin": )") + margin +
            "}]}}";
        EXPECT_EQ(ui::LayoutReader::createNode(writeLayout(engine, "bad", json)), nullptr) << margin;
        EXPECT_TRUE(engine.logContains("'margin'")) << margin;
    }
}

}  // namespace

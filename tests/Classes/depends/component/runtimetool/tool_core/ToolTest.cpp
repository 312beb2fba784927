// The tool: its three sprites, the bands of its hit test, the points that follow the working sprite, and the
// 10 by 10 coverage of one stroke, all driven by real touches through the router.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/scene/Touch.h"
#include "tests/Classes/depends/component/runtimetool/tool_core/ToolCoreFixture.h"

namespace toolcore_test {
namespace {

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// Tolerance for positions that pass through a rotation, where the sine and cosine leave small
// rounding errors. Places reached without one are compared exactly.
constexpr float NEAR = 1e-3f;

class ToolTest : public ToolCoreTest {};

TEST_F(ToolTest, ANormalPictureIsNeededAndTheOtherTwoMayBeMissing) {
    EXPECT_EQ(Tool::create("", CHECK, BUTTON), nullptr);
    EXPECT_TRUE(engine.logContains("normal image shold not be nullptr!"));

    // The second picture has no name and the third can't be found, yet the tool is made. Its size
    // comes from the normal picture alone, so the sprites centre on (32, 32).
    Tool* tool = Tool::create(STAR, "", "missing.png");
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->getContentSize(), Size(64, 64));
    EXPECT_EQ(tool->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(tool->getResponsePoint(), Vec2(0.5f, 0.5f));
    const std::vector<std::pair<engine::Sprite*, int>> sprites = {
        {tool->getNormalSprite(), 10}, {tool->getSelectSprite(), 20}, {tool->getUseSprite(), 30}};
    for (const auto& [sprite, z] : sprites) {
        EXPECT_EQ(sprite->getParent(), tool);
        EXPECT_EQ(sprite->getLocalZOrder(), z);
        EXPECT_EQ(sprite->getPosition(), Vec2(32, 32));
    }
    EXPECT_TRUE(tool->getNormalSprite()->isVisible());
    EXPECT_FALSE(tool->getSelectSprite()->isVisible());
    EXPECT_FALSE(tool->getUseSprite()->isVisible());
    // A missing picture leaves an empty sprite of no size, not a null pointer, so callers can use
    // the sprite without a check.
    EXPECT_EQ(tool->getUseSprite()->getContentSize(), Size(0, 0));

    // An empty tag is replaced by the default "tag".
    tool->setToolTag("");
    EXPECT_EQ(tool->getToolTag(), "tag");
}

// A hit-test child of 20 by 20 at (100, 0) in the tool's space: the tool at (200, 200) has its origin at
// (168, 168), so the child spans (268, 168) to (288, 188), away from every sprite.
struct BandCase {
    const char* name;
    int z;
    bool visible;
    bool hits;
};

void PrintTo(const BandCase& c, std::ostream* os) {
    *os << c.name;
}

class ToolHitBand : public ToolTest, public testing::WithParamInterface<BandCase> {};

// The three sprites sit at z 10, 20 and 30, and a child counts for the hit test by its own z
// relative to them. The child lies away from the sprites, so a hit can come from nothing else.
TEST_P(ToolHitBand, ChildrenCountOnlyBetweenTheSpritesBands) {
    const BandCase& c = GetParam();
    Tool* tool = addTool("A", Vec2(200, 200));
    Node* child = Node::create();
    child->setContentSize(Size(20, 20));
    child->setPosition(Vec2(100, 0));
    child->setVisible(c.visible);
    tool->addSlefChild(child, true);
    // Set after the child is added, so that the z of the case is the one in force when the touch
    // arrives.
    child->setLocalZOrder(c.z);

    // The middle of the child: 168 + 100 + 10 across and 168 + 0 + 10 up.
    engine.touchBegan(Vec2(278, 178));
    EXPECT_EQ(router->getCurrentTool() == tool, c.hits);
}

// The cases put the limits at 0 and 999, with 10, 20 and 30 cut out between them. Both -1 and 1000
// lie outside, and a hidden child doesn't count even at a z that would.
INSTANTIATE_TEST_SUITE_P(
    Bands, ToolHitBand,
    testing::Values(BandCase{"BelowNormal", 5, true, true}, BandCase{"AtZero", 0, true, true},
                    BandCase{"MinusOneNever", -1, true, false}, BandCase{"AtNormalNever", 10, true, false},
                    BandCase{"BetweenNormalAndSelect", 15, true, true},
                    BandCase{"AtSelectNever", 20, true, false},
                    BandCase{"BetweenSelectAndUse", 25, true, true}, BandCase{"AtUseNever", 30, true, false},
                    BandCase{"AboveUse", 999, true, true}, BandCase{"AtThousandNever", 1000, true, false},
                    BandCase{"HiddenChildNever", 15, false, false}),
    [](const testing::TestParamInfo<BandCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(ToolTest, AChildAddedWithoutHitTestNeverCounts) {
    Tool* tool = addTool("A", Vec2(200, 200));
    Node* child = Node::create();
    child->setContentSize(Size(20, 20));
    child->setPosition(Vec2(100, 0));
    // The flag false keeps the child out of the hit test. The touch is the one that hits the same
    // child in the band cases.
    tool->addSlefChild(child, false);
    engine.touchBegan(Vec2(278, 178));
    EXPECT_EQ(router->getCurrentTool(), nullptr);
}

TEST_F(ToolTest, HiddenOrLockedToolsAreNeverTakenEvenOnTheirNormalSprite) {
    Node* page = Node::create();
    content->addChild(page);
    Tool* tool = addTool("A", Vec2(200, 200), page);
    const Vec2 onNormal(200, 200);

    // Hides the parent and not the tool, so a tool counts as hidden when a node above it is. The
    // steps below undo each cause before trying the next, so every tap tests one reason alone.
    page->setVisible(false);
    engine.tap(onNormal);
    tool->setVisible(false);
    page->setVisible(true);
    engine.tap(onNormal);
    tool->setVisible(true);
    tool->setActionLock(true);
    engine.tap(onNormal);
    EXPECT_EQ(journalWithout("default"), Journal{});

    tool->setActionLock(false);
    // The same point works once nothing stands in the way, which shows that the earlier taps
    // missed because of the tool's state and not their place.
    engine.tap(onNormal);
    EXPECT_EQ(journalWithout("default"), (Journal{"before:A", "tap:A", "click:A"}));
}

TEST_F(ToolTest, TheParkedActiveToolIsNotHitThroughItsUseSpriteButStillThroughItsOthers) {
    Tool* tool = addTool("A", Vec2(200, 200));
    tool->getUseSprite()->setVisible(true);
    // In world points this is (168 + 232, 168 + 32) = (400, 200), well away from the normal
    // sprite, which ends at 232.
    tool->getUseSprite()->setPosition(Vec2(232, 32));  // the button spans (400, 200) to (580, 270)
    const Vec2 onUse(450, 230);
    engine.touchBegan(onUse);
    EXPECT_EQ(router->getCurrentTool(), tool);
    engine.touchEnded(onUse);

    // Once the tool is active its use sprite is no longer a target of its own. The journal marks
    // the difference with a star: "before:A*" for the active tool driven by a miss, "before:A" for
    // a direct hit.
    router->enterActive(tool);
    engine.touchBegan(onUse);
    EXPECT_TRUE(journal().back() == "before:A*") << "the touch drives the active tool as a miss does";
    engine.touchEnded(onUse);

    router->enterActive(tool);
    journal().clear();
    engine.touchBegan(Vec2(190, 190));  // the normal sprite
    EXPECT_EQ(journal(), (Journal{"before:A"}));
}

TEST_F(ToolTest, TheResponsePointFollowsTheUseSpritesRotationAndScale) {
    Tool* tool = addTool("A", Vec2(200, 200));
    tool->setDragPoint(Vec2(0, 0));
    // The points are fractions of the use sprite's size. On the 180 by 70 button (1, 0.5) is (180,
    // 35) and (0, 1) is (0, 70), both measured from the drag point at its lower-left corner.
    tool->setResponsePoint(Vec2(1, 0.5f));
    tool->setActionPoint(Vec2(0, 1));
    engine::Sprite* use = tool->getUseSprite();
    EXPECT_EQ(use->getAnchorPoint(), Vec2(0, 0));
    // Unturned, the button's right middle: 180 to the right and 35 up of the finger.
    EXPECT_EQ(tool->getReponsePos(), Vec2(380, 235));
    EXPECT_EQ(tool->getActionPos(), Vec2(200, 270));

    // Scaled twice and turned a quarter clockwise about the finger, (360, 70) becomes (70, -360).
    use->setScale(2);
    // Rotation is clockwise in degrees, so an offset (x, y) becomes (y, -x). The action point's
    // (0, 140) turns into (140, 0) and lands at (340, 200).
    use->setRotation(90);
    EXPECT_NEAR(tool->getReponsePos().x, 270, NEAR);
    EXPECT_NEAR(tool->getReponsePos().y, -160, NEAR);
    EXPECT_NEAR(tool->getActionPos().x, 340, NEAR);
    EXPECT_NEAR(tool->getActionPos().y, 200, NEAR);

    // A move hands the logic both points through the turned sprite: the finger's previous and current
    // locations, each plus (70, -360).
    engine.touchBegan(Vec2(200, 200));
    // The hold brings the tool into use first, so the single move below reaches the logic as a
    // move and isn't spent on starting the use.
    engine.step(HOLD_FRAMES);
    engine.touchMoved(Vec2(210, 250));
    auto* logic = dynamic_cast<JournalLogic*>(tool->getLogic());
    ASSERT_NE(logic, nullptr);
    ASSERT_EQ(logic->moves.size(), 1u);
    EXPECT_NEAR(logic->moves[0].first.x, 270, NEAR);
    EXPECT_NEAR(logic->moves[0].first.y, -160, NEAR);
    EXPECT_NEAR(logic->moves[0].second.x, 280, NEAR);
    EXPECT_NEAR(logic->moves[0].second.y, -110, NEAR);
    // The sprite's position is kept in the tool's own space: (210, 250) less the origin (168, 168)
    // is (42, 82).
    EXPECT_EQ(use->getPosition(), tool->convertToNodeSpace(Vec2(210, 250)));
}

TEST_F(ToolTest, TheUseSpriteCanBeSentToTheLastTouchAfterItEnded) {
    Tool* tool = addTool("A", Vec2(200, 200));
    // With no touch remembered the call must start no action, otherwise the sprite would travel to
    // a place nobody touched.
    tool->moveUseToTouchPos(true);  // no touch yet: nothing
    EXPECT_EQ(tool->getUseSprite()->getNumberOfRunningActions(), 0u);

    engine.tap(Vec2(210, 190));
    tool->moveUseToTouchPos(true);
    // Time for the animated move to finish. The place of the last touch is still known although
    // that touch has ended.
    engine.advance(0.3);
    EXPECT_EQ(tool->getUseSprite()->getPosition(), tool->convertToNodeSpace(Vec2(210, 190)));
}

// Coverage over a 100 by 100 rectangle at the world origin. The drag and response points are the use
// sprite's lower-left corner, so the response position is the finger itself.
struct StrokeCase {
    const char* name;
    std::vector<Vec2> points;
    std::vector<float> reported;
};

void PrintTo(const StrokeCase& c, std::ostream* os) {
    *os << c.name;
}

// Switches coverage on for one tool and collects every fraction it reports. Each test sets its own
// rectangle before it draws a stroke.
class ToolCoverage : public ToolTest, public testing::WithParamInterface<StrokeCase> {
  protected:
    void SetUp() override {
        ToolTest::SetUp();
        tool = addTool("A", Vec2(200, 200));
        tool->setDragPoint(Vec2(0, 0));
        tool->setResponsePoint(Vec2(0, 0));
        tool->setPrecentEnable(true);
        tool->setPrecentDelegate([this](Tool*, float fraction) { reported.push_back(fraction); });
    }
    // A stroke: the tool is held into use, then moved through `points`, then released.
    void stroke(const std::vector<Vec2>& points) {
        // The touch starts at (200, 200), on the tool but outside the rectangles used here, so the
        // start covers no cell.
        engine.touchBegan(Vec2(200, 200));
        engine.step(HOLD_FRAMES);
        for (const Vec2& point : points) {
            engine.touchMoved(point);
        }
        // The release repeats the last point, or the start if there were no moves, so it brings no
        // new place into the stroke.
        engine.touchEnded(points.empty() ? Vec2(200, 200) : points.back());
    }

    Tool* tool = nullptr;
    std::vector<float> reported;
};

TEST_P(ToolCoverage, ReportsEachNewCellOfTheStroke) {
    tool->setPrecentRect(Rect(0, 0, 100, 100));
    stroke(GetParam().points);
    // Compared exactly, order included: a missing, extra or repeated report fails the case.
    EXPECT_EQ(reported, GetParam().reported);
    EXPECT_EQ(tool->getPrecentCount(), 0) << "the release ends the stroke";
}

// Each of the 100 cells is 10 by 10 and adds 0.01. The edge case guards against a mix-up: x 100
// gives column 10 of row 0, which in a plain row * 10 + column count would equal column 0 of row
// 1, where (5, 15) lies. Points at -0.5 matter because cutting off the fraction would put them in
// cell 0.
INSTANTIATE_TEST_SUITE_P(
    Strokes, ToolCoverage,
    testing::Values(StrokeCase{"ARepeatedCellCountsOnce", {{5, 5}, {15, 5}, {15, 5}}, {0.01f, 0.02f}},
                    StrokeCase{"TheRightEdgeCountsInItsOwnRow", {{100, 5}, {5, 15}}, {0.01f, 0.02f}},
                    StrokeCase{"TheTopEdgeCountsNothing", {{5, 100}, {50, 100}}, {}},
                    StrokeCase{"TheCornersCount", {{0, 0}, {100, 0}, {0, 99.5f}}, {0.01f, 0.02f, 0.03f}},
                    StrokeCase{"OutsideCountsNothing", {{100.5f, 5}, {-0.5f, 5}, {5, -0.5f}}, {}}),
    [](const testing::TestParamInfo<StrokeCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(ToolCoverage, EveryStrokeCountsAfreshSoTwoStrokesNeverAddUp) {
    tool->setPrecentRect(Rect(0, 0, 100, 100));
    std::vector<Vec2> twentyCells;
    for (int i = 0; i < 20; ++i) {
        // Walks the two lowest rows through the middles of their cells: i = 13 gives column 3 of
        // row 1, the point (35, 15).
        twentyCells.emplace_back(static_cast<float>(i % 10) * 10 + 5, static_cast<float>(i / 10) * 10 + 5);
    }
    stroke(twentyCells);
    stroke(twentyCells);
    ASSERT_EQ(reported.size(), 40u);
    // Twenty cells of a hundred make 0.2 in either stroke. If the count were kept over the
    // release, the second stroke over the same cells would report nothing new, and the first entry
    // after the twentieth wouldn't be 0.01 again.
    EXPECT_FLOAT_EQ(*std::max_element(reported.begin(), reported.end()), 0.2f);
    EXPECT_FLOAT_EQ(reported[20], 0.01f);
}

TEST_F(ToolCoverage, ARectangleWithoutAreaOrCoverageSwitchedOffCountsNothing) {
    // No width, and then no height, leaves nothing to divide into cells. The points lie on the
    // rectangle itself, so it is the missing area that stops the count and not their place.
    tool->setPrecentRect(Rect(0, 0, 0, 100));
    stroke({{0, 5}, {0, 50}});
    tool->setPrecentRect(Rect(0, 0, 100, 0));
    stroke({{5, 0}});
    tool->setPrecentRect(Rect(0, 0, 100, 100));
    // The rectangle and the point are ones that would count, so the switch alone keeps the list
    // empty.
    tool->setPrecentEnable(false);
    stroke({{5, 5}});
    EXPECT_TRUE(reported.empty());
}

}  // namespace
}  // namespace toolcore_test

// Interval actions: exact end values after their duration in frames of 1/60 s, the shape of jumps,
// rotations and blinks on the way, stacking moves, and reverses that bring a node back.
#include <functional>
#include <string>
#include <vector>

#include "ActionTestFixture.h"
#include "engine/scene/PercentageNode.h"

namespace engine::testing_actions {
namespace {

// A node that shows a percentage, as the progress timer will.
class PercentNode : public Node, public PercentageNode {
  public:
    // Supplies the create() that IntervalEndTest uses to make its target.
    ENGINE_CREATE_FUNC(PercentNode)
    void setPercentage(float percentage) override { _percentage = percentage; }
    float getPercentage() const override { return _percentage; }

  private:
    // Kept exactly as written, without clamping or rounding, so the end value a progress action
    // sets can be compared for equality.
    float _percentage = 0.0f;
};

// The test calls arrange, then make, then expectEnd. Duration must repeat the one given inside
// make, because the number of frames to run is worked out from it. Actions come from functions
// since the list is built at test registration, before the fixture exists.
struct EndCase {
    std::string name;
    float duration;
    std::function<void(PercentNode*)> arrange;
    std::function<FiniteTimeAction*()> make;
    std::function<void(PercentNode*)> expectEnd;
};

// Every case runs on a PercentNode, even those that only move or fade, so that the progress cases
// can share one list with the rest.
class IntervalEndTest : public ActionFixture, public ::testing::WithParamInterface<EndCase> {};

// Awkward start and end values, so that an end reached by summing steps would miss by a rounding step.
std::vector<EndCase> endCases() {
    // Relative cases spell their expected value as start plus delta in float, so it carries the
    // same rounding as a single addition. TintByClamps gives 200 - 100 = 100, 100 + 50 = 150 and 0
    // + 300 = 300, which is held at 255. ProgressFromTo must ignore the arranged 50 and still end
    // on 12.5.
    return {
        {"MoveTo", 0.7f, [](PercentNode* n) { n->setPosition(0.1f, 0.3f); },
         [] { return MoveTo::create(0.7f, Vec2(123.456f, -78.9f)); },
         [](PercentNode* n) { EXPECT_EQ(n->getPosition(), Vec2(123.456f, -78.9f)); }},
        {"MoveBy", 1.3f, [](PercentNode* n) { n->setPosition(0.1f, 0.2f); },
         [] { return MoveBy::create(1.3f, Vec2(0.7f, -0.3f)); },
         [](PercentNode* n) { EXPECT_EQ(n->getPosition(), Vec2(0.1f, 0.2f) + Vec2(0.7f, -0.3f)); }},
        {"JumpTo", 0.7f, [](PercentNode* n) { n->setPosition(1.0f, 2.0f); },
         [] { return JumpTo::create(0.7f, Vec2(50.5f, 20.25f), 80.0f, 3); },
         [](PercentNode* n) { EXPECT_EQ(n->getPosition(), Vec2(50.5f, 20.25f)); }},
        {"JumpBy", 1.3f, [](PercentNode* n) { n->setPosition(0.3f, 0.3f); },
         [] { return JumpBy::create(1.3f, Vec2(10.1f, 0.7f), -40.0f, 2); },
         [](PercentNode* n) { EXPECT_EQ(n->getPosition(), Vec2(0.3f, 0.3f) + Vec2(10.1f, 0.7f)); }},
        {"RotateToAcrossZero", 0.7f, [](PercentNode* n) { n->setRotation(350.0f); },
         [] { return RotateTo::create(0.7f, 10.0f); },
         [](PercentNode* n) { EXPECT_EQ(n->getRotation(), 10.0f); }},
        {"RotateToNegative", 0.7f, [](PercentNode* n) { n->setRotation(33.3f); },
         [] { return RotateTo::create(0.7f, -170.3f); },
         [](PercentNode* n) { EXPECT_EQ(n->getRotation(), -170.3f); }},
        {"RotateBy", 1.3f, [](PercentNode* n) { n->setRotation(0.1f); },
         [] { return RotateBy::create(1.3f, 725.5f); },
         [](PercentNode* n) { EXPECT_EQ(n->getRotation(), 0.1f + 725.5f); }},
        {"ScaleToUniform", 0.7f, [](PercentNode* n) { n->setScale(0.3f); },
         [] { return ScaleTo::create(0.7f, 1.37f); },
         [](PercentNode* n) {
             // A single factor has to reach both axes.
             EXPECT_EQ(n->getScaleX(), 1.37f);
             EXPECT_EQ(n->getScaleY(), 1.37f);
         }},
        {"ScaleToXY", 0.7f, [](PercentNode* n) { n->setScale(0.3f); },
         [] { return ScaleTo::create(0.7f, 0.5f, 2.25f); },
         [](PercentNode* n) {
             // Both axes start at 0.3 but end apart, so swapped or shared factors would show.
             EXPECT_EQ(n->getScaleX(), 0.5f);
             EXPECT_EQ(n->getScaleY(), 2.25f);
         }},
        {"ScaleBy", 0.35f, [](PercentNode* n) { n->setScale(0.3f, 0.7f); },
         [] { return ScaleBy::create(0.35f, 1.1f, 3.0f); },
         [](PercentNode* n) {
             // ScaleBy multiplies the starting scale rather than adding to it: 0.3 * 1.1 is about
             // 0.33 and 0.7 * 3 about 2.1. The products are left unevaluated so that their float
             // rounding matches.
             EXPECT_EQ(n->getScaleX(), 0.3f * 1.1f);
             EXPECT_EQ(n->getScaleY(), 0.7f * 3.0f);
         }},
        {"FadeInFromCurrent", 0.7f, [](PercentNode* n) { n->setOpacity(13); },
         [] { return FadeIn::create(0.7f); }, [](PercentNode* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeOut", 0.35f, [](PercentNode* n) { n->setOpacity(200); }, [] { return FadeOut::create(0.35f); },
         [](PercentNode* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"FadeTo", 1.3f, [](PercentNode* n) { n->setOpacity(255); }, [] { return FadeTo::create(1.3f, 160); },
         [](PercentNode* n) { EXPECT_EQ(n->getOpacity(), 160); }},
        {"TintTo", 0.7f, [](PercentNode* n) { n->setColor(Color3B::WHITE); },
         [] { return TintTo::create(0.7f, Color3B(10, 200, 33)); },
         [](PercentNode* n) { EXPECT_EQ(n->getColor(), Color3B(10, 200, 33)); }},
        {"TintByClamps", 0.7f, [](PercentNode* n) { n->setColor(Color3B(200, 100, 0)); },
         [] { return TintBy::create(0.7f, -100, 50, 300); },
         [](PercentNode* n) { EXPECT_EQ(n->getColor(), Color3B(100, 150, 255)); }},
        {"BlinkRestoresVisible", 0.35f, [](PercentNode* n) { n->setVisible(true); },
         [] { return Blink::create(0.35f, 2); }, [](PercentNode* n) { EXPECT_TRUE(n->isVisible()); }},
        {"BlinkRestoresHidden", 1.3f, [](PercentNode* n) { n->setVisible(false); },
         [] { return Blink::create(1.3f, 3); }, [](PercentNode* n) { EXPECT_FALSE(n->isVisible()); }},
        {"ProgressTo", 0.7f, [](PercentNode* n) { n->setPercentage(10.0f); },
         [] { return ProgressTo::create(0.7f, 73.3f); },
         [](PercentNode* n) { EXPECT_EQ(n->getPercentage(), 73.3f); }},
        {"ProgressFromTo", 0.7f, [](PercentNode* n) { n->setPercentage(50.0f); },
         [] { return ProgressFromTo::create(0.7f, 90.0f, 12.5f); },
         [](PercentNode* n) { EXPECT_EQ(n->getPercentage(), 12.5f); }},
        {"DelayTime", 0.7f, [](PercentNode* n) { n->setPosition(3.0f, 4.0f); },
         [] { return DelayTime::create(0.7f); },
         [](PercentNode* n) { EXPECT_EQ(n->getPosition(), Vec2(3.0f, 4.0f)); }},
    };
}

TEST_P(IntervalEndTest, EndsExactlyOnItsEndValueInTheFrameThatReachesItsDuration) {
    const EndCase& c = GetParam();
    auto* target = PercentNode::create();
    // The target must be on stage before frames run, because actions of a node outside the scene
    // stay paused.
    _scene->addChild(target);
    c.arrange(target);
    target->runAction(c.make());

    // For 0.7 s this is nominally 42 frames of 1/60 s. Stopping one short and then running one
    // more pins the end to a single frame, so ending early and ending late both fail.
    const int total = framesFor(double(c.duration));
    frames(total - 1);
    EXPECT_EQ(target->getNumberOfRunningActions(), 1u) << "ended a frame early";
    frames(1);
    EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
    // Checked after the action is gone, so removing it must leave the final value in place.
    c.expectEnd(target);
}

INSTANTIATE_TEST_SUITE_P(Actions, IntervalEndTest, ::testing::ValuesIn(endCases()),
                         [](const ::testing::TestParamInfo<EndCase>& param) { return param.param.name; });

using IntervalTest = ActionFixture;

TEST_F(IntervalTest, ZeroDurationActsAtTheFirstUpdateNotInsideRunAction) {
    _node->setPosition(1.0f, 1.0f);
    _node->setScale(1.0f);
    _node->setOpacity(0);
    _node->runAction(MoveTo::create(0.0f, Vec2(9.0f, 9.0f)));
    // A zero duration gives no fraction of elapsed time to scale by, so these actions have to jump
    // straight to their end. The three kinds cover a position, a scale that ends at 0 and an
    // opacity.
    _node->runAction(ScaleTo::create(0.0f, 0.0f));
    _node->runAction(FadeIn::create(0.0f));
    // runAction only registers the action. Code that starts an instant move and reads the position
    // at once still sees the old one.
    EXPECT_EQ(_node->getPosition(), Vec2(1.0f, 1.0f));
    EXPECT_EQ(_node->getScaleX(), 1.0f);
    EXPECT_EQ(_node->getOpacity(), 0);

    // One frame both applies the end value and removes the action.
    frames(1);
    EXPECT_EQ(_node->getPosition(), Vec2(9.0f, 9.0f));
    EXPECT_EQ(_node->getScaleX(), 0.0f);
    EXPECT_EQ(_node->getOpacity(), 255);
    EXPECT_EQ(running(), 0u);
}

TEST_F(IntervalTest, TheFirstFrameAfterRunActionCounts) {
    // 60 units in one second is 1 unit per frame, so the position counts the frames that took
    // effect. A first frame used only for starting up would leave it at 0.
    _node->runAction(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
    frames(1);
    EXPECT_NEAR(_node->getPositionX(), 1.0f, 1e-4f);
}

// The duration is always one second, so frames / 60 is the elapsed fraction. Expected is an offset
// from the origin, where a new node starts.
struct JumpCase {
    float height;
    int jumps;
    Vec2 delta;
    int frames;
    Vec2 expected;
};

TEST_F(IntervalTest, JumpOffsetIsHeightTimesFourFTimesOneMinusF) {
    // With f the fraction of the current jump, the height is h * 4 * f * (1 - f). Two jumps at
    // frame 15 give 0.25 * 2, so f = 0.5 and the full 50. A height of 40 at f = 0.25 gives 40 * 4
    // * 0.25 * 0.75 = 30. In the last case the move adds a quarter of (60, 30), which makes (15,
    // 7.5 + 30).
    const std::vector<JumpCase> cases = {
        {50.0f, 1, Vec2(), 30, Vec2(0.0f, 50.0f)},              // top of the only jump
        {50.0f, 2, Vec2(), 15, Vec2(0.0f, 50.0f)},              // top of the first of two
        {50.0f, 2, Vec2(), 30, Vec2(0.0f, 0.0f)},               // landing between two jumps
        {40.0f, 1, Vec2(), 15, Vec2(0.0f, 30.0f)},              // f = 0.25
        {-30.0f, 1, Vec2(), 30, Vec2(0.0f, -30.0f)},            // a negative height dips
        {40.0f, 1, Vec2(60.0f, 30.0f), 15, Vec2(15.0f, 37.5f)}  // the move runs under the jump
    };
    for (const JumpCase& c : cases) {
        // A jump is relative to where it starts, so each case gets a fresh node instead of
        // continuing from the last one.
        auto* node = Node::create();
        _scene->addChild(node);
        node->runAction(JumpBy::create(1.0f, c.delta, c.height, c.jumps));
        frames(c.frames);
        EXPECT_NEAR(node->getPositionX(), c.expected.x, 1e-3f)
            << c.height << " x" << c.jumps << " @" << c.frames;
        EXPECT_NEAR(node->getPositionY(), c.expected.y, 1e-3f)
            << c.height << " x" << c.jumps << " @" << c.frames;
        // The cases stop a quarter or half of the way through, so the action is still running
        // here. Removing the node ends it before the next case runs frames.
        node->removeFromParent();
    }
}

TEST_F(IntervalTest, RotateToTurnsTheShorterWayAndEndsOnTheGivenAngle) {
    struct Case {
        float start, target, halfway;
    };
    // Halfway is the start plus half of the shorter turn. From 350 to 10 that turn is +20, giving
    // 360; from 10 to 350 it is -20, giving 0. Whole turns drop out: -400 to 400 is 800, or two
    // turns and 80, so halfway is -360. At exactly 180 both ways are equally long, and the
    // positive one is taken.
    const std::vector<Case> cases = {
        {350.0f, 10.0f, 360.0f}, {10.0f, 350.0f, 0.0f}, {0.0f, 270.0f, -45.0f},
        {720.0f, 90.0f, 765.0f}, {0.0f, 180.0f, 90.0f}, {-400.0f, 400.0f, -400.0f + 40.0f},
    };
    for (const Case& c : cases) {
        auto* node = Node::create();
        _scene->addChild(node);
        node->setRotation(c.start);
        node->runAction(RotateTo::create(1.0f, c.target));
        frames(30);
        EXPECT_NEAR(node->getRotation(), c.halfway, 1e-2f) << c.start << " -> " << c.target;
        frames(30);
        // The turn from 350 to 10 runs up to 370, yet the node must end on 10. The last step
        // therefore has to write the given angle, not the start plus the turn.
        EXPECT_EQ(node->getRotation(), c.target) << c.start << " -> " << c.target;
        node->removeFromParent();
    }
}

TEST_F(IntervalTest, MovesStackWithEachOtherAndWithOutsideChanges) {
    // The two moves run at the same time on one node. If each wrote a position worked out only
    // from its own start, the later one would wipe out the other's progress.
    _node->runAction(MoveBy::create(1.0f, Vec2(100.0f, 0.0f)));
    _node->runAction(MoveBy::create(1.0f, Vec2(0.0f, 50.0f)));
    frames(60);
    EXPECT_FLOAT_EQ(_node->getPositionX(), 100.0f);
    EXPECT_FLOAT_EQ(_node->getPositionY(), 50.0f);

    // A drag during a move is kept on top of it.
    _node->setPosition(0.0f, 0.0f);
    _node->runAction(MoveTo::create(1.0f, Vec2(100.0f, 0.0f)));
    frames(30);
    // The move has no vertical part, so it adds nothing to y and the 20 set from outside survives,
    // even though the MoveTo names y = 0. Its end value is thus only guaranteed while nobody else
    // moves the node.
    _node->setPositionY(20.0f);
    frames(30);
    EXPECT_FLOAT_EQ(_node->getPositionX(), 100.0f);
    EXPECT_FLOAT_EQ(_node->getPositionY(), 20.0f);
}

TEST_F(IntervalTest, BlinkHidesForTheFirstHalfOfEachCycle) {
    _node->runAction(Blink::create(1.0f, 2));
    // Two blinks in one second make cycles of 30 frames, hidden for the first 15 and visible for
    // the rest. Frame 40 is 10 into the second cycle, so hidden again. The samples keep away from
    // the switching frames 15, 30 and 45, where rounding could decide.
    const std::vector<std::pair<int, bool>> visibleAt = {{10, false}, {20, true}, {40, false}, {50, true}};
    int frame = 0;
    for (const auto& [at, visible] : visibleAt) {
        // frames() advances by a count, so the frame already reached is subtracted from the next
        // sample point.
        frames(at - frame);
        frame = at;
        EXPECT_EQ(_node->isVisible(), visible) << "frame " << at;
    }
}

TEST_F(IntervalTest, AnActionFollowedByItsReverseBringsTheNodeBack) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
    };
    // The amounts stay clear of limits that would lose information: the tints take 100 no further
    // than 70 or 140, whereas a channel clamped at 255 could not be brought back by the opposite
    // tint. The Sequence case has to undo both of its parts.
    const std::vector<Case> cases = {
        {"MoveBy", [] { return MoveBy::create(0.5f, Vec2(30.0f, -7.0f)); }},
        {"JumpBy", [] { return JumpBy::create(0.5f, Vec2(5.0f, 5.0f), 10.0f, 2); }},
        {"RotateBy", [] { return RotateBy::create(0.5f, 95.0f); }},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 4.0f, 0.5f); }},
        {"TintBy", [] { return TintBy::create(0.5f, 20, -30, 40); }},
        {"Sequence",
         [] { return Sequence::create(MoveBy::create(0.2f, Vec2(1, 2)), RotateBy::create(0.3f, 9)); }},
    };
    for (const Case& c : cases) {
        auto* node = Node::create();
        _scene->addChild(node);
        node->setPosition(10.0f, 20.0f);
        node->setRotation(15.0f);
        node->setScale(2.0f);
        node->setColor(Color3B(100, 100, 100));
        FiniteTimeAction* forward = c.make();
        FiniteTimeAction* back = forward->reverse();
        ASSERT_NE(back, nullptr) << c.name;
        // Each pair lasts 0.5 s forward and 0.5 s back, so 60 frames finish both. ScaleBy, for
        // example, takes x from 2 to 8 and back, which means its reverse must divide by 4 rather
        // than subtract.
        node->runAction(Sequence::create(forward, back));
        frames(60);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
        // All properties are checked for each case, so an action that disturbs a property it
        // should not touch also fails.
        EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-4f) << c.name;
        EXPECT_NEAR(node->getPositionY(), 20.0f, 1e-4f) << c.name;
        EXPECT_NEAR(node->getRotation(), 15.0f, 1e-4f) << c.name;
        EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f) << c.name;
        EXPECT_FLOAT_EQ(node->getScaleY(), 2.0f) << c.name;
        EXPECT_EQ(node->getColor(), Color3B(100, 100, 100)) << c.name;
        node->removeFromParent();
    }
}

}  // namespace
}  // namespace engine::testing_actions

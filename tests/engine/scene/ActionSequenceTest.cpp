// Composite actions: calls never run inside runAction, sequence timing to the frame, instant steps in the
// frame their interval step ends (also after RemoveSelf), spawn, repeat and targeted actions.
#include <functional>
#include <string>
#include <vector>

#include "ActionTestFixture.h"

namespace engine::testing_actions {
namespace {

using SequenceTest = ActionFixture;

// Runs composite actions on nodes of a live scene and checks, at 1/60 s per frame, when their
// steps take effect and when the action leaves its node. Two tests walk tables of factories: a
// shared loop builds each row's action, runs it on a new node and compares a call counter before
// and after a known number of frames. Others act on the fixture's _node, through frames(), which
// steps the whole engine, or through longFrame(), which hands the action manager one update of a
// chosen length. Callbacks capture test locals by reference, so an action must not be updated
// after its test's locals are gone.
struct CallCase {
    std::string name;
    // A factory instead of a finished action: the callback it is given counts into a variable of
    // the loop below, which does not exist yet when the table is built.
    std::function<Action*(std::function<void()>)> make;
    // 3 for "Repeated", because three cycles of an instant action take no time and all fit into
    // one update; 1 for the other rows.
    int callsAfterFirstUpdate;
};

TEST_F(SequenceTest, ACallNeverRunsInsideRunAction) {
    const std::vector<CallCase> cases = {
        {"CallFunc", [](auto f) { return CallFunc::create(f); }, 1},
        {"AfterZeroDelay",
         [](auto f) { return Sequence::create(DelayTime::create(0.0f), CallFunc::create(f)); }, 1},
        {"FirstStep", [](auto f) { return Sequence::create(CallFunc::create(f), DelayTime::create(1.0f)); },
         1},
        {"InSpawn", [](auto f) { return Spawn::create(DelayTime::create(1.0f), CallFunc::create(f)); }, 1},
        {"Repeated", [](auto f) { return Repeat::create(CallFunc::create(f), 3); }, 3},
        {"ForEver",
         [](auto f) {
             // The 1 s delay after the call keeps the cycle from coming round again within the
             // first frame, so one call is expected although the action repeats without end.
             return RepeatForever::create(Sequence::create(CallFunc::create(f), DelayTime::create(1)));
         },
         1},
        {"Eased",
         [](auto f) {
             // Both steps take no time, so the easing wraps a sequence of zero duration and still
             // has to let the call through.
             return EaseIn::create(Sequence::create(DelayTime::create(0), CallFunc::create(f)), 2);
         },
         1},
    };
    for (const CallCase& c : cases) {
        int calls = 0;
        auto* node = Node::create();
        _scene->addChild(node);
        node->runAction(c.make([&calls] { ++calls; }));
        // Even an instant action has to wait for the manager's next update; code that calls
        // runAction can rely on its callback not being entered before runAction returns.
        EXPECT_EQ(calls, 0) << c.name;
        frames(1);
        EXPECT_EQ(calls, c.callsAfterFirstUpdate) << c.name;
        // Takes the node off stage while `calls` still exists: the endless action of the "ForEver"
        // row still refers to that counter.
        node->removeFromParent();
    }
}

struct TimingCase {
    std::string name;
    std::function<FiniteTimeAction*()> before;  // what runs before the call
    // Counted from 1: the smallest n with n / 60 s at or past the total. 0.5 s gives 30; 1/7 s is
    // 8.57 frames and gives 9.
    int callFrame;
};

TEST_F(SequenceTest, ACallAfterTimedStepsRunsInTheFirstFrameAtOrAfterTheirTotal) {
    const std::vector<TimingCase> cases = {
        {"Delay", [] { return DelayTime::create(0.5f); }, 30},
        {"TwoDelaysAddUp", [] { return Sequence::create(DelayTime::create(0.2f), DelayTime::create(0.5f)); },
         42},
        {"Move", [] { return MoveTo::create(0.75f, Vec2(5, 5)); }, 45},
        {"SpawnTakesTheLongest",
         [] { return Spawn::create(DelayTime::create(0.3f), DelayTime::create(0.6f)); }, 36},
        {"Repeat", [] { return Repeat::create(DelayTime::create(0.25f), 3); }, 45},
        {"Nested",
         [] {
             return Sequence::create(Sequence::create(DelayTime::create(0.1f), DelayTime::create(0.1f)),
                                     DelayTime::create(0.1f));
         },
         18},
        {"OffTheFrameGrid", [] { return DelayTime::create(1.0f / 7.0f); }, 9},
        {"Eased", [] { return EaseOut::create(DelayTime::create(0.4f), 0.6f); }, 24},
        {"ManySmallSteps",
         [] {
             // Ten times 0.1f does not add up to exactly 1 in float arithmetic. The call is still
             // due in frame 60, so such a rounding error must not push it into frame 61.
             std::vector<FiniteTimeAction*> steps;
             for (int i = 0; i < 10; ++i) {
                 steps.push_back(DelayTime::create(0.1f));
             }
             return Sequence::create(steps);
         },
         60},
    };
    for (const TimingCase& c : cases) {
        int calls = 0;
        auto* node = Node::create();
        _scene->addChild(node);
        auto* sequence = Sequence::create(c.before(), CallFunc::create([&calls] { ++calls; }));
        node->runAction(sequence);
        // Stops one frame short, so a call that comes too early is caught here and one that comes
        // too late is caught after the next frame.
        frames(c.callFrame - 1);
        EXPECT_EQ(calls, 0) << c.name;
        frames(1);
        EXPECT_EQ(calls, 1) << c.name;
        // The sequence has to leave the node in the same frame as its last step, not one update
        // later.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
        node->removeFromParent();
    }
}

TEST_F(SequenceTest, DurationsAddUp) {
    auto* sequence =
        Sequence::create({DelayTime::create(0.2f), MoveBy::create(0.5f, Vec2()), CallFunc::create([] {})});
    // The call adds no time, so the total is 0.2 + 0.5. A spawn takes its longest child, and a
    // repeat multiplies: 3 * 0.25 = 0.75.
    EXPECT_EQ(sequence->getDuration(), 0.7f);
    EXPECT_EQ(Spawn::create(DelayTime::create(0.3f), DelayTime::create(0.6f))->getDuration(), 0.6f);
    EXPECT_EQ(Repeat::create(DelayTime::create(0.25f), 3)->getDuration(), 0.75f);
}

TEST_F(SequenceTest, InstantStepsAfterAnIntervalStepRunInTheFrameItEnds) {
    Vec2 seenPosition;
    // Starts as true so that only a call made after Hide has worked can turn it to false.
    bool seenVisible = true;
    int calls = 0;
    _node->runAction(
        Sequence::create(MoveTo::create(0.5f, Vec2(40.0f, 3.0f)), Hide::create(), CallFunc::create([&] {
                             ++calls;
                             // Read inside the callback, to catch the node's state at the moment
                             // of the call and not at the end of the frame.
                             seenPosition = _node->getPosition();
                             seenVisible = _node->isVisible();
                         })));
    frames(29);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(_node->isVisible());
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenPosition, Vec2(40.0f, 3.0f));
    EXPECT_FALSE(seenVisible);
}

TEST_F(SequenceTest, StepsAfterRemoveSelfStillRunInThatFrameAndTheNodeIsFreedAfterIt) {
    // Counts the scene and _node as well, so the expected end value is one less than this.
    const long nodesBefore = liveCount<Node>();
    bool called = false;
    bool removedWhenCalled = false;
    Node* node = _node;
    node->runAction(Sequence::create(MoveTo::create(0.5f, Vec2(10.0f, 10.0f)), RemoveSelf::create(),
                                     CallFunc::create([&] {
                                         called = true;
                                         // Reads the node after RemoveSelf has taken it off the
                                         // scene, so the node has to stay alive until the
                                         // sequence's last step is done.
                                         removedWhenCalled = node->getParent() == nullptr;
                                     }),
                                     nullptr));
    engine.drainPool();  // the scene is the node's only owner now
    frames(29);
    ASSERT_EQ(node->getParent(), _scene);
    frames(1);
    EXPECT_TRUE(called);
    EXPECT_TRUE(removedWhenCalled);
    EXPECT_EQ(liveCount<Node>(), nodesBefore - 1);
}

TEST_F(SequenceTest, TheNextIntervalStepGetsTheRestOfTheFrame) {
    _node->runAction(Sequence::create(DelayTime::create(0.01f), MoveBy::create(1.0f, Vec2(600.0f, 0.0f))));
    frames(1);
    // The frame lasts 0.01667 s and the delay uses up 0.01 s of it. The move gets the remaining
    // 0.00667 s of its 1 s, which is 4 of 600 units.
    EXPECT_NEAR(_node->getPositionX(), 600.0f * (1.0f / 60.0f - 0.01f), 1e-3f);
    frames(60);  // 1.01 s ends in frame 61
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(_node->getPositionX(), 600.0f);
}

TEST_F(SequenceTest, OneFrameCanRunThroughSeveralSteps) {
    int calls = 0;
    _node->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), CallFunc::create([&] { ++calls; }),
                                      MoveBy::create(0.1f, Vec2(2, 0)), CallFunc::create([&] { ++calls; }),
                                      MoveBy::create(0.5f, Vec2(10, 0))));
    // 0.45 s covers both 0.1 s moves with their calls and leaves 0.25 s for the last move, half of
    // its length: 1 + 2 + 5 = 8.
    longFrame(0.45f);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(_node->getPositionX(), 3.0f + 10.0f * 0.25f / 0.5f, 1e-4f);
}

TEST_F(SequenceTest, SpawnEndsWithItsLongestChildAndHoldsTheShorterAtTheirEnd) {
    int calls = 0;
    _node->setOpacity(255);
    _node->runAction(Spawn::create(MoveTo::create(0.5f, Vec2(50.0f, 0.0f)), FadeTo::create(1.0f, 0),
                                   CallFunc::create([&] { ++calls; })));
    frames(1);
    EXPECT_EQ(calls, 1);
    // Frame 30 is 0.5 s: the move is complete, while the fade is half way and keeps the spawn
    // running.
    frames(29);
    EXPECT_EQ(_node->getPosition(), Vec2(50.0f, 0.0f));
    // Frame 59, one short of the fade's end: the finished move must hold its end position and the
    // call must not run again.
    frames(29);
    EXPECT_EQ(_node->getPosition(), Vec2(50.0f, 0.0f));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(running(), 1u);
    frames(1);
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(_node->getOpacity(), 0);
}

TEST_F(SequenceTest, RepeatRunsEachCycleToItsEnd) {
    std::vector<float> xAtCall;
    _node->runAction(
        Repeat::create(Sequence::create(MoveBy::create(0.25f, Vec2(10.0f, 0.0f)),
                                        CallFunc::create([&] { xAtCall.push_back(_node->getPositionX()); })),
                       3));
    frames(14);
    EXPECT_TRUE(xAtCall.empty());
    frames(1);
    EXPECT_EQ(xAtCall, std::vector<float>({10.0f}));
    // Frame 44 of 45: three cycles of 0.25 s take 15 frames each.
    frames(29);
    EXPECT_EQ(running(), 1u);
    frames(1);
    // Each cycle starts where the one before ended, and the position at each call is exact, so no
    // cycle may be cut short or overshoot.
    EXPECT_EQ(xAtCall, std::vector<float>({10.0f, 20.0f, 30.0f}));
    EXPECT_EQ(running(), 0u);
}

TEST_F(SequenceTest, RepeatCrossesSeveralCyclesInOneLongFrame) {
    _node->runAction(Repeat::create(MoveBy::create(1.0f / 3.0f, Vec2(1.0f, 0.0f)), 3));
    longFrame(1.0f);
    EXPECT_EQ(running(), 0u);
    // Exactly 3: the rounding of 1/3 s must not leave the third cycle a little short of its end.
    EXPECT_EQ(_node->getPositionX(), 3.0f);
}

TEST_F(SequenceTest, RepeatForeverNeverEnds) {
    int calls = 0;
    _node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }))));
    frames(60);
    EXPECT_EQ(calls, 10);
    // 0.35 s holds three more cycles of 0.1 s. The remaining 0.05 s goes to a fourth cycle, which
    // makes no call yet.
    longFrame(0.35f);
    EXPECT_EQ(calls, 13);
    EXPECT_EQ(running(), 1u);
}

TEST_F(SequenceTest, CompositesRefuseActionsThatNeverEnd) {
    // Starts from an empty log, so the count at the end covers just the three refusals: an endless
    // step in a sequence, an endless child in a spawn, and an empty list.
    engine.clearLog();
    auto* forever = RepeatForever::create(DelayTime::create(1.0f));
    EXPECT_EQ(Sequence::create(DelayTime::create(1.0f), forever), nullptr);
    EXPECT_EQ(Spawn::create({forever}), nullptr);
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
    EXPECT_EQ(engine.logLines().size(), 3u);
}

TEST_F(SequenceTest, TargetedActionRunsOnItsOwnNodeAndKeepsItAlive) {
    const long nodesBefore = liveCount<Node>();
    auto* other = Node::create();  // on no stage, owned by nothing but the action
    bool called = false;
    _node->runAction(
        Sequence::create(TargetedAction::create(other, MoveTo::create(0.5f, Vec2(7.0f, 8.0f))),
                         CallFunc::create([&] { called = other->getPosition() == Vec2(7.0f, 8.0f); })));
    // Drops the reference held by the pool, so from here on the action alone keeps `other` alive;
    // the count of one extra node shows it.
    engine.drainPool();
    EXPECT_EQ(liveCount<Node>(), nodesBefore + 1);
    frames(30);
    EXPECT_TRUE(called);
    // The sequence runs on _node but the move applies to `other`, so _node must not have moved.
    EXPECT_EQ(_node->getPosition(), Vec2());
    // With the sequence finished in frame 30, its hold on `other` has to end in that frame too.
    EXPECT_EQ(liveCount<Node>(), nodesBefore);
}

}  // namespace
}  // namespace engine::testing_actions

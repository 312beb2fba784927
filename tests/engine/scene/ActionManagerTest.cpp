// The action manager: removal from inside a step, actions added during an update, targets kept alive by
// their actions, pausing while off stage, tags, refusing an action that already runs, and clean teardown.
#include <string>
#include <vector>

#include "ActionTestFixture.h"

namespace engine::testing_actions {
namespace {

using ActionManagerTest = ActionFixture;

TEST_F(ActionManagerTest, AnActionStoppedByAnEarlierOneGetsNoFurtherStep) {
    auto* move = MoveBy::create(1.0f, Vec2(60.0f, 0.0f));
    // This is added before move, and actions of a target step in the order they were added. In
    // frame 30 the callback therefore runs first and stops move before its turn.
    _node->runAction(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { _node->stopAction(move); })));
    _node->runAction(move);
    frames(29);
    const float xBefore = _node->getPositionX();
    // The move covers 1 unit per frame, so 29 frames give 29. A reading of 30 after the next frame
    // would mean the stopped action was still stepped.
    EXPECT_NEAR(xBefore, 29.0f, 1e-3f);
    frames(1);
    EXPECT_EQ(_node->getPositionX(), xBefore);
    EXPECT_EQ(running(), 0u);
}

TEST_F(ActionManagerTest, StoppingAllActionsFromAStepSkipsTheRestOfTheTargetsActions) {
    bool laterRan = false;
    // The first callback empties the target's list while the manager is walking through it, so the
    // walk must notice this and not go on to the second callback.
    _node->runAction(CallFunc::create([&] { _node->stopAllActions(); }));
    _node->runAction(CallFunc::create([&] { laterRan = true; }));
    frames(1);
    EXPECT_FALSE(laterRan);
    EXPECT_EQ(running(), 0u);
}

TEST_F(ActionManagerTest, AnActionAddedDuringAnUpdateStartsInTheNextUpdate) {
    _node->runAction(CallFunc::create([&] { _node->runAction(MoveBy::create(1.0f, Vec2(60.0f, 0.0f))); }));
    frames(1);
    // The new move was added in this frame but not stepped: it counts as running while the node
    // has not moved. Its first unit comes with the next frame.
    EXPECT_EQ(_node->getPositionX(), 0.0f);
    EXPECT_EQ(running(), 1u);
    frames(1);
    EXPECT_NEAR(_node->getPositionX(), 1.0f, 1e-4f);
}

TEST_F(ActionManagerTest, AnActionRestartedFromItsOwnStepRunsAgainFromTheNextUpdate) {
    int calls = 0;
    // Declared apart from its assignment because the callback captures it by reference and is
    // built before the sequence exists. By the time the callback runs, the pointer has been set.
    Action* sequence = nullptr;
    sequence = Sequence::create(CallFunc::create([&] {
                                    ++calls;
                                    // Without this guard each restart would call back into another
                                    // one, and the sequence would never get past its first action.
                                    if (calls == 1) {
                                        // The stop has to come first, since an action that is
                                        // still running is refused when added again.
                                        _node->stopAction(sequence);
                                        _node->runAction(sequence);
                                    }
                                }),
                                MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
    _node->runAction(sequence);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(_node->getPositionX(), 0.0f);  // the restarted sequence did not carry on in that step
    frames(1);
    // The second call shows that the restart began from the first action and not from the move.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(running(), 1u);
}

TEST_F(ActionManagerTest, ActionsKeepTheirTargetAliveUntilTheyEnd) {
    const long nodesBefore = liveCount<Node>();
    const long actionsBefore = liveCount<Action>();
    Node* loose = Node::create();
    // The node is not in the scene, so runAction would leave the action paused. Adding it through
    // the manager with false lets it run anyway.
    manager()->addAction(DelayTime::create(0.5f), loose, false);
    // Draining the pool gives up the reference held since create(), so from here on only the
    // manager keeps the node alive.
    engine.drainPool();
    EXPECT_EQ(liveCount<Node>(), nodesBefore + 1);
    // 30 frames finish the 0.5 s delay, and the manager must then let go of both the action and
    // its target.
    frames(30);
    EXPECT_EQ(liveCount<Node>(), nodesBefore);
    EXPECT_EQ(liveCount<Action>(), actionsBefore);
}

TEST_F(ActionManagerTest, ActionsPauseOffStageResumeOnEntryAndDieWithCleanUp) {
    Node* node = Node::create();
    // The node spends part of the test without a parent, so the test holds its own reference and
    // gives it back at the end.
    node->retain();
    node->runAction(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
    frames(30);
    // Frames that pass off stage are not counted and not caught up later: 30 frames after entry
    // the node is at 30, not at 60.
    EXPECT_EQ(node->getPositionX(), 0.0f);

    _scene->addChild(node);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);

    // With false the action is kept and paused at its half-finished state. The 10 frames outside
    // change nothing, and 30 more on stage complete the 60 units.
    node->removeFromParentAndCleanup(false);
    frames(10);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    _scene->addChild(node);
    frames(30);
    EXPECT_EQ(node->getPositionX(), 60.0f);

    node->runAction(DelayTime::create(1.0f));
    // Plain removal also cleans up, so the delay is dropped at once instead of being paused.
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->release();
}

TEST_F(ActionManagerTest, TagsFindAndRemoveActions) {
    auto tagged = [](Action* action, int tag) {
        action->setTag(tag);
        return action;
    };
    Action* first = _node->runAction(tagged(DelayTime::create(1.0f), 7));
    _node->runAction(tagged(DelayTime::create(1.0f), 7));
    Action* nine = _node->runAction(tagged(DelayTime::create(1.0f), 9));
    EXPECT_EQ(_node->getActionByTag(7), first);
    // Removes a single match, the one added first, so the second action tagged 7 can still be
    // found. stopAllActionsByTag then takes what is left and must spare tag 9.
    _node->stopActionByTag(7);
    EXPECT_EQ(running(), 2u);
    EXPECT_NE(_node->getActionByTag(7), first);
    _node->stopAllActionsByTag(7);
    EXPECT_EQ(running(), 1u);
    EXPECT_EQ(_node->getActionByTag(7), nullptr);
    EXPECT_EQ(_node->getActionByTag(9), nine);
}

TEST_F(ActionManagerTest, AnActionAlreadyRunningIsNotAddedAgain) {
    engine.clearLog();
    auto* other = Node::create();
    _scene->addChild(other);
    Action* move = _node->runAction(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
    // The action already belongs to _node, so this is refused with one log line and the other node
    // gets nothing. Accepting it would have one action stepped for two targets.
    manager()->addAction(move, other, false);
    EXPECT_EQ(engine.logLines().size(), 1u);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(other), 0u);
    frames(60);
    // The refused call must not have disturbed the original run, which still ends exactly on its
    // value.
    EXPECT_EQ(_node->getPositionX(), 60.0f);
    EXPECT_EQ(other->getPositionX(), 0.0f);
}

TEST_F(ActionManagerTest, TearingDownTheEngineFreesRunningActionsAndTheirTargets) {
    const long actionsBefore = liveCount<Action>();
    // An endless action on a node outside the scene would never finish by itself, so only the
    // teardown can free this pair.
    manager()->addAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)), Node::create(), false);
    // The delay of 5 s is far from over after 3 frames, so the teardown meets a sequence that is
    // still running.
    _node->runAction(Sequence::create(DelayTime::create(5.0f), RemoveSelf::create()));
    frames(3);
    // _node, _scene and manager() must not be used after this call. Nodes are compared with the
    // fixture's _nodesAtStart rather than a count taken here, because the scene and _node go down
    // with the engine too.
    Director::destroyInstance();
    EXPECT_EQ(liveCount<Action>(), actionsBefore);
    EXPECT_EQ(liveCount<Node>(), _nodesAtStart);
}

}  // namespace
}  // namespace engine::testing_actions

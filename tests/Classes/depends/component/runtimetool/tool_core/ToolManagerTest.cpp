// The tool router's state machine through real touches on its own listener: use by holding or by a drag of
// more than 10 points, taps, refusals and the cancel event, the active and saved tools, cancelled touches,
// and what the router forgets when an activity goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventCustom.h"
#include "engine/scene/EventDispatcher.h"
#include "tests/Classes/depends/component/runtimetool/tool_core/ToolCoreFixture.h"

namespace toolcore_test {
namespace {

using engine::Vec2;

// Every test starts with tools A and B registered and an empty journal, sends touches through the
// engine to the router, and compares the journal as a whole, so order matters as much as content.
// Entries such as "before" and "using" come from the animations, "down", "move", "up" and "tap"
// from the logic, and "begin", "moved", "end", "clicked" and "refused" from the router's
// callbacks. The callback entries appear only in tests that call journalCallbacks first. The hold
// timer advances with engine.step, so a test that must rule out a late start steps past it.
class ToolManagerTest : public ToolCoreTest {
  protected:
    void SetUp() override {
        ToolCoreTest::SetUp();
        toolA = addTool("A", Vec2(200, 200));
        toolB = addTool("B", Vec2(400, 200));
        // Registering a tool plays its rest animation, which writes "default:A" and "default:B";
        // dropping them lets the expected journals start with the touch.
        journal().clear();
    }

    Tool* toolA = nullptr;
    Tool* toolB = nullptr;
    const Vec2 onA{200, 200};
    const Vec2 onB{400, 200};
    const Vec2 onNothing{300, 600};
};

TEST_F(ToolManagerTest, AHoldOfThreeTenthsOfASecondStartsUseWithoutAnyMove) {
    journalCallbacks();
    engine.touchBegan(onA);
    // After 17 of the 18 frames only the touch itself has been noted; the single step below
    // completes the hold.
    engine.step(HOLD_FRAMES - 1);
    EXPECT_EQ(journal(), (Journal{"before:A"}));
    engine.step();
    engine.touchEnded(onA);
    EXPECT_EQ(journal(), (Journal{"before:A", "down:A", "using:A", "begin:A", "up:A", "after:A", "end:A"}));
}

TEST_F(ToolManagerTest, AReleaseBeforeUseAfterTenPointsOfDragIsATap) {
    journalCallbacks();
    engine.touchBegan(onA);
    engine.touchMoved(onA + Vec2(6, 0));
    // The path is 6 + 4 = 10 points long and the finger ends about 7.2 points from its start, so
    // neither measure is more than 10 and the release counts as a tap.
    engine.touchMoved(onA + Vec2(6, 0) + Vec2(0, 4));
    engine.touchEnded(onA + Vec2(6, 4));
    // Waits out the full hold after the release: a start left scheduled would add "down:A" here.
    engine.step(HOLD_FRAMES);
    EXPECT_EQ(journal(), (Journal{"before:A", "tap:A", "clicked:A", "click:A"}));
}

TEST_F(ToolManagerTest, TheMoveThatPassesTenPointsStartsUseAndTheToolFollowsFromTheNext) {
    journalCallbacks();
    const Vec2 useBefore = toolA->getUseSprite()->getPosition();
    engine.touchBegan(onA);
    // Exactly 10 points is still no drag; the next move, to 10.5, is.
    engine.touchMoved(onA + Vec2(10, 0));
    EXPECT_EQ(journal(), (Journal{"before:A"}));
    engine.touchMoved(onA + Vec2(10.5f, 0));
    // A drag reports "begin" before the using animation, whereas a hold runs the animation first.
    EXPECT_EQ(journal(), (Journal{"before:A", "down:A", "begin:A", "using:A"}));
    // The move that starts the use does not shift the picture; following begins with the move
    // after it.
    EXPECT_EQ(toolA->getUseSprite()->getPosition(), useBefore);

    engine.step(HOLD_FRAMES);  // the hold's start was cancelled
    engine.touchMoved(onA + Vec2(30, 20));
    // The picture is a child of the tool, so the touch's world position has to be converted to the
    // tool's space.
    EXPECT_EQ(toolA->getUseSprite()->getPosition(), toolA->convertToNodeSpace(onA + Vec2(30, 20)));
    engine.touchEnded(onA + Vec2(30, 20));
    EXPECT_EQ(journal(), (Journal{"before:A", "down:A", "begin:A", "using:A", "move:A", "moved:A", "up:A",
                                  "after:A", "end:A"}));
}

TEST_F(ToolManagerTest, ARefusedToolIsReportedOnceAndCancelledWhenTheNextTouchBegins) {
    // Refuses A alone, so the touch on B later in the test is a normal one.
    journalCallbacks([](Tool* tool) { return tool->getToolTag() != "A"; });
    std::vector<Tool*> cancelled;
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        ToolManager::CANCEL_CURRENT_TOOL, [&cancelled](engine::EventCustom* event) {
            cancelled.push_back(static_cast<Tool*>(event->getUserData()));
        });

    engine.touchBegan(onA);
    engine.touchMoved(onA + Vec2(40, 40));
    engine.touchEnded(onA + Vec2(40, 40));
    engine.step(HOLD_FRAMES);
    // The refusal comes at the touch's start, with no "before". The drag of 40 points each way,
    // the release and the wait then add nothing.
    EXPECT_EQ(journal(), (Journal{"refused:A", "after:A"}));
    EXPECT_TRUE(cancelled.empty());

    engine.touchBegan(onB);
    EXPECT_EQ(cancelled, std::vector<Tool*>{toolA});
    // The refused tool is settled first: A gets its after animation a second time, along with the
    // cancel event, and only then does B begin.
    EXPECT_EQ(journal(), (Journal{"refused:A", "after:A", "after:A", "before:B"}));
    EXPECT_EQ(router->getCurrentTool(), toolB);
}

TEST_F(ToolManagerTest, TheActiveToolIsDrivenByMissesAndEndedByATouchOnAnotherTool) {
    journalCallbacks();
    router->enterActive(toolA);
    engine.touchBegan(onNothing);
    engine.step(HOLD_FRAMES);
    engine.touchEnded(onNothing);
    // The star marks animations started by a touch that missed every tool and went to the active
    // one. Logic and callback entries never carry it, because they are noted without that flag.
    EXPECT_EQ(journal(),
              (Journal{"before:A*", "down:A", "using:A*", "begin:A", "up:A", "after:A*", "end:A"}));
    EXPECT_TRUE(router->isActive(toolA));

    journal().clear();
    engine.touchBegan(onB);
    // A is ended before B begins. Its after animation has no star this time, and no "end:A" is
    // reported although the callbacks are bound.
    EXPECT_EQ(journal(), (Journal{"up:A", "after:A", "before:B"}));
    EXPECT_FALSE(router->isActive(toolA));
    EXPECT_EQ(router->getCurrentTool(), toolB);
    EXPECT_EQ(toolA->getCurrentTouch(), toolB->getCurrentTouch()) << "the ending tool saw the new touch";
}

TEST_F(ToolManagerTest, ATouchOnNothingIsLeftToOtherListenersUnlessTheSavedToolIsWanted) {
    // The tap leaves A as the saved tool, which the following miss must ignore while the setting
    // is off.
    engine.tap(onA);
    engine.tap(onNothing);
    EXPECT_EQ(router->getCurrentTool(), nullptr);

    router->setShouldSavedTool(true);
    journal().clear();
    engine.touchBegan(onNothing);
    // With the setting on, the miss drives A. There is no star, since A is the saved tool and not
    // the active one.
    EXPECT_EQ(journal(), (Journal{"before:A"}));
    engine.touchEnded(onNothing);

    // The setting is not switched off, so the silence below comes from there being no saved tool.
    router->clearSavedTool();
    journal().clear();
    engine.tap(onNothing);
    EXPECT_TRUE(journal().empty());
}

TEST_F(ToolManagerTest, ACancelledTouchEndsItsToolEvenBeforeUseStarted) {
    journalCallbacks();
    engine.touchBegan(onA);
    engine.touchCancelled(onA);
    engine.step(HOLD_FRAMES);
    // The logic gets an up without a down and the end callback runs without a begin, so both must
    // cope with an unstarted use.
    EXPECT_EQ(journal(), (Journal{"before:A", "up:A", "after:A", "end:A"}));
}

TEST_F(ToolManagerTest, TheTouchedToolRisesAboveTheOthersUntilReleased) {
    engine.touchBegan(onA);
    // The other tool stands at 0, so the touched one goes to 0 + 1; with a tool at 7 below, it
    // goes to 8. The release restores the order held before the touch.
    EXPECT_EQ(toolA->getLocalZOrder(), 1);
    engine.touchEnded(onA);
    EXPECT_EQ(toolA->getLocalZOrder(), 0);

    Tool* high = makeTool("H");
    high->setPosition(Vec2(500, 500));
    content->addChild(high, 7);
    router->registerTool(high);
    engine.touchBegan(onA);
    EXPECT_EQ(toolA->getLocalZOrder(), 8);
    engine.touchEnded(onA);
    EXPECT_EQ(toolA->getLocalZOrder(), 0);
}

TEST_F(ToolManagerTest, ALockedToolStartsNoAnimationAndHandingItBackUnlocksIt) {
    engine.touchBegan(onA);
    engine.step(HOLD_FRAMES);
    toolA->setActionLock(true);
    // The code and names are valid, so the lock alone keeps "click:A" out of the journal.
    router->executeEffect(toolA, toolA->getClickState(), router->getClickNames(), false);
    router->toolExitUse();
    EXPECT_FALSE(toolA->isActionLock());
    EXPECT_EQ(journal(), (Journal{"before:A", "down:A", "using:A"}));
    engine.touchEnded(onA);
    EXPECT_EQ(journal(), (Journal{"before:A", "down:A", "using:A"})) << "a tool handed back is not released";
}

TEST_F(ToolManagerTest, BadCodesNoneAndNamesOfOtherFamiliesAreLoggedAndSkipped) {
    // Adding a name does not check it: "none", an unknown name and a logic's name all receive
    // codes. They are told apart only when the effect is executed.
    const int none = router->addClickEffect("none");
    const int bogus = router->addClickEffect("Bogus");
    const int logicName = router->addClickEffect("JournalLogic");
    const ToolManager::Names& clicks = router->getClickNames();
    // 99 lies past the end of the list and -1 before its start; both must be caught before the
    // list is indexed.
    router->executeEffect(toolA, 99, clicks, false);
    router->executeEffect(toolA, -1, clicks, false);
    router->executeEffect(toolA, none, clicks, false);
    router->executeEffect(toolA, bogus, clicks, false);
    router->executeEffect(toolA, logicName, clicks, false);
    EXPECT_TRUE(engine.logContains("无效的效果下标:99"));
    EXPECT_TRUE(engine.logContains("无效的效果下标:-1"));
    EXPECT_TRUE(engine.logContains("无效果"));
    EXPECT_TRUE(engine.logContains("没有找到名为Bogus的效果"));
    EXPECT_TRUE(engine.logContains("没有找到名为JournalLogic的效果"));
    EXPECT_TRUE(journal().empty());

    EXPECT_EQ(router->getLogic(-1), nullptr);
    EXPECT_TRUE(engine.logContains("无效的逻辑处理下标:-1"));
    EXPECT_EQ(router->getLogic(router->addLogic("JournalBefore")), nullptr) << "an animation is no logic";

    // A tool whose logic name is unknown keeps working without a logic.
    Tool* plain = makeTool("P", "NoSuchLogic");
    plain->setPosition(Vec2(200, 500));
    content->addChild(plain);
    router->registerTool(plain);
    EXPECT_EQ(plain->getLogic(), nullptr);
    engine.tap(Vec2(200, 500));
    // The animations run as usual, but "tap:P" is missing because there is no logic to write it.
    EXPECT_EQ(journal(), (Journal{"default:P", "before:P", "click:P"}));
}

TEST_F(ToolManagerTest, ToolsRegisterOnceAndNamesKeepTheirCodesForTheProcess) {
    router->registerTool(toolA);
    EXPECT_EQ(router->getTools().size(), 2u);
    EXPECT_TRUE(journal().empty()) << "no second rest animation";
    EXPECT_EQ(toolA->getUsingState(), toolB->getUsingState());
    const int using3 = router->addUsingEffect("Using_3");
    EXPECT_EQ(router->addUsingEffect("Using_3"), using3);
    // Each state has its own list, so a code means something only together with the list it came
    // from. This one is looked up in the after names.
    const int afterCode = router->addAfterEffect("Using_3");
    EXPECT_EQ(router->getAfterNames().at(static_cast<size_t>(afterCode)), "Using_3");

    // Clearing drops the tools and the registration but keeps the name lists, so codes stored in
    // tools stay valid.
    router->clear(true);
    EXPECT_EQ(router->addUsingEffect("Using_3"), using3);
    EXPECT_TRUE(router->getTools().empty());

    router->registerTool(toolA);
    EXPECT_TRUE(engine.logContains("ToolManager 未注册..."));
    EXPECT_TRUE(router->getTools().empty());
    router->registerManager(content, 49);
    // The second registration without a clear is refused with a log line, and the router stays
    // under its first parent.
    router->registerManager(content, 49);
    EXPECT_TRUE(engine.logContains("Assert failed: ToolManager 已注册,要重新注册请先调用clear()"));
    EXPECT_EQ(router->getParent(), content);
}

TEST_F(ToolManagerTest, AnActivityThatGoesLeavesNoToolOrNodeToDangle) {
    engine::Node* model = engine::Node::create();
    content->addChild(model);
    ToolBean bean;
    bean.model = model;
    toolA->setLogicData(bean);
    engine.tap(onA);  // A becomes the saved tool
    router->enterActive(toolA);
    router->setShouldSavedTool(true);
    engine::WeakPtr<Tool> watchA(toolA);

    // The next activity replaces the scene; the router's tools are still held until it is cleared.
    engine::Scene* next = engine::Scene::create();
    // The content layer goes with its scene, while the router and the tools it holds live on. The
    // host node and the bean's model must therefore read as null afterwards instead of pointing at
    // freed nodes.
    engine::Director::getInstance()->replaceScene(next);
    engine.step();
    ASSERT_TRUE(watchA);
    EXPECT_EQ(router->getParent(), nullptr);
    EXPECT_EQ(toolA->getLogic()->getHostNode(), nullptr);
    EXPECT_EQ(toolA->getToolBean()->model.get(), nullptr);

    engine::Layer* nextContent = engine::Layer::create();
    next->addChild(nextContent);
    // The clear has to come first, because a router that is still registered refuses a new parent.
    router->clear(true);
    router->registerManager(nextContent, 49);
    engine.step();
    EXPECT_FALSE(watchA);
    EXPECT_EQ(router->getSavedTool(), nullptr);
    EXPECT_EQ(router->getActiveTool(), nullptr);

    Tool* fresh = addTool("F", Vec2(500, 500), nextContent);
    journal().clear();
    // A was both active and saved when its activity went, so a miss would reach it if either had
    // been remembered.
    engine.tap(onNothing);
    EXPECT_TRUE(journal().empty()) << "no tool of the old activity is driven";
    EXPECT_EQ(fresh->getLogic()->getHostNode(), nextContent);
}

TEST_F(ToolManagerTest, ClearingTheToolsForgetsTheSavedToolThoughItStillStands) {
    engine.tap(onA);
    router->setShouldSavedTool(true);
    router->clear(true);
    router->registerManager(content, 49);
    // Gives the router a tool again, so the miss below is not ignored merely because its list is
    // empty.
    addTool("C", Vec2(200, 500));
    journal().clear();
    engine.tap(onNothing);
    EXPECT_TRUE(journal().empty()) << "A is no longer one of the router's tools";
}

TEST_F(ToolManagerTest, UnregisteringAToolForgetsItAndEndsTheActiveTool) {
    engine.tap(onA);
    router->setShouldSavedTool(true);
    router->enterActive(toolB);
    // A is only the saved tool, yet removing it also ends the use of B as the active one.
    router->unregisterTool(toolA);
    EXPECT_EQ(router->getSavedTool(), nullptr);
    EXPECT_EQ(router->getActiveTool(), nullptr);
    EXPECT_EQ(router->getTools().size(), 1u);
    journal().clear();
    // A still stands in the layer under this tap, but the router no longer looks for it there.
    engine.tap(onA);
    EXPECT_TRUE(journal().empty());
}

}  // namespace
}  // namespace toolcore_test

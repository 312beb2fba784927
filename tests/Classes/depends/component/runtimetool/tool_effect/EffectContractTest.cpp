// What holds between the router, the tool and the framework's animations beyond their final states: a
// fresh instance of its own class per run, a lock that refuses touches for exactly its window, the active
// toggle through real touches, animations that do not stop their predecessor, the "test" event, the shape
// of the swings and blinks, and where the rest animations lay the sprites out.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_effect/BeforeEffects.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventCustom.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/testing/CaseName.h"
#include "tests/Classes/depends/component/runtimetool/tool_effect/EffectFixture.h"

namespace tooleffect_test {
namespace {

using toolcore_test::HOLD_FRAMES;
using toolcore_test::Journal;
using toolcore_test::journal;

int frames(float seconds) {
    return static_cast<int>(std::lround(seconds * 60));
}

class EffectContract : public ToolEffectTest {};

TEST_F(EffectContract, EveryNameMakesAFreshInstanceOfItsOwnClassForEachRun) {
    expectFreshInstancesOfDistinctClasses(FRAMEWORK_NAMES);
    EXPECT_EQ(RuntimeFactory::getInstance()->createLogic("Before_1"), nullptr) << "an animation is no logic";
}

// A touch on a tool while its tap or release animation holds the lock is not taken (no pick-up runs), and
// one just after the window is.
struct LockCase {
    std::string name;
    ToolAnimations animations;
    bool tap;  // a tap runs the tap animation; otherwise a hold and a release run the release animation
    float lockSeconds;
};

class LockWindow : public ToolEffectTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockWindow, RefusesATouchUntilItEnds) {
    const LockCase& c = GetParam();
    ToolAnimations animations = c.animations;
    animations.pickUp = "JournalBefore";
    registeredTool(animations);
    if (c.tap) {
        engine.tap(TOOL_POSITION);
    } else {
        engine.touchBegan(TOOL_POSITION);
        engine.step(HOLD_FRAMES);
        engine.touchEnded(TOOL_POSITION);
    }
    journal().clear();

    engine.step(frames(c.lockSeconds) - 6);
    engine.tap(TOOL_POSITION);
    EXPECT_EQ(journal(), Journal{}) << "a touch 0.1 s before the lock ends";
    engine.step(12);
    engine.tap(TOOL_POSITION);
    EXPECT_EQ(journal(), (Journal{"before:T", "tap:T"})) << "a touch 0.1 s after it ended";
}

ToolAnimations tapping(const std::string& rest, const std::string& tap) {
    ToolAnimations a;
    a.rest = rest;
    a.tap = tap;
    return a;
}

ToolAnimations releasing(const std::string& release) {
    ToolAnimations a;
    a.release = release;
    return a;
}

INSTANTIATE_TEST_SUITE_P(, LockWindow,
                         ::testing::Values(LockCase{"Click_1", tapping("Default_4", "Click_1"), true, 0.5f},
                                           LockCase{"Click_2", tapping("Default_1", "Click_2"), true, 0.5f},
                                           LockCase{"ClickShadow_3", tapping("Default_1", "ClickShadow_3"),
                                                    true, 0.5f},
                                           LockCase{"After_1", releasing("After_1"), false, 0.8f},
                                           LockCase{"After_2", releasing("After_2"), false, 0.5f}),
                         engine::testing::CaseName());

// The parked use starts through real touches: the first hold parks the tool; a touch elsewhere, handed to
// the parked tool, leaves the toggling members alone and restarts UsingShadow_10; a touch on the tool itself
// ends the active state of the toggling members (the logic's end and the release animation run; the touch
// then drives nothing) and parks UsingShadow_10 again.
struct ParkCase {
    std::string name;
    // S's rotation half a second after the touch elsewhere came into use.
    float selectRotation;
    bool activeAfterOwnTouch;
};

class ParkedUse : public ToolEffectTest, public ::testing::WithParamInterface<ParkCase> {};

TEST_P(ParkedUse, TogglesThroughTheRouter) {
    const ParkCase& c = GetParam();
    ToolAnimations animations;
    animations.useStart = c.name;
    animations.release = "AfterShadow_5";
    Tool* tool = registeredTool(animations);
    const Vec2 away(500, 800);
    const Vec2 onTool(200, 318);

    engine.touchBegan(TOOL_POSITION);
    engine.step(HOLD_FRAMES);
    engine.touchEnded(TOOL_POSITION);
    ASSERT_TRUE(router->isActive(tool));

    engine.step(frames(0.7f));
    engine.touchBegan(away);
    engine.step(HOLD_FRAMES);
    engine.touchEnded(away);
    EXPECT_TRUE(router->isActive(tool));
    engine.step(frames(0.5f));
    EXPECT_NEAR(tool->getSelectSprite()->getRotation(), c.selectRotation, 1.0f);

    journal().clear();
    engine.touchBegan(onTool);
    engine.step(HOLD_FRAMES);
    engine.touchEnded(onTool);
    engine.step(frames(0.6f));
    EXPECT_EQ(router->isActive(tool), c.activeAfterOwnTouch);
    if (!c.activeAfterOwnTouch) {
        EXPECT_EQ(journal(), (Journal{"down:T", "up:T"})) << "the logic's end when the active state ended";
        EXPECT_EQ(tool->getUseSprite()->getPosition(), tool->getOriginUse());
        EXPECT_EQ(tool->getSelectSprite()->getNumberOfRunningActions(), 0u) << "the swing stopped";
    }
}

// The wide swing of Using_3 starts after S's 0.5 s rise: 1.5 s after use started it is at +15. The quick
// swing of the other two starts at once: 1.5 s in it is at -20, unless UsingShadow_10 restarted it 0.5 s
// earlier, which puts it at +20.
INSTANTIATE_TEST_SUITE_P(, ParkedUse,
                         ::testing::Values(ParkCase{"Using_3", 15, false},
                                           ParkCase{"UsingShadow_13", -20, false},
                                           ParkCase{"UsingShadow_10", 20, true}),
                         engine::testing::CaseName());

// An animation that begins by stopping the tool's actions ends what its predecessor left running (a swing, a
// blink); one that does not, leaves it running.
struct SuccessionCase {
    std::string name;
    std::string first;
    std::string then;
    bool parked;
    bool selectSprite;  // the predecessor's endless movement is on S (a swing), otherwise on N (a blink)
    bool keepsMoving;
};

class Succession : public ToolEffectTest, public ::testing::WithParamInterface<SuccessionCase> {};

TEST_P(Succession, StopsThePredecessorOnlyWhenItBeginsWithAStop) {
    const SuccessionCase& c = GetParam();
    Tool* tool = freshTool();
    giveTouch(tool, TOUCH_WORLD);
    run(c.first, tool);
    engine.step(frames(0.6f));
    if (c.parked) {
        router->enterActive(tool);
    }
    run(c.then, tool);
    engine.step(frames(1.0f));
    engine::Sprite* sprite = c.selectSprite ? tool->getSelectSprite() : tool->getNormalSprite();
    EXPECT_EQ(sprite->getNumberOfRunningActions() > 0, c.keepsMoving);
}

INSTANTIATE_TEST_SUITE_P(
    , Succession,
    ::testing::Values(
        SuccessionCase{"BlinkThenBefore_4", "DefaultNext", "Before_4", false, false, true},
        SuccessionCase{"BlinkThenBeforeEffect_None", "DefaultNext", "BeforeEffect_None", false, false, true},
        SuccessionCase{"BlinkThenBefore_1", "DefaultNext", "Before_1", false, false, false},
        SuccessionCase{"SwingThenUsing_2", "Before_1", "Using_2", false, true, true},
        SuccessionCase{"SwingThenUsing_1", "Before_1", "Using_1", false, true, false},
        SuccessionCase{"SwingThenBefore_1", "Before_1", "Before_1", false, true, true},
        SuccessionCase{"SwingThenAfter_4OnTheParkedTool", "Before_1", "After_4", true, true, true},
        SuccessionCase{"SwingThenAfter_4", "Before_1", "After_4", false, true, false},
        SuccessionCase{"SwingThenAfterShadow_5OnTheParkedTool", "Before_1", "AfterShadow_5", true, true,
                       true}),
    engine::testing::CaseName());

TEST_F(EffectContract, Before_1StopsAnEarlierMovementBeforeStartingItsOwn) {
    Tool* tool = freshTool();
    giveTouch(tool, TOUCH_WORLD);
    run("Before_1", tool);
    engine.step(frames(0.25f));
    const Vec2 halfway = tool->getUseSprite()->getPosition();
    tool->setCurrentTouch(nullptr);
    run("Before_1", tool);
    engine.step(frames(0.5f));
    EXPECT_EQ(tool->getUseSprite()->getPosition(), halfway) << "the first run's move to the finger stopped";
}

// Before_4 sends "test", with the tool and the text "false", only for a touch away from the tool that was
// handed to it as the parked active tool.
struct PickUpAwayCase {
    std::string name;
    bool touch;
    Vec2 touchAt;
    bool activeTouch;
    bool parked;
    bool sent;
};

class PickUpAway : public ToolEffectTest, public ::testing::WithParamInterface<PickUpAwayCase> {};

TEST_P(PickUpAway, SendsTheTestEvent) {
    const PickUpAwayCase& c = GetParam();
    Tool* tool = freshTool();
    if (c.touch) {
        giveTouch(tool, c.touchAt);
    }
    if (c.parked) {
        router->enterActive(tool);
    }
    std::vector<LogicData> sent;
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        PICK_UP_AWAY_EVENT, [&sent](engine::EventCustom* event) {
            sent.push_back(*static_cast<LogicData*>(event->getUserData()));
        });
    run("Before_4", tool, c.activeTouch);
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
    if (c.sent) {
        EXPECT_EQ(sent[0].tool, tool);
        EXPECT_EQ(sent[0].text, "false");
    }
}

INSTANTIATE_TEST_SUITE_P(
    , PickUpAway,
    ::testing::Values(PickUpAwayCase{"AwayOnTheParkedTool", true, TOUCH_WORLD, true, true, true},
                      PickUpAwayCase{"NotAnActiveTouch", true, TOUCH_WORLD, false, true, false},
                      PickUpAwayCase{"OnTheTool", true, TOOL_POSITION, true, true, false},
                      PickUpAwayCase{"NotParked", true, TOUCH_WORLD, true, false, false},
                      PickUpAwayCase{"NoTouch", false, TOUCH_WORLD, true, true, false}),
    engine::testing::CaseName());

// The swings and blinks at the ends of their segments.
struct ShapeCase {
    std::string name;
    std::string effect;
    bool fresh;
    float seconds;
    std::function<float(const Tool*)> read;
    float value;
};

float selectRotation(const Tool* tool) {
    return tool->getSelectSprite()->getRotation();
}

float normalOpacity(const Tool* tool) {
    return tool->getNormalSprite()->getOpacity();
}

class Shape : public ToolEffectTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(Shape, ReachesItsTurningPoints) {
    const ShapeCase& c = GetParam();
    Tool* tool = c.fresh ? freshTool() : wornTool();
    run(c.effect, tool);
    engine.step(frames(c.seconds));
    EXPECT_NEAR(c.read(tool), c.value, 1.0f);
}

// The wide swing starts at the end of the 0.5 s rise; the quick swing at once; the blink waits 0.25 s before
// each half.
INSTANTIATE_TEST_SUITE_P(
    , Shape,
    ::testing::Values(ShapeCase{"WideSwingOut", "Before_1", false, 1.5f, selectRotation, 15},
                      ShapeCase{"WideSwingAcross", "Before_1", false, 3.5f, selectRotation, -15},
                      ShapeCase{"WideSwingBack", "Before_1", false, 4.5f, selectRotation, 0},
                      ShapeCase{"QuickSwingOut", "UsingShadow_13", false, 0.5f, selectRotation, 20},
                      ShapeCase{"QuickSwingAcross", "UsingShadow_13", false, 1.5f, selectRotation, -20},
                      ShapeCase{"QuickSwingBack", "UsingShadow_13", false, 2.0f, selectRotation, 0},
                      ShapeCase{"BlinkDown", "DefaultNext", true, 1.1f, normalOpacity, 25},
                      ShapeCase{"BlinkUp", "DefaultNext", true, 2.2f, normalOpacity, 255},
                      ShapeCase{"ReleaseBlinkDown", "AfterNext", false, 1.1f, normalOpacity, 25}),
    engine::testing::CaseName());

// Where the rest animations put the sprites, read from their boxes in the tool's space (64 x 64).
struct LayoutCase {
    std::string name;
    std::function<void(const Tool*)> check;
};

class RestLayout : public ToolEffectTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RestLayout, PlacesTheSpritesOnTheTool) {
    Tool* tool = freshTool();
    run(GetParam().name, tool);
    GetParam().check(tool);
}

engine::Rect box(const engine::Node* sprite) {
    return sprite->getBoundingBox();
}

INSTANTIATE_TEST_SUITE_P(
    , RestLayout,
    ::testing::Values(LayoutCase{"Default_2",
                                 [](const Tool* tool) {
                                     EXPECT_FLOAT_EQ(tool->getUseSprite()->getPositionX(), 64);
                                     EXPECT_FLOAT_EQ(box(tool->getUseSprite()).getMinY(), 0);
                                 }},
                      LayoutCase{"Default_3",
                                 [](const Tool* tool) {
                                     EXPECT_FLOAT_EQ(box(tool->getUseSprite()).getMinX(), 64 + 5);
                                     EXPECT_FLOAT_EQ(box(tool->getUseSprite()).getMinY(), 0);
                                 }},
                      LayoutCase{"Default_4",
                                 [](const Tool* tool) {
                                     EXPECT_FLOAT_EQ(box(tool->getUseSprite()).getMidX(), 32);
                                     EXPECT_FLOAT_EQ(box(tool->getUseSprite()).getMidY(), 32);
                                 }},
                      LayoutCase{"DefaultShadow_6",
                                 [](const Tool* tool) {
                                     EXPECT_FLOAT_EQ(box(tool->getUseSprite()).getMaxY(), 64);
                                     EXPECT_FLOAT_EQ(box(tool->getUseSprite()).getMidX(), 32);
                                     EXPECT_EQ(tool->getSelectSprite()->getAnchorPoint(),
                                               tool->getUseSprite()->getAnchorPoint());
                                     EXPECT_EQ(tool->getSelectSprite()->getPosition(),
                                               tool->getUseSprite()->getPosition());
                                 }},
                      LayoutCase{"DefaultShadow_7",
                                 [](const Tool* tool) {
                                     EXPECT_FLOAT_EQ(box(tool->getSelectSprite()).getMaxY(), 64);
                                     EXPECT_FLOAT_EQ(box(tool->getSelectSprite()).getMidX(), 32);
                                     EXPECT_FLOAT_EQ(box(tool->getUseSprite()).getMinY(), 0);
                                     EXPECT_FLOAT_EQ(box(tool->getUseSprite()).getMidX(), 32);
                                 }}),
    engine::testing::CaseName());

}  // namespace
}  // namespace tooleffect_test

// The final state of every framework tool animation, made by its registered name and run once on the
// manual clock: what it shows and hides, the opacities, positions, rotations, scales and anchors it leaves,
// the origins the rest animations record, the router's active tool, how long it locks the tool, and the
// endless swings and blinks it leaves running. Each row names only what the animation changes; everything
// else must stay as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/CaseName.h"
#include "tests/Classes/depends/component/runtimetool/tool_effect/EffectFixture.h"

namespace tooleffect_test {
namespace {

// Each row hands changes() a lambda that edits the expected ToolState in place. A row without one,
// such as Default_1, expects nothing altered at all, so it still fails if the animation touches
// something. Default_2, Default_3 and Default_4 show the same thing and differ only in
// `u.position`.
std::vector<EffectCase> restCases() {
    return {
        effectCase("Default_1").atRest(),
        effectCase("Default_2").atRest().changes([](ToolState& e) {
            e.u.visible = true;
            e.u.position = USE_RIGHT_EDGE;
        }),
        effectCase("Default_3").atRest().changes([](ToolState& e) {
            e.u.visible = true;
            e.u.position = USE_PAST_RIGHT_EDGE;
        }),
        effectCase("Default_4").atRest().changes([](ToolState& e) {
            e.u.visible = true;
            e.u.position = USE_CENTRED;
        }),
        effectCase("DefaultShadow_1").atRest().changes([](ToolState& e) { e.s.visible = true; }),
        effectCase("DefaultShadow_3").atRest().changes([](ToolState& e) {
            e.s.visible = e.u.visible = true;
            e.u.position = USE_CENTRED;
        }),
        effectCase("DefaultShadow_4").atRest().changes([](ToolState& e) { e.s.visible = true; }),
        effectCase("DefaultShadow_6").atRest().changes([](ToolState& e) {
            e.s.visible = e.u.visible = true;
            // One constant goes to both positions, so `u` and `s` must end at the same point. The
            // anchor is expected to move on `s` alone. DefaultShadow_7 below gives the two
            // different places instead.
            e.u.position = e.s.position = USE_TOP_ON_TOP;
            e.s.anchor = DRAG_POINT;
        }),
        effectCase("DefaultShadow_7").atRest().changes([](ToolState& e) {
            e.s.visible = e.u.visible = true;
            e.s.position = SELECT_TOP_ON_TOP;
            e.u.position = USE_BOTTOM_ON_BOTTOM;
        }),
        effectCase("DefaultNext").atRest().changes([](ToolState& e) { e.n.blinkLow = 25; }),
    };
}

// The rows with no changes() are expectations too: BeforeEffect_None and Before_4 must leave the
// state alone, and Before_3 must do nothing when run with onActiveTouch(), although it sets
// `n.opacity` to 150 otherwise.
std::vector<EffectCase> pickUpCases() {
    // The end that Before_1 and Before_2 share. It edits the state it is given and leaves the
    // other fields alone, so a row can call it and then correct a single field.
    auto raised = [](ToolState& e) {
        e.n.visible = false;
        e.s.position = SELECT_ORIGIN + Vec2(0, 20);
        e.s.swing = 15;
        e.u.position = TOUCH;
    };
    return {
        effectCase("BeforeEffect_None"),
        effectCase("Before_1").changes(raised),
        effectCase("Before_1").withoutTouch().changes([raised](ToolState& e) {
            // `raised` overwrites `u.position` with TOUCH, which a run without a touch must not
            // expect. The value is therefore saved before the call and put back after it; read
            // after the call, it would already be TOUCH.
            const Vec2 stays = e.u.position;
            raised(e);
            e.u.position = stays;
        }),
        effectCase("Before_2").changes(raised),
        effectCase("BeforeEffect_3").changes([](ToolState& e) { e.n.visible = false; }),
        effectCase("Before_3").changes([](ToolState& e) { e.n.opacity = 150; }),
        effectCase("Before_3").onActiveTouch(),
        effectCase("Before_4"),
        effectCase("BeforeNext").changes([](ToolState& e) {
            e.n.visible = false;
            e.s.opacity = 160;
        }),
    };
}

std::vector<EffectCase> useStartCases() {
    // Move and turn: U at the finger, turned to `angle`.
    auto turned = [](float angle) {
        // The angle is captured by value because the returned lambda outlives this call; a
        // reference to the parameter would dangle. Rows call it in two steps: turned(-45) makes
        // the edit, and (e) applies it.
        return [angle](ToolState& e) {
            e.u.position = TOUCH;
            e.u.rotation = angle;
        };
    };
    return {
        effectCase("Using_1").changes([](ToolState& e) {
            e.n.visible = e.s.visible = false;
            e.u.position = TOUCH;
        }),
        effectCase("Using_1").withoutTouch().changes([](ToolState& e) { e.n.visible = e.s.visible = false; }),
        effectCase("Using_2").changes([](ToolState& e) {
            e.n.opacity = 255;
            e.s.visible = false;
            e.u.position = TOUCH;
        }),
        effectCase("Using_3").parks().changes([](ToolState& e) {
            // These four expectations are the same as `raised` in pickUpCases: Using_3 reaches
            // that end at use start and also parks the tool. If the raise of 20 or the swing of 15
            // changes, both places need the new number. The next two rows expect no change.
            e.u.position = TOUCH;
            e.n.visible = false;
            e.s.position = SELECT_ORIGIN + Vec2(0, 20);
            e.s.swing = 15;
        }),
        effectCase("Using_3").onParkedTool().onActiveTouch(),
        effectCase("Using_3").leavesTheActiveState(),
        effectCase("Using_4").changes([turned](ToolState& e) {
            e.n.opacity = 255;
            turned(-90)(e);
        }),
        effectCase("Using_4").withoutTouch().changes([](ToolState& e) {
            e.n.opacity = 255;
            // `turned` cannot serve here, because it would also set `u.position` to TOUCH. Without
            // a touch the rotation is still expected, but the position has to stay where it was.
            e.u.rotation = -90;
        }),
        effectCase("Using_5").changes([turned](ToolState& e) {
            e.n.opacity = 255;
            turned(-45)(e);
        }),
        effectCase("Using_6").changes([turned](ToolState& e) {
            e.n.visible = e.s.visible = false;
            turned(-45)(e);
        }),
        effectCase("UsingShadow_3").changes([turned](ToolState& e) {
            e.s.opacity = 0;
            turned(-45)(e);
        }),
        effectCase("UsingShadow_4").changes([](ToolState& e) {
            e.u.opacity = 255;
            // Visibility and opacity are separate expectations. This row wants `s` switched off by
            // `visible` and `n` taken to opacity 0 with its `visible` untouched, so the two are
            // not interchangeable when a row is edited.
            e.s.visible = false;
            e.n.opacity = 0;
            e.u.position = TOUCH;
        }),
        effectCase("UsingShadow_4").withoutTouch().changes([](ToolState& e) {
            e.u.opacity = 255;
            e.s.visible = false;
            e.n.opacity = 0;
        }),
        effectCase("UsingShadow_5").useHiddenBefore().changes([](ToolState& e) {
            e.u.visible = true;
            e.u.opacity = 255;
            e.s.opacity = 0;
            e.u.position = TOUCH;
        }),
        effectCase("UsingShadow_6").changes([turned](ToolState& e) {
            e.s.opacity = 0;
            turned(45)(e);
        }),
        effectCase("UsingShadow_7").changes([turned](ToolState& e) {
            e.n.opacity = 0;
            e.s.visible = false;
            turned(-45)(e);
        }),
        effectCase("UsingShadow_8").changes([turned](ToolState& e) {
            e.n.opacity = 0;
            e.s.visible = false;
            turned(67)(e);
        }),
        effectCase("UsingShadow_9").changes([turned](ToolState& e) {
            e.n.opacity = 0;
            e.s.visible = false;
            // Using_4 to Using_6 and several UsingShadow rows share this pattern and differ in the
            // angle and in how `n` and `s` end. The sign matters: 45 and 67 turn the opposite way
            // from -45 and -120.
            turned(-120)(e);
        }),
        effectCase("UsingShadow_9").withoutTouch().changes([](ToolState& e) {
            e.n.opacity = 0;
            e.s.visible = false;
            e.u.rotation = -120;
        }),
        effectCase("UsingShadow_10").parks().changes([](ToolState& e) { parkedAt(e, MIDDLE); }),
        effectCase("UsingShadow_10").onParkedTool().onActiveTouch().changes([](ToolState& e) {
            // UsingShadow_10 has to end parked at MIDDLE whether or not it starts on a parked
            // tool, with an active touch or without. UsingShadow_13 differs: on a parked tool with
            // an active touch it expects no change.
            parkedAt(e, MIDDLE);
        }),
        effectCase("UsingShadow_10").onParkedTool().changes([](ToolState& e) { parkedAt(e, MIDDLE); }),
        effectCase("UsingShadow_11").changes([turned](ToolState& e) {
            e.s.opacity = 0;
            turned(-22)(e);
        }),
        effectCase("UsingShadow_12").changes([turned](ToolState& e) {
            e.u.opacity = 255;
            e.s.opacity = 0;
            turned(-90)(e);
        }),
        effectCase("UsingShadow_13").parks().changes([](ToolState& e) { parkedAt(e, MIDDLE); }),
        effectCase("UsingShadow_13").withoutTouch().parks().changes([](ToolState& e) {
            // The same end as in the row with a touch, since the expected place is MIDDLE and not
            // TOUCH. Elsewhere in this table withoutTouch() drops the position from the
            // expectation.
            parkedAt(e, MIDDLE);
        }),
        effectCase("UsingShadow_13").onParkedTool().onActiveTouch(),
        effectCase("UsingShadow_13").leavesTheActiveState(),
    };
}

std::vector<EffectCase> tapCases() {
    // Describes just the end of the tap, with `u.position` at USE_ORIGIN. The time the tap takes
    // is stated on the row itself, as locks(0.5f) for Click_1 and Click_4.
    auto hopped = [](ToolState& e) {
        e.n.opacity = 255;
        e.u.position = USE_ORIGIN;
    };
    // The whole expectation of Click_3, and also what is left of Click_1, Click_4 and
    // ClickShadow_2 when they run with useHiddenBefore(): no position may change then, and those
    // rows state no lock.
    auto fullNormal = [](ToolState& e) { e.n.opacity = 255; };
    return {
        effectCase("Click_1").locks(0.5f).changes(hopped),
        effectCase("Click_1").useHiddenBefore().changes(fullNormal),
        effectCase("Click_2").locks(0.5f).changes([](ToolState& e) {
            e.n.opacity = 255;
            e.s.visible = false;
            e.s.position = USE_ORIGIN;
        }),
        effectCase("Click_3").changes(fullNormal),
        effectCase("Click_4").locks(0.5f).changes(hopped),
        effectCase("Click_4").useHiddenBefore().changes(fullNormal),
        effectCase("ClickShadow_1").changes([](ToolState& e) {
            e.n.opacity = 255;
            // Both `s` and `n` are expected at USE_ORIGIN, not at SELECT_ORIGIN or NORMAL_ORIGIN.
            // ClickShadow_2 below does send `s` to SELECT_ORIGIN, so the constant has to be chosen
            // row by row.
            e.s.position = USE_ORIGIN;
            e.n.position = USE_ORIGIN;
        }),
        effectCase("ClickShadow_2").changes([](ToolState& e) {
            e.n.opacity = 255;
            e.u.position = USE_ORIGIN;
            e.s.position = SELECT_ORIGIN;
            e.s.opacity = 255;
        }),
        effectCase("ClickShadow_2").useHiddenBefore().changes(fullNormal),
        effectCase("ClickShadow_3").locks(0.5f).changes([](ToolState& e) {
            e.n.opacity = 255;
            e.s.position = USE_ORIGIN;
        }),
    };
}

std::vector<EffectCase> releaseCases() {
    // After_1 and After_4 must leave the same state; they differ in time, as After_1 locks for 0.8
    // and After_4 states no lock. On a parked tool After_4 expects no change.
    auto selectBack = [](ToolState& e) {
        e.u.visible = false;
        e.u.position = USE_ORIGIN;
        e.s.rotation = 0;
        e.s.position = SELECT_ORIGIN;
        e.s.visible = false;
    };
    auto useBack = [](ToolState& e) {
        e.n.opacity = 255;
        e.u.position = USE_ORIGIN;
        e.u.rotation = 0;
    };
    // Builds the edit for AfterShadow_2 and AfterShadow_5, which differ in the final `u.visible`:
    // false for the first, true for the second. The flag is copied into the lambda, which outlives
    // this call. Both animations expect no change on a parked tool.
    auto allBack = [](bool useShown) {
        return [useShown](ToolState& e) {
            e.u.visible = useShown;
            e.s.rotation = 0;
            e.s.position = SELECT_ORIGIN;
            e.u.position = USE_ORIGIN;
            e.n.position = NORMAL_ORIGIN;
            e.n.opacity = 255;
        };
    };
    return {
        effectCase("After_1").locks(0.8f).changes(selectBack),
        effectCase("After_2").locks(0.5f).changes([](ToolState& e) {
            e.u.position = USE_ORIGIN;
            e.u.visible = false;
        }),
        effectCase("After_3").changes([](ToolState& e) {
            e.n.opacity = 255;
            e.u.position = USE_ORIGIN;
        }),
        effectCase("After_4").changes(selectBack),
        effectCase("After_4").onParkedTool(),
        effectCase("After_5").locks(0.5f).changes(useBack),
        effectCase("After_6").locks(0.5f).changes([useBack](ToolState& e) {
            // After_6 is After_5 with `u` hidden at the end, so the shared part comes from
            // `useBack` and the row adds the difference.
            useBack(e);
            e.u.visible = false;
        }),
        effectCase("AfterShadow_1").changes([](ToolState& e) {
            e.n.opacity = 255;
            e.n.position = NORMAL_ORIGIN;
            e.s.position = SELECT_ORIGIN;
            e.s.opacity = 255;
            e.u.visible = false;
            e.u.position = USE_ORIGIN;
            e.u.rotation = 0;
        }),
        effectCase("AfterShadow_2").changes(allBack(false)),
        effectCase("AfterShadow_2").onParkedTool(),
        effectCase("AfterShadow_4").locks(0.5f).changes([useBack](ToolState& e) {
            useBack(e);
            e.s.opacity = 255;
        }),
        effectCase("AfterShadow_5").useHiddenBefore().changes(allBack(true)),
        effectCase("AfterShadow_5").onParkedTool(),
        effectCase("AfterNext").changes([](ToolState& e) {
            e.n.blinkLow = 25;
            // BeforeNext takes `s.opacity` down to 160, so its return to 255 is checked even
            // though `s.visible` ends false. The `blinkLow` of 25 is the one DefaultNext expects
            // at rest.
            e.s.opacity = 255;
            e.s.visible = false;
        }),
    };
}

// Feeds both the parameterised test and the table check below. A new group of rows has to be added
// to this list, or its rows are neither run nor counted.
std::vector<EffectCase> frameworkCases() {
    return joined({restCases, pickUpCases, useStartCases, tapCases, releaseCases});
}

// Uses WithParamInterface instead of TestWithParam because ToolEffectTest already brings the
// testing::Test base, and a second one would be ambiguous.
class FrameworkFinalState : public ToolEffectTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(FrameworkFinalState, AfterItsMovementsEnd) {
    checkFinalState(GetParam());
}

// The rows are built while gtest registers the tests, before any SetUp runs, so they cannot rely
// on fixture state. gtest also requires distinct parameter names, so two rows for one animation
// must still come out with different names.
INSTANTIATE_TEST_SUITE_P(, FrameworkFinalState, ::testing::ValuesIn(frameworkCases()),
                         engine::testing::CaseName());

TEST(FrameworkFinalStateTable, HoldsEveryFrameworkAnimation) {
    EXPECT_TRUE(coversExactly(frameworkCases(), FRAMEWORK_NAMES));
    // Counts names, not rows: 10 rest, 7 pick-up, 17 use-start, 7 tap and 11 release animations
    // make 52, while some names have several rows. The literal catches a name removed from both
    // the rows and FRAMEWORK_NAMES, which would otherwise go unnoticed.
    EXPECT_EQ(FRAMEWORK_NAMES.size(), 52u);
}

}  // namespace
}  // namespace tooleffect_test

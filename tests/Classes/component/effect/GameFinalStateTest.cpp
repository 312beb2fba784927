// The final state of every one of the game's own tool animations, made by its registered name and run once
// on the manual clock, read as in the framework's table: each row names only what the animation changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/CaseName.h"
#include "tests/Classes/depends/component/runtimetool/tool_effect/EffectFixture.h"

namespace tooleffect_test {
namespace {

// The rest animation of the eye-mask tool, which the other eye-mask members build on.
const std::vector<std::string> EYE_MASK_REST = {"DefaultEyeMask_1"};

// The eye-mask rows other than the first share one starting case, `onMaskTool`, in which the rest
// animation has already run. A row without `changes`, such as ClickEyeMask_1, expects the state it
// started from to survive the run untouched.
std::vector<EffectCase> eyeMaskCases() {
    const EffectCase onMaskTool = effectCase("").atRest().after(EYE_MASK_REST);
    // Copies the shared case for each row, so what a row adds afterwards cannot leak into the next
    // one. The label and the effect are set together; a row that needs a different label replaces
    // it with `named`.
    auto on = [&onMaskTool](const std::string& effect) {
        EffectCase c = onMaskTool;
        c.name = c.effect = effect;
        return c;
    };
    return {
        effectCase("DefaultEyeMask_1").atRest().changes([](ToolState& e) { e.s.opacity = e.u.opacity = 0; }),
        on("UsingEyeMask_1").changes([](ToolState& e) {
            // These three values depend on a touch: the next row runs the same animation without
            // one and lists no change at all.
            e.u.visible = true;
            e.u.opacity = 255;
            e.u.position = TOUCH;
        }),
        on("UsingEyeMask_1").withoutTouch(),
        on("ClickEyeMask_1"),
        on("AfterEyeMask_1"),
        on("AfterEyeMask_1")
            .named("carryingAMask")
            .after({"DefaultEyeMask_1", "UsingEyeMask_1"})
            .logs("use sprite pos is 332.000000")
            .changes([](ToolState& e) {
                // Only this row has UsingEyeMask_1 run beforehand. The plain AfterEyeMask_1 row
                // above starts from the rest state and expects nothing to change.
                e.u.opacity = 0;
                e.u.position = CENTRE;
            }),
    };
}

std::vector<EffectCase> propCases() {
    // Builds the change shared by the rows that end at the touch with a given angle. The inner
    // lambda captures `angle` by value because the rows keep it after this function has returned;
    // rows that add further changes capture `turned` by value for the same reason.
    auto turned = [](float angle) {
        return [angle](ToolState& e) {
            e.u.position = TOUCH;
            e.u.rotation = angle;
        };
    };
    return {
        effectCase("Default_Shower").atRest().changes([](ToolState& e) { e.s.visible = true; }),
        effectCase("After_Shower").changes([](ToolState& e) {
            e.n.opacity = 255;
            e.u.position = USE_ORIGIN;
            e.u.visible = false;
        }),
        effectCase("Click_Shower").locks(0.7f).changes([](ToolState& e) {
            e.n.opacity = 255;
            // Here `n` and `s` end at USE_ORIGIN, while in After_Shower it is `u`. The position of
            // `u` is not listed, so it has to stay as it was.
            e.n.position = e.s.position = USE_ORIGIN;
            e.u.visible = false;
        }),
        effectCase("Click_Shower").onParkedTool(),
        effectCase("Click_Painting").locks(0.5f).changes([](ToolState& e) {
            // Click_Painting has three outcomes: this one, one where only the opacity of `n`
            // changes because `u` was hidden before, and one on a parked tool where nothing
            // changes.
            e.n.opacity = 255;
            e.u.position = USE_ORIGIN;
        }),
        effectCase("Click_Painting").useHiddenBefore().changes([](ToolState& e) { e.n.opacity = 255; }),
        effectCase("Click_Painting").onParkedTool(),
        effectCase("Using_Painting").changes(turned(-45)),
        effectCase("Using_Painting").onParkedTool(),
        effectCase("Using_Blusher").changes([turned](ToolState& e) {
            e.s.opacity = 0;
            // `turned(10)` only builds the change; the second call applies it to this row's state,
            // setting the position to TOUCH and the rotation to 10.
            turned(10)(e);
        }),
        effectCase("UsingShadow_Stone").changes([](ToolState& e) {
            e.u.opacity = 255;
            e.u.position = TOUCH;
        }),
        effectCase("Default_Oil").atRest().changes([](ToolState& e) {
            e.s.visible = e.u.visible = true;
            e.u.anchor = Vec2::ANCHOR_MIDDLE;
        }),
        effectCase("Click_Oil").locks(0.7f).changes([](ToolState& e) {
            e.n.opacity = 255;
            e.u.position = USE_ORIGIN;
        }),
        effectCase("After_Oil").useHiddenBefore().locks(0.3f).changes([](ToolState& e) {
            e.n.opacity = 255;
            // This row starts with `u` hidden, so becoming visible counts as a change and must be
            // listed. Click_Oil above has no such start and leaves visibility out.
            e.u.visible = true;
            e.u.opacity = 255;
            e.u.position = USE_ORIGIN;
            e.u.rotation = 0;
            e.s.opacity = 255;
        }),
        effectCase("UsingShadow_Oil").changes([turned](ToolState& e) {
            e.u.opacity = 255;
            turned(100)(e);
        }),
        effectCase("DefaultLipGross").atRest().changes([](ToolState& e) {
            e.s.visible = e.u.visible = true;
            e.u.position = USE_CENTRED;
            // The three depths are pinned as absolute values, 5, 10 and 15, which fixes the order
            // `s`, `u`, `n` as well as the gaps between them.
            e.s.z = 5;
            e.u.z = 10;
            e.n.z = 15;
        }),
        effectCase("UsingLipGross").changes([turned](ToolState& e) {
            e.s.opacity = 0;
            turned(135)(e);
        }),
        effectCase("UsingLipGross").withoutTouch().changes([](ToolState& e) {
            e.s.opacity = 0;
            // Without a touch the angle is -135, not the 135 of the row above. The two differ by
            // 270, so they are different orientations and cannot be merged. The position is not
            // listed, so it stays where it was.
            e.u.rotation = -135;
        }),
        effectCase("UsingShadow_5_Lashes").changes([](ToolState& e) {
            e.s.opacity = 0;
            e.u.opacity = 255;
            e.u.scale = 2.5f;
            e.u.position = TOUCH;
        }),
    };
}

std::vector<EffectCase> variantCases() {
    return {
        effectCase("DefaultShadow_2").atRest().changes([](ToolState& e) {
            e.s.visible = e.u.visible = true;
            // Both nodes share the position, but only `s` gets a new anchor; the anchor of `u`
            // must stay unchanged.
            e.u.position = e.s.position = USE_RIGHT_EDGE;
            e.s.anchor = DRAG_POINT;
        }),
        // The rocks are relative turns: U ends at the angle it began with.
        effectCase("UsingShadow_10_Ext").parks().changes([](ToolState& e) {
            // The tool is expected 200 to the right of MIDDLE. The two rows that follow run the
            // same animation from other starting conditions and list no change.
            parkedAt(e, MIDDLE + Vec2(200, 0));
        }),
        effectCase("UsingShadow_10_Ext").onParkedTool().onActiveTouch(),
        effectCase("UsingShadow_10_Ext").leavesTheActiveState(),
        effectCase("UsingShadow_6_Ext").changes([](ToolState& e) {
            e.s.opacity = 0;
            e.u.position = TOUCH;
            e.u.rotation = 45;
            e.u.scale = 1.3f;
        }),
        effectCase("UsingShadow_6_Ext").withoutTouch().changes([](ToolState& e) {
            e.s.opacity = 0;
            // The rotation is 45 with or without a touch, unlike UsingLipGross, whose sign flips.
            // The position and the scale of 1.3 appear only in the row with a touch.
            e.u.rotation = 45;
        }),
        effectCase("AfterShadow_4_Ext").locks(0.2f).changes([](ToolState& e) {
            e.s.opacity = e.n.opacity = 255;
            e.u.position = USE_ORIGIN;
            e.u.rotation = 0;
            e.u.scale = 1;
        }),
        effectCase("DefaultNext_Ext").atRest().changes([](ToolState& e) { e.n.blinkLow = 125; }),
        effectCase("AfterShadow_delay").changes([](ToolState& e) {
            e.u.position = USE_ORIGIN;
            e.u.scale = 1;
            e.s.visible = false;
        }),
        effectCase("AfterShadow_delay").useHiddenBefore().changes([](ToolState& e) {
            // The only difference from the row above: `u` was hidden before the run, so the
            // animation must also show it again.
            e.u.visible = true;
            e.u.position = USE_ORIGIN;
            e.u.scale = 1;
            e.s.visible = false;
        }),
        effectCase("AfterShadow_delay").onParkedTool(),
    };
}

// Hands over the three table functions themselves, not their results. Both the parameterized suite
// and the coverage test below call this function, so they check the same rows; a new table has to
// be added here to be run and counted.
std::vector<EffectCase> gameCases() {
    return joined({eyeMaskCases, propCases, variantCases});
}

// Joins the tool fixture to the row parameter, so that each row runs as its own test on a freshly
// set up fixture.
class GameFinalState : public ToolEffectTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(GameFinalState, AfterItsMovementsEnd) {
    checkFinalState(GetParam());
}

// The empty prefix keeps the test names starting with the suite name. GoogleTest requires the
// generated parameter names to be unique, so two rows for one animation need different labels.
INSTANTIATE_TEST_SUITE_P(, GameFinalState, ::testing::ValuesIn(gameCases()), engine::testing::CaseName());

class GameRegistration : public ToolEffectTest {};

TEST_F(GameRegistration, EveryNameMakesAFreshInstanceOfItsOwnClassForEachRun) {
    expectFreshInstancesOfDistinctClasses(GAME_NAMES);
}

TEST(GameFinalStateTable, HoldsEveryGameAnimation) {
    EXPECT_TRUE(coversExactly(gameCases(), GAME_NAMES));
    // The names are counted, not the rows: 4 eye-mask, 14 prop and 6 variant animations make 24,
    // although several have two or three rows and the table holds 36. Registering another
    // animation means changing this number and adding a row.
    EXPECT_EQ(GAME_NAMES.size(), 24u);
}

}  // namespace
}  // namespace tooleffect_test

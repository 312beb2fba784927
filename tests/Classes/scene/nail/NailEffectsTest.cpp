// The nail bottles' four animations, made by their registered names and run once on the manual clock, read
// as the framework's table is (each row names only what the animation changes, and how long it locks the
// tool); then the brush's rise by half its height and its lift by half its width on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/CaseName.h"
#include "scene/nail/NailRuntimes.h"
#include "tests/Classes/depends/component/runtimetool/tool_effect/EffectFixture.h"

namespace tooleffect_test {
namespace {

// The fixture's use picture is the 180 x 70 button: the brush rises by 35 and is lifted by 90.
constexpr float HALF_USE_HEIGHT = 35;
constexpr float HALF_USE_WIDTH = 90;
// Where the worn tool's use sprite stands before the animations (see wornTool).
const Vec2 WORN_USE{100, 150};

const std::vector<std::string> NAIL_NAMES = {"NailDefault_1", "NailUse_1", "NailAfter_1", "NailClick_1"};

std::vector<EffectCase> nailCases() {
    auto onFinger = [](ToolState& e) {
        e.n.opacity = 0;
        e.s.z = 30;
        e.u.rotation = 135;
        e.u.z = 50;
    };
    return {
        effectCase("NailDefault_1").atRest().changes([](ToolState& e) {
            e.n.position = e.s.position = CENTRE;
            e.u.position = USE_CENTRED;
            e.n.z = 10;
            e.u.z = 20;
            e.s.z = 30;
            e.s.visible = e.u.visible = true;
        }),
        effectCase("NailUse_1").changes([onFinger](ToolState& e) {
            onFinger(e);
            e.u.position = TOUCH;
        }),
        effectCase("NailUse_1").withoutTouch().changes([onFinger](ToolState& e) {
            onFinger(e);
            e.u.position = WORN_USE + Vec2(0, HALF_USE_HEIGHT);
        }),
        effectCase("NailAfter_1").locks(0.35f).changes([](ToolState& e) {
            e.n.opacity = 255;
            e.s.z = 30;
            e.u.position = USE_ORIGIN;
            e.u.rotation = 0;
            e.u.z = 20;
        }),
        effectCase("NailClick_1").locks(0.5f).changes([](ToolState& e) { e.u.position = USE_ORIGIN; }),
    };
}

class NailEffectTest : public ToolEffectTest {
  protected:
    void SetUp() override {
        ToolEffectTest::SetUp();
        registerNailRuntimes(RuntimeFactory::getInstance());
    }
};

class NailFinalState : public NailEffectTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(NailFinalState, AfterItsMovementsEnd) {
    checkFinalState(GetParam());
}

INSTANTIATE_TEST_SUITE_P(, NailFinalState, ::testing::ValuesIn(nailCases()), engine::testing::CaseName());

TEST(NailFinalStateTable, HoldsEveryNailAnimation) {
    EXPECT_TRUE(coversExactly(nailCases(), NAIL_NAMES));
}

TEST_F(NailEffectTest, EachNameMakesAFreshInstanceOfItsOwnClass) {
    expectFreshInstancesOfDistinctClasses(NAIL_NAMES);
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    for (const char* logic : {"NailLogic_1", "NailRemoverLogic_1", "NailsRemoverLogic"}) {
        EXPECT_NE(factory->createLogic(logic), nullptr) << logic;
        EXPECT_EQ(factory->createEffect(logic), nullptr) << logic << " is no animation";
    }
}

TEST_F(NailEffectTest, InUseTheBrushRisesByHalfItsHeightThenGoesAboveEverything) {
    Tool* tool = wornTool();
    giveTouch(tool, TOUCH_WORLD);
    const int zBefore = tool->getUseSprite()->getLocalZOrder();
    run("NailUse_1", tool);
    engine.step(3);
    EXPECT_EQ(tool->getUseSprite()->getLocalZOrder(), zBefore) << "still rising";
    engine.step(3);  // 0.1 s
    EXPECT_TRUE(tool->getUseSprite()->getPosition().fuzzyEquals(WORN_USE + Vec2(0, HALF_USE_HEIGHT), 1.0f))
        << text(tool->getUseSprite()->getPosition());
    engine.step(1);
    EXPECT_EQ(tool->getUseSprite()->getLocalZOrder(), 50);
}

TEST_F(NailEffectTest, OnReleaseTheBrushIsLiftedByHalfItsWidthBeforeItSettles) {
    Tool* tool = wornTool();
    run("NailAfter_1", tool);
    for (int frame = 0; frame < 30; ++frame) {
        engine.step();
        if (frame == 14) {  // 0.25 s: upright above its origin
            EXPECT_TRUE(
                tool->getUseSprite()->getPosition().fuzzyEquals(USE_ORIGIN + Vec2(0, HALF_USE_WIDTH), 1))
                << text(tool->getUseSprite()->getPosition());
            EXPECT_NEAR(tool->getUseSprite()->getRotation(), 0, 0.01f);
        }
    }
    EXPECT_TRUE(tool->getUseSprite()->getPosition().fuzzyEquals(USE_ORIGIN, 0.01f));
}

}  // namespace
}  // namespace tooleffect_test

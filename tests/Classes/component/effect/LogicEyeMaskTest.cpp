// The eye-mask logic on the test activity with eye-mask tools, through real touches: a mask carried onto an
// eye stays there, a second mask carried over a masked eye stays on the tool, a tap on a masked eye gives the
// mask back to the tool that put it there (and to no other), a tap that ends off the eye does nothing, and a
// second visit of the activity reuses the eyes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/effect/EyeMaskEffects.h"
#include "component/effect/LogicEyeMask_1.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/Skin.h"
#include "tests/Classes/depends/component/runtimetool/tool_effect/LogicFixture.h"

namespace logic_test {
namespace {

// The eyes' mask bones: mask_l shows a 40 x 40 picture at world 240..280 x 460..500, mask_r at 360..400.
constexpr Vec2 LEFT_EYE(260, 480);
constexpr Vec2 RIGHT_EYE(380, 480);
constexpr Vec2 AWAY(320, 700);
constexpr int SETTLE_FRAMES = 40;

class LogicEyeMaskTest : public LogicTest {
  protected:
    void SetUp() override {
        LogicTest::SetUp();
        write("grey.png", 40, 40, GREY);
        bones = {{"mask_l", Vec2(-60, 0), "grey.png"}, {"mask_r", Vec2(60, 0), "grey.png"}};
    }
    static ToolRow eyeMask(const std::string& tag) {
        return ToolRow("LogicEyeMask_1", "{mask_l,mask_r}")
            .tagged(tag)
            .animatedBy("DefaultEyeMask_1,BeforeEffect_None,UsingEyeMask_1,AfterEyeMask_1,ClickEyeMask_1");
    }
    // Opens the activity with eye-mask tools tagged `tags`, no eye wearing a mask.
    std::vector<Tool*> openWith(const std::vector<std::string>& tags) {
        std::vector<ToolRow> rows;
        for (const std::string& tag : tags) {
            rows.push_back(eyeMask(tag));
        }
        std::vector<Tool*> tools = openAll(rows);
        skin("mask_l")->setOpacity(0);
        skin("mask_r")->setOpacity(0);
        return tools;
    }
    engine::Skin* skin(const std::string& bone) {
        return dynamic_cast<engine::Skin*>(model->getBone(bone)->getDisplayRenderNode());
    }
    static int maskOnTool(Tool* tool, const char* side) { return tool->getChildByName(side)->getOpacity(); }
    // The tool taken by its left or right half (which picks the mask), carried over `eye` and released.
    void carry(Tool* tool, bool leftMask, const Vec2& eye) {
        engine.touchBegan(centreOf(tool) + Vec2(leftMask ? -10.0f : 10.0f, 0));
        engine.step(HOLD_FRAMES);
        engine.touchMoved(eye);
        engine.touchMoved(eye + Vec2(1, 0));
        engine.touchEnded(eye + Vec2(1, 0));
        engine.step(SETTLE_FRAMES);
    }
    void tap(const Vec2& point) {
        engine.tap(point);
        engine.step(SETTLE_FRAMES);
    }
};

TEST_F(LogicEyeMaskTest, AMaskCarriedOntoAnEyeStaysThereAndATapGivesItBack) {
    Tool* tool = openWith({"masks"}).front();
    EXPECT_EQ(LogicEyeMask_1::getEyeBoneName(true), "mask_l");
    EXPECT_EQ(LogicEyeMask_1::getEyeBoneName(false), "mask_r");
    EXPECT_EQ(LogicEyeMask_1::getEyeBoundingBox(true), engine::Rect(240, 460, 40, 40));

    engine.touchBegan(centreOf(tool) + Vec2(-10, 0));
    engine.step(HOLD_FRAMES);
    EXPECT_EQ(tool->getName(), LEFT_EYE_MASK);
    engine.touchMoved(LEFT_EYE);  // begins off the eye
    EXPECT_EQ(skin("mask_l")->getOpacity(), 0);
    engine.touchMoved(LEFT_EYE + Vec2(1, 0));
    EXPECT_EQ(skin("mask_l")->getOpacity(), 255);
    EXPECT_EQ(skin("mask_l")->getTexture(), tool->getUseSprite()->getTexture()) << "the carried picture";
    EXPECT_EQ(skin("mask_l")->getName(), LEFT_EYE_MASK);
    EXPECT_EQ(tool->getUseSprite()->getOpacity(), 0);
    EXPECT_EQ(heardOf(LOGIC_DONE), (std::vector<Heard>{{LOGIC_DONE, "masks", "mask_l"}}));
    engine.touchEnded(LEFT_EYE);
    engine.step(SETTLE_FRAMES);
    EXPECT_EQ(skin("mask_l")->getOpacity(), 255) << "the mask stays on the eye";
    EXPECT_EQ(maskOnTool(tool, LEFT_EYE_MASK), 0);
    EXPECT_EQ(LogicEyeMask_1::getEyeTool(true), tool);

    engine.tap(LEFT_EYE);
    EXPECT_EQ(skin("mask_l")->getOpacity(), 0);
    EXPECT_EQ(tool->getUseSprite()->getOpacity(), 255);
    const Vec2 shownAt = tool->convertToWorldSpace(tool->getUseSprite()->getPosition());
    EXPECT_NEAR(shownAt.x, LEFT_EYE.x, 0.01f);
    EXPECT_NEAR(shownAt.y, LEFT_EYE.y, 0.01f);
    engine.step(SETTLE_FRAMES);
    EXPECT_EQ(maskOnTool(tool, LEFT_EYE_MASK), 255) << "back on the tool";
    EXPECT_EQ(tool->getUseSprite()->getOpacity(), 0);
    EXPECT_EQ(heardOf(LOGIC_DONE),
              (std::vector<Heard>{{LOGIC_DONE, "masks", "mask_l"}, {LOGIC_DONE, "masks", "mask_l"}}));
}

TEST_F(LogicEyeMaskTest, ASecondMaskCarriedOverAMaskedEyeStaysOnTheTool) {
    Tool* tool = openWith({"masks"}).front();
    carry(tool, true, LEFT_EYE);
    carry(tool, false, LEFT_EYE);

    EXPECT_EQ(skin("mask_l")->getName(), LEFT_EYE_MASK);
    EXPECT_EQ(maskOnTool(tool, RIGHT_EYE_MASK), 255) << "the release took it back";
    EXPECT_EQ(maskOnTool(tool, LEFT_EYE_MASK), 0);
    EXPECT_EQ(skin("mask_r")->getOpacity(), 0);
    EXPECT_EQ(heardOf(LOGIC_DONE).size(), 1u);
}

TEST_F(LogicEyeMaskTest, ATapThatEndsOffTheEyeOrOnABareEyeDoesNothing) {
    Tool* tool = openWith({"masks"}).front();
    carry(tool, true, LEFT_EYE);
    engine.touchBegan(LEFT_EYE);
    engine.touchEnded(AWAY);
    engine.step(SETTLE_FRAMES);
    tap(RIGHT_EYE);

    EXPECT_EQ(skin("mask_l")->getOpacity(), 255);
    EXPECT_EQ(maskOnTool(tool, LEFT_EYE_MASK), 0);
    EXPECT_EQ(heardOf(LOGIC_DONE).size(), 1u);
}

TEST_F(LogicEyeMaskTest, WithTwoToolsOnlyTheOneThatPutTheMaskOnTakesItBack) {
    const std::vector<Tool*> tools = openWith({"first", "second"});
    Tool* first = tools[0];
    Tool* second = tools[1];
    carry(first, true, LEFT_EYE);
    carry(second, false, RIGHT_EYE);
    EXPECT_EQ(LogicEyeMask_1::getEyeTool(true), first);
    EXPECT_EQ(LogicEyeMask_1::getEyeTool(false), second);

    tap(LEFT_EYE);
    EXPECT_EQ(maskOnTool(first, LEFT_EYE_MASK), 255);
    EXPECT_EQ(maskOnTool(second, LEFT_EYE_MASK), 255) << "never carried";
    EXPECT_EQ(maskOnTool(second, RIGHT_EYE_MASK), 0) << "still on the right eye";
    EXPECT_EQ(skin("mask_r")->getOpacity(), 255);

    tap(RIGHT_EYE);
    EXPECT_EQ(maskOnTool(second, RIGHT_EYE_MASK), 255);
    EXPECT_EQ(heardOf(LOGIC_DONE), (std::vector<Heard>{{LOGIC_DONE, "first", "mask_l"},
                                                       {LOGIC_DONE, "second", "mask_r"},
                                                       {LOGIC_DONE, "first", "mask_l"},
                                                       {LOGIC_DONE, "second", "mask_r"}}));
}

TEST_F(LogicEyeMaskTest, ASecondVisitReusesTheEyesOfTheFirstAndTheirTaps) {
    openWith({"masks"});
    const engine::Rect firstArea = LogicEyeMask_1::getEyeBoundingBox(true);

    Tool* tool = openWith({"masks"}).front();
    model->setPosition(MODEL_AT + Vec2(0, 100));  // the eyes do not follow the model
    EXPECT_EQ(LogicEyeMask_1::getEyeBoundingBox(true), firstArea);
    carry(tool, true, LEFT_EYE);
    EXPECT_EQ(skin("mask_l")->getOpacity(), 255);
    tap(LEFT_EYE);
    EXPECT_EQ(skin("mask_l")->getOpacity(), 0);
    EXPECT_EQ(maskOnTool(tool, LEFT_EYE_MASK), 255);
}

}  // namespace
}  // namespace logic_test

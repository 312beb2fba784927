// The eye-mask set: the two masks the rest animation makes, which half of the tool picks a mask, a mask
// that is gone, the release bringing the carried mask back, the tap hopping the right-hand mask, and the
// four together through real touches on the router.
#include <gtest/gtest.h>

#include <string>

#include "component/effect/EyeMaskEffects.h"
#include "engine/testing/CaseName.h"
#include "tests/Classes/depends/component/runtimetool/tool_effect/EffectFixture.h"

namespace tooleffect_test {
namespace {

using toolcore_test::HOLD_FRAMES;

// The left edge of the tool's box in world space (the content layer starts at the world origin).
constexpr float BOX_LEFT = 168;

// The masks are child sprites that the rest animation adds to the tool under fixed names, so the
// tests find them by name.
class EyeMask : public ToolEffectTest {
  protected:
    // The rest animation has to run first, since the other three animations work on the masks it
    // makes.
    Tool* maskTool() {
        Tool* tool = freshTool();
        run("DefaultEyeMask_1", tool);
        return tool;
    }
    static engine::Sprite* mask(const Tool* tool, const char* name) {
        return tool->getChildByName<engine::Sprite>(name);
    }
};

TEST_F(EyeMask, TheRestMakesTwoMasksOfTheSelectPictureOutsideTheHitTest) {
    Tool* tool = maskTool();
    engine::Sprite* select = tool->getSelectSprite();
    for (const char* name : {LEFT_EYE_MASK, RIGHT_EYE_MASK}) {
        SCOPED_TRACE(name);
        engine::Sprite* m = mask(tool, name);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->getTexture(), select->getTexture());
        EXPECT_EQ(m->getTextureRect().size, select->getTextureRect().size);
        EXPECT_EQ(m->getPosition(), CENTRE);
        EXPECT_EQ(m->getLocalZOrder(), 10);
        EXPECT_TRUE(m->isVisible());
        EXPECT_EQ(m->getOpacity(), 255);
        // Both masks share one picture and one position; only the right one is mirrored.
        EXPECT_EQ(m->isFlippedX(), std::string(name) == RIGHT_EYE_MASK);
    }
    // A touch in the middle of the tool finds no child, so the masks don't take touches away from
    // the tool itself.
    EXPECT_EQ(tool->isTouchSelfChildren(TOOL_POSITION, -1, 1000), nullptr);
    // The tool's own two pictures are hidden and also fully faded, which leaves just the masks to
    // be seen.
    EXPECT_FALSE(tool->getSelectSprite()->isVisible());
    EXPECT_FALSE(tool->getUseSprite()->isVisible());
    EXPECT_EQ(tool->getSelectSprite()->getOpacity(), 0);
    EXPECT_EQ(tool->getUseSprite()->getOpacity(), 0);
}

// The finger's distance from the left edge of the tool's box, the mask it should take and the mask
// that should stay.
struct SideCase {
    std::string name;
    float fromBoxLeft;
    const char* side;
    const char* other;
};

class EyeMaskSide : public EyeMask, public ::testing::WithParamInterface<SideCase> {};

TEST_P(EyeMaskSide, IsPickedByTheHalfOfTheToolUnderTheFinger) {
    const SideCase& c = GetParam();
    Tool* tool = maskTool();
    const Vec2 finger(BOX_LEFT + c.fromBoxLeft, 290);
    // The touch must be given before the animation runs, because the animation picks the side from
    // it.
    giveTouch(tool, finger);
    run("UsingEyeMask_1", tool);
    // The tool's own name records which mask was taken.
    EXPECT_EQ(tool->getName(), c.side);
    // The taken mask is only faded to 0 and stays a child of the tool, so the release can bring it
    // back.
    EXPECT_EQ(mask(tool, c.side)->getOpacity(), 0) << "the mask left the tool";
    EXPECT_EQ(mask(tool, c.other)->getOpacity(), 255);
    EXPECT_TRUE(tool->getUseSprite()->isVisible());
    EXPECT_EQ(tool->getUseSprite()->getOpacity(), 255);
    EXPECT_EQ(tool->getUseSprite()->getPosition(), tool->convertToNodeSpace(finger));
}

// The box is 64 wide, so the border lies at 32: world x 200 takes the right mask and 199.5 the
// left.
INSTANTIATE_TEST_SUITE_P(
    , EyeMaskSide,
    ::testing::Values(SideCase{"ExactlyHalfTheWidthIsRight", 32, RIGHT_EYE_MASK, LEFT_EYE_MASK},
                      SideCase{"JustShortOfHalfIsLeft", 31.5f, LEFT_EYE_MASK, RIGHT_EYE_MASK},
                      SideCase{"LeftEdge", 0, LEFT_EYE_MASK, RIGHT_EYE_MASK},
                      SideCase{"RightEdge", 63, RIGHT_EYE_MASK, LEFT_EYE_MASK}),
    engine::testing::CaseName());

TEST_F(EyeMask, AMaskAlreadyTakenLeavesTheUsePictureWhereItIs) {
    Tool* tool = maskTool();
    giveTouch(tool, Vec2(BOX_LEFT + 40, 290));
    run("UsingEyeMask_1", tool);
    const Vec2 carried = tool->getUseSprite()->getPosition();
    // Still in the right half, whose mask is already at opacity 0, so this second touch must
    // neither move the use picture nor change the name.
    giveTouch(tool, Vec2(BOX_LEFT + 60, 310));
    run("UsingEyeMask_1", tool);
    EXPECT_EQ(tool->getUseSprite()->getPosition(), carried);
    EXPECT_EQ(tool->getName(), RIGHT_EYE_MASK);
}

TEST_F(EyeMask, TheReleaseBringsTheCarriedMaskBackWhileTheUsePictureDrops) {
    Tool* tool = maskTool();
    // World x 178 is 10 into the box, so the left mask is taken, and y 500 leaves the use picture
    // room to drop.
    giveTouch(tool, Vec2(BOX_LEFT + 10, 500));
    run("UsingEyeMask_1", tool);
    const Vec2 carried = tool->getUseSprite()->getPosition();
    run("AfterEyeMask_1", tool);
    EXPECT_EQ(engine.logCount("use sprite pos is " + std::to_string(carried.x)), 1u);

    // Halfway through, both changes must be under way: the picture is lower and the mask is partly
    // faded in.
    engine.step(10);  // 1/6 s of the 0.35 s drop
    const engine::Sprite* u = tool->getUseSprite();
    EXPECT_LT(u->getPosition().y, carried.y);
    EXPECT_GT(u->getPosition().y, 0);
    EXPECT_GT(mask(tool, LEFT_EYE_MASK)->getOpacity(), 0);
    EXPECT_LT(mask(tool, LEFT_EYE_MASK)->getOpacity(), 255);

    // 30 frames in all are 0.5 s, past the end of the drop. The use picture is then faded out and
    // back at its origin, ready for the next touch.
    engine.step(20);
    EXPECT_EQ(mask(tool, LEFT_EYE_MASK)->getOpacity(), 255);
    EXPECT_TRUE(mask(tool, LEFT_EYE_MASK)->isVisible());
    EXPECT_EQ(u->getOpacity(), 0);
    EXPECT_EQ(u->getPosition(), tool->getOriginUse());
    EXPECT_EQ(mask(tool, RIGHT_EYE_MASK)->getOpacity(), 255);
}

TEST_F(EyeMask, TheTapHopsOnlyTheRightHandMaskAndOnlyWhileItIsOnTheTool) {
    Tool* tool = maskTool();
    run("ClickEyeMask_1", tool);
    engine.step(8);  // the top of the first of the two jumps
    // The jump is 30 high; the tolerance allows for a frame that doesn't fall exactly on its peak.
    EXPECT_NEAR(mask(tool, RIGHT_EYE_MASK)->getPosition().y, CENTRE.y + 30, 1.0f);
    EXPECT_EQ(mask(tool, LEFT_EYE_MASK)->getPosition(), CENTRE);
    // After 32 frames both jumps have landed and the mask is back where it started.
    engine.step(24);
    EXPECT_EQ(mask(tool, RIGHT_EYE_MASK)->getPosition(), CENTRE);

    // Opacity 0 is what marks a mask as off the tool, so the tap must start no action on it.
    mask(tool, RIGHT_EYE_MASK)->setOpacity(0);
    run("ClickEyeMask_1", tool);
    EXPECT_EQ(mask(tool, RIGHT_EYE_MASK)->getNumberOfRunningActions(), 0u);
}

TEST_F(EyeMask, TheFourWorkTogetherThroughTheRouter) {
    ToolAnimations animations;
    animations.rest = "DefaultEyeMask_1";
    animations.useStart = "UsingEyeMask_1";
    animations.release = "AfterEyeMask_1";
    animations.tap = "ClickEyeMask_1";
    Tool* tool = registeredTool(animations);
    const Vec2 rightHalf(BOX_LEFT + 48, 300);

    engine.touchBegan(rightHalf);
    // The use animation starts only once the touch has been held this long; a shorter touch is a
    // tap.
    engine.step(HOLD_FRAMES);
    EXPECT_EQ(tool->getName(), RIGHT_EYE_MASK);
    EXPECT_EQ(mask(tool, RIGHT_EYE_MASK)->getOpacity(), 0);
    engine.touchMoved(Vec2(300, 600));
    EXPECT_EQ(tool->getUseSprite()->getPosition(), tool->convertToNodeSpace(Vec2(300, 600)));
    engine.touchEnded(Vec2(300, 600));
    // The box starts at world x 168, so 300 becomes 300 - 168 = 132.
    EXPECT_EQ(engine.logCount("use sprite pos is 132.000000"), 1u) << "released at x 132 of the tool's space";
    // Half a second outlasts the 0.35 s drop. The mask must be fully back before the tap below,
    // since a faded mask doesn't hop.
    engine.step(30);
    EXPECT_EQ(mask(tool, RIGHT_EYE_MASK)->getOpacity(), 255) << "the carried mask is back on the tool";
    EXPECT_EQ(tool->getUseSprite()->getOpacity(), 0);
    EXPECT_EQ(tool->getUseSprite()->getPosition(), tool->getOriginUse());

    engine.tap(rightHalf);
    EXPECT_GT(mask(tool, RIGHT_EYE_MASK)->getNumberOfRunningActions(), 0u) << "the tap hops the mask";
}

}  // namespace
}  // namespace tooleffect_test

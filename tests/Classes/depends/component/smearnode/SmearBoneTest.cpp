// Bone canvases on a real editor armature: a stamp at a world point shows at that point on the screen,
// whatever the armature's scale and the bone's turn, the canvas lies where the picture it replaced lay,
// strokes stamp every quarter brush width, and a missing bone is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "depends/component/smearnode/SmearBone.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/testing/CaseName.h"
#include "tests/Classes/depends/component/smearnode/SmearFixture.h"

namespace smear_test {
namespace {

using engine::Armature;
using engine::Bone;

// Where the armature stands and how its bone "face" (showing a 32 x 32 red picture) is placed.
struct Placement {
    std::string name;
    Vec2 armatureAt;
    float armatureScale;
    Vec2 boneAt;
    float boneTurn;  // degrees, clockwise
    float boneScale;
    Vec2 displayOffset;
};

// The defaults describe an unscaled armature with an unturned bone at its origin, so a case spells
// out only what it changes and what comes before that in the list.
Placement place(const std::string& name, Vec2 armatureAt, float armatureScale = 1, Vec2 boneAt = Vec2(),
                float boneTurn = 0, float boneScale = 1, Vec2 displayOffset = Vec2()) {
    return Placement{name, armatureAt, armatureScale, boneAt, boneTurn, boneScale, displayOffset};
}

class SmearBoneTest : public SmearArmatureTest {
  protected:
    // The file takes its name from the placement, so placements with different names do not
    // overwrite each other's models. "face" hangs under a "root" bone without a picture, so its
    // transform passes through a parent bone as well as the armature.
    Armature* makeModel(const Placement& p) {
        const std::string red = engine.writablePath() + "red.png";
        EXPECT_TRUE(engine::testing::writePicture(red, 32, 32, Color4B(255, 0, 0, 255)));
        const std::string file = engine.writablePath() + p.name + ".ExportJson";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded below.
        std::ofstream(file) << R"({"armatures": [{"name": "model", "bones": [
            {"name": "root", "display": -1},
            {"name": "face", "parent": "root", "x": )"
                            << p.boneAt.x << R"(, "y": )" << p.boneAt.y << R"(, "rotation": )" << p.boneTurn
                            << R"(, "scaleX": )" << p.boneScale << R"(, "scaleY": )" << p.boneScale
                            << R"(, "displays": [{"image": ")" << red << R"(", "x": )" << p.displayOffset.x
                            << R"(, "y": )" << p.displayOffset.y << "}]}]}]}";
        EXPECT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file));
        Armature* armature = Armature::create("model");
        if (armature) {
            armature->setPosition(p.armatureAt);
            armature->setScale(p.armatureScale);
            scene->addChild(armature);
        }
        return armature;
    }
    // Takes a world point as a screen pixel one to one, cutting off fractions, and reads the
    // screen anew at each call so that earlier drawing is included.
    Color4B screenAt(const Vec2& world) { return at(engine.readScreen(), int(world.x), int(world.y)); }
    // The bounds of what is drawn over the screen's black.
    engine::Rect screenInk() {
        Image* screen = engine.readScreen();
        // The limits start inverted, so a screen with nothing lit leaves maxX at -1 and gives an
        // empty rectangle.
        int minX = SCREEN, minY = SCREEN, maxX = -1, maxY = -1;
        for (int y = 0; y < SCREEN; ++y) {
            for (int x = 0; x < SCREEN; ++x) {
                const Color4B c = at(screen, x, y);
                // Summing the channels treats red and blue pictures alike, and the threshold drops
                // faint edge pixels: a pure red of 96 is ignored, one of 97 counts.
                if (c.r + c.g + c.b > 96) {
                    minX = std::min(minX, x);
                    minY = std::min(minY, y);
                    maxX = std::max(maxX, x);
                    maxY = std::max(maxY, y);
                }
            }
        }
        // The limits are inclusive pixel positions, hence the + 1: columns 10 to 33 are 24 wide.
        return maxX < 0
                   ? engine::Rect()
                   : engine::Rect(float(minX), float(minY), float(maxX - minX + 1), float(maxY - minY + 1));
    }
};

class SmearBonePlacement : public SmearBoneTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(SmearBonePlacement, AStampAtTheBonesWorldOriginShowsThereOnScreen) {
    Armature* model = makeModel(GetParam());
    ASSERT_NE(model, nullptr);
    Bone* face = model->getBone("face");
    SmearBone* canvas = SmearBone::createWithBone(face, solid(32, 32, Color4B(0, 0, 255, 255)), white(6, 6));
    ASSERT_NE(canvas, nullptr);
    // Creating the canvas already puts it on the bone in place of the red picture; no further call
    // is needed.
    EXPECT_EQ(face->getDisplayRenderNode(), canvas);
    const Vec2 origin = face->getNodeToWorldTransform().apply(Vec2(0, 0));

    canvas->draw(origin);

    // On the canvas: at the point the display transform maps the world point to.
    const Vec2 expected = face->getDisplayNodeToWorldTransform().invert().apply(origin);
    EXPECT_GT(at(read(canvas), int(expected.x), int(expected.y)).a, 0)
        << "canvas point " << expected.x << "," << expected.y;
    expectNear(screenAt(origin), Color4B(0, 0, 255, 255), 0, "the screen at the bone's origin");
}

// The bone's origin lands in turn at world (128, 128), (120, 90), (148, 118) and (128, 128). For
// the half-scale armature that is 100 + 40 x 0.5 and 80 + 20 x 0.5.
INSTANTIATE_TEST_SUITE_P(, SmearBonePlacement,
                         ::testing::Values(place("bone_at_the_armature_origin", {128, 128}),
                                           place("armature_at_half_scale", {100, 80}, 0.5f, {40, 20}),
                                           place("bone_turned_and_scaled", {128, 128}, 1, {20, -10}, 90,
                                                 0.5f),
                                           place("display_offset", {128, 128}, 1, {0, 0}, 30, 1, {10, -6})),
                         engine::testing::CaseName());

TEST_F(SmearBoneTest, TheCanvasLiesWhereThePictureItReplacesLay) {
    Armature* model = makeModel(place("offset_model", {120, 130}, 0.5f, {30, 10}, 90, 1.5f, {12, -4}));
    ASSERT_NE(model, nullptr);
    // Has to be measured before the canvas is made, since the canvas takes the red picture's place
    // on the bone. The quarter turn keeps the picture's sides parallel to the screen, so its
    // bounds are its true size.
    const engine::Rect pictureOnScreen = screenInk();
    ASSERT_NEAR(pictureOnScreen.size.width, 24, 1);  // 32 points at 0.5 x 1.5

    SmearBone* canvas = SmearBone::createWithBone(model->getBone("face"),
                                                  solid(32, 32, Color4B(0, 0, 255, 255)), white(4, 4));
    ASSERT_NE(canvas, nullptr);
    canvas->drawSelf();

    // Bounds alone would also match if the red picture were still showing, so the check after this
    // one asks for the painting's blue.
    EXPECT_TRUE(screenInk().equals(pictureOnScreen));
    expectNear(screenAt(pictureOnScreen.origin +
                        Vec2(pictureOnScreen.size.width / 2, pictureOnScreen.size.height / 2)),
               Color4B(0, 0, 255, 255), 0, "the middle of the painting");
}

struct BoneStrokeCase {
    std::string name;
    int brushWidth;
    float fromX;
    float toX;
    // Columns of the canvas picture, which here equal world x.
    std::vector<int> markedColumns;
};

class SmearBoneStroke : public SmearBoneTest, public ::testing::WithParamInterface<BoneStrokeCase> {};

// The bone at world (128, 8): the 256 x 16 canvas picture's origin is the world origin.
TEST_P(SmearBoneStroke, StampsEveryQuarterBrushWidthAndAtLeastEveryPoint) {
    const BoneStrokeCase& c = GetParam();
    Armature* model = makeModel(place("stroke_model", {128, 8}));
    ASSERT_NE(model, nullptr);
    SmearBone* canvas =
        SmearBone::createWithBone(model->getBone("face"), white(256, 16), columnBrush(c.brushWidth, 4));
    ASSERT_NE(canvas, nullptr);
    // A deliberately large value: if it had any influence, the stamps would no longer fall in the
    // expected columns.
    canvas->setInterpolateValue(100);  // not used by bone canvases

    canvas->draw(Vec2(c.fromX, 8), Vec2(c.toX, 8));

    EXPECT_EQ(inkedColumns(read(canvas), 8), c.markedColumns);
}

// The brush marks a single column at its left edge, so a stamp at x shows at x minus half the
// width. With 40 points, stamps at 50, 60 up to 140 show at 30 to 120; with 2 points, stamps at 50
// to 59 show at 49 to 58. In both cases the end point itself gets no stamp: 150 would have shown
// at 130 and 60 at 59.
INSTANTIATE_TEST_SUITE_P(
    , SmearBoneStroke,
    ::testing::Values(
        BoneStrokeCase{
            "a_40_wide_brush_stamps_every_10", 40, 50, 150, {30, 40, 50, 60, 70, 80, 90, 100, 110, 120}},
        // A quarter of 2 points truncates to 0: the stroke still advances point by point.
        BoneStrokeCase{
            "a_step_under_1_stamps_every_point", 2, 50, 60, {49, 50, 51, 52, 53, 54, 55, 56, 57, 58}}),
    engine::testing::CaseName());

TEST_F(SmearBoneTest, WithoutABoneTheCanvasIsReportedAndDrawsNothing) {
    SmearBone* canvas = SmearBone::createWithBone(nullptr, white(16, 16), white(4, 4));
    // Creation without a bone still returns a canvas, so callers cannot rely on null to notice the
    // mistake.
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(engine.logCount("Assert failed: Bone can't be null."), 1u);

    canvas->draw(Vec2(8, 8));
    canvas->updateArmatureTransform();

    // One report came from creation, and one each from draw and updateArmatureTransform: each call
    // checks for the bone itself instead of trusting the first check.
    EXPECT_EQ(engine.logCount("Assert failed: Bone can't be null."), 3u);
    EXPECT_EQ(inkedPixels(read(canvas)), 0);
}

TEST_F(SmearBoneTest, TheBonesOpacityReachesThePainting) {
    Armature* model = makeModel(place("fading_model", {128, 128}));
    ASSERT_NE(model, nullptr);
    SmearBone* canvas = SmearBone::createWithBone(model->getBone("face"),
                                                  solid(32, 32, Color4B(0, 0, 255, 255)), white(4, 4));
    ASSERT_NE(canvas, nullptr);
    // Fills the canvas first, so the screen's middle would be blue if the bone's opacity did not
    // reach the painting.
    canvas->drawSelf();

    model->getBone("face")->setOpacity(0);

    expectNear(screenAt(Vec2(128, 128)), Color4B(0, 0, 0, 255), 0, "the screen's black");
}

}  // namespace
}  // namespace smear_test

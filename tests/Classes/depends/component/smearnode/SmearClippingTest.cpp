// The clipping canvases, plain and on a bone: a stamp paints only over the stencil's opaque part (or only
// over its transparent part when inverted), reading three pictures at once; nothing without a stencil; and
// the powder mode stamps the brush's own colours turned by one angle per stroke segment.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "depends/component/smearnode/SmearClipping.h"
#include "depends/component/smearnode/SmearClippingBone.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/testing/CaseName.h"
#include "tests/Classes/depends/component/smearnode/SmearFixture.h"

namespace smear_test {
namespace {

constexpr Color4B GREEN(0, 200, 0, 255);
constexpr float QUARTER_TURN = 1.5707963f;  // radians

// A 32 x 32 stencil: opaque on the left half, transparent on the right.
Sprite* halfStencil() {
    return picture(32, 32, [](int x, int) { return x < 16 ? WHITE : TRANSPARENT; });
}

class SmearClippingTest : public SmearArmatureTest {
  protected:
    // A model whose bone "neck" stands at world (16, 16): the canvas picture's origin is the world origin.
    engine::Bone* neckBone() {
        const std::string file = engine.writablePath() + "necklace.ExportJson";
        std::ofstream(file)
            << R"({"armatures": [{"name": "pendant", "bones": [{"name": "neck", "x": 16, "y": 16}]}]})";
        EXPECT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file));
        engine::Armature* model = engine::Armature::create("pendant");
        if (!model) {
            return nullptr;
        }
        scene->addChild(model);
        return model->getBone("neck");
    }
    SmearNode* clippingCanvas(bool onBone, Sprite* stencil) {
        Sprite* target = solid(32, 32, GREEN);
        if (onBone) {
            engine::Bone* bone = neckBone();
            return bone ? SmearClippingBone::create(bone, target, stencil) : nullptr;
        }
        return placed(SmearClipping::create(target, stencil));
    }
};

struct ClipCase {
    std::string name;
    bool onBone;
    bool inverted;
};

class SmearClippingStencil : public SmearClippingTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(SmearClippingStencil, PaintsOnlyOnItsSideOfTheStencil) {
    const ClipCase& c = GetParam();
    SmearNode* canvas = clippingCanvas(c.onBone, halfStencil());
    ASSERT_NE(canvas, nullptr);
    if (c.inverted) {
        c.onBone ? static_cast<SmearClippingBone*>(canvas)->setInverted(true)
                 : static_cast<SmearClipping*>(canvas)->setInverted(true);
    }
    canvas->setPaint(engine::testing::solidTexture(16, 16, WHITE), SmearNode::PAINT);

    canvas->draw(Vec2(16, 16));  // the brush covers 8..23 in both directions

    Image* image = read(canvas);
    for (int x = 8; x < 24; ++x) {
        const bool painted = (x < 16) != c.inverted;
        engine::testing::expectNear(at(image, x, 16), painted ? GREEN : TRANSPARENT, 0,
                                    "column " + std::to_string(x));
    }
    EXPECT_EQ(inkedPixels(image), 8 * 16);
}

INSTANTIATE_TEST_SUITE_P(, SmearClippingStencil,
                         ::testing::Values(ClipCase{"plain", false, false},
                                           ClipCase{"plain_inverted", false, true},
                                           ClipCase{"on_a_bone", true, false},
                                           ClipCase{"on_a_bone_inverted", true, true}),
                         engine::testing::CaseName());

TEST_F(SmearClippingTest, AStencilAboveTheThresholdOnlyCountsAsOpaque) {
    auto* canvas = static_cast<SmearClipping*>(clippingCanvas(
        false, picture(32, 32, [](int x, int) { return Color4B(255, 255, 255, x < 16 ? 100 : 200); })));
    ASSERT_NE(canvas, nullptr);
    canvas->setAlphaThreshold(0.5f);
    canvas->setPaint(engine::testing::solidTexture(16, 16, WHITE), SmearNode::PAINT);

    canvas->draw(Vec2(16, 16));

    Image* image = read(canvas);
    EXPECT_EQ(at(image, 12, 16).a, 0);
    EXPECT_EQ(at(image, 20, 16), GREEN);
}

TEST_F(SmearClippingTest, WithoutAStencilPictureNothingIsPaintedUntilOneIsSet) {
    const std::string target = engine.writablePath() + "green.png";
    ASSERT_TRUE(engine::testing::writePicture(target, 32, 32, GREEN));
    SmearClipping* canvas = placed(SmearClipping::create(target, "no/such/stencil.png"));
    ASSERT_NE(canvas, nullptr);
    canvas->setPaint(engine::testing::solidTexture(16, 16, WHITE), SmearNode::PAINT);
    canvas->draw(Vec2(16, 16));
    EXPECT_EQ(inkedPixels(read(canvas)), 0);

    canvas->setStencil(halfStencil());
    canvas->draw(Vec2(16, 16));
    EXPECT_EQ(inkedPixels(read(canvas)), 8 * 16);
}

// A 16 x 16 brush of its own colours: red on the left half, blue on the right.
engine::Texture2D* twoColourBrush() {
    return engine::testing::makeTexture(16, 16, pixels(16, 16, [](int x, int) {
                                            return x < 8 ? Color4B(255, 0, 0, 255) : Color4B(0, 0, 255, 255);
                                        }));
}

TEST_F(SmearClippingTest, PowderStampsTheBrushTurnedAndNeverItsEdge) {
    auto* canvas = static_cast<SmearClippingBone*>(clippingCanvas(true, solid(32, 32, WHITE)));
    ASSERT_NE(canvas, nullptr);
    canvas->setPaint(twoColourBrush(), SmearNode::PAINT);
    canvas->setPowderEnable(true);
    canvas->bindRotateValue(QUARTER_TURN);  // a quarter turn: the red half comes to the top

    canvas->draw(Vec2(16, 16));

    Image* image = read(canvas);
    engine::testing::expectNear(at(image, 16, 20), Color4B(255, 0, 0, 255), 0, "upper half");
    engine::testing::expectNear(at(image, 16, 11), Color4B(0, 0, 255, 255), 0, "lower half");
    EXPECT_EQ(inkedPixels(image), 16 * 16);

    canvas->clearSelf();
    canvas->bindRotateValue(QUARTER_TURN / 2);  // an eighth of a turn: the corners fall off the brush
    canvas->draw(Vec2(16, 16));
    image = read(canvas);
    EXPECT_EQ(at(image, 8, 8).a, 0);
    EXPECT_EQ(at(image, 23, 23).a, 0);
    EXPECT_GT(at(image, 16, 16).a, 0);
    EXPECT_LT(inkedPixels(image), 16 * 16);
}

// Every stamp of one segment shares the angle the random source gave the segment.
TEST_F(SmearClippingTest, PowderTurnsEachSegmentByOneRandomAngle) {
    auto* stroked = static_cast<SmearClippingBone*>(clippingCanvas(true, solid(32, 32, WHITE)));
    ASSERT_NE(stroked, nullptr);
    stroked->setPaint(twoColourBrush(), SmearNode::PAINT);
    stroked->setPowderEnable(true);
    engine::Chance::srand(7);
    const int angle = engine::Chance::rand() % 360;
    engine::Chance::srand(7);

    stroked->draw(Vec2(16, 16), Vec2(16, 25));  // a quarter of 16 points: stamps at 16, 20 and 24

    auto* single = static_cast<SmearClippingBone*>(clippingCanvas(true, solid(32, 32, WHITE)));
    ASSERT_NE(single, nullptr);
    single->setPaint(twoColourBrush(), SmearNode::PAINT);
    single->setPowderEnable(true);
    single->bindRotateValue(float(angle));
    single->draw(Vec2(16, 24));

    // Where the last stamp painted, it painted as a stamp turned by the segment's angle.
    Image* expected = read(single);
    Image* image = read(stroked);
    ASSERT_GT(inkedPixels(expected), 0);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (at(expected, x, y).a > 0) {
                engine::testing::expectNear(at(image, x, y), at(expected, x, y), 0,
                                            "(" + std::to_string(x) + "," + std::to_string(y) + ")");
            }
        }
    }
}

}  // namespace
}  // namespace smear_test

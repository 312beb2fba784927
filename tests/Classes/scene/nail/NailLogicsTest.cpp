// The bottles' and removers' logics on a finger's real polish canvas: polish of the colour set at the
// touch-down, a pattern loaded afresh, glitter stamps half their width apart at seeded angles and only inside
// the canvas, the remover taking polish and glitter alike, the remover of several canvases, and logics whose
// canvas has gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/render/TextureCache.h"
#include "scene/nail/FingerLayer.h"
#include "tests/Classes/scene/nail/NailTest.h"

namespace nail_test {
namespace {

const Color4B RED(200, 30, 60, 255);
const Color4B BLUE(30, 60, 200, 255);
const Color4B WHITE(255, 255, 255, 255);
// The polish brush is 96 points wide: a stroke along a row paints the rows 48 above and below it.
constexpr float HALF_BRUSH = 48;

class NailLogicsTest : public NailTest {
  protected:
    FingerLayer* layer = nullptr;
    SmearNode* canvas = nullptr;

    void SetUp() override {
        NailTest::SetUp();
        layer = FingerLayer::create(FingerLayer::FINGER_1);
        ASSERT_NE(layer, nullptr);
        layer->retain();  // past the pool drains of a test
        canvas = layer->getSmearNode();
        ASSERT_NE(canvas, nullptr);
    }
    void TearDown() override {
        if (layer) {
            layer->release();
        }
        NailTest::TearDown();
    }

    // A stroke across the whole canvas along the container's row `row`.
    static void across(OperateLogic* logic, float row) {
        stroke(logic, world(Vec2(-40, row)), world(Vec2(260, row)));
    }

    // A 16 x 16 glitter picture: a white 4 x 4 dot in its middle, clear around it, so every stamp leaves a
    // dot on its own point whatever its angle.
    std::string dotGlitter() {
        std::vector<Color4B> pixels(16 * 16, CLEAR);
        for (int y = 6; y < 10; ++y) {
            for (int x = 6; x < 10; ++x) {
                pixels[size_t(y * 16 + x)] = WHITE;
            }
        }
        const std::string path = engine.writablePath() + "glitter.png";
        EXPECT_TRUE(engine::testing::writePicture(path, 16, 16, pixels));
        return path;
    }

    Color4B baseAt(const Vec2& point) { return pictureAt("content/nail/nail/1/2.png", point); }
};

TEST_F(NailLogicsTest, PolishTakesTheColourSetBeforeItsTouchDown) {
    NailLogic_1* bottle = polishBottle(canvas, RED);
    bottle->touchDown(world(Vec2(-40, 300)));
    bottle->setPureColor(BLUE);  // during the stroke: from the next touch-down on
    bottle->touchMove(world(Vec2(-40, 300)), world(Vec2(260, 300)));
    bottle->touchEnd(world(Vec2(260, 300)));
    across(bottle, 100);

    EXPECT_EQ(canvas->getInterpolateValue(), 5);
    engine::Sprite* brush = canvas->getPaint();
    EXPECT_NE(brush->getTexture(), engine::TextureCache::getInstance()->addImage(POLISH_BRUSH))
        << "the brush is drawn again into a texture of its own";
    EXPECT_EQ(brush->getContentSize(), engine::Size(96, 96));

    engine::Image* polish = read(canvas);
    engine::testing::expectNear(at(polish, Vec2(110, 300)), RED, 2, "the first stroke");
    engine::testing::expectNear(at(polish, Vec2(20, 300)), RED, 2, "the first stroke, past the nail");
    engine::testing::expectNear(at(polish, Vec2(110, 100)), BLUE, 2, "the second stroke");
    engine::testing::expectNear(at(polish, Vec2(110, 200)), baseAt(Vec2(110, 200)), 1, "between the strokes");
    EXPECT_EQ(at(polish, Vec2(110, 300 + HALF_BRUSH + 2)), baseAt(Vec2(110, 300 + HALF_BRUSH + 2)));
}

TEST_F(NailLogicsTest, APatternIsLoadedAfreshAtEveryTouchDown) {
    const Color4B green(40, 190, 90, 255);
    const std::string pattern = solidPicture("pattern.png", 220, 400, green);
    NailLogic_1* bottle = polishBottle(canvas, RED);
    bottle->setPatternTarget(pattern);
    across(bottle, 200);
    engine::Texture2D* first = canvas->getTarget()->getTexture();
    EXPECT_EQ(first, engine::TextureCache::getInstance()->addImage(pattern));
    engine::testing::expectNear(at(read(canvas), Vec2(110, 200)), green, 2, "the pattern revealed");

    first->retain();  // to tell it from the next one
    bottle->touchDown(world(Vec2(0, 0)));
    EXPECT_NE(canvas->getTarget()->getTexture(), first) << "the same picture, loaded again";
    EXPECT_EQ(canvas->getTarget()->getTexture(), engine::TextureCache::getInstance()->addImage(pattern));
    first->release();
}

TEST_F(NailLogicsTest, GlitterLandsHalfItsWidthApartOnThePolishAndOnlyInsideTheCanvas) {
    NailLogic_1* bottle = polishBottle(canvas, RED);
    across(bottle, 200);
    engine::Sprite* glitter = engine::Sprite::create(dotGlitter());
    bottle->setPowderEnable(true);
    bottle->setPowder(glitter);
    canvas->resetPercentage();
    engine::Chance::srand(99);

    // From 17 points left of the canvas, 100 points along the row: stamps every 8 points (half of 16) at
    // -17, -9, -1 (outside, skipped), then 7, 15, ... 79.
    stroke(bottle, world(Vec2(-17, 200)), world(Vec2(83, 200)));

    engine::Image* polish = read(canvas);
    for (int k = 0; k < 10; ++k) {
        const float x = 7.0f + 8.0f * float(k);
        engine::testing::expectNear(at(polish, Vec2(x, 200)), WHITE, 8, "stamp " + std::to_string(k));
        engine::testing::expectNear(at(polish, Vec2(x + 4, 200)), RED, 2, "after stamp " + std::to_string(k));
    }
    engine::testing::expectNear(at(polish, Vec2(0, 200)), RED, 2, "no stamp at -1");
    engine::testing::expectNear(at(polish, Vec2(87, 200)), RED, 2, "none past the stroke's end");
    // The ten stamps lie in two of the canvas's 5 x 5 coverage cells (44 points wide).
    EXPECT_EQ(canvas->getPrecentCount(), 2);
    // Each stamp turned by the next draw of the chance seam.
    engine::Chance::srand(99);
    int angle = -1;
    for (int k = 0; k < 10; ++k) {
        angle = engine::Chance::rand() % 360;
    }
    EXPECT_FLOAT_EQ(glitter->getRotation(), float(angle));
    EXPECT_EQ(canvas->getInterpolateValue(), 5) << "the touch-down's brush set-up runs for glitter too";
}

TEST_F(NailLogicsTest, TheGlitterSpriteIsHeldUntilAnotherReplacesIt) {
    NailLogic_1* bottle = polishBottle(canvas, RED);
    engine::Sprite* first = engine::Sprite::create(dotGlitter());
    engine::Sprite* second = engine::Sprite::create(dotGlitter());
    const unsigned base = first->getReferenceCount();
    bottle->setPowder(first);
    bottle->setPowder(first);
    EXPECT_EQ(first->getReferenceCount(), base + 1) << "the same sprite again changes nothing";
    bottle->setPowder(second);
    EXPECT_EQ(first->getReferenceCount(), base);
    EXPECT_EQ(second->getReferenceCount(), base + 1);
    EXPECT_EQ(bottle->getPowder(), second);

    // Glitter mode without a glitter sprite stamps nothing.
    bottle->setPowder(nullptr);
    EXPECT_EQ(second->getReferenceCount(), base);
    bottle->setPowderEnable(true);
    engine::Image* before = read(canvas);
    across(bottle, 200);
    engine::Image* after = read(canvas);
    for (float x : {10.0f, 110.0f, 200.0f}) {
        EXPECT_EQ(at(after, Vec2(x, 200)), at(before, Vec2(x, 200)));
    }
}

TEST_F(NailLogicsTest, TheRemoverTakesPolishAndGlitterAlike) {
    NailLogic_1* bottle = polishBottle(canvas, RED);
    across(bottle, 200);
    bottle->setPowderEnable(true);
    bottle->setPowder(engine::Sprite::create(dotGlitter()));
    across(bottle, 200);
    canvas->setInterpolateValue(3);

    auto* remover = makeLogic<NailRemoverLogic_1>("NailRemoverLogic_1");
    remover->setSmearNode(canvas);
    remover->touchDown(world(Vec2(-40, 200)));
    EXPECT_EQ(canvas->getPaintType(), SmearNode::ERASE);
    EXPECT_EQ(canvas->getPaint()->getTexture(), engine::TextureCache::getInstance()->addImage(POLISH_BRUSH));
    EXPECT_EQ(canvas->getInterpolateValue(), 3) << "the remover keeps the canvas's stroke step";
    remover->touchMove(world(Vec2(-40, 200)), world(Vec2(260, 200)));

    engine::Image* polish = read(canvas);
    for (float x : {0.0f, 7.0f, 15.0f, 110.0f, 219.0f}) {
        EXPECT_EQ(at(polish, Vec2(x, 200)).a, 0) << "erased at " << x;
    }
    EXPECT_EQ(at(polish, Vec2(110, 200 + HALF_BRUSH - 6)).a, 0);
    EXPECT_EQ(at(polish, Vec2(110, 320)), baseAt(Vec2(110, 320))) << "away from the stroke";
}

TEST_F(NailLogicsTest, TheRemoverOfManyCanvasesErasesEachOfThemOnce) {
    FingerLayer* other = FingerLayer::create(FingerLayer::FINGER_2);
    SmearNode* second = other->getSmearNode();
    auto* remover = makeLogic<NailsRemoverLogic>("NailsRemoverLogic");
    across(remover, 200);  // no canvas yet: the base part only

    remover->addSmearNode(canvas);
    remover->addSmearNode(canvas);
    remover->addSmearNode(nullptr);
    remover->addSmearNode(second);
    EXPECT_EQ(remover->getSmearNodes(), (std::vector<SmearNode*>{canvas, second}));
    canvas->setInterpolateValue(0);
    remover->touchDown(world(Vec2(-40, 200)));
    for (SmearNode* each : {canvas, second}) {
        EXPECT_EQ(each->getInterpolateValue(), 5);
        EXPECT_EQ(each->getPaintType(), SmearNode::ERASE);
    }
    remover->touchMove(world(Vec2(-40, 200)), world(Vec2(260, 200)));
    for (SmearNode* each : {canvas, second}) {
        engine::Image* picture = read(each);
        EXPECT_EQ(at(picture, Vec2(110, 200)).a, 0);
        EXPECT_EQ(at(picture, Vec2(110, 320)), baseAt(Vec2(110, 320)));
    }

    remover->setSmearNodes({second});
    EXPECT_EQ(remover->getSmearNodes(), std::vector<SmearNode*>{second});
}

TEST_F(NailLogicsTest, ALogicWhoseCanvasHasGoneOnlyPlaysItsPart) {
    FingerLayer* gone = FingerLayer::create(FingerLayer::FINGER_4);
    gone->retain();
    NailLogic_1* bottle = polishBottle(gone->getSmearNode(), RED);
    auto* remover = makeLogic<NailRemoverLogic_1>("NailRemoverLogic_1");
    remover->setSmearNode(gone->getSmearNode());
    auto* many = makeLogic<NailsRemoverLogic>("NailsRemoverLogic");
    many->addSmearNode(gone->getSmearNode());
    many->addSmearNode(canvas);
    engine.drainPool();
    gone->release();

    EXPECT_EQ(bottle->getSmearNode(), nullptr);
    EXPECT_EQ(remover->getSmearNode(), nullptr);
    EXPECT_EQ(many->getSmearNodes(), std::vector<SmearNode*>{canvas});
    across(bottle, 200);
    bottle->setPowderEnable(true);
    bottle->setPowder(engine::Sprite::create(dotGlitter()));
    across(bottle, 200);
    across(remover, 200);
}

}  // namespace
}  // namespace nail_test

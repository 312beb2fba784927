// The sticker layer, driven by real touches through the dispatcher and the manual clock: stacking as stickers
// are added and touched, the pop-in, deletion outside the active rect, the scale limits, copies, the sticker
// table after stickers went by other paths, and the clip to the stencil picture read back from a render
// texture (the picture is also written as sticker_layer_clipped.png in the test's working folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "depends/component/ui/NailDecoSprite.h"
#include "depends/component/ui/StickerLayer.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/Pictures.h"
#include "tests/Classes/depends/component/ui/StickerPictures.h"

using engine::Color4B;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::testing::centreOf;

namespace {

// The layer's corner on the screen; its stencil is a disc of radius 100 filling its 240 by 240 square.
const Vec2 CORNER(200, 360);
// In screen coordinates, covering the layer exactly while it stands at CORNER. A test that moves
// the layer leaves this rect where it is.
const Rect ACTIVE_RECT(200, 360, 240, 240);

class StickerLayerTest : public engine::testing::RenderingTest {
  protected:
    // The order matters at the end: addLayer() reads the path kept in `disc`, so the stencil
    // picture has to be written before the first layer is made.
    void SetUp() override {
        ASSERT_TRUE(engine.hasRendering());
        // The flag is static and outlives a test. Left true by an earlier one, it would keep
        // stickers here from being picked up.
        NailDecoSprite::isHasDecoSelect = false;  // as in a fresh process
        scene = engine.runScene();
        disc = sticker_pictures::write(engine, "disc.png", 240, 240, [](int x, int y) {
            // The half point measures from the pixel's centre, which makes the disc symmetric
            // about (120, 120): columns 119 and 120 give -0.5 and +0.5.
            const float dx = static_cast<float>(x) + 0.5f - 120.0f;
            const float dy = static_cast<float>(y) + 0.5f - 120.0f;
            // On the middle rows column 219 lies about 99.5 from the centre and is opaque, while
            // column 220 lies about 100.5 away and is clear. The right edge is therefore at x =
            // 220, the number the clipping test relies on.
            return std::sqrt(dx * dx + dy * dy) <= 100.0f ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 0, 0);
        });
        sticker = sticker_pictures::solid(engine, "sticker.png", 40, 40, Color4B(40, 160, 220, 255));
        layer = addLayer(CORNER);
    }

    StickerLayer* addLayer(const Vec2& corner) {
        // create() answers null for a stencil picture that cannot be loaded, so `disc` must name a
        // written file by now.
        StickerLayer* made = StickerLayer::create(Size(240, 240), disc);
        made->setActiveRect(ACTIVE_RECT);
        made->setPosition(corner);
        scene->addChild(made);
        return made;
    }

    // Keeps the order of the child list, so tests can compare the result as a sequence. Children
    // of another class are skipped.
    std::vector<NailDecoSprite*> stickersOf(StickerLayer* of) const {
        std::vector<NailDecoSprite*> found;
        for (Node* child : of->getStickerLayer()->getChildren()) {
            if (auto* s = dynamic_cast<NailDecoSprite*>(child)) {
                found.push_back(s);
            }
        }
        return found;
    }

    // The answer follows the order of the argument, not the stacking: an expected {3, 0, 1} reads
    // as "first at 3, second at 0, third at 1".
    static std::vector<int> zOrders(const std::vector<NailDecoSprite*>& stickers) {
        std::vector<int> z;
        for (NailDecoSprite* s : stickers) {
            z.push_back(s->getLocalZOrder());
        }
        return z;
    }

    engine::Scene* scene = nullptr;
    // `disc` and `sticker` hold file paths, not picture data, because the layer loads its pictures
    // by path.
    std::string disc;
    std::string sticker;
    StickerLayer* layer = nullptr;
};

// Adds a sticker and answers it: the one child of the sticker layer that was not there before.
NailDecoSprite* addAndFind(StickerLayer* layer, const std::string& picture) {
    // A copy of the child pointers, taken because addSticker() changes the list itself. The new
    // sticker is then found by identity, so several stickers with the same picture are no problem.
    std::vector<Node*> before(layer->getStickerLayer()->getChildren().begin(),
                              layer->getStickerLayer()->getChildren().end());
    layer->addSticker(picture);
    for (Node* child : layer->getStickerLayer()->getChildren()) {
        if (std::find(before.begin(), before.end(), child) == before.end()) {
            return dynamic_cast<NailDecoSprite*>(child);
        }
    }
    // Reached when addSticker() added nothing, as with a picture that cannot be loaded. Callers
    // that use the result unchecked must pass a picture that exists.
    return nullptr;
}

// Touching a sticker renumbers the others from 0 in their old order and gives the touched one the
// number of counted stickers. From {0, 1, 2}, touching the first gives {3, 0, 1}; touching the
// third then gives {2, 0, 3}.
TEST_F(StickerLayerTest, StickersPopInAtTheCentreStackInOrderAndTheTouchedOneGoesOnTop) {
    NailDecoSprite* first = addAndFind(layer, sticker);
    NailDecoSprite* second = addAndFind(layer, sticker);
    NailDecoSprite* third = addAndFind(layer, sticker);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(zOrders({first, second, third}), (std::vector<int>{0, 1, 2}));
    // Read before the clock moves, so it shows where the pop-in starts. The same sticker is read
    // again after 1.5 seconds, when it has settled at scale 1.
    EXPECT_FLOAT_EQ(third->getScaleX(), 1.3f);
    EXPECT_EQ(third->getPosition(), Vec2(120, 120));

    engine.advance(1.5);
    EXPECT_NEAR(third->getScaleX(), 1.0f, 1e-4f);
    EXPECT_EQ(third->getPosition(), Vec2(120, 120));

    // All three were added at the centre and cover each other. Centres at x = 40, 120 and 200 with
    // pictures 40 wide leave gaps between them, so each tap can hit just one sticker.
    first->setPosition(40, 120);
    third->setPosition(200, 120);
    // Positions are in the layer's coordinates and touches in the screen's, hence the added
    // CORNER.
    engine.tap(CORNER + Vec2(40, 120));
    EXPECT_EQ(zOrders({first, second, third}), (std::vector<int>{3, 0, 1}));
    engine.tap(CORNER + Vec2(200, 120));
    EXPECT_EQ(zOrders({first, second, third}), (std::vector<int>{2, 0, 3}));
}

TEST_F(StickerLayerTest, AStickerReleasedOutsideTheActiveRectShrinksAwayAndAtOnceStopsCounting) {
    NailDecoSprite* kept = addAndFind(layer, sticker);
    NailDecoSprite* thrown = addAndFind(layer, sticker);
    engine.advance(1.5);
    kept->setPosition(60, 60);

    // The sticker is picked up at its centre, so its box ends as 580 to 620 by 880 to 920, well
    // clear of a rect that ends at (440, 600).
    engine.drag(CORNER + Vec2(120, 120), Vec2(600, 900));        // `thrown` lies on top at the centre
    // The finger lets go at x = 185 on the screen. The box then spans 165 to 205 and reaches 5
    // points into the rect, which starts at 200, so the sticker stays.
    engine.drag(CORNER + Vec2(60, 60), CORNER + Vec2(-15, 60));  // its box still overlaps the rect
    // Added while `thrown` is still a child of the sticker layer, shrinking. Counting children
    // would give z-order 2; counting the stickers not yet given up gives 1.
    NailDecoSprite* during = addAndFind(layer, sticker);
    EXPECT_EQ(during->getLocalZOrder(), 1);  // `thrown` no longer counts; `kept` does

    // The two steps enclose the end of the shrinking: after 9 frames the sticker is still attached
    // but under half size, after 15 it is gone.
    engine.step(9);
    EXPECT_EQ(thrown->getParent(), layer->getStickerLayer());
    EXPECT_LT(thrown->getScaleX(), 0.5f);
    EXPECT_EQ(thrown->getOpacity(), 255);  // fading to full opacity leaves an opaque sticker opaque
    engine.step(6);
    // `thrown` may be freed by now, so the check compares the pointers of the survivors and does
    // not read from it.
    EXPECT_EQ(stickersOf(layer), (std::vector<NailDecoSprite*>{kept, during}));
}

TEST_F(StickerLayerTest, APinchKeepsItsStickersBetweenHalfAndTwiceTheirSize) {
    NailDecoSprite* s = addAndFind(layer, sticker);
    // Lets the pop-in finish, so the pinch starts from scale 1 and no running action changes the
    // scale between the touches and the checks.
    engine.advance(1.5);
    const Vec2 centre = CORNER + Vec2(120, 120);
    engine.touchBegan(centre, 0);
    engine.touchBegan(centre + Vec2(20, 0), 1);
    // The fingers go from 20 points apart to 300, a factor of 15, which is cut to 2. The next move
    // brings them to 1 point apart, a factor of 0.05, which is raised to 0.5.
    engine.touchMoved(centre + Vec2(300, 0), 1);
    EXPECT_FLOAT_EQ(s->getScaleX(), 2.0f);
    engine.touchMoved(centre + Vec2(1, 0), 1);
    EXPECT_FLOAT_EQ(s->getScaleX(), 0.5f);
    engine.touchEnded(centre + Vec2(1, 0), 1);
    engine.touchEnded(centre, 0);
    // The first finger stayed on the centre of the active rect, so letting go there does not
    // delete the sticker.
    EXPECT_EQ(stickersOf(layer).size(), 1u);
}

TEST_F(StickerLayerTest, CopiesKeepTheLookOfTheirSourcesAndNeverRestack) {
    NailDecoSprite* a = NailDecoSprite::create(sticker);
    NailDecoSprite* b = NailDecoSprite::create(sticker);
    a->setAnchorPoint(Vec2(0.2f, 0.3f));
    a->setPosition(60, 80);
    a->setScale(1.5f);
    a->setRotation(30);
    b->setPosition(180, 150);
    b->setScale(0.8f);
    b->setRotation(-10);
    addAndFind(layer, sticker);  // replaced by the copies

    // The plain Node in the middle is no sticker and gets no copy, and the sticker added above is
    // dropped. Three nodes in therefore leave two stickers on the layer.
    layer->copyStickers(engine::Vector<Node*>{a, Node::create(), b});
    const std::vector<NailDecoSprite*> copies = stickersOf(layer);
    ASSERT_EQ(copies.size(), 2u);
    for (size_t i = 0; i < copies.size(); ++i) {
        // Both copies have z-order 0, so the child list keeps them in the order of the sources:
        // the copy of `a`, then that of `b`.
        NailDecoSprite* source = i == 0 ? a : b;
        EXPECT_EQ(copies[i]->imagePath, sticker);
        EXPECT_EQ(copies[i]->getAnchorPoint(), source->getAnchorPoint());
        EXPECT_EQ(copies[i]->getPosition(), source->getPosition());
        EXPECT_FLOAT_EQ(copies[i]->getScaleX(), source->getScaleX());
        EXPECT_FLOAT_EQ(copies[i]->getRotation(), source->getRotation());
        EXPECT_EQ(copies[i]->getLocalZOrder(), 0);
    }

    // The first copy has its anchor at (0.2, 0.3), so its position is not its middle. centreOf()
    // gives a point that surely lies on the picture.
    engine.tap(centreOf(copies[0]));
    engine.tap(centreOf(copies[1]));
    EXPECT_EQ(zOrders(copies), (std::vector<int>{0, 0}));
    EXPECT_EQ(stickersOf(layer).size(), 2u);

    engine.drag(centreOf(copies[1]), Vec2(620, 940));  // copies are deleted like any sticker of the layer
    // Longer than the 15 frames in which the deletion test sees a sticker shrink and go.
    engine.advance(0.3);
    EXPECT_EQ(stickersOf(layer), (std::vector<NailDecoSprite*>{copies[0]}));
}

// Stickers that left the layer by another way than their delete function must not stay counted: the next
// sticker is stacked on the ones still shown, and goes on top of them when touched.
struct GoneCase {
    // Also becomes the end of the test's name, where GoogleTest accepts letters, digits and
    // underscores but no spaces.
    std::string name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // layer and the stickers as arguments.
    void (*remove)(StickerLayer* layer, const std::vector<NailDecoSprite*>& stickers);
    // The z-order given to the next sticker, which equals the number of stickers still counted
    // before it.
    int newZ;
    // One more than `newZ`, because a touched sticker goes to the number of counted stickers,
    // itself included.
    int newZWhenTouched;
};
// GoogleTest finds this by argument-dependent lookup and prints the case by its name instead of
// its bytes. It has to stay in the namespace of GoneCase.
void PrintTo(const GoneCase& c, std::ostream* os) {
    *os << c.name;
}

class StickerTableAfterStickersWent : public StickerLayerTest,
                                      public ::testing::WithParamInterface<GoneCase> {};

TEST_P(StickerTableAfterStickersWent, CountsOnlyTheStickersStillOnTheLayer) {
    // A braced list is evaluated from left to right, so before[0] is the lowest sticker and
    // before[2] the top one.
    const std::vector<NailDecoSprite*> before = {addAndFind(layer, sticker), addAndFind(layer, sticker),
                                                 addAndFind(layer, sticker)};
    GetParam().remove(layer, before);
    // Draining before the next add matters: a table that still held pointers to the removed
    // stickers would now be reading freed objects. From here on `before` must not be dereferenced.
    engine.drainPool();  // stickers removed now are freed

    NailDecoSprite* next = addAndFind(layer, sticker);
    EXPECT_EQ(next->getLocalZOrder(), GetParam().newZ);
    engine.advance(1.5);
    engine.tap(centreOf(next));
    EXPECT_EQ(next->getLocalZOrder(), GetParam().newZWhenTouched);
}

INSTANTIATE_TEST_SUITE_P(Ways, StickerTableAfterStickersWent,
                         ::testing::Values(GoneCase{"CopiedOverWithItsOwnStickers",
                                                    [](StickerLayer* l, const std::vector<NailDecoSprite*>&) {
                                                        // The layer is handed its own child list, the very
                                                        // stickers it is about to replace. Copies take no
                                                        // part in the stacking, so the next sticker starts
                                                        // at 0.
                                                        l->copyStickers(l->getStickerLayer()->getChildren());
                                                    },
                                                    0, 1},
                                           GoneCase{"RemovedFromTheLayerDirectly",
                                                    [](StickerLayer*, const std::vector<NailDecoSprite*>& s) {
                                                        // Goes past the delete function, so the layer gets
                                                        // no call about it. Two of the three stickers
                                                        // remain, which puts the next one at 2, and at 3
                                                        // when touched.
                                                        s[0]->removeFromParent();
                                                    },
                                                    2, 3},
                                           GoneCase{"Cleared",
                                                    [](StickerLayer* l, const std::vector<NailDecoSprite*>&) {
                                                        // Nothing is left to stack on, so the next sticker
                                                        // gets 0, and 1 when touched.
                                                        l->clearStickers();
                                                    },
                                                    0, 1}),
                         [](const ::testing::TestParamInfo<GoneCase>& param) { return param.param.name; });

TEST_F(StickerLayerTest, AStickerThatOutlivesItsLayerCallsNothingOfIt) {
    NailDecoSprite* s = addAndFind(layer, sticker);
    // With this reference the sticker survives the layer, which is freed when the pool drains. The
    // release() at the end gives the reference back.
    s->retain();
    layer->removeFromParent();
    engine.drainPool();
    // Called directly, as a touch on the sticker would call them. Both functions were set by a
    // layer that no longer exists, so they must return without using it; no running action shows
    // that no shrinking was started.
    s->deleteFunction(s);
    s->reorderFunction(s);
    EXPECT_EQ(s->getParent(), nullptr);
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
    s->release();
}

TEST_F(StickerLayerTest, MissingPicturesAreLoggedAndChangeNothing) {
    EXPECT_EQ(StickerLayer::create(Size(240, 240), "no/such/stencil.png"), nullptr);
    EXPECT_TRUE(engine.logContains("StickerLayer: the stencil picture no/such/stencil.png cannot be loaded"));

    // Kept to show by identity that a failed change leaves the very same stencil node in place,
    // not an equal one.
    Node* stencil = layer->getClippingNode()->getStencil();
    layer->setClippingStencil("no/such/stencil.png", 0);
    EXPECT_EQ(layer->getClippingNode()->getStencil(), stencil);
    layer->addSticker("no/such/sticker.png");
    EXPECT_TRUE(stickersOf(layer).empty());

    // A picture that loads does replace the node, and the new stencil must again be centred on the
    // 240 by 240 layer.
    layer->setClippingStencil(sticker, 7);
    Node* replaced = layer->getClippingNode()->getStencil();
    EXPECT_NE(replaced, stencil);
    EXPECT_EQ(replaced->getPosition(), Vec2(120, 120));
}

TEST_F(StickerLayerTest, OnlyTheStencilsOpaqueShapeShowsStickersAndTheRestShowsWhatLiesBelow) {
    // Puts the layer's corner on the corner of the 240 by 240 texture, so the layer's own
    // coordinates serve as probe coordinates.
    layer->setPosition(Vec2::ZERO);
    const Color4B red(220, 60, 60, 255), green(60, 180, 90, 255), blue(60, 90, 220, 255);
    const std::string pictures[] = {sticker_pictures::solid(engine, "red.png", 70, 70, red),
                                    sticker_pictures::solid(engine, "green.png", 70, 70, green),
                                    sticker_pictures::solid(engine, "blue.png", 70, 70, blue)};
    std::vector<NailDecoSprite*> s;
    for (const std::string& picture : pictures) {
        s.push_back(addAndFind(layer, picture));
    }
    // The pop-in must be over first, or the pictures would be drawn larger than their 70 by 70
    // points.
    engine.advance(1.5);
    s[0]->setRotation(20);        // at the centre
    // Spans x = 165 to 235, so a strip 15 points wide lies beyond the disc.
    s[1]->setPosition(200, 120);  // across the disc's right edge at x = 220
    // Spans 5 to 75 by 165 to 235. The probe at (60, 180) is about 85 from the disc's centre and
    // shows blue; the one at (15, 225) is about 148 away and is clipped, though the picture covers
    // both.
    s[2]->setPosition(40, 200);   // across its upper-left rim
    engine::Image* image =
        engine.drawIntoTexture(layer, 240, 240, true, engine::Color4F(0.9f, 0.9f, 0.9f, 1));
    ASSERT_NE(image, nullptr);
    const std::string shot = (std::filesystem::current_path() / "sticker_layer_clipped.png").string();
    EXPECT_TRUE(image->saveToFile(shot, false)) << shot;

    // The backdrop of 0.9 in each channel comes to 229.5 of 255. The tolerance of 2 below absorbs
    // the rounding.
    const Color4B below(230, 230, 230, 255);
    struct Probe {
        const char* where;
        // Counted from the bottom left like node positions, so y = 180 is in the upper half.
        int x, y;
        Color4B expected;
    };
    const Probe probes[] = {
        {"the centre sticker", 120, 120, red},
        {"the edge sticker inside the disc", 190, 120, green},
        {"the edge sticker beyond the disc", 230, 120, below},
        {"the rim sticker inside the disc", 60, 180, blue},
        {"the rim sticker beyond the disc", 15, 225, below},
        {"inside the disc with no sticker", 120, 40, below},
    };
    for (const Probe& p : probes) {
        const Color4B got = engine::testing::pixelAt(image, p.x, p.y);
        // Alpha has to be exactly 255, also where stickers are clipped away: the backdrop must
        // show there, not a hole in the picture. The int() casts print the channels as numbers, as
        // bytes would come out as characters.
        EXPECT_TRUE(std::abs(got.r - p.expected.r) <= 2 && std::abs(got.g - p.expected.g) <= 2 &&
                    std::abs(got.b - p.expected.b) <= 2 && got.a == 255)
            << p.where << ": (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ", "
            << int(got.a) << ")";
    }
}

}  // namespace

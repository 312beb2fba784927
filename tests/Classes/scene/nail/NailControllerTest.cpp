// The nail controller: the fingers it holds and in which order, lookups that make a missing finger, the
// nails rendered one by one or all at once, one finger's design copied onto every other (the extra nail
// too) and shown in a new shape, and the operations nothing in the salon calls.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "depends/component/smearnode/SmearClipping.h"
#include "depends/component/ui/NailDecoSprite.h"
#include "engine/base/WeakPtr.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "scene/nail/FingerLayer.h"
#include "tests/Classes/scene/nail/NailTest.h"

namespace nail_test {
namespace {

using Type = FingerLayer::FingerType;

const Color4B ROSE(215, 60, 120, 255);

// Keeps the order of the layers, so comparing the result with a list such as {0, 1, 2, 3, 4}
// checks which fingers are held, their order and any held twice. The extra nail, ALL_FINGERS,
// shows up as 5.
std::vector<int> typesOf(const std::vector<FingerLayer*>& layers) {
    std::vector<int> types;
    for (const FingerLayer* layer : layers) {
        types.push_back(layer->getFingerType());
    }
    return types;
}

// Compares two pictures pixel by pixel with a tolerance of 1, which absorbs rounding in rendering.
// A null picture or a difference in size counts as unequal, so two failed reads never pass as a
// match.
bool samePicture(const engine::Image* a, const engine::Image* b) {
    if (!a || !b || a->getWidth() != b->getWidth() || a->getHeight() != b->getHeight()) {
        return false;
    }
    for (int y = 0; y < a->getHeight(); ++y) {
        for (int x = 0; x < a->getWidth(); ++x) {
            if (!engine::testing::near(a->getPixel(x, y), b->getPixel(x, y), 1)) {
                return false;
            }
        }
    }
    return true;
}

class NailControllerTest : public NailTest {
  protected:
    NailController* nails = NailController::getInstance();

    // Finger 1's design: rose polish across the middle with glitter on it, a translucent striped pattern
    // tinted pink, two stickers and a decoration.
    void designFingerTwo() {
        // FINGER_2 has the numeric value 1, since the types count from 0. The strokes below go to
        // this finger's own canvas, while the pattern, stickers and decoration go through the
        // controller by type.
        FingerLayer* finger = nails->findFingerLayer(FingerLayer::FINGER_2);
        NailLogic_1* bottle = polishBottle(finger->getSmearNode(), ROSE);
        stroke(bottle, world(Vec2(-40, 170)), world(Vec2(260, 170)));
        stroke(bottle, world(Vec2(-40, 250)), world(Vec2(260, 250)));
        // Switched on only after the two polish strokes, so they stay plain colour and the third
        // stroke, at y 210 between the bands at 170 and 250, is the one made with glitter.
        bottle->setPowderEnable(true);
        bottle->setPowder(engine::Sprite::create("content/nail/bling/1.png"));
        // A fixed seed right before the glitter stroke keeps anything drawn at random in it the
        // same from run to run.
        engine::Chance::srand(5);
        stroke(bottle, world(Vec2(20, 210)), world(Vec2(200, 210)));

        // One colour per pixel, row after row: pixel (x, y) sits at y * 220 + x, and whatever the
        // loop skips stays clear.
        std::vector<Color4B> stripes(size_t(220 * 400), CLEAR);
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 220; ++x) {
                // Diagonal stripes 8 pixels wide, repeating every 40. At (30, 10) the sum is 40,
                // remainder 0, so it is painted; at (30, 18) the sum is 48, remainder 8, so it
                // stays clear.
                if ((x + y) % 40 < 8) {
                    stripes[size_t(y * 220 + x)] = Color4B(255, 255, 255, 150);
                }
            }
        }
        const std::string pattern = engine.writablePath() + "stripes.png";
        // ASSERT macros return from the function they stand in, so this helper has to stay void.
        ASSERT_TRUE(engine::testing::writePicture(pattern, 220, 400, stripes));
        nails->setFingerPattern(FingerLayer::FINGER_2, pattern);
        // A tint other than white, so that the later comparison of pattern colours has something
        // to tell apart.
        finger->getPattern()->setColor(engine::Color3B(255, 210, 230));

        nails->addFingerSticker(FingerLayer::FINGER_2, "res/ui/popup/rate_star.png");
        nails->addFingerSticker(FingerLayer::FINGER_2, "content/nail/bling/3.png");
        nails->addFingerDecorate(FingerLayer::FINGER_2, "res/ui/star.png");
        const std::vector<Vec2> places = {Vec2(95, 120), Vec2(130, 300), Vec2(150, 330)};
        // The counts are checked first because the children are then fetched by index.
        ASSERT_EQ(finger->getStickerLayer()->getChildrenCount(), 2u);
        ASSERT_EQ(finger->getDecorateLayer()->getChildrenCount(), 1u);
        const std::vector<engine::Node*> placed = {finger->getStickerLayer()->getChildren().at(0),
                                                   finger->getStickerLayer()->getChildren().at(1),
                                                   finger->getDecorateLayer()->getChildren().at(0)};
        // Gives the three pieces distinct transforms: scales 0.8, 2.0 and 0.8, rotations 0, 15 and
        // 30 degrees. A copy that mixed up the stickers or dropped a transform would then show.
        for (size_t i = 0; i < placed.size(); ++i) {
            // A running action could go on changing the node after its transform is set here, so
            // it is stopped first.
            placed[i]->stopAllActions();
            placed[i]->setScale(i == 1 ? 2.0f : 0.8f);
            placed[i]->setRotation(15.0f * float(i));
            placed[i]->setPosition(places[i]);
        }
    }
};

TEST_F(NailControllerTest, HoldsTheFiveFingersThenTheExtraNailUntilCleared) {
    engine::Scene* scene = engine.runScene();
    nails->loadData();
    EXPECT_EQ(typesOf(nails->getFingerLayers()), (std::vector<int>{0, 1, 2, 3, 4}));
    // The hand screen's first render makes the extra nail.
    engine::RenderTexture* extra = nails->renderNail(FingerLayer::ALL_FINGERS);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->getContentSize(), NAIL_SIZE);
    EXPECT_EQ(typesOf(nails->getFingerLayers()), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    // Weak pointers do not keep the layers alive, so they can show when the last real reference
    // goes.
    std::vector<engine::WeakPtr<FingerLayer>> held;
    for (FingerLayer* layer : nails->getFingerLayers()) {
        held.emplace_back(layer);
    }
    FingerLayer* shown = nails->getFingerLayerByType(FingerLayer::FINGER_3);
    scene->addChild(shown);  // borrowed by a design screen
    // Drops the references still waiting in the autorelease pool, leaving those that are really
    // held.
    engine.drainPool();
    for (const auto& layer : held) {
        EXPECT_NE(layer.get(), nullptr) << "the controller keeps its layers";
    }

    nails->clearData();
    EXPECT_TRUE(nails->getFingerLayers().empty());
    EXPECT_EQ(scene->getChildrenCount(), 0u) << "taken off the screen that borrowed it";
    // The pool may still hold references after clearData, so the release is checked only once it
    // is drained.
    engine.drainPool();
    for (const auto& layer : held) {
        EXPECT_EQ(layer.get(), nullptr) << "released";
    }
}

TEST_F(NailControllerTest, ASecondLoadHoldsTenLayersAndLookupsFindTheFirstFive) {
    nails->loadData();
    const std::vector<FingerLayer*> first = nails->getFingerLayers();
    nails->loadData();
    // A second load appends five new layers behind the old ones instead of replacing them.
    EXPECT_EQ(typesOf(nails->getFingerLayers()), (std::vector<int>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4}));
    for (int type = 0; type < 5; ++type) {
        // Compares pointers, as both layers of a finger have the same type: type 2 must give the
        // layer at index 2, not the one at index 7.
        EXPECT_EQ(nails->findFingerLayer(Type(type)), first[size_t(type)]) << type;
    }

    // Rendering all: one nail per finger, the first layer's for a finger held twice.
    nails->addFingerDecorate(FingerLayer::FINGER_1, "res/ui/star.png");
    engine::Node* star = first[0]->getDecorateLayer()->getChildren().at(0);
    star->stopAllActions();
    star->setScale(1);
    star->setPosition(110, 200);
    const std::map<Type, engine::RenderTexture*> rendered = nails->renderAllDesignNail();
    // Ten layers give five entries because the result is keyed by finger type.
    ASSERT_EQ(rendered.size(), 5u);
    engine::Image* nail = read(rendered.at(FingerLayer::FINGER_1));
    EXPECT_LT(at(nail, Vec2(110, 200)).b, 100) << "the gold star of the first layer, not the bare nail";
    // A point well below the star, where the opaque nail itself must have been drawn too.
    EXPECT_EQ(at(nail, Vec2(110, 100)).a, 255);
}

TEST_F(NailControllerTest, ALookupOfAFingerNotHeldMakesItAndClearingReleasesIt) {
    ASSERT_TRUE(nails->getFingerLayers().empty());
    FingerLayer* made = nails->getFingerLayerByType(FingerLayer::FINGER_4);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getFingerType(), FingerLayer::FINGER_4);
    // The lookup keeps what it makes and makes only the finger asked for; the next lookup must
    // return the same layer, not another.
    EXPECT_EQ(nails->getFingerLayers(), std::vector<FingerLayer*>{made});
    EXPECT_EQ(nails->findFingerLayer(FingerLayer::FINGER_4), made);
    engine::WeakPtr<FingerLayer> weak(made);
    nails->clearData();
    engine.drainPool();
    EXPECT_EQ(weak.get(), nullptr);
}

TEST_F(NailControllerTest, ApplyToAllCopiesOneFingersDesignOntoEveryOtherAndTheExtraNail) {
    nails->loadData();
    // Called for its effect: loadData holds five fingers, and this lookup makes the extra nail so
    // that the loops below include it.
    nails->findFingerLayer(FingerLayer::ALL_FINGERS);
    for (FingerLayer* layer : nails->getFingerLayers()) {
        if (layer->getFingerType() != FingerLayer::FINGER_2) {
            layer->addSticker("res/ui/star.png");  // an old design, replaced by the copy
            layer->addDecorate("res/ui/star.png");
        }
    }
    designFingerTwo();
    FingerLayer* source = nails->findFingerLayer(FingerLayer::FINGER_2);
    // The source is read before the copy, so the loop below, which visits the source as well, also
    // proves that copying left its pixels alone.
    engine::Image* design = read(source->getSmearNode());
    engine::Image* decorated = read(source->renderNail());
    keepPicture(decorated, "nail-decorated");

    nails->applyToAllNail(FingerLayer::FINGER_2);

    EXPECT_EQ(source->getStickerLayer()->getChildrenCount(), 2u) << "the source keeps its own";
    EXPECT_EQ(source->getDecorateLayer()->getChildrenCount(), 1u);
    for (FingerLayer* layer : nails->getFingerLayers()) {
        const int type = layer->getFingerType();
        EXPECT_TRUE(samePicture(read(layer->getSmearNode()), design)) << "polish pixels of finger " << type;
        EXPECT_EQ(layer->getPattern()->getTexture(), source->getPattern()->getTexture()) << type;
        EXPECT_EQ(layer->getPattern()->getTextureRect(), source->getPattern()->getTextureRect()) << type;
        EXPECT_EQ(layer->getPattern()->getColor(), source->getPattern()->getColor()) << type;
        // Each target began with one sticker and one decoration, so a copy that added without
        // clearing would give 3 and 2 here.
        ASSERT_EQ(layer->getStickerLayer()->getChildrenCount(), 2u) << type;
        ASSERT_EQ(layer->getDecorateLayer()->getChildrenCount(), 1u) << type;
        for (size_t i = 0; i < 2; ++i) {
            engine::Node* copy = layer->getStickerLayer()->getChildren().at(i);
            engine::Node* original = source->getStickerLayer()->getChildren().at(i);
            EXPECT_EQ(copy->getPosition(), original->getPosition()) << type << " sticker " << i;
            EXPECT_EQ(copy->getScaleX(), original->getScaleX()) << type << " sticker " << i;
            EXPECT_EQ(copy->getRotation(), original->getRotation()) << type << " sticker " << i;
        }
        // The whole nail is compared as well, which covers the decoration's placement, not checked
        // node by node above.
        EXPECT_TRUE(samePicture(read(layer->renderNail()), decorated)) << "the rendered nail of " << type;
    }
    // Its canvas keeps its own settings: the bottle's brush stays on finger 2 alone.
    EXPECT_NE(nails->findFingerLayer(FingerLayer::FINGER_1)->getSmearNode()->getPaint()->getTexture(),
              source->getSmearNode()->getPaint()->getTexture());
}

TEST_F(NailControllerTest, AfterApplyToAllEveryNailShowsTheDesignInTheNewShape) {
    nails->loadData();
    // Makes the extra nail before the copy, so that it receives the design and is the sixth entry
    // rendered below.
    nails->renderNail(FingerLayer::ALL_FINGERS);
    designFingerTwo();
    nails->applyToAllNail(FingerLayer::FINGER_2);
    nails->updateAllNailShape(1);

    const std::map<Type, engine::RenderTexture*> rendered = nails->renderAllDesignNail();
    ASSERT_EQ(rendered.size(), 6u);
    engine::Image* reference = read(rendered.at(FingerLayer::FINGER_2));
    for (const auto& [type, texture] : rendered) {
        engine::Image* nail = read(texture);
        keepPicture(nail, "nail-shape-1-finger-" + std::to_string(type));
        EXPECT_TRUE(samePicture(nail, reference)) << "finger " << type;
        EXPECT_EQ(at(nail, Vec2(110, 340)).a, 0) << "above shape 1's tip, inside shape 2's";
        EXPECT_GT(at(nail, Vec2(110, 170)).a, 0) << "the polish";
    }
    for (FingerLayer* layer : nails->getFingerLayers()) {
        EXPECT_EQ(layer->getBottom()->getTexture(),
                  engine::TextureCache::getInstance()->addImage("content/nail/nail/1/2.png"));
    }
}

TEST_F(NailControllerTest, TheOperationsNothingInTheSalonCalls) {
    nails->loadData();
    // Without a second canvas slot the paint operations do nothing; with one they reach it.
    nails->setFingerPaint(FingerLayer::FINGER_1, POLISH_BRUSH);
    nails->setFingerPaint(FingerLayer::FINGER_1, ROSE);
    SmearClipping* second = SmearClipping::create("content/nail/nail/1/2.png", "content/nail/nail/1/1.png");
    ASSERT_NE(second, nullptr);
    // Fills the slot the two calls above found empty, so the same call with the brush now has a
    // canvas to change.
    nails->findFingerLayer(FingerLayer::FINGER_1)->setSmearClipping(second);
    nails->setFingerPaint(FingerLayer::FINGER_1, POLISH_BRUSH);
    // The cache gives one texture per path, so equal pointers mean the brush picture was loaded
    // from that path.
    EXPECT_EQ(second->getPaint()->getTexture(), engine::TextureCache::getInstance()->addImage(POLISH_BRUSH));
    EXPECT_EQ(second->getPaintType(), SmearNode::PAINT);

    nails->setFingersStencil("content/nail/nail/4/1.png", 4);
    nails->setFingerTop("content/nail/nail/2/3.png");
    nails->setFingerBottom("content/nail/nail/5/2.png");
    for (FingerLayer* layer : nails->getFingerLayers()) {
        // Comes to 279 for each of the five layers, after the stencil of shape 4 was set on all of
        // them.
        EXPECT_EQ(layer->getActiveRect().size.height, 400 - 46 - 75);
        EXPECT_EQ(layer->getTop()->getTexture(),
                  engine::TextureCache::getInstance()->addImage("content/nail/nail/2/3.png"));
        EXPECT_EQ(layer->getBottom()->getTexture(),
                  engine::TextureCache::getInstance()->addImage("content/nail/nail/5/2.png"));
    }

    // ALL_FINGERS names the extra nail here rather than a loop over the fingers. It is not held
    // yet, so the call adds it as type 5.
    nails->setPaintEnable(FingerLayer::ALL_FINGERS, true);
    EXPECT_EQ(typesOf(nails->getFingerLayers()), (std::vector<int>{0, 1, 2, 3, 4, 5}))
        << "only found or made";
}

}  // namespace
}  // namespace nail_test

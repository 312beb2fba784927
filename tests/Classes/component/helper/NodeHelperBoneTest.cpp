// Bone operations of the scene helper on a real editor armature: showing, hiding and reskinning displays
// (checked on the screen too), blend functions, sequences of movements, and touch areas laid over bones.
// The armature file and its pictures are made in the test's writable folder.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "component/helper/NodeHelper.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/skeleton/Skin.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/Pictures.h"

using engine::Armature;
using engine::BlendFunc;
using engine::Bone;
using engine::Color4B;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

// Runs the scene helper's bone operations on a small armature that SetUp() builds from pictures
// and a JSON file written on the spot. Each test starts with a fresh armature outside the scene
// and adds it, directly or under a layer, when it has to be drawn, stepped or touched. Results are
// read from the bones' display managers through shownIndex(), from the screen through screenAt(),
// or from the engine's log. The sequence tests add playedOver(), which steps the engine and
// records the order of movements.
const Color4B RED(255, 0, 0, 255);
const Color4B BLUE(0, 0, 255, 255);

class NodeHelperBone : public engine::testing::RenderingTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(engine.hasRendering()) << "no headless GL context on this machine";
        // The manager is a singleton that outlives a test, so it is dropped on both sides of each
        // one; otherwise a "doll" loaded earlier could be found under the same name.
        engine::ArmatureDataManager::destroyInstance();
        scene = engine.runScene();
        red = writePicture("red.png", 20, 20, RED);
        blue = writePicture("blue.png", 10, 30, BLUE);
        // body at the armature's origin; head above it with a rest scale of (2, 0.5) and two displays; hat
        // showing the third of its three displays; bare with none.
        const std::string file = engine.writablePath() + "doll.ExportJson";
        // The raw string is broken wherever a picture's path has to go in, so the pictures are
        // written first. The temporary stream closes at the end of this statement, before the file
        // is loaded below.
        std::ofstream(file) << R"({"frameRate": 60, "armatures": [{"name": "doll", "bones": [
            {"name": "body", "displays": [{"image": ")" +
                                   red + R"("}]},
            {"name": "head", "parent": "body", "x": 10, "y": 40, "scaleX": 2, "scaleY": 0.5,
             "displays": [{"image": ")" +
                                   red + R"("}, {"image": ")" + blue + R"("}]},
            {"name": "hat", "parent": "body", "y": 60, "display": 2,
             "displays": [{"image": ")" +
                                   red + R"("}, {"image": ")" + red + R"("}, {"image": ")" + blue + R"("}]},
            {"name": "bare", "parent": "body", "display": -1}],
          "movements": [{"name": "a", "frames": 10}, {"name": "b", "frames": 5}, {"name": "c", "frames": 5},
                        {"name": "spin", "frames": 5, "loop": true}]}]})";
        ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file));
        // The armature is not put in the scene here; until a test does so, stepping the engine
        // does not play it.
        armature = Armature::create("doll");
        ASSERT_NE(armature, nullptr);
    }
    void TearDown() override { engine::ArmatureDataManager::destroyInstance(); }

    // Writes a picture of a single colour, four bytes to a pixel, and returns its full path. That
    // path serves both in the armature file and as the key in the texture cache.
    std::string writePicture(const std::string& name, int width, int height, const Color4B& color) {
        std::vector<uint8_t> pixels;
        for (int i = 0; i < width * height; ++i) {
            pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
        }
        engine::Image image;
        EXPECT_TRUE(image.initWithRawData(pixels.data(), pixels.size(), width, height));
        const std::string path = engine.writablePath() + name;
        EXPECT_TRUE(image.saveToFile(path, false));
        return path;
    }

    // Gives -1 when the bone shows nothing. The bone has to exist, since the lookup's result is
    // used unchecked.
    int shownIndex(const std::string& bone) const {
        return armature->getBone(bone)->getDisplayManager()->getCurrentDisplayIndex();
    }

    // The screen's colour at a world point (rows of the read-back run from the top).
    Color4B screenAt(const Vec2& world) { return engine::testing::pixelAt(engine.readScreen(), world); }

    NodeHelper* helper = NodeHelper::getInstance();
    engine::Scene* scene = nullptr;
    Armature* armature = nullptr;
    std::string red;
    std::string blue;
};

TEST_F(NodeHelperBone, HidingAndShowingABoneChangesWhatTheScreenShows) {
    // The body lies at the armature's origin, so (200, 200) is the middle of its red picture. The
    // head starts at y 235 and the hat at y 245, so neither covers that point.
    armature->setPosition(Vec2(200, 200));
    scene->addChild(armature);
    EXPECT_EQ(screenAt(Vec2(200, 200)), RED);

    helper->hideBone(armature, "body");
    EXPECT_EQ(shownIndex("body"), -1);
    EXPECT_EQ(screenAt(Vec2(200, 200)).r, 0);

    helper->showBone(armature, "body");
    EXPECT_EQ(shownIndex("body"), 0);
    EXPECT_EQ(screenAt(Vec2(200, 200)), RED) << "the display shown again is opaque again";
}

TEST_F(NodeHelperBone, ShowingKeepsTheShownDisplayAndMakesItOpaque) {
    // The node is taken while it is still shown: once the bone is hidden its index is -1, and the
    // opacity of the former display could not be reached this way.
    Node* third = armature->getBone("hat")->getDisplayRenderNode();
    third->setOpacity(40);
    helper->showBone(armature, "hat");
    EXPECT_EQ(shownIndex("hat"), 2);
    EXPECT_EQ(third->getOpacity(), 255);

    helper->hideBone(armature, "hat");
    EXPECT_EQ(shownIndex("hat"), -1);
    EXPECT_EQ(third->getOpacity(), 0) << "the display hidden last is left transparent";

    // A bone with no display at all stays bare; unknown bones and a null armature change nothing.
    helper->showBone(armature, "bare");
    EXPECT_EQ(shownIndex("bare"), -1);
    // A name the armature lacks must pass without a crash; there is no result to compare.
    helper->showBone(armature, "nobody");
    helper->hideBone(armature, "nobody");
    engine.clearLog();
    helper->hideBone(nullptr, "hat");
    helper->showBone(nullptr, "hat");
    // One line for each of the two calls, counted from the cleared log.
    EXPECT_EQ(engine.logCount("Armature can not be nullptr!"), 2u);
}

TEST_F(NodeHelperBone, ASkinTakesTheFrameOfTheNewPictureAndABareBoneTakesTheSprite) {
    // The hat was showing display 2. The new skin goes into slot 0 and the bone switches to it.
    helper->changeBoneSkin(armature, "hat", blue);
    EXPECT_EQ(shownIndex("hat"), 0) << "display 0 is shown";
    auto* skin = dynamic_cast<engine::Skin*>(armature->getBone("hat")->getDisplayRenderNode());
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->getTexture(), engine::TextureCache::getInstance()->getTextureForKey(blue));
    // The slot's former picture was 20 by 20, so this size can only come from the new one.
    EXPECT_EQ(skin->getContentSize(), Size(10, 30));

    engine::Sprite* sprite = engine::Sprite::create(red);
    // This overload takes a ready node. The bare bone had no displays, so the sprite becomes its
    // first, and the bone shows that very node rather than a copy.
    helper->changeBoneSkin(armature, "bare", sprite);
    EXPECT_EQ(shownIndex("bare"), 0);
    EXPECT_EQ(armature->getBone("bare")->getDisplayRenderNode(), sprite);

    engine.clearLog();
    helper->changeBoneSkin(nullptr, "hat", sprite);
    EXPECT_TRUE(engine.logContains("Assert failed: The Armature is nullptr"));
}

TEST_F(NodeHelperBone, AScaledDisplayIsPlacedAgainstTheBonesRestPosition) {
    engine::Sprite* display = engine::Sprite::create(blue);
    helper->changeSkinWithScale(armature, "head", display, 0.5f);
    // The head rests at (10, 40), and half of that is (5, 20). The bone's own rest scale of (2,
    // 0.5) plays no part in the position.
    EXPECT_EQ(display->getPosition(), Vec2(5, 20));
    EXPECT_EQ(shownIndex("head"), 0);
    EXPECT_EQ(armature->getBone("head")->getDisplayRenderNode(), display);

    engine::Sprite* unused = engine::Sprite::create(blue);
    helper->changeSkinWithScale(armature, "nobody", unused, 0.5f);
    // With no such bone the sprite is left at the position it was created with.
    EXPECT_EQ(unused->getPosition(), Vec2(0, 0));
}

TEST_F(NodeHelperBone, EveryBoneAndDisplayTakesThePremultipliedBlend) {
    // Every bone is first moved to another blend, so the values checked afterwards must come from
    // the helper.
    for (Bone* bone : armature->getBones()) {
        bone->setBlendFunc(BlendFunc::ADDITIVE);
    }
    helper->setBonesBlendFuncAlpha(armature);
    for (Bone* bone : armature->getBones()) {
        EXPECT_EQ(bone->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED) << bone->getName();
        auto* manager = bone->getDisplayManager();
        // Covers the displays that are not shown as well: the head has two and the hat three. The
        // bare bone has none, so its loop does not run.
        for (int i = 0; i < manager->getDisplayCount(); ++i) {
            auto* sprite = dynamic_cast<engine::Sprite*>(manager->getDisplayAt(i));
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED) << bone->getName() << " " << i;
        }
    }
}

class NodeHelperSequence : public NodeHelperBone {
  protected:
    // Steps frame by frame and notes each movement as it becomes the current one.
    std::vector<std::string> playedOver(Armature* target, int frames) {
        // The current movement is read before each step, so the one already playing is noted
        // first. Equal neighbours are merged, which means a movement replayed straight after
        // itself appears once.
        std::vector<std::string> played;
        for (int i = 0; i < frames; ++i) {
            const std::string& id = target->getAnimation()->getCurrentMovementID();
            if (played.empty() || played.back() != id) {
                played.push_back(id);
            }
            engine.step();
        }
        return played;
    }
};

TEST_F(NodeHelperSequence, PlaysEachNameWhenThePreviousCompletesUpToTheMarker) {
    scene->addChild(armature);
    // Names after the marker are ignored, so "c" must not play. The two movements before it take
    // 10 and 5 frames, and 60 steps leave ample time for a third to show itself.
    helper->sequenceAniamtions(armature, "a", "b", NodeHelper::SEQUENCE_END, "c");
    EXPECT_EQ(playedOver(armature, 60), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(armature->getAnimation()->isPlaying());

    // The event callback went with the first event after b started: b's completion logs nothing.
    EXPECT_TRUE(engine.logContains("a = a, t = 1, size = 1")) << "each event is logged while it runs";
    engine.clearLog();
    // Started directly on the animation, not through the helper. Ten steps outlast its 5 frames,
    // so a callback left over from the sequence would log its completion.
    armature->getAnimation()->play("c");
    engine.step(10);
    EXPECT_EQ(engine.logCount(" = "), 0u);
}

TEST_F(NodeHelperSequence, EachArmatureKeepsItsOwnSequence) {
    Armature* other = Armature::create("doll");
    scene->addChild(armature);
    scene->addChild(other);
    // The vector form needs no end marker, as the list carries its own length.
    helper->sequenceAniamtions(armature, std::vector<std::string>{"a", "c"});
    // Three steps leave the first armature in the middle of "a", so its sequence is still pending
    // when the second one is set up and would suffer if the two shared their state.
    engine.step(3);
    helper->sequenceAniamtions(other, "b", "a", NodeHelper::SEQUENCE_END);

    std::vector<std::string> first;
    std::vector<std::string> second;
    for (int i = 0; i < 60; ++i) {
        // Both armatures are read before the common step, by the same rule as in playedOver().
        for (auto [target, played] : {std::pair{armature, &first}, std::pair{other, &second}}) {
            const std::string& id = target->getAnimation()->getCurrentMovementID();
            if (played->empty() || played->back() != id) {
                played->push_back(id);
            }
        }
        engine.step();
    }
    EXPECT_EQ(first, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(second, (std::vector<std::string>{"b", "a"}));
}

TEST_F(NodeHelperSequence, ALoopingMovementHoldsTheSequence) {
    scene->addChild(armature);
    helper->sequenceAniamtions(armature, "spin", "a", NodeHelper::SEQUENCE_END);
    // The next name waits for a completion, which a looping movement does not bring, so "a" is not
    // reached.
    EXPECT_EQ(playedOver(armature, 60), (std::vector<std::string>{"spin"}));
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
}

TEST_F(NodeHelperBone, ABoneAreaTakesTheDisplaysSizeAtItsWorldCentreWithTheRestScale) {
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    armature->setPosition(Vec2(300, 400));
    layer->addChild(armature);
    std::vector<int> phases;
    // The area becomes a child of the given parent and takes the bone's name, which is how it is
    // found below.
    helper->addBoneEvent(layer, armature, "head",
                         [&phases](NodeHelper::_EventParams params) { phases.push_back(params.type); });

    Node* area = layer->getChildByName("head");
    ASSERT_NE(area, nullptr);
    // The armature stands at (300, 400) and the head rests at (10, 40), which gives (310, 440).
    EXPECT_EQ(area->getPosition(), Vec2(310, 440));
    // The size is the unscaled one of the picture; the bone's rest scale is set on the area
    // itself, making it 40 wide and 10 high on screen.
    EXPECT_EQ(area->getContentSize(), Size(20, 20));
    EXPECT_EQ(area->getScaleX(), 2.0f);
    EXPECT_EQ(area->getScaleY(), 0.5f);

    // The area spans x 290..330 and y 435..445.
    engine.tap(Vec2(328, 444));
    // A tap inside delivers type 0 and then type 2. The point counts as inside only because of the
    // doubled width: unscaled, the area would end at x 320.
    EXPECT_EQ(phases, (std::vector<int>{0, 2}));
    phases.clear();
    // Three points above the top edge at 445; without the halved height the area would reach 450
    // and take this tap.
    engine.tap(Vec2(310, 448));
    // Two points beyond the right edge at 330.
    engine.tap(Vec2(332, 440));
    EXPECT_TRUE(phases.empty());

    // A snapshot: moving the armature leaves the area where it was.
    armature->setPosition(Vec2(0, 0));
    engine.tap(Vec2(310, 440));
    EXPECT_EQ(phases, (std::vector<int>{0, 2}));
}

TEST_F(NodeHelperBone, NoAreaIsLaidForAMissingOrBareBone) {
    Node* parent = Node::create();
    scene->addChild(parent);
    scene->addChild(armature);
    helper->addBoneEvent(parent, armature, "nobody", nullptr);
    EXPECT_TRUE(engine.logContains("Assert failed: The Bone is nullptr"));
    // This bone exists but has no display to take a size from.
    helper->addBoneEvent(parent, armature, "bare", nullptr);
    helper->addBoneEvent(parent, nullptr, "head", nullptr);
    // Checked once for all three calls: the unknown bone, the bare bone and the null armature.
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

}  // namespace

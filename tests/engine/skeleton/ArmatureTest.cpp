// Editor armatures: the data cache by file, bone display lists, transforms of displays drawn outside the
// scene graph, displays entering and leaving the stage with the armature, movement events, and one picture
// check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/skeleton/Skin.h"
#include "tests/engine/skeleton/SkeletonTestSupport.h"

namespace engine {
namespace {

// Loads armatures from a fixture file or from small JSON texts written by the tests, then checks
// what the data turns into: bones, displays, transforms, events and pixels. Data goes from a file
// into the shared cache, and armatures are then created by the name given inside the file, so
// adding the file has to come first. Movement tests step the engine by exact frame counts and
// compare the events collected in an EventLog. Expected positions follow from the fixture's bone
// offsets and picture sizes.
const char* FIXTURE = "animation/test_armature.ExportJson";

class ArmatureTest : public testing::SkeletonAreaTest {
  protected:
    Armature* makeFixture() {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. A failed
        // load is reported here, and the test goes on with whatever create returns.
        EXPECT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(FIXTURE));
        return Armature::create("test_armature");
    }
};

// Gives the smallest file the tests need: armature a with a single bone. The name is inserted
// without escaping, so it must not contain quotes or backslashes.
std::string oneBoneFile(const std::string& bone) {
    return R"({"armatures":[{"name":"a","bones":[{"name":")" + bone + R"("}]}]})";
}

TEST_F(ArmatureTest, CacheReadsAFileOnceAndAfreshAfterRemoval) {
    ArmatureDataManager* cache = ArmatureDataManager::getInstance();
    const std::string path = writeFile("a.ExportJson", oneBoneFile("first"));
    ASSERT_TRUE(cache->addArmatureFileInfo(path));
    Armature* early = Armature::create("a");
    ASSERT_NE(early, nullptr);
    // Keeps the armature alive until the end of the test, where it is read after its file has left
    // the cache.
    early->retain();

    // The file on disk now differs from the cached data, so the bone's name tells which of the two
    // an armature was made from.
    writeFile("a.ExportJson", oneBoneFile("second"));
    EXPECT_TRUE(cache->addArmatureFileInfo(path));
    EXPECT_NE(Armature::create("a")->getBone("first"), nullptr)
        << "a second add must not read the file again";

    cache->removeArmatureFileInfo(path);
    engine.clearLog();
    EXPECT_EQ(Armature::create("a"), nullptr);
    EXPECT_TRUE(engine.logContains("Cannot create the armature a"));
    EXPECT_NE(early->getBone("first"), nullptr) << "an armature keeps the data it was made from";

    // After the removal the same path is read from disk again, so the second bone name appears and
    // the first is gone.
    ASSERT_TRUE(cache->addArmatureFileInfo(path));
    Armature* fresh = Armature::create("a");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getBone("first"), nullptr);
    EXPECT_NE(fresh->getBone("second"), nullptr);
    early->release();
}

TEST_F(ArmatureTest, BrokenFilesAreRefusedWithALogLine) {
    std::string deepChain = R"({"armatures":[{"name":"a","bones":[{"name":"b0"})";
    // Builds a chain from b0 to b(MAX_BONE_DEPTH + 1), each bone the child of the one before. With
    // a limit of 3 that would be b0 to b4. Parents are listed before their children and names are
    // unique, which leaves the depth as the reason for refusal.
    for (int i = 1; i <= ArmatureFileLimits::MAX_BONE_DEPTH + 1; ++i) {
        deepChain +=
            R"(,{"name":"b)" + std::to_string(i) + R"(","parent":"b)" + std::to_string(i - 1) + R"("})";
    }
    deepChain += "]}]}";
    // Pairs of a label and a file's text. All but the first are well-formed JSON, so they have to
    // be refused for their nesting or content. A parent listed later is refused although it
    // exists: bones must follow their parents in the file.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not JSON", R"({"armatures": [)"},
        {"too deep", std::string(100, '[') + std::string(100, ']')},
        {"a list, not an object", "[1, 2]"},
        {"no armatures", R"({"armatures": []})"},
        {"unknown parent", R"({"armatures":[{"name":"a","bones":[{"name":"b","parent":"nobody"}]}]})"},
        {"parent listed later",
         R"({"armatures":[{"name":"a","bones":[{"name":"b","parent":"c"},{"name":"c"}]}]})"},
        {"bone named twice", R"({"armatures":[{"name":"a","bones":[{"name":"b"},{"name":"b"}]}]})"},
        {"bone name of the wrong kind", R"({"armatures":[{"name":"a","bones":[{"name":5}]}]})"},
        {"bones nested too deep", deepChain},
    };
    ArmatureDataManager* cache = ArmatureDataManager::getInstance();
    for (const auto& [label, text] : cases) {
        engine.clearLog();
        // All cases share one path. That works because a refused file is not remembered, so the
        // next add reads the new text.
        const std::string path = writeFile("broken.ExportJson", text);
        EXPECT_FALSE(cache->addArmatureFileInfo(path)) << label;
        EXPECT_FALSE(cache->hasArmatureFileInfo(path)) << label;
        // A refused file must leave nothing behind, not even the armatures or bones read before
        // the mistake was found.
        EXPECT_EQ(cache->getArmatureCount(), 0u) << label;
        EXPECT_TRUE(engine.logContains("Cannot")) << label;
    }
    EXPECT_FALSE(cache->addArmatureFileInfo("animation/missing.ExportJson"));
    EXPECT_TRUE(engine.logContains("does not exist"));
}

// The content size checked at the end is the union of the three display boxes: x runs from the
// body's -10 to the arm's 19 and y from the body's -20 to the head's 38, which gives 29 x 58.
TEST_F(ArmatureTest, FixtureBonesDataAndDisplays) {
    Armature* armature = makeFixture();
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getBoneDic().size(), 3u);
    EXPECT_EQ(armature->getBone("missing"), nullptr);
    Bone* head = armature->getBone("head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getParentBone(), armature->getBone("body"));
    EXPECT_EQ(armature->getBone("body")->getChildBones().size(), 2u);
    EXPECT_EQ(head->getBoneData()->y, 30.0f);
    EXPECT_EQ(head->getDisplayManager()->getCurrentDisplayIndex(), 0);
    auto* skin = dynamic_cast<Skin*>(head->getDisplayRenderNode());
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->getContentSize(), Size(16, 16));
    EXPECT_EQ(skin->getBone(), head);
    // The body (20x40 centred on the origin), head (16x16 around (0, 30)) and arm (8x24 around (15, 18)).
    EXPECT_EQ(armature->getContentSize(), Size(29, 58));
}

TEST_F(ArmatureTest, DisplayListAddsReplacesAndSwitches) {
    Scene* scene = engine.runScene();
    Armature* armature = makeFixture();
    scene->addChild(armature);
    Bone* head = armature->getBone("head");
    DisplayManager* displays = head->getDisplayManager();
    Node* original = head->getDisplayRenderNode();
    // The list gives this display up when it is replaced, and the test still has to ask it whether
    // it is running.
    original->retain();

    Node* custom = Node::create();
    head->addDisplay(custom, 0);  // replaces the shown display: the new one shows in its place
    EXPECT_EQ(head->getDisplayRenderNode(), custom);
    EXPECT_EQ(displays->getDisplayCount(), 2);
    EXPECT_TRUE(custom->isRunning()) << "a display joining an armature on stage enters";
    EXPECT_FALSE(original->isRunning()) << "a replaced display leaves the stage";

    Node* appended = Node::create();
    // With two displays in the list, index 7 does not leave a gap: the new display gets index 2.
    head->addDisplay(appended, 7);  // past the end: appended
    EXPECT_EQ(displays->getDisplayCount(), 3);
    EXPECT_EQ(displays->getDisplayAt(2), appended);

    head->changeDisplayWithIndex(2, false);
    EXPECT_EQ(head->getDisplayRenderNode(), appended);
    // -1 is a valid choice and means that the bone shows nothing.
    head->changeDisplayWithIndex(-1, true);
    EXPECT_EQ(head->getDisplayRenderNode(), nullptr);
    EXPECT_EQ(displays->getCurrentDisplayIndex(), -1);

    engine.clearLog();
    // The valid indices are 0 to 2, so 3 is the first one past the end. The refusal keeps the
    // current choice, here -1.
    head->changeDisplayWithIndex(3, false);
    EXPECT_EQ(displays->getCurrentDisplayIndex(), -1);
    EXPECT_TRUE(engine.logContains("Cannot show display 3 of bone head"));
    // The cast gives the null pointer the type Node*, so this is the call that adds a node. It
    // must leave the list at three displays.
    head->addDisplay(static_cast<Node*>(nullptr), 0);
    EXPECT_EQ(displays->getDisplayCount(), 3);
    original->release();
}

TEST_F(ArmatureTest, DisplayTransformsFollowBoneAndArmature) {
    Scene* scene = engine.runScene();
    Armature* armature = makeFixture();
    scene->addChild(armature);
    armature->setPosition(100, 200);
    armature->setScale(2.0f);
    Bone* arm = armature->getBone("arm");

    // The arm bone sits at (15, 10) of the body; its picture is 8 up in the bone's space.
    const AffineTransform toArmature = arm->getNodeToArmatureTransform();
    EXPECT_EQ(toArmature.apply(Vec2(0, 0)), Vec2(15, 10));
    // The armature's scale applies before its position: 100 + 2 * 15 = 130 and 200 + 2 * 10 = 220.
    EXPECT_EQ(arm->getNodeToWorldTransform().apply(Vec2(0, 0)), Vec2(130, 220));
    Node* display = arm->getDisplayRenderNode();
    // (4, 12) is the middle of the 8x24 picture. It lies at (15, 18) in the armature, so in the
    // world it is at 100 + 2 * 15 = 130 and 200 + 2 * 18 = 236.
    const Vec2 centre = arm->getDisplayNodeToWorldTransform().apply(Vec2(4, 12));
    // The box is the picture around (15, 18): 15 - 4 = 11 and 18 - 12 = 6. The armature's own
    // position and scale do not enter into it.
    EXPECT_TRUE(centre.fuzzyEquals(Vec2(130, 236), 1e-3f)) << centre.x << ", " << centre.y;
    EXPECT_TRUE(display->getBoundingBox().equals(Rect(11, 6, 8, 24)))
        << "a display's box is in armature space";

    // A rotated parent turns the child with it (clockwise degrees, like nodes).
    Bone::Pose pose;
    pose.rotation = 90;
    // The new pose has to show in the next transform that is read, without a frame in between. A
    // clockwise quarter turn takes (x, y) to (y, -x), so the arm moves from (15, 10) to (10, -15).
    armature->getBone("body")->setPose(pose);
    EXPECT_TRUE(arm->getNodeToArmatureTransform().apply(Vec2(0, 0)).fuzzyEquals(Vec2(10, -15), 1e-4f));
    EXPECT_NEAR(arm->getWorldInfo().rotation, 90.0f, 1e-3f);
}

TEST_F(ArmatureTest, DisplaysRunActionsOnlyWhileTheArmatureIsOnStage) {
    Armature* armature = makeFixture();
    // The armature has no parent while frames pass, so this reference keeps it alive until the
    // scene takes it, and again after it is removed.
    armature->retain();
    Node* display = armature->getBone("body")->getDisplayRenderNode();
    display->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    Scene* scene = engine.runScene();
    engine.advance(0.5);
    EXPECT_EQ(display->getPositionX(), 0.0f) << "off stage, the display's action waits";

    scene->addChild(armature);
    EXPECT_TRUE(display->isRunning());
    engine.advance(0.5);
    // Half of the one-second move by 60 is 30. The tolerance of 1 is the distance covered in one
    // frame.
    EXPECT_NEAR(display->getPositionX(), 30.0f, 1.0f);

    // Passing false leaves the actions in place, so the display stops because it left the stage
    // and not because its action was removed.
    armature->removeFromParentAndCleanup(false);
    EXPECT_FALSE(display->isRunning());
    const float x = display->getPositionX();
    engine.advance(0.25);
    EXPECT_EQ(display->getPositionX(), x);
    armature->release();
}

// Collects movement events in the order they arrive. The callback set by listenTo points to this
// object, so the log must stay alive and in place for as long as the animation can send events.
struct EventLog {
    std::vector<std::pair<MovementEventType, std::string>> events;
    // Records every movement event of `animation` (replacing its callback).
    void listenTo(ArmatureAnimation* animation) {
        animation->setMovementEventCallFunc([this](Armature*, MovementEventType type, const std::string& id) {
            events.emplace_back(type, id);
        });
    }
    size_t count(MovementEventType type) const {
        size_t n = 0;
        for (const auto& e : events) {
            n += e.first == type ? 1 : 0;
        }
        return n;
    }
};

TEST_F(ArmatureTest, NonLoopingMovementCompletesOnceAndHoldsItsLastFrame) {
    Scene* scene = engine.runScene();
    Armature* armature = makeFixture();
    scene->addChild(armature);
    EventLog log;
    ArmatureAnimation* animation = armature->getAnimation();
    log.listenTo(animation);
    animation->play("wave");
    EXPECT_TRUE(log.events.empty()) << "no event is sent from inside play";
    EXPECT_EQ(animation->getCurrentMovementID(), "wave");

    // 4 blend frames, then 20 frames of movement.
    engine.step(23);
    EXPECT_EQ(log.count(MovementEventType::COMPLETE), 0u);
    EXPECT_EQ(armature->getBone("head")->getDisplayManager()->getCurrentDisplayIndex(), 1)
        << "key at frame 10";
    engine.step(1);
    EXPECT_EQ(log.count(MovementEventType::COMPLETE), 1u);
    // Runs well past the end to show that COMPLETE is not sent again and that the last frame's
    // pose stays.
    engine.advance(1.0);
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[0], std::make_pair(MovementEventType::START, std::string("wave")));
    EXPECT_EQ(log.events[1], std::make_pair(MovementEventType::COMPLETE, std::string("wave")));
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(armature->getBone("arm")->getPose().rotation, 90.0f);
    EXPECT_EQ(armature->getBone("arm")->getPose().opacity, 0.0f);
}

TEST_F(ArmatureTest, LoopingMovementReportsEveryCycleAndInterpolates) {
    Scene* scene = engine.runScene();
    Armature* armature = makeFixture();
    scene->addChild(armature);
    EventLog log;
    ArmatureAnimation* animation = armature->getAnimation();
    log.listenTo(animation);
    animation->play("idle");
    engine.step(15);
    EXPECT_NEAR(armature->getBone("head")->getPose().y, 5.0f, 1e-3f) << "half way between the keys";
    // The count starts at play: 15 + 75 = 90 frames make exactly three cycles, which also means
    // that idle starts without blend frames.
    engine.step(75);  // 90 frames: three cycles of 30
    EXPECT_EQ(log.count(MovementEventType::START), 1u);
    EXPECT_EQ(log.count(MovementEventType::LOOP_COMPLETE), 3u);
    EXPECT_EQ(log.count(MovementEventType::COMPLETE), 0u);
    EXPECT_TRUE(animation->isPlaying());

    // play(name, -1, 0) overrides the movement's loop: it plays once.
    animation->play("idle", -1, 0);
    // 60 frames would be two cycles of 30. Because looping is off, the movement ends after the
    // first one with COMPLETE, and the count of LOOP_COMPLETE stays at three.
    engine.advance(1.0);
    EXPECT_EQ(log.count(MovementEventType::COMPLETE), 1u);
    EXPECT_EQ(log.count(MovementEventType::LOOP_COMPLETE), 3u);
}

TEST_F(ArmatureTest, CallbackCanChainMovementsAndUnknownNamesChangeNothing) {
    Scene* scene = engine.runScene();
    Armature* armature = makeFixture();
    scene->addChild(armature);
    EventLog log;
    ArmatureAnimation* animation = armature->getAnimation();
    // Calls play from inside the callback, so the animation must allow a new movement to start
    // while it is still reporting the end of the old one.
    animation->setMovementEventCallFunc([&log](Armature* a, MovementEventType type, const std::string& id) {
        log.events.emplace_back(type, id);
        if (type == MovementEventType::COMPLETE && id == "wave") {
            a->getAnimation()->play("idle");
        }
    });
    // The 0 turns blending off, so wave ends after 20 frames instead of 24. The 21 steps below
    // leave one more frame for the START of idle.
    animation->play("wave", 0);
    engine.step(21);
    EXPECT_EQ(animation->getCurrentMovementID(), "idle");
    ASSERT_EQ(log.events.size(), 3u);
    EXPECT_EQ(log.events[2], std::make_pair(MovementEventType::START, std::string("idle")));

    engine.clearLog();
    // An unknown name is refused with a log line, and the movement that is playing goes on.
    animation->play("nothing");
    EXPECT_EQ(animation->getCurrentMovementID(), "idle");
    EXPECT_TRUE(engine.logContains("Cannot play the movement nothing"));
    animation->pause();
    // 60 frames would hold two cycles of idle, so a count of zero shows that the pause stopped the
    // movement's clock.
    engine.step(60);
    EXPECT_EQ(log.count(MovementEventType::LOOP_COMPLETE), 0u);
}

TEST_F(ArmatureTest, BoneSpriteDrawsWhereTheBoneIs) {
    Scene* scene = engine.runScene();
    Armature* armature = makeFixture();
    // Shown, the arm would cover x 111 to 119 and y 86 to 110 once the armature is placed, which
    // includes the pixel (116, 98) tested below.
    armature->getBone("arm")->changeDisplayWithIndex(-1, true);
    scene->addChild(armature);
    armature->setPosition(100, 80);
    EXPECT_EQ(pixelAt(scene, 100, 70), Color4B(255, 0, 0, 255)) << "body, red, centred on the armature";
    EXPECT_EQ(pixelAt(scene, 100, 110), Color4B(0, 255, 0, 255)) << "head, green, 30 above";
    EXPECT_EQ(pixelAt(scene, 115, 98).a, 255) << "the body's edge";
    EXPECT_EQ(pixelAt(scene, 116, 98), Color4B(0, 0, 0, 255)) << "the hidden arm draws nothing";

    // Scaling works around the armature's position (100, 80). The body now reaches from y 40 to
    // 120 and covers the head's old place, while the head's centre moves to 80 + 2 * 30 = 140.
    armature->setScale(2.0f);
    EXPECT_EQ(pixelAt(scene, 100, 140), Color4B(0, 255, 0, 255)) << "head at 60 above once scaled";
    EXPECT_EQ(pixelAt(scene, 100, 110), Color4B(255, 0, 0, 255)) << "the scaled body covers 30 above";
}

// A display's file rotation is read into the editor's skews, which turn it as the rotation did; skews given
// as such turn it the same way, and a display colour tints it.
TEST_F(ArmatureTest, DisplaySkinDataCarriesSkewsTweenRotationAndColour) {
    // Three displays for one bone: the arm picture turned by a rotation, the same picture turned
    // by skews, and the body picture with a colour.
    const char* const displays =
        R"([{"image":"animation/test_armature/arm.png","rotation":90},)"
        R"({"image":"animation/test_armature/arm.png","skewX":1.5707964,"skewY":-1.5707964,"tweenRotate":2},)"
        R"({"image":"animation/test_armature/body.png","color":{"a":255,"r":128,"g":0,"b":0}}])";
    const std::string path = writeFile("skins.ExportJson", R"({"armatures":[{"name":"skins","bones":[)"
                                                           R"({"name":"bar","displays":)" +
                                                               std::string(displays) + "}]}]}");
    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(path));
    Scene* scene = engine.runScene();
    Armature* armature = Armature::create("skins");
    ASSERT_NE(armature, nullptr);
    scene->addChild(armature);
    armature->setPosition(100, 100);
    Bone* bar = armature->getBone("bar");

    // The 90 degrees of the file arrive as skews of plus and minus half pi radians, and the
    // rotation field is left at 0, so the turn is not applied twice.
    const BaseData& turned = static_cast<Skin*>(bar->getDisplayManager()->getDisplayAt(0))->getSkinData();
    EXPECT_FLOAT_EQ(turned.rotation, 0.0f);
    EXPECT_NEAR(turned.skewX, 1.5707964f, 1e-6f);
    EXPECT_NEAR(turned.skewY, -1.5707964f, 1e-6f);
    EXPECT_FALSE(turned.isUseColorInfo);
    EXPECT_FLOAT_EQ(static_cast<Skin*>(bar->getDisplayManager()->getDisplayAt(1))->getSkinData().tweenRotate,
                    2);

    // The 8 x 24 blue bar lies across: 24 wide, 8 high.
    for (int display : {0, 1}) {
        // Lying down, the bar covers x 88 to 112 and y 96 to 104, so (110, 100) is blue and (100,
        // 108) is background. An upright bar would give the opposite at both pixels, so the pair
        // proves the turn.
        bar->changeDisplayWithIndex(display, true);
        EXPECT_EQ(pixelAt(scene, 110, 100), Color4B(0, 0, 255, 255)) << "display " << display;
        EXPECT_EQ(pixelAt(scene, 100, 108), Color4B(0, 0, 0, 255)) << "display " << display;
    }
    // The tint multiplies the picture's colour: full red times 128 / 255 gives 128, and the zero
    // green and blue stay zero.
    bar->changeDisplayWithIndex(2, true);
    EXPECT_EQ(pixelAt(scene, 100, 100), Color4B(128, 0, 0, 255)) << "the red body tinted to half red";
}

}  // namespace
}  // namespace engine

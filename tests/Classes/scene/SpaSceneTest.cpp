// The spa scene on the game's own model, tool table and catalogue, with the phone's services on the real Java
// virtual machine, real touches on its tools and the manual clock: the model as built (skins, hidden bones,
// the conditioner preset), the frame-animation cache and its snaps, the hair's states, the eyes under the
// eye masks, the running water, the step hint, the voice lock, the stars paid once per tool with the
// coverage reward, and the last page's pulse; pictures of the wet hair, the towel and the masked eyes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "component/effect/GameRuntimes.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "depends/component/data/GameData.h"
#include "depends/component/runtimetool/tool_core/OperateLogic.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/nodes/Animate.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/AnimationCache.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/Clock.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/Bone.h"
#include "scene/HomeDecoManager.h"
#include "scene/SceneEnter.h"
#include "scene/SpaScene.h"
#include "tests/Classes/depends/module/ActivityTest.h"

namespace {

using engine::Node;
using engine::Vec2;
using engine::testing::centreOf;

// The model stands at (320, 350); these are its parts in the world, from the armature file.
const Vec2 LEFT_EYE(270, 618);
const Vec2 RIGHT_EYE(370, 618);
const Vec2 HAIR(320, 790);
const Vec2 FACE(320, 560);

// Frames are not drawn (a long treatment would take long); the screen is drawn where a step needs the
// shelf's pages laid out (after the build and each page turn) and for the pictures.
engine::testing::TestEngineOptions drawingOnDemand() {
    engine::testing::TestEngineOptions options;
    options.rendering = true;
    return options;
}

// Fixture that builds the spa with open(), turns pages with turnTo() and plays a finger on the
// tools. pickUp(), moveThrough() and release() share `finger`, so a gesture can be stopped halfway
// to look at the model while the tool is still held; use() does the whole gesture and waits for
// the lock to end.
class SpaSceneTest : public activitytest::ActivityTest {
  protected:
    SpaSceneTest() : ActivityTest(drawingOnDemand()) {}

    void SetUp() override {
        ActivityTest::SetUp();
        // The runtimes, the tables and the managers' data are set up here because open() builds
        // the scene straight away. None of the tests prepares them again.
        registerGameRuntimes(RuntimeFactory::getInstance());
        SceneEnter::getInstance();
        KVRManager::getInstance()->initConfig("configs/Quorva_0002_CN_KVR.csv");
        ZNVisibleRect::setupVisibleRect(640, 960);
        ZNAudioUtil::getInstance()->loadAudioConfig();
        ZNAdsManager::getInstance()->setEnginePrepared(true);
        LVManager::getInstance()->initLvTaskConfig("configs/tavi0002_levelup_criteria.csv");
        HomeDecoManager::getInstance()->initData();
    }
    void TearDown() override {
        // open() replaces the running scene, so the inherited pointer is brought up to date before
        // the base fixture tears down.
        scene = engine::Director::getInstance()->getRunningScene();
        // The manager is a singleton that outlives the test, so the flag set in SetUp() is taken
        // back.
        ZNAdsManager::getInstance()->setEnginePrepared(false);
        ActivityTest::TearDown();
    }

    // A new spa replaces the running scene; its entry ends in the same frame.
    void open() {
        engine::Scene* next = SpaScene::createScene();
        engine::Director::getInstance()->replaceScene(next);
        // The replacement takes effect with a frame, so the new scene runs only after this step.
        engine.step();
        scene = next;
        // Cleared because the loop keeps the first match. On a second open() the old pointer would
        // otherwise stay and name the scene that was replaced.
        spa = nullptr;
        for (Node* child : next->getChildren()) {
            spa = spa != nullptr ? spa : dynamic_cast<SpaScene*>(child);
        }
        // A failed ASSERT in this helper returns from the helper and not from the test that called
        // it.
        ASSERT_NE(spa, nullptr);
        ASSERT_NE(spa->getModel(), nullptr);
        ASSERT_EQ(spa->getToolShelf()->getPages().size(), 10u);
        engine.advance(1.0);  // the bar's entry
        engine.readScreen();
        // Comes last, so that sounds from the build and the entry are not counted by played().
        engine::AudioEngine::getInstance()->clearRecord();
    }
    void turnTo(int page) {
        spa->getToolShelf()->scrollToPage(page, true);
        engine.advance(0.3);
        // Drawing lays out the new page. Tools are picked up at the centre of their sprites, so
        // this has to happen before one is touched.
        engine.readScreen();
        ASSERT_EQ(spa->getToolShelf()->getCurPageIndex(), page);
        // The shelf and the scene each keep a page number, and both must have arrived. Pages count
        // from 1: the shelf has ten and the last is turned to as 10.
        ASSERT_EQ(spa->getSpaPage(), page);
    }
    Tool* tool(int page, int position) const { return spa->getToolShelf()->getTool(page, position); }
    bool shows(const std::string& bone) const { return spa->isBoneShow(bone); }
    Node* display(const std::string& bone) const {
        engine::Bone* found = spa->getModel()->getBone(bone);
        return found == nullptr ? nullptr : found->getDisplayRenderNode();
    }
    // The texture the bone's display shows; whether it is the picture's.
    engine::Texture2D* textureOf(const std::string& bone) const {
        // A missing bone gives a null display, and the cast of null is null again, so this returns
        // null for it as it does for a display that is not a sprite.
        auto* sprite = dynamic_cast<engine::Sprite*>(display(bone));
        return sprite == nullptr ? nullptr : sprite->getTexture();
    }
    bool wears(const std::string& bone, const std::string& picture) const {
        engine::Texture2D* texture = textureOf(bone);
        // The cache gives the same texture object for the same path, so comparing pointers tells
        // which picture is worn. The null check comes first so that a bone without a texture
        // matches nothing.
        return texture != nullptr && texture == engine::TextureCache::getInstance()->addImage(picture);
    }

    // Picks the tool up (a move upwards, so the shelf lets it go), then moves through `points` in steps of
    // at most `step` points; the finger stays down.
    void pickUp(Tool* used, const std::vector<Vec2>& points, float step, const Vec2& from = Vec2()) {
        ASSERT_NE(used, nullptr);
        // `from` shifts the grip away from the sprite's centre. The eye-mask tool carries two
        // masks, and -20 or +20 in x chooses between them.
        finger = centreOf(used->getNormalSprite()) + from;
        engine.touchBegan(finger);
        engine.step();
        moveThrough({finger + Vec2(0, 20)}, 20);
        moveThrough(points, step);
    }
    // The finger, still down, moves through `points` in steps of at most `step` points.
    void moveThrough(const std::vector<Vec2>& points, float step) {
        for (const Vec2& to : points) {
            while (finger.distance(to) > 0.01f) {
                const Vec2 delta = to - finger;
                // Each pass moves by `step` at most, and the last one lands exactly on the target,
                // which ends the loop. From (0, 0) to (100, 0) with step 40 the moves are 40, 40
                // and 20. One frame is stepped per move, so `step` is also the finger's speed in
                // points per frame. It must be greater than zero.
                finger = delta.length() <= step ? to : finger + delta * (step / delta.length());
                engine.touchMoved(finger);
                engine.step();
            }
        }
    }
    void release() {
        engine.touchEnded(finger);
        engine.step();
    }
    void use(Tool* used, const std::vector<Vec2>& points, float step = 20, const Vec2& from = Vec2()) {
        pickUp(used, points, step, from);
        release();
        engine.advance(0.7);  // the release animation's lock
    }
    static size_t played(const std::string& path) {
        size_t count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getRecord()) {
            // The comparison adds 0 or 1. The count starts at the last clearRecord(), so a test
            // clears the record just before the part it listens to.
            count += call.operation == "playEffect" && call.path == path;
        }
        return count;
    }
    static float progress() { return LVManager::getInstance()->taskCurModulePrecent(); }
    size_t particles() const {
        size_t count = 0;
        // Looks at the direct children of the UI layer and does not search deeper.
        for (Node* child : spa->getUILayer()->getChildren()) {
            count += dynamic_cast<engine::ParticleSystemQuad*>(child) != nullptr;
        }
        return count;
    }

    SpaScene* spa = nullptr;
    Vec2 finger;
};

// --- the model and the cache -------------------------------------------------------------------------------

TEST_F(SpaSceneTest, TheModelStandsWithItsSkinsItsHiddenBonesAndTheConditionerPreset) {
    open();
    engine::Armature* model = spa->getModel();
    EXPECT_EQ(model->getParent(), spa->getContentLayer());
    // A negative order draws the model behind its siblings of order 0.
    EXPECT_EQ(model->getLocalZOrder(), -1);
    EXPECT_EQ(model->getPosition(), Vec2(320, 350));
    EXPECT_TRUE(wears("h_model_spa", "animation/spa/replace/model1/h_model_spa.png"));
    EXPECT_TRUE(wears("wet_hair", "animation/spa/replace/model1/wet_hair_1.png"));
    EXPECT_TRUE(wears("h_eye", "content/makeup/eye/1.png"));
    for (const char* bone :
         {"water_drop", "water_run", "towel_on_hair", "dry_hair", "wet_hair", "cream", "facial_mask",
          "facial_scrub", "eye_mask_1", "eye_mask_2", "h_eyelid", "conditioner_on_hair"}) {
        EXPECT_FALSE(shows(bone)) << bone;
    }
    EXPECT_TRUE(shows("mess_hair"));
    EXPECT_EQ(tool(2, 1)->getToolBean()->targetPath, "animation/spa/replace/model1/conditioner_on_hair.png");
    // Compares addresses: the logic has to work on the very bean that the preset changed, or it
    // would still paint with another target.
    EXPECT_EQ(tool(2, 1)->getLogic()->getData(), tool(2, 1)->getToolBean()) << "the logic reads the preset";
    EXPECT_EQ(SpaScene::eyeNumber(2), 4);
    EXPECT_EQ(SpaScene::eyeNumber(6), 0);
}

TEST_F(SpaSceneTest, AnotherModelNumberTakesItsOwnFolderAndKeepsTheArmaturesEye) {
    // Set before open(), because the build takes the picture folder from this number. It is put
    // back at the end, since the data object is shared by the whole process.
    GameData::getInstance()->setModeId(7);
    open();
    EXPECT_EQ(SpaScene::modelFolder(), "animation/spa/replace/model7");
    EXPECT_TRUE(wears("h_eye", "content/makeup/eye/1.png")) << "the armature's own eye";
    EXPECT_TRUE(wears("h_model_spa", "animation/spa/replace/model1/h_model_spa.png"))
        << "no picture in model7: the skin stays";
    GameData::getInstance()->setModeId(1);
}

TEST_F(SpaSceneTest, TheConditionerPresetIsOnlyForAPaintingConditioner) {
    // A table of our own whose (2, 1) signals instead of painting.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string table = files->getStringFromFile("content/spa/SpaConfig.csv");
    // The leading line break ties the match to the start of a row, so the word inside another
    // column is not taken for the conditioner's row.
    const size_t row = table.find("\nconditioner,");
    ASSERT_NE(row, std::string::npos);
    const size_t logic = table.find(",Logic_1,", row);
    // Nine is the length of ",Logic_1," with both commas. The commas keep a longer number such as
    // Logic_12 from matching, and the search begins at the row, so earlier tools are untouched.
    table.replace(logic, 9, ",Logic_7,");
    const std::string target = "animation/spa/replace/model1/conditioner_on_hair.png";
    // The shipped target is the same path that the preset writes, so the two could not be told
    // apart. The made-up path shows which one the bean holds.
    table.replace(table.find(target, row), target.size(), "table/target.png");
    files->createDirectory(engine.writablePath() + "content/spa");
    files->writeStringToFile(table, engine.writablePath() + "content/spa/SpaConfig.csv");
    // `true` puts the writable folder at the front of the search order, so the changed table is
    // found before the shipped one. This must be done before open(), which reads it.
    files->addSearchPath(engine.writablePath(), true);
    open();
    EXPECT_EQ(tool(2, 1)->getToolBean()->targetPath, "table/target.png") << "the table's own target";
    EXPECT_EQ(tool(2, 1)->getToolTag(), "conditioner");
}

// What one cached animation must look like: its key, the number of pictures, the seconds per
// picture and the loops.
struct CacheEntry {
    const char* key;
    size_t frames;
    float delay;
    unsigned loops;
};

TEST_F(SpaSceneTest, EachBuildReplacesTheFourAnimationsByKey) {
    open();
    const CacheEntry entries[] = {{"key_water_run", 6, 0.15f, engine::Animation::LOOPS_FOREVER},
                                  {"key_close_eye", 3, 0.2f, 0},
                                  {"key_direr_hair", 2, 0.15f, engine::Animation::LOOPS_FOREVER},
                                  {"key_tweezers", 2, 0.2f, 2}};
    engine::AnimationCache* cache = engine::AnimationCache::getInstance();
    std::vector<engine::Animation*> first;
    for (const CacheEntry& entry : entries) {
        engine::Animation* animation = cache->getAnimation(entry.key);
        ASSERT_NE(animation, nullptr) << entry.key;
        EXPECT_EQ(animation->getFrames().size(), entry.frames) << entry.key;
        EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), entry.delay) << entry.key;
        EXPECT_EQ(animation->getLoops(), entry.loops) << entry.key;
        EXPECT_FALSE(animation->getRestoreOriginalFrame()) << entry.key;
        first.push_back(animation);
        // The cache drops its own reference when the key is replaced. Without this one the old
        // object could be freed and the new one given the same address, and the comparison below
        // would fail for no reason. It is released right after that comparison.
        animation->retain();
    }
    open();
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_NE(cache->getAnimation(entries[i].key), first[i]) << entries[i].key;
        first[i]->release();
    }
    // A frame that does not load is left out.
    spa->addAnimationToCache("key_close_eye", {"no/such.png", "content/spa/tweezers_u1.png"}, 0.2f, 0, false);
    // Two paths were given and one of them loads, so one frame is left. The entry under the same
    // key is replaced by this call.
    EXPECT_EQ(cache->getAnimation("key_close_eye")->getFrames().size(), 1u);
}

TEST_F(SpaSceneTest, TheCloseAnimationSnapsToItsLastPictureAndReversedToItsFirst) {
    open();
    ASSERT_FALSE(shows("h_eyelid"));
    spa->runBoneAction("h_eyelid", spa->getAnimateByKey(SpaScene::KEY_CLOSE_EYE));
    EXPECT_TRUE(shows("h_eyelid")) << "shown before it runs";
    engine.step();
    // Three pictures at 0.2 s would take 0.6 s to play, yet the last one is on after a single
    // frame. The animation is cached with 0 loops, so it snaps instead of playing.
    EXPECT_TRUE(wears("h_eyelid", "animation/spa/replace/model1/h_eyelid3.png"));
    // The bone's actions are stopped before the reversed one starts, so the picture seen next can
    // come from that one alone.
    spa->stopBoneAllAction("h_eyelid");
    spa->runBoneAction("h_eyelid", spa->getAnimateByKey(SpaScene::KEY_CLOSE_EYE)->reverse());
    engine.step();
    EXPECT_TRUE(wears("h_eyelid", "animation/spa/replace/model1/h_eyelid1.png"));
    // With the eyes not closed by the masks, the reset leaves the eyelids alone.
    spa->stopBoneAllAction("h_eyelid");
    // Hidden first so that a reset which did open the eyes would give itself away by showing the
    // eyelid again.
    spa->hideBone("h_eyelid");
    spa->resetEyeMask();
    engine.step();
    EXPECT_FALSE(shows("h_eyelid"));
    // Without a display nothing runs; nothing breaks.
    spa->runBoneAction("no_bone", spa->getAnimateByKey(SpaScene::KEY_CLOSE_EYE));
    spa->stopBoneAllAction("no_bone");
}

// --- the hair ----------------------------------------------------------------------------------------------

TEST_F(SpaSceneTest, ASlowShampooLeavesTheHairMessyAndLeavingPageOneWetsItAnyway) {
    open();
    // Moves of 20 points a frame are too slow to wet the hair, so it is the page turn below that
    // changes it.
    use(tool(1, 1), {HAIR, HAIR + Vec2(120, 0), HAIR + Vec2(-120, -40)}, 20);
    EXPECT_TRUE(shows("mess_hair"));
    EXPECT_FALSE(shows("wet_hair"));
    turnTo(2);
    engine.advance(0.6);
    EXPECT_FALSE(shows("mess_hair"));
    EXPECT_TRUE(shows("wet_hair"));
}

TEST_F(SpaSceneTest, AFastShowerWetsMessyHairAndRunsWaterFromItsNextUse) {
    open();
    // The shower head on messy hair: no water at the start of its use; a fast move wets the hair.
    pickUp(tool(1, 2), {HAIR}, 20);
    EXPECT_FALSE(shows("water_run"));
    EXPECT_TRUE(shows("mess_hair"));
    // The same tool now covers the 100 points in moves of 40, 40 and 20, and this faster rubbing
    // is what wets the hair.
    moveThrough({HAIR + Vec2(100, 0)}, 40);
    release();
    engine.advance(0.7);
    EXPECT_FALSE(shows("mess_hair"));
    EXPECT_TRUE(shows("wet_hair"));
    EXPECT_FALSE(shows("water_run"));
    engine.writeScreen("spa_wet_hair");

    // The hair is wet from the start of this use, so the water appears at once. The first use
    // began on messy hair and stayed dry to its end.
    pickUp(tool(1, 2), {HAIR}, 20);
    EXPECT_TRUE(shows("water_run"));
    engine::Texture2D* before = textureOf("water_run");
    // The water's pictures change every 0.15 s and six of them take 0.9 s, so 0.2 s is enough to
    // reach another picture and too short to come round to the same one.
    engine.advance(0.2);
    EXPECT_NE(textureOf("water_run"), before) << "the water runs";
    release();
    EXPECT_FALSE(shows("water_run"));
}

TEST_F(SpaSceneTest, TheDrierDriesWetHairTheTowelWrapsItAndPageThreeDecidesTheHair) {
    open();
    // Leaving page 1 is what wets the hair, without any tool being used. The drier on page 3 needs
    // it wet.
    turnTo(2);
    turnTo(3);
    engine.advance(0.6);
    ASSERT_TRUE(shows("wet_hair"));
    pickUp(tool(3, 1), {HAIR, HAIR + Vec2(40, 0)}, 20);
    engine::Texture2D* before = textureOf("wet_hair");
    // Exactly one picture's time. The flutter has two pictures, so after 0.3 s the first would be
    // back and the check would fail.
    engine.advance(0.15);
    EXPECT_NE(textureOf("wet_hair"), before) << "the wet hair flutters under the drier";
    release();
    engine.advance(0.7);
    EXPECT_TRUE(shows("dry_hair"));
    EXPECT_FALSE(shows("wet_hair"));

    // Read after the drier's use, so the rise measured below belongs to the towel.
    const float done = progress();
    use(tool(3, 2), {HAIR, HAIR + Vec2(30, 0)});
    EXPECT_TRUE(shows("towel_on_hair"));
    EXPECT_FALSE(shows("dry_hair"));
    EXPECT_GT(progress(), done) << "the towel counts its operation";
    engine.writeScreen("spa_towel");

    turnTo(2);  // back from page 3: the wet hair again, even after the towel
    engine.advance(0.6);
    EXPECT_TRUE(shows("wet_hair"));
    EXPECT_FALSE(shows("towel_on_hair"));
    turnTo(3);
    turnTo(4);  // forward from page 3: the towel, whatever was used
    engine.advance(0.6);
    EXPECT_TRUE(shows("towel_on_hair"));
    EXPECT_FALSE(shows("wet_hair"));
}

// --- the eyes ----------------------------------------------------------------------------------------------

TEST_F(SpaSceneTest, OffTheMaskPageTheEyesCloseAtEveryUseAndOpenAtEveryRelease) {
    open();
    pickUp(tool(1, 1), {FACE}, 20);
    // Read while the finger is still down: the third eyelid picture is the closed eye, and the
    // first, seen after release(), is the open one.
    EXPECT_TRUE(wears("h_eyelid", "animation/spa/replace/model1/h_eyelid3.png"));
    release();
    EXPECT_TRUE(wears("h_eyelid", "animation/spa/replace/model1/h_eyelid1.png"));
}

TEST_F(SpaSceneTest, OnTheMaskPageTheEyesFollowTheMasks) {
    open();
    turnTo(8);
    engine.advance(3.0);  // the lead-in voice's lock
    engine::AudioEngine::getInstance()->clearRecord();
    Tool* masks = tool(8, 1);
    pickUp(masks, {FACE}, 20, Vec2(-20, 0));
    EXPECT_FALSE(shows("h_eyelid")) << "a mask picked up closes nothing";
    EXPECT_EQ(played("sound/voice/big_love.mp3"), 1u);
    // The second point, 4 points on, gives one more move over the eye. The mask goes on and the
    // eyes close during the move, before the finger is lifted.
    moveThrough({LEFT_EYE, LEFT_EYE + Vec2(4, 0)}, 20);
    EXPECT_TRUE(shows("eye_mask_1"));
    EXPECT_TRUE(spa->areEyesClosed());
    EXPECT_TRUE(wears("h_eyelid", "animation/spa/replace/model1/h_eyelid3.png"));
    release();
    engine.advance(0.7);
    EXPECT_TRUE(spa->areEyesClosed()) << "the release on page 8 opens nothing";
    use(masks, {RIGHT_EYE, RIGHT_EYE + Vec2(4, 0)}, 20, Vec2(20, 0));
    EXPECT_TRUE(shows("eye_mask_2"));
    engine.writeScreen("spa_eye_masks");

    engine.tap(LEFT_EYE);
    engine.advance(0.7);
    EXPECT_FALSE(shows("eye_mask_1"));
    EXPECT_TRUE(spa->areEyesClosed()) << "one mask still on";

    // A voice pick holds the lock for 4 s, so 4.1 s lets the last one run out. The eyes-open pick
    // can then take the lock, and the removal line that follows it is refused.
    engine.advance(4.1);
    engine::AudioEngine::getInstance()->clearRecord();
    const float before = progress();
    // The second mask was the last one on, so this tap opens the eyes, sparkles once and counts
    // the operation, none of which the first tap was asked to do.
    engine.tap(RIGHT_EYE);
    engine.advance(0.2);
    EXPECT_FALSE(spa->areEyesClosed());
    EXPECT_TRUE(wears("h_eyelid", "animation/spa/replace/model1/h_eyelid1.png"));
    EXPECT_EQ(particles(), 1u);
    EXPECT_GT(progress(), before) << "the mask tool's operation";
    EXPECT_EQ(played("sound/voice/spa_remove_eyemask.mp3"), 0u) << "the eyes-open pick holds the lock";

    // Leaving the page takes the masks off and puts them back on the tools.
    engine.advance(0.5);  // the mask's way back to the tool
    use(masks, {LEFT_EYE, LEFT_EYE + Vec2(4, 0)}, 20, Vec2(-20, 0));
    // Stops here if the mask did not go on, because the checks after the page turn would then pass
    // without the turn having done anything.
    ASSERT_TRUE(spa->areEyesClosed());
    turnTo(9);
    engine.advance(0.6);
    EXPECT_FALSE(spa->areEyesClosed());
    EXPECT_FALSE(shows("eye_mask_1"));
    EXPECT_TRUE(wears("h_eyelid", "animation/spa/replace/model1/h_eyelid1.png"));
    for (const char* name : {"LeftEyeMask", "RightEyeMask"}) {
        Node* mask = masks->getChildByName(name);
        ASSERT_NE(mask, nullptr);
        EXPECT_EQ(mask->getOpacity(), 255) << name;
        EXPECT_TRUE(mask->isVisible()) << name;
    }
}

// --- hint, tweezers, voice, stars, the last page ----------------------------------------------------------

TEST_F(SpaSceneTest, TheDarkCircleHintGoesWhenTheToolReachesItOrAnyToolIsReleased) {
    open();
    turnTo(9);
    // (200, 420) is away from the hint at (305, 470), so picking up the tool shows the hint and
    // does not yet reach it.
    pickUp(tool(9, 1), {Vec2(200, 420)}, 20);
    Node* hint = spa->getContentLayer()->getChildByName(SpaScene::HINT_NAME);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getPosition(), Vec2(305, 470));
    EXPECT_EQ(hint->getLocalZOrder(), 100);
    pickUp(tool(9, 1), {Vec2(305, 470)}, 20);
    // No release has been sent since the hint was seen, so it was the tool's arrival that removed
    // it. The second half of the test stays away from the spot and lets release() do it.
    EXPECT_EQ(spa->getContentLayer()->getChildByName(SpaScene::HINT_NAME), nullptr);
    release();
    EXPECT_EQ(particles(), 1u) << "the dark-circle tool's sparkle";
    engine.advance(0.7);

    pickUp(tool(9, 1), {Vec2(200, 420)}, 20);
    ASSERT_NE(spa->getContentLayer()->getChildByName(SpaScene::HINT_NAME), nullptr);
    release();
    EXPECT_EQ(spa->getContentLayer()->getChildByName(SpaScene::HINT_NAME), nullptr);
}

TEST_F(SpaSceneTest, TheTweezersPinchTwiceWhenTheirLogicReports) {
    open();
    turnTo(9);
    engine.advance(3.0);  // the lead-in voice's lock
    engine::AudioEngine::getInstance()->clearRecord();
    Tool* tweezers = tool(9, 2);
    pickUp(tweezers, {LEFT_EYE + Vec2(0, 40), LEFT_EYE + Vec2(0, 30)}, 10);
    EXPECT_EQ(played("sound/voice/spa_eyebrow_remove.mp3"), 1u);
    engine::Sprite* pinching = tweezers->getUseSprite();
    EXPECT_GT(pinching->getNumberOfRunningActions(), 0u);
    // Just past the 0.8 s of the pinch. The tool is still held, so the action ended by itself and
    // not because of the release.
    engine.advance(0.81);
    EXPECT_EQ(pinching->getNumberOfRunningActions(), 0u) << "two rounds of two pictures, 0.2 s each";
    release();
}

TEST_F(SpaSceneTest, AToolKeptMovingSpeaksAtMostOncePerVoiceLockBlanksIncluded) {
    open();
    // The voice picks are random and some are blank. A fixed seed makes the run repeatable, which
    // the check for at least one blank relies on.
    engine::Chance::srand(3);
    pickUp(tool(1, 2), {HAIR}, 10);
    engine.advance(3.0);  // the lead-in voice's lock
    engine::AudioEngine::getInstance()->clearRecord();
    for (int frame = 0; frame < 6 * 60; ++frame) {
        // x runs from 320 to 339 and jumps back, so the tool moves in every frame and stays on the
        // hair.
        finger.x = 320 + float(frame % 20);
        engine.touchMoved(finger);
        engine.step();
    }
    release();
    // A blank pick is recorded as an effect with the path " ", so both paths are added to count
    // the picks and not just the audible lines.
    EXPECT_EQ(played("sound/model/spa_shampoo_showerhead.mp3") + played(" "), 2u)
        << "one pick per 4 s, in about 7 s";
    EXPECT_GT(played(" "), 0u) << "a blank holds the lock as a line does";
}

TEST_F(SpaSceneTest, AStepPaysOnlyWhenTheCoverageRewardHasNotAndTheReverse) {
    open();
    turnTo(2);
    turnTo(3);
    Tool* towel = tool(3, 2);
    ASSERT_TRUE(towel->getPrecentEnable());
    // Calls the coverage reward directly, as if the towel had covered enough. The flag it clears
    // is the one the towel's own step looks at, so whichever comes first pays and the other finds
    // it spent.
    spa->getToolLocks().toolPrecentCallback(towel, 0.3f);
    EXPECT_FALSE(towel->getPrecentEnable());
    const float paid = progress();
    use(towel, {HAIR, HAIR + Vec2(30, 0)});
    EXPECT_TRUE(shows("towel_on_hair"));
    EXPECT_FLOAT_EQ(progress(), paid) << "the towel's step found its payment made";

    Tool* drier = tool(3, 1);
    // The flag belongs to one tool: the towel's payment leaves the drier's untouched.
    ASSERT_TRUE(drier->getPrecentEnable());
    for (int page : {4, 5, 6}) {
        turnTo(page);
    }
    Tool* acne = tool(6, 2);
    ASSERT_TRUE(acne->getPrecentEnable());
    // The acne logic reports at every 42nd move over a spot.
    std::vector<Vec2> rubbing;
    // Gives 48 points, alternating 4 points apart. With step 4 each costs one move once the first
    // is reached, which takes the count past the 42nd.
    for (int i = 0; i < 24; ++i) {
        rubbing.push_back(Vec2(230, 600));
        rubbing.push_back(Vec2(234, 600));
    }
    use(acne, rubbing, 4);
    EXPECT_FALSE(acne->getPrecentEnable()) << "the acne step counted its operation";
    const float afterAcne = progress();
    // The reverse order: the step has paid first, so the coverage reward must leave the progress
    // as it is.
    spa->getToolLocks().toolPrecentCallback(acne, 0.5f);
    EXPECT_FLOAT_EQ(progress(), afterAcne) << "and the coverage reward finds it paid";
}

TEST_F(SpaSceneTest, TheLastPagePulsesNextAndThePageBeforeStopsIt) {
    open();
    turnTo(10);
    Node* next = spa->getButtonLayer()->getRootNode()->findByName("btn_next");
    ASSERT_NE(next, nullptr);
    float largest = 0;
    for (int frame = 0; frame < 70; ++frame) {
        engine.step();
        // The pulse grows and shrinks, so the scale at the end of the loop could be anywhere. The
        // largest value over 70 frames is kept, and the tolerance allows for a peak that falls
        // between two frames.
        largest = std::max(largest, next->getScale());
    }
    EXPECT_NEAR(largest, 1.2f, 0.02f);
    turnTo(9);
    EXPECT_EQ(next->getNumberOfRunningActions(), 0u);
    // Stopping the action alone could leave the button at some size between 1 and 1.2, so the
    // scale must be put back too.
    EXPECT_FLOAT_EQ(next->getScale(), 1.0f);
}

}  // namespace

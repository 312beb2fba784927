// The back massage on the game's own tool table, model, oil skeleton and catalogue, with the phone's
// services on the real Java virtual machine, real touches and the manual clock: the build, the sweep and
// the prompts, each tool's treatment (one per bone), the run counters across two visits, the sticker's peel,
// the oil's rubbing, the stones' timeline, the payment step, the page change, and a visit through the
// switcher and the loading scene, written out as pictures.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "component/effect/GameHitAreaLogics.h"
#include "component/effect/GameRuntimes.h"
#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/nodes/Animate.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "scene/BackSpaScene.h"
#include "scene/HomeDecoManager.h"
#include "scene/SceneEnter.h"
#include "tests/Classes/depends/module/ActivityTest.h"
#include "tests/Classes/depends/znlibrary/tolm/TolmJava.h"
#include "tests/Classes/scene/ShellTest.h"

namespace {

using activitytest::HOLD_FRAMES;
using engine::Node;
using engine::Sprite;
using engine::Vec2;
using engine::testing::centreOf;

const char* const CATALOGUE = "configs/Quorva_0002_CN_KVR.csv";
const char* const MAGIC = "sound/ui/magic.mp3";

// The observer of the counted operations.
struct OperationObserver : engine::Ref {};

class BackSpaSceneTest : public activitytest::ActivityTest {
  protected:
    void SetUp() override {
        ActivityTest::SetUp();
        ASSERT_TRUE(tolmtest::registerSdk());
        registerGameRuntimes(RuntimeFactory::getInstance());
        SceneEnter::getInstance();
        ZNVisibleRect::setupVisibleRect(640, 960);
        ZNAudioUtil::getInstance()->loadAudioConfig();
        ZNAdsManager::getInstance()->setEnginePrepared(true);
        KVRManager* catalogue = KVRManager::getInstance();
        catalogue->initConfig(CATALOGUE);
        catalogue->purchase("backspa_tool_video_1", 0);  // the hot stones, unlocked
        LVManager* levels = LVManager::getInstance();
        levels->initLvTaskConfig("configs/tavi0002_levelup_criteria.csv");
        levels->resetOperating(LVManager::SPA);
        HomeDecoManager::getInstance()->initData();
        engine::NotificationCenter::getInstance()->addObserver(
            &counted, [this](engine::Ref*) { ++operations; }, "noti_module_operate_finish", nullptr);
        engine::AudioEngine::getInstance()->clearRecord();
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeObserver(&counted, "noti_module_operate_finish");
        scene = engine::Director::getInstance()->getRunningScene();
        ZNAdsManager::getInstance()->setEnginePrepared(false);
        ActivityTest::TearDown();
    }

    // A new back massage replaces the running scene, at once (its entry ends in the same frame) or through a
    // fade of `fade` seconds; with `settle` the shelf's sweep to page 1 has ended (and with `quiet` the
    // lead-in voice's 4 s lock too, for a test that listens to voice lines).
    void open(bool settle = true, float fade = 0, bool quiet = false) {
        engine::Scene* next = BackSpaScene::createScene();
        engine::Director::getInstance()->replaceScene(
            fade > 0 ? static_cast<engine::Scene*>(engine::TransitionFade::create(fade, next)) : next);
        engine.step();
        scene = next;
        spa = nullptr;
        for (Node* child : next->getChildren()) {
            spa = spa != nullptr ? spa : dynamic_cast<BackSpaScene*>(child);
        }
        ASSERT_NE(spa, nullptr);
        if (settle) {
            engine.advance(quiet ? 4.1 : 1.1);
        }
    }

    ToolPageControl* shelf() const { return spa->getToolShelf(); }
    Tool* tool(int page, int position) const { return shelf()->getTool(page, position); }
    engine::Bone* bone(const std::string& name) const { return spa->getModel()->getBone(name); }
    int opacityOf(const std::string& name) const {
        return bone(name)->getDisplayRenderNode()->getDisplayedOpacity();
    }
    Vec2 boneAt(const std::string& name) const { return spa->getBoneWorldPos(bone(name)); }

    void turnTo(int page) {
        if (shelf()->getCurPageIndex() == page) {
            return;
        }
        shelf()->scrollToPage(page, true);
        engine.advance(0.5);
        ASSERT_EQ(shelf()->getCurPageIndex(), page);
    }
    // Picks the tool up (held until it is in use), then moves over each bone: a move onto its centre and a
    // small one from there, since the logics test a move's first point.
    void pickUp(int page, int position) {
        turnTo(page);
        engine.touchBegan(centreOf(tool(page, position)->getNormalSprite()));
        engine.step(HOLD_FRAMES);
    }
    void over(const std::string& boneName) {
        const Vec2 at = boneAt(boneName);
        engine.touchMoved(at);
        engine.step();
        engine.touchMoved(at + Vec2(2, 2));
        engine.step();
    }
    void release() {
        engine.touchEnded(Vec2(320, 600));
        engine.step();
    }
    void useOn(int page, int position, const std::vector<std::string>& bones) {
        pickUp(page, position);
        for (const std::string& name : bones) {
            over(name);
        }
        release();
    }

    // The sprites of the picture on the UI layer.
    std::vector<Sprite*> onUi(const std::string& picture) const {
        std::vector<Sprite*> found;
        engine::Texture2D* texture = engine::TextureCache::getInstance()->getTextureForKey(picture);
        for (Node* child : spa->getUILayer()->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child);
            if (sprite != nullptr && texture != nullptr && sprite->getTexture() == texture) {
                found.push_back(sprite);
            }
        }
        return found;
    }
    static size_t played(const std::string& path) {
        size_t count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getRecord()) {
            count += call.operation == "playEffect" && call.path == path;
        }
        return count;
    }
    static int wallet() { return KVRManager::getInstance()->getTotalVGC(); }

    BackSpaScene* spa = nullptr;
    OperationObserver counted;
    int operations = 0;
};

// --- the build, the sweep and the prompts
// -------------------------------------------------------------------

TEST_F(BackSpaSceneTest, TheBuildMakesTheModelTheHiddenBonesTheOilAndItsOverlay) {
    LVManager::getInstance()->commitOperating();
    ASSERT_EQ(operations, 1);
    open(false, 1.0f);
    engine::Armature* model = spa->getModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getParent(), spa->getContentLayer());
    EXPECT_EQ(model->getLocalZOrder(), -1);
    EXPECT_EQ(model->getPosition(), Vec2(320, 480));
    for (const char* hidden :
         {"oil_spread_1", "oil_spread_2", "sticker_1", "sticker_4", "stone_1", "stone_4"}) {
        EXPECT_EQ(opacityOf(hidden), 0) << hidden;
    }
    EXPECT_EQ(opacityOf("acne_1"), 255);

    engine::SkeletonAnimation* oil = spa->getOilSkeleton();
    ASSERT_NE(oil, nullptr);
    EXPECT_EQ(oil->getParent(), spa->getUILayer());
    EXPECT_EQ(oil->getPosition(), Vec2(330, 230));
    EXPECT_FALSE(oil->isVisible());

    Sprite* use = tool(2, 2)->getUseSprite();
    ASSERT_FALSE(use->getChildren().empty());
    EXPECT_EQ(use->getChildren().at(0), spa->getOilOverlay());
    EXPECT_EQ(spa->getOilOverlay()->getOpacity(), 0);
    EXPECT_EQ(spa->getOilOverlay()->getLocalZOrder(), -1);
    EXPECT_EQ(spa->getOilOverlay()->getPosition(), use->getContentCentre());

    // Drawn first on its last page, all through the fade; the sweep to page 1 after it takes 1 s and ends
    // with the hand over (1, 1).
    engine.advance(0.5);
    EXPECT_EQ(shelf()->getPages().size(), 3u);
    auto onScreen = [](Tool* shown) {
        const float x = centreOf(shown->getNormalSprite()).x;
        return x > 0 && x < 640;
    };
    EXPECT_TRUE(onScreen(tool(3, 1)));
    EXPECT_FALSE(onScreen(tool(1, 1)));
    engine.advance(0.55);
    EXPECT_TRUE(onScreen(tool(3, 1))) << "the fade has ended";
    engine.advance(0.9);
    EXPECT_EQ(spa->getUILayer()->getChildByName("prompt"), nullptr);
    engine.advance(0.2);
    EXPECT_EQ(shelf()->getCurPageIndex(), 1);
    EXPECT_TRUE(onScreen(tool(1, 1)));
    EXPECT_FALSE(onScreen(tool(3, 1)));
    EXPECT_NE(spa->getUILayer()->getChildByName("prompt"), nullptr);

    LVManager::getInstance()->commitOperating();
    EXPECT_EQ(operations, 2) << "the module's count is left as it was";
}

// The oil prompt shows once per run; a touch anywhere takes it away and still picks up a tool; a page change
// takes all three prompts away.
TEST_F(BackSpaSceneTest, TheOilAndStickerPromptsShowOncePerRunAndGoAtATouchOrAPageChange) {
    open();
    useOn(2, 2, {"oil_spread_1"});
    Node* prompt = spa->getOilPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getName(), "promptOil");
    EXPECT_EQ(prompt->getLocalZOrder(), 110);
    EXPECT_EQ(prompt->getParent(), spa->getUILayer());

    engine.touchBegan(centreOf(tool(2, 1)->getNormalSprite()));
    engine.step();
    EXPECT_EQ(spa->getOilPrompt(), nullptr);
    EXPECT_EQ(spa->getUILayer()->getChildByName("promptOil"), nullptr);
    EXPECT_EQ(ToolManager::getInstance()->getCurrentTool(), tool(2, 1)) << "the touch went on to the tool";
    engine.touchEnded(centreOf(tool(2, 1)->getNormalSprite()));
    engine.step();

    useOn(1, 2, {"sticker_1"});
    ASSERT_NE(spa->getStickerPrompt(), nullptr);
    EXPECT_EQ(spa->getStickerPrompt()->getName(), "promptSticker");
    turnTo(2);
    EXPECT_EQ(spa->getStickerPrompt(), nullptr) << "a page change takes it away";

    open();
    useOn(2, 2, {"oil_spread_2"});
    EXPECT_TRUE(spa->getOilSkeleton()->isVisible());
    EXPECT_EQ(spa->getOilPrompt(), nullptr) << "once per run";
    useOn(1, 2, {"sticker_2"});
    EXPECT_EQ(spa->getStickerPrompt(), nullptr);
    EXPECT_EQ(spa->getUILayer()->getChildByName("prompt"), nullptr) << "the hand too";
}

// --- the treatments
// -----------------------------------------------------------------------------------------

TEST_F(BackSpaSceneTest, PimplesAreTreatedOnceAndTheSixthOfTheRunHasTheMagicSound) {
    open(true, 0, true);
    Tool* pimples = tool(1, 1);
    pimples->setPrecentEnable(true);  // armed, as a draw above 0 at its addition arms it
    useOn(1, 1, {"acne_1", "acne_2", "acne_3", "acne_4", "acne_5", "acne_1"});
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(bone("acne_" + std::to_string(n))->getTag(), BackSpaScene::PIMPLE_TAG) << n;
    }
    EXPECT_EQ(played("sound/tool/use_nail.mp3"), 5u) << "the second pass over acne_1 changes nothing";
    EXPECT_EQ(played(MAGIC), 0u);
    EXPECT_EQ(operations, 1) << "paid once";
    EXPECT_FALSE(pimples->getPrecentEnable());
    EXPECT_EQ(onUi("content/backspa/pus.png").size(), 5u);
    EXPECT_EQ(played("sound/model/perfect.mp3"), 1u) << "the release";
    engine.advance(1.3);
    EXPECT_EQ(opacityOf("pimple_marks_3"), 0);
    EXPECT_EQ(onUi("content/backspa/pus.png").size(), 0u) << "each pus pops, fades and goes within 1.25 s";
    EXPECT_EQ(BackSpaScene::runCounters().pimple, 5);

    open();
    useOn(1, 1, {"acne_2"});
    EXPECT_EQ(played(MAGIC), 1u) << "the sixth of the run, in a later visit";
    EXPECT_EQ(BackSpaScene::runCounters().pimple, 6);
}

// The payment step pays only while the tool's flag is set: an armed tool whose draw now gives 0 still counts
// its operation; an unarmed one counts nothing.
TEST_F(BackSpaSceneTest, APaymentCountsWhileTheFlagIsSetEvenWhenTheDrawIsZero) {
    open();
    KVRManager::getInstance()->purchase("backspa_tool_coin_1", 0);  // its star value now reads 0
    tool(1, 1)->setPrecentEnable(true);
    tool(2, 1)->setPrecentEnable(false);
    useOn(1, 1, {"acne_1"});
    EXPECT_EQ(operations, 1);
    EXPECT_EQ(wallet(), 0);
    useOn(2, 1, {"sunburn_1"});
    EXPECT_EQ(operations, 1) << "the spray was not armed";
    EXPECT_EQ(bone("sunburn_1")->getTag(), BackSpaScene::SPRAYED_TAG) << "its step still runs";
}

TEST_F(BackSpaSceneTest, TheSprayFadesEachBoneOnceAndItsReleaseAlwaysEndsWithTheFinish) {
    open(true, 0, true);
    pickUp(2, 1);
    over("sunburn_1");
    EXPECT_EQ(bone("sunburn_1")->getTag(), BackSpaScene::SPRAYED_TAG);
    bool water = false;
    for (Node* child : tool(2, 1)->getUseSprite()->getChildren()) {
        water = water || dynamic_cast<engine::ParticleSystemQuad*>(child) != nullptr;
    }
    EXPECT_TRUE(water) << "the spray's particle in the use sprite";
    over("sunburn_2");
    over("sunburn_3");
    over("sunburn_1");
    EXPECT_EQ(played(MAGIC), 1u) << "the third spray of the run";
    EXPECT_EQ(BackSpaScene::runCounters().spraySparkle, 3);
    release();
    EXPECT_EQ(played("sound/model/spa_scrub.mp3"), 1u);
    engine.advance(3.1);
    EXPECT_EQ(opacityOf("sunburn_2"), 0);

    size_t finishes = 0;
    auto countFinishes = [&] {
        finishes = 0;
        for (Node* child : spa->getContentLayer()->getChildren()) {
            finishes +=
                dynamic_cast<engine::ParticleSystemQuad*>(child) != nullptr && child->getLocalZOrder() == 51;
        }
        return finishes;
    };
    pickUp(2, 1);
    release();
    EXPECT_EQ(countFinishes(), 1u) << "a release with nothing sprayed";
}

// A vertical drag does not peel a sticker; a single sideways move of more than 10 points does, once; every
// release counts, and from the fourth on the magic sound and the finish follow 0.5 s later.
TEST_F(BackSpaSceneTest, AStickerPeelsOnASidewaysMoveOnlyAndReleasesCount) {
    open();
    pickUp(1, 2);
    over("sticker_3");
    std::vector<Sprite*> stickers = onUi("content/backspa/sticker_u1.png");
    ASSERT_EQ(stickers.size(), 1u);
    EXPECT_EQ(stickers[0]->getPosition(), boneAt("sticker_3"));
    EXPECT_EQ(spa->getStickerPosition(), boneAt("sticker_3"));
    EXPECT_TRUE(engine.logContains("logicDone : ===============>bone index:3"));
    over("sticker_4");
    EXPECT_EQ(onUi("content/backspa/sticker_u1.png").size(), 1u) << "paused until the release";
    release();
    useOn(1, 2, {"sticker_4"});
    ASSERT_EQ(onUi("content/backspa/sticker_u1.png").size(), 2u);
    Sprite* sticker = stickers[0];
    const Vec2 at = sticker->getPosition();

    engine.touchBegan(at);
    engine.touchMoved(at + Vec2(4, 40));
    engine.touchEnded(at + Vec2(4, 40));
    engine.step();
    EXPECT_NE(sticker->getTag(), BackSpaScene::PEELED_TAG);
    EXPECT_EQ(BackSpaScene::runCounters().stickerRelease, 1);

    engine.touchBegan(at);
    engine.touchMoved(at + Vec2(11, 0));
    engine.touchMoved(at + Vec2(30, 0));
    engine.touchEnded(at + Vec2(30, 0));
    engine.step();
    EXPECT_EQ(sticker->getTag(), BackSpaScene::PEELED_TAG);
    EXPECT_EQ(played("sound/tool/drop.mp3"), 1u);
    EXPECT_EQ(BackSpaScene::runCounters().stickerRelease, 2);
    sticker->retain();
    engine.advance(2.4);
    EXPECT_NE(sticker->getParent(), nullptr);
    engine.advance(0.2);
    EXPECT_EQ(sticker->getParent(), nullptr) << "two pictures in 1 s, a pause of 0.5 s, off in 1 s";
    sticker->release();
    EXPECT_EQ(opacityOf("sticker_3"), 0);

    Sprite* other = onUi("content/backspa/sticker_u1.png").at(0);
    for (int i = 0; i < 2; ++i) {
        engine.tap(other->getPosition());
        engine.step();
    }
    EXPECT_EQ(BackSpaScene::runCounters().stickerRelease, 4);
    EXPECT_EQ(played(MAGIC), 0u);
    engine.advance(0.55);
    EXPECT_EQ(played(MAGIC), 1u) << "the fourth release, 0.5 s later";
}

// The oil: the first hit shows the skeleton playing "oil_1"; the 19th move of touches that began on it ends
// it ("oil_2", the magic sound at 1.5 s, the particle at 3 s); a later visit ends it at the first move.
TEST_F(BackSpaSceneTest, TheOilEndsAtThe19thRubAndAtTheFirstOfALaterVisit) {
    open();
    pickUp(2, 2);
    engine.advance(0.6);
    EXPECT_EQ(spa->getOilOverlay()->getOpacity(), 255) << "in over 0.5 s at the use start";
    over("oil_spread_1");
    engine::SkeletonAnimation* oil = spa->getOilSkeleton();
    ASSERT_TRUE(oil->isVisible());
    ASSERT_NE(oil->getCurrent(1), nullptr);
    EXPECT_EQ(oil->getCurrent(1)->getAnimationName(), "oil_1");
    EXPECT_EQ(spa->getOilOverlay()->getOpacity(), 0);
    over("oil_spread_2");
    EXPECT_EQ(oil->getCurrent(1)->getAnimationName(), "oil_1") << "a hit while it shows does nothing";
    release();
    engine.advance(1.0);

    const Vec2 on = oil->getParent()->convertToWorldSpace(oil->getBoundingBox().origin) + Vec2(150, 200);
    engine.touchBegan(on);
    for (int move = 1; move <= 18; ++move) {
        engine.touchMoved(on + Vec2(float(move % 2) * 20, 0));
    }
    engine.step();
    EXPECT_EQ(oil->getCurrent(1)->getAnimationName(), "oil_1");
    engine.touchMoved(on);
    engine.step();
    EXPECT_EQ(oil->getCurrent(1)->getAnimationName(), "oil_2") << "the 19th move";
    engine.touchEnded(on);
    engine.touchBegan(on);
    engine.touchMoved(on + Vec2(20, 0));
    engine.touchEnded(on + Vec2(20, 0));
    EXPECT_EQ(BackSpaScene::runCounters().oilRub, 20) << "its listener is gone";
    const size_t before = oil->getChildrenCount();
    engine.advance(1.4);
    EXPECT_EQ(played(MAGIC), 0u);
    engine.advance(0.2);
    EXPECT_EQ(played(MAGIC), 1u);
    engine.advance(1.5);
    EXPECT_EQ(oil->getChildrenCount(), before + 1) << "the finish at 3 s";

    open();
    useOn(2, 2, {"oil_spread_1"});
    engine.advance(1.0);
    oil = spa->getOilSkeleton();
    engine.touchBegan(on);
    engine.touchMoved(on + Vec2(20, 0));
    engine.step();
    EXPECT_EQ(oil->getCurrent(1)->getAnimationName(), "oil_2") << "the first move of a later visit";
    engine.touchEnded(on + Vec2(20, 0));
    engine.step();
}

// Four stones: each laid once, with rings over the free places while the tool is used; the fourth pays and
// 1.5 s later the stones fall one by one, 1.5 s apart; after that the tool shows no rings and no stones.
TEST_F(BackSpaSceneTest, TheHotStonesAreLaidThenDropOneByOne) {
    open();
    tool(3, 1)->setPrecentEnable(true);
    pickUp(3, 1);
    EXPECT_EQ(spa->getTipDots().size(), 4u);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(opacityOf("stone_" + std::to_string(i)), 255) << i;
    }
    over("stone_1");
    EXPECT_EQ(bone("stone_1")->getTag(), BackSpaScene::STONE_TAG);
    EXPECT_EQ(spa->getTipDots().size(), 3u) << "the rings leave the laid stone out";
    over("stone_2");
    EXPECT_EQ(spa->getPlacedStones().size(), 1u) << "paused until the release";
    release();
    EXPECT_TRUE(spa->getTipDots().empty());
    EXPECT_EQ(opacityOf("stone_1"), 255);
    EXPECT_EQ(opacityOf("stone_2"), 0);
    spa->hideTipDot();
    spa->showTipDot();
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(opacityOf("stone_" + std::to_string(i)), 255) << "hide then show leaves all four shown";
    }
    spa->hideTipDot();

    useOn(3, 1, {"stone_2"});
    useOn(3, 1, {"stone_3"});
    useOn(3, 1, {"stone_1"});
    EXPECT_TRUE(engine.logContains("logicDone : ==================>:stone_1")) << "a laid stone only logs";
    EXPECT_EQ(played(MAGIC), 0u);
    EXPECT_EQ(operations, 0);
    pickUp(3, 1);
    over("stone_4");
    EXPECT_EQ(played(MAGIC), 1u) << "the fourth stone of the run";
    EXPECT_EQ(operations, 1) << "the fourth pays";
    const std::vector<Sprite*> stones(spa->getPlacedStones().begin(), spa->getPlacedStones().end());
    ASSERT_EQ(stones.size(), 4u);
    const float y2 = stones[1]->getPositionY();
    release();
    engine.advance(1.4);
    EXPECT_FALSE(spa->isStoneDropped());
    engine.advance(0.1);
    ASSERT_TRUE(spa->isStoneDropped()) << "1.5 s after the fourth";
    EXPECT_EQ(opacityOf("stone_1"), 0);
    engine.advance(1.4);
    EXPECT_EQ(stones[1]->getPositionY(), y2) << "the second waits 1.5 s";
    EXPECT_NE(stones[0]->getParent(), nullptr);
    engine.advance(0.2);
    EXPECT_EQ(stones[0]->getParent(), nullptr) << "the first has fallen in 1.5 s";
    EXPECT_GT(stones[1]->getPositionY(), y2) << "the second rises first";
    engine.advance(5.0);
    for (Sprite* stone : stones) {
        EXPECT_EQ(stone->getParent(), nullptr);
    }

    pickUp(3, 1);
    EXPECT_TRUE(spa->getTipDots().empty());
    EXPECT_EQ(opacityOf("stone_3"), 0);
    release();
}

// --- the page change and the switcher ----------------------------------------------------------------------

TEST_F(BackSpaSceneTest, TheLastPageMakesNextPulseAndOtherPagesStopIt) {
    open();
    Node* next = spa->getButtonLayer()->getRootNode()->findByName("btn_next");
    ASSERT_NE(next, nullptr);
    turnTo(3);
    EXPECT_GT(next->getNumberOfRunningActions(), 0u);
    engine.advance(0.3);
    EXPECT_GT(next->getScale(), 1.0f) << "it pulses";
    turnTo(2);
    EXPECT_EQ(next->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(next->getScale(), 1.0f);
    EXPECT_EQ(ToolManager::getInstance()->getSavedTool(), nullptr);
}

// Entered as the shell enters screens, through the loading scene; pictures after the stones are laid and
// after the oil is rubbed.
TEST_F(BackSpaSceneTest, AVisitThroughTheSwitcherWithItsPictures) {
    SceneEnter::getInstance()->enterScene(SceneEnter::SCENE_BACKSPA, SceneEnter::ADS_DEFAULT);
    int frames = 0;
    while (shelltest::shown() != "BackSpaScene" && frames++ < 900) {
        engine.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(shelltest::shown(), "BackSpaScene");
    scene = engine::Director::getInstance()->getRunningScene();
    for (Node* child : scene->getChildren()) {
        spa = spa != nullptr ? spa : dynamic_cast<BackSpaScene*>(child);
    }
    ASSERT_NE(spa, nullptr);
    engine.advance(2.5);
    keepPicture(engine.readScreen(), "backspa_start.png");

    useOn(1, 1, {"acne_1", "acne_2"});
    useOn(1, 2, {"sticker_3"});
    useOn(2, 1, {"sunburn_1"});
    engine.advance(1.0);
    useOn(3, 1, {"stone_1"});
    useOn(3, 1, {"stone_2"});
    useOn(3, 1, {"stone_3"});
    pickUp(3, 1);
    keepPicture(engine.readScreen(), "backspa_stones.png");
    release();
    useOn(2, 2, {"oil_spread_1"});
    engine.advance(1.5);
    const Vec2 on = boneAt("back");
    engine.touchBegan(on);
    for (int move = 1; move <= 19; ++move) {
        engine.touchMoved(on + Vec2(float(move % 2) * 20, 0));
    }
    engine.touchEnded(on);
    engine.advance(1.2);
    keepPicture(engine.readScreen(), "backspa_oil.png");
    EXPECT_EQ(spa->getOilSkeleton()->getCurrent(1)->getAnimationName(), "oil_2");
}

// A sticker hit whose bone the model lacks pays and pauses as any hit does, and places no sticker.
TEST_F(BackSpaSceneTest, AStickerHitWithoutItsBonePlacesNoSticker) {
    open(false);
    tool(1, 2)->setPrecentEnable(true);
    LogicData data;
    data.tool = tool(1, 2);
    data.text = "sticker_9";
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(LOGIC_DONE, &data);
    EXPECT_EQ(operations, 1);
    EXPECT_TRUE(static_cast<Logic_5_Ext*>(tool(1, 2)->getLogic())->getLogicPause());
    EXPECT_TRUE(onUi("content/backspa/sticker_u1.png").empty());
    EXPECT_EQ(spa->getStickerPrompt(), nullptr);
    EXPECT_EQ(spa->getStickerPosition(), Vec2::ZERO);
}

// The utilities nothing calls: a bone's action, a cached frame animation.
TEST_F(BackSpaSceneTest, TheBoneAndAnimationUtilities) {
    open(false);
    spa->runBoneAction("stone_2", engine::FadeTo::create(0.2f, 128));
    engine.advance(0.3);
    EXPECT_EQ(opacityOf("stone_2"), 128) << "shown, then faded to 128";
    spa->runBoneAction("stone_3", engine::FadeTo::create(1.0f, 0));
    spa->stopBoneAllAction("stone_3");
    engine.advance(0.3);
    EXPECT_EQ(opacityOf("stone_3"), 255);

    BackSpaScene::addAnimationToCache(
        "peel", {"content/backspa/sticker_u1.png", "content/backspa/sticker_u2.png"}, 0.25f, 2, true);
    engine::Animate* peel = BackSpaScene::getAnimateByKey("peel");
    ASSERT_NE(peel, nullptr);
    EXPECT_FLOAT_EQ(peel->getDuration(), 1.0f);
    EXPECT_TRUE(peel->getAnimation()->getRestoreOriginalFrame());
    EXPECT_EQ(BackSpaScene::getAnimateByKey("nothing"), nullptr);
}

TEST(BackSpaBoneNumber, IsTheNumberAfterTheLastUnderscore) {
    struct Case {
        const char* name;
        int n;
    };
    for (const Case& c : {Case{"acne_3", 3}, Case{"pimple_marks_12", 12}, Case{"sticker_", 0}, Case{"x", 0},
                          Case{"7", 7}, Case{"stone_4b", 4}}) {
        EXPECT_EQ(BackSpaScene::boneNumber(c.name), c.n) << c.name;
    }
}

}  // namespace

// The necklace designer through real taps on its grid and its bar, the manual clock and the game's own
// assets and catalogue: the new visit, first picks, the renames over the steps, the confirming tap across
// steps, the pendant change, the prompts and their stored flags, glitter brushes against pictures, the
// rewarded item, and the finish through the preview and the reward popup into the spa.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/helper/NodeHelper.h"
#include "component/progress/ModuleSettlementLayer.h"
#include "depends/component/data/GameData.h"
#include "depends/component/gridview/GridView.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolBean.h"
#include "depends/component/runtimetool/tool_effect/Logic_SmearClippingBone.h"
#include "depends/component/smearnode/SmearClippingBone.h"
#include "depends/component/ui/StickerLayer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/Skin.h"
#include "engine/testing/CaseName.h"
#include "tests/Classes/scene/necklace/NecklaceTest.h"

namespace {

using engine::Vec2;
using necklacetest::MOVE_LINE;
using necklacetest::NecklaceTest;

// Whether the bone shows a picture display drawing the texture of `path`.
bool shows(engine::Armature* armature, const std::string& bone, const std::string& path) {
    // The bone is used without a null check, so the name must exist in the armature; a misspelt
    // one crashes the test instead of answering false.
    engine::Bone* found = armature->getBone(bone);
    auto* skin = dynamic_cast<engine::Sprite*>(found->getDisplayRenderNode());
    // A negative display index means the bone shows nothing. It is tested apart from the node, so
    // a picture left on a hidden bone does not count as shown.
    if (!skin || found->getDisplayManager()->getCurrentDisplayIndex() < 0) {
        return false;
    }
    // Textures are compared by identity: the cache hands out one texture per path, so the same
    // pointer means the same picture. The null check keeps a bone without a texture from matching
    // a path that fails to load.
    return skin->getTexture() != nullptr &&
           skin->getTexture() == engine::TextureCache::getInstance()->addImage(path);
}

// Answers 0 both for an empty sticker layer and for no container at all, so a test that cares
// about the difference must also check getStickerContainer().
size_t stickerCount(NecklaceDesignScene* designer) {
    StickerLayer* stickers = designer->getStickerContainer();
    return stickers ? stickers->getStickerLayer()->getChildrenCount() : 0;
}

// Null when there is no painter yet or when its logic is of another class, so callers check the
// pointer or use it only in a painting step.
Logic_SmearClippingBone* painterLogic(NecklaceDesignScene* designer) {
    Tool* painter = designer->getPainter();
    return painter ? dynamic_cast<Logic_SmearClippingBone*>(painter->getLogic()) : nullptr;
}

class NecklaceDesignSceneTest : public NecklaceTest {
  protected:
    // The painted pixels of the pendant's canvas.
    int paintedPixels() {
        // The canvas is whatever the fourth pendant bone currently displays. The method answers -1
        // when that is no canvas or cannot be read, which keeps a missing canvas apart from a
        // blank one, which gives 0.
        auto* canvas = dynamic_cast<SmearClippingBone*>(
            designer->getNecklaceArmature()->getBone("pendant_1_4")->getDisplayRenderNode());
        engine::Image* picture = canvas ? engine.readRenderTexture(canvas) : nullptr;
        if (!picture) {
            return -1;
        }
        int painted = 0;
        // Pixels are four bytes with alpha last, so the walk starts at byte 3 and steps by 4. A
        // pixel counts as painted at any alpha above zero, faint brush edges included.
        for (size_t i = 3; i < picture->getDataLen(); i += 4) {
            painted += picture->getData()[i] > 0 ? 1 : 0;
        }
        return painted;
    }
    // A stroke across the zoomed pendant, long enough to bring the painter into use.
    void strokeOnPendant() {
        draw();
        const Vec2 from(260, 480);
        engine.touchBegan(from, 3);
        // Twelve moves of (10, 4), with a frame before each, lead from (260, 480) to (380, 528),
        // which is also where the touch ends. Spreading them over frames makes this a drag and not
        // a tap.
        for (int i = 1; i <= 12; ++i) {
            engine.step();
            engine.touchMoved(from + Vec2(10.0f * i, 4.0f * i), 3);
        }
        engine.touchEnded(from + Vec2(120, 48), 3);
        engine.step(2);
    }
    int operations = 0;
    // Registers the designer as the observer's target, so open() must have run first. Only
    // operations finished after this call are counted.
    void countOperations() {
        engine::NotificationCenter::getInstance()->addObserver(
            designer, [this](engine::Ref*) { ++operations; }, "noti_module_operate_finish");
    }
};

TEST_F(NecklaceDesignSceneTest, ANewVisitShowsTheChainsAnEmptyNecklaceAndOnlyTheMapButton) {
    open();
    EXPECT_EQ(designer->getCurrentStep(), 0);
    EXPECT_EQ(designer->getCurrentCategory(), "chain");
    EXPECT_EQ(designer->getAdapter()->getCount(), 10);
    engine::Armature* necklace = designer->getNecklaceArmature();
    // Index -1 is a bone with no display. The necklace starts bare, while the background bone
    // checked below already has its picture.
    for (const char* bone : {"chain", "pendant_1_1", "pendant_1_4", "pendant_2_2", "pendant_3_1"}) {
        EXPECT_EQ(necklace->getBone(bone)->getDisplayManager()->getCurrentDisplayIndex(), -1) << bone;
    }
    EXPECT_TRUE(shows(necklace, "bg_1", "content/necklace/bg_1.png"));
    ASSERT_NE(barButton("btn_next"), nullptr);
    EXPECT_FALSE(barButton("btn_next")->isVisible());
    // Buttons are looked up by their current name, so a null here means no button is called
    // "btn_done" at this step, not that one is hidden.
    EXPECT_EQ(barButton("btn_done"), nullptr);
    ASSERT_NE(barButton("btn_map"), nullptr);
    EXPECT_EQ(designer->getChildByTag(NodeHelper::LOCK_TAG), nullptr);
    tapButton("btn_map", 0.1);
    EXPECT_EQ(engine.logCount(MOVE_LINE), 1u);
}

// The reward and the finished operation belong to the first choice in a step. Choosing again swaps
// the picture but must move neither the wallet nor the counter.
TEST_F(NecklaceDesignSceneTest, TheFirstPickOfAStepPaysOnceAndCountsOneOperation) {
    open();
    countOperations();
    KVRManager* wallet = KVRManager::getInstance();
    // The balance before the pick is the baseline, so the test does not depend on how many stars a
    // new player holds.
    const int before = wallet->getTotalVGC();
    tapItem(2);
    const int paid = wallet->getTotalVGC() - before;
    // The reward may be 1 or 2 stars. The exact sum is kept in `paid`, so the check after the
    // second pick can ask for equality and not just a range.
    EXPECT_GE(paid, 1);
    EXPECT_LE(paid, 2);
    EXPECT_EQ(operations, 1);
    EXPECT_TRUE(barButton("btn_next")->isVisible());
    EXPECT_TRUE(shows(designer->getNecklaceArmature(), "chain", "content/necklace/chain/2.png"));
    EXPECT_EQ(audio("playEffect").front(), "sound/ui/bt_common.mp3");
    tapItem(3);
    EXPECT_EQ(wallet->getTotalVGC() - before, paid) << "one reward per step";
    EXPECT_EQ(operations, 1);
    EXPECT_TRUE(shows(designer->getNecklaceArmature(), "chain", "content/necklace/chain/3.png"));
}

// The bar's back and forward buttons over the steps 0 -> 6 -> 5 -> 0.
TEST_F(NecklaceDesignSceneTest, TheBarsButtonsAreRenamedOverTheSteps) {
    open();
    struct Seen {
        int step;
        const char* back;
        const char* forward;
    };
    // Checks one stop of the walk: the step, the names of both buttons and the category that
    // belongs to the step. The ASSERT inside leaves only this lambda, so the test goes on to the
    // next stop after a failure.
    auto expectBar = [this](const Seen& seen) {
        EXPECT_EQ(designer->getCurrentStep(), seen.step);
        EXPECT_NE(barButton(seen.back), nullptr) << seen.step << " " << seen.back;
        engine::ui::Button* forward = barButton(seen.forward);
        ASSERT_NE(forward, nullptr) << seen.step << " " << seen.forward;
        EXPECT_TRUE(forward->isVisible()) << seen.step;
        EXPECT_EQ(designer->getCurrentCategory(), NecklaceDesignScene::steps()[size_t(seen.step)]);
    };
    // The forward button stays hidden until the step has a choice, so an item has to be picked
    // before the first expectBar.
    tapItem(1);
    expectBar({0, "btn_map", "btn_next"});
    tapButton("btn_next");
    EXPECT_FALSE(barButton("btn_next")->isVisible()) << "a step without a choice";
    EXPECT_NE(barButton("btn_pre_custom"), nullptr);
    EXPECT_EQ(barButton("btn_map"), nullptr);
    // From step 1 to the last one, where the forward button is called "btn_done" and "btn_next" no
    // longer exists.
    walkTo(6);
    expectBar({6, "btn_pre_custom", "btn_done"});
    EXPECT_EQ(barButton("btn_next"), nullptr);
    tapButton("btn_pre_custom");
    expectBar({5, "btn_pre_custom", "btn_next"});
    // Each turn taps back once and then checks the step it landed on: 5 to 4 first, 1 to 0 last.
    // Only at 0 does the back button become "btn_map" again. The forward button must be visible at
    // every stop, so earlier choices still count on the way back.
    for (int step = 4; step >= 0; --step) {
        tapButton("btn_pre_custom");
        expectBar({step, step == 0 ? "btn_map" : "btn_pre_custom", "btn_next"});
    }
    EXPECT_TRUE(engine.logContains("=======>iCurrentStep=0"));
}

// In these tests isFree answers 2 for an item still priced in stars, 1 for one behind a video and
// 0 once it is open.
TEST_F(NecklaceDesignSceneTest, AStarItemOfAnotherStepIsAFirstTapThatBuysNothing) {
    // Enough for both prices, 8 and 10 stars, so an item that stays locked is locked for want of a
    // confirming tap and not for want of stars.
    KVRManager::getInstance()->addVGC(100);
    open();
    KVRManager* wallet = KVRManager::getInstance();
    // Takes the step's first-pick reward now. If chain 7 were the first pick, the reward would
    // arrive with the purchase and the balance would not fall by exactly 8.
    tapItem(1);
    tapItem(7);  // chain 7: 8 stars; the first tap only hints
    EXPECT_EQ(KVRManager::getInstance()->isFree("chain", 7), 2);
    const int stars = wallet->getTotalVGC();
    tapItem(7);
    EXPECT_EQ(KVRManager::getInstance()->isFree("chain", 7), 0) << "the second tap buys";
    EXPECT_EQ(wallet->getTotalVGC(), stars - 8);
    EXPECT_TRUE(shows(designer->getNecklaceArmature(), "chain", "content/necklace/chain/7.png"));
    // The same item number is tapped on both grids on purpose. Had the pending tap on chain 8 been
    // remembered by number alone, the tap on pendant_3 item 8 would pass for its confirmation and
    // cost 10 stars.
    tapItem(8);  // a first tap on chain 8 (10 stars)...
    tapButton("btn_next");
    tapItem(8);  // ...then pendant_3 item 8 (10 stars): the grid changed, so it is a first tap again
    EXPECT_EQ(KVRManager::getInstance()->isFree("pendant_3", 8), 2);
    EXPECT_EQ(wallet->getTotalVGC(), stars - 8);
    // Nothing hangs on the pendant bone either: an unconfirmed tap must not put the item on the
    // necklace.
    EXPECT_EQ(designer->getNecklaceArmature()
                  ->getBone("pendant_3_1")
                  ->getDisplayManager()
                  ->getCurrentDisplayIndex(),
              -1);
}

TEST_F(NecklaceDesignSceneTest, AnotherPendantClearsThePaintAndTheStickersAndTheSameOneKeepsThem) {
    open();
    walkTo(3);
    tapItem(1);
    engine::Armature* necklace = designer->getNecklaceArmature();
    // One pendant is made of three pictures, 1_1 to 1_3 for item 1, on the first three bones. The
    // fourth bone carries the paint canvas.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(shows(necklace, "pendant_1_" + std::to_string(k),
                          "content/necklace/pendant_1/1_" + std::to_string(k) + ".png"));
    }
    EXPECT_NE(dynamic_cast<SmearClippingBone*>(necklace->getBone("pendant_1_4")->getDisplayRenderNode()),
              nullptr)
        << "the painter's canvas shows on the fourth bone";
    // The stencil follows the chosen pendant and is the second of its three pictures. It is
    // checked again after the change to pendant 2.
    EXPECT_EQ(designer->getStencilPath(), "content/necklace/pendant_1/1_2.png");
    walkTo(4);
    strokeOnPendant();
    const int painted = paintedPixels();
    // A stroke that missed the pendant would leave 0 pixels, and the later check that the paint is
    // kept would then pass for nothing.
    EXPECT_GT(painted, 1000);
    walkTo(6);
    for (int i = 0; i < 3; ++i) {
        tapItem(2);
    }
    EXPECT_EQ(stickerCount(designer), 3u) << "a sticker per tap";
    engine.writeScreen("necklace_stickers");
    // Three taps back, from step 6 to the pendant step 3, without touching paint or stickers on
    // the way.
    for (int step = 6; step > 3; --step) {
        tapButton("btn_pre_custom");
    }
    tapItem(1);  // the same pendant
    EXPECT_EQ(stickerCount(designer), 3u);
    EXPECT_EQ(paintedPixels(), painted);
    // A different pendant removes the sticker container itself and empties the canvas. The count
    // must be 0 and not -1, so the canvas is still on its bone and ready for the new shape.
    tapItem(2);  // another one
    EXPECT_EQ(designer->getStickerContainer(), nullptr);
    EXPECT_EQ(paintedPixels(), 0);
    EXPECT_TRUE(shows(necklace, "pendant_1_1", "content/necklace/pendant_1/2_1.png"));
    EXPECT_EQ(designer->getStencilPath(), "content/necklace/pendant_1/2_2.png");
    EXPECT_EQ(designer->getPendantIndex(), 2);
}

TEST_F(NecklaceDesignSceneTest, ThePromptShowsUntilTheFirstStrokeOfItsStepNotATap) {
    open();
    walkTo(4);
    EXPECT_NE(designer->getUILayer()->getChildByTag(NecklaceDesignScene::PROMPT_TAG), nullptr);
    // Entering a painting step zooms the necklace to three times its size, which is why the
    // strokes of these tests use points on the enlarged pendant.
    EXPECT_FLOAT_EQ(designer->getNecklaceArmature()->getScale(), 3.0f);
    EXPECT_TRUE(barButton("btn_next")->isVisible()) << "entering the colour step chooses colour 1";
    EXPECT_TRUE(painterLogic(designer)->isColorMode());
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // A touch without movement on the same area. It must neither remove the prompt nor store that
    // the prompt has been seen.
    engine.tap(Vec2(320, 480), 3);
    engine.step(2);
    EXPECT_NE(designer->getUILayer()->getChildByTag(NecklaceDesignScene::PROMPT_TAG), nullptr) << "a tap";
    // The default is true, so a key that was never written also reads as true. After the stroke,
    // false can only come from a stored value.
    EXPECT_TRUE(settings->getBoolForKey(NecklaceDesignScene::PURE_PROMPT_KEY, true));
    strokeOnPendant();
    EXPECT_EQ(designer->getUILayer()->getChildByTag(NecklaceDesignScene::PROMPT_TAG), nullptr);
    EXPECT_FALSE(settings->getBoolForKey(NecklaceDesignScene::PURE_PROMPT_KEY, true));
    // Colour and glitter remember their prompts separately: having painted with a colour does not
    // silence the one for glitter.
    tapButton("btn_next");
    EXPECT_NE(designer->getUILayer()->getChildByTag(NecklaceDesignScene::PROMPT_TAG), nullptr)
        << "glitter's own";
    // Back in the colour step the stored flag keeps its prompt away, although glitter's prompt was
    // never answered with a stroke.
    tapButton("btn_pre_custom");
    EXPECT_EQ(designer->getUILayer()->getChildByTag(NecklaceDesignScene::PROMPT_TAG), nullptr);
    tapButton("btn_pre_custom");  // back to step 3: zoomed out at once, the painter still there
    EXPECT_FLOAT_EQ(designer->getNecklaceArmature()->getScale(), 1.0f);
}

// Glitter items come in two kinds. Item 12 puts its picture into the brush path, while item 13
// puts it into the target path, as the picture the strokes uncover, and leaves colour mode.
TEST_F(NecklaceDesignSceneTest, GlitterTwelveIsABrushAndThirteenARevealedPicture) {
    KVRManager::getInstance()->addVGC(100);  // both are star-priced: a tap to confirm, a tap to buy
    open();
    walkTo(5);
    Logic_SmearClippingBone* logic = painterLogic(designer);
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->getData()->brushPath, "content/necklace/bling_color/1.png") << "item 1 at entry";
    // The first tap only asks and the second buys, so the brush changes after the pair.
    tapItem(12);
    tapItem(12);
    EXPECT_EQ(logic->getData()->brushPath, "content/necklace/bling_color/12.png");
    // The target path must not take the brush picture, or the strokes would uncover that picture
    // instead of printing it.
    EXPECT_NE(logic->getTargetPath(), "content/necklace/bling_color/12.png");
    tapItem(13);
    tapItem(13);
    EXPECT_EQ(logic->getTargetPath(), "content/necklace/bling_color/13.png");
    EXPECT_FALSE(logic->isColorMode());
    // The stroke exercises the uncovering logic and the screen is written out to be looked at;
    // nothing is asserted about the pixels.
    strokeOnPendant();
    engine.writeScreen("necklace_glitter");
}

// Chain 5 is a rewarded-video item: with a video to show its badge asks for one half a second after the tap,
// under a one-second lock of the designer; without one its plain lock only tells the player.
TEST_F(NecklaceDesignSceneTest, AVideoItemAsksForItsVideoAndAPlainLockOnlyAlerts) {
    // The answer is set before open(), because the grid chooses the badges of its items while it
    // is being built.
    javatest::script::answer("QVAdsManager", "isRewardAdsAvailable", true);
    open();
    KVRAdapter* adapter = designer->getAdapter();
    // getItem counts from 0 and getItemWorldPos from 1, so 4 and 5 are the same item, chain 5. Tag
    // 30 is the video badge, and tag 20, used further down, the plain lock.
    ASSERT_NE(adapter->getItem(4)->getChildByTag(30), nullptr);
    engine.tap(adapter->getItemWorldPos(5));
    EXPECT_NE(designer->getChildByTag(NodeHelper::LOCK_TAG), nullptr);
    EXPECT_EQ(audio("playEffect"), std::vector<std::string>{"sound/ui/video_unlock.mp3"});
    // The two waits stand on either side of the half second: at 0.45 no video may have been asked
    // for, at 0.55 exactly one. The next wait brings the total to 1.05 seconds, just past the
    // one-second lock.
    engine.advance(0.45);
    EXPECT_EQ(javatest::script::count("QVAdsManager", "showRewardedAds"), 0);
    engine.advance(0.1);
    EXPECT_EQ(javatest::script::count("QVAdsManager", "showRewardedAds"), 1);
    EXPECT_EQ(audio("pauseBackgroundMusic").size(), 1u);
    engine.advance(0.5);
    EXPECT_EQ(designer->getChildByTag(NodeHelper::LOCK_TAG), nullptr);
    EXPECT_EQ(
        designer->getNecklaceArmature()->getBone("chain")->getDisplayManager()->getCurrentDisplayIndex(), -1)
        << "the item waits for the video";

    // Changing the answer alone does not alter badges already drawn; the designer has to be told
    // of the new state, and the frames after it let the grid show the plain lock.
    javatest::script::answer("QVAdsManager", "isRewardAdsAvailable", false);
    designer->onRewardAdsStateChanged();
    engine.step(2);
    draw();
    ASSERT_NE(adapter->getItem(4)->getChildByTag(20), nullptr);
    engine.tap(adapter->getItemWorldPos(5));
    engine.step();
    EXPECT_EQ(javatest::script::lastArgs("ZNSystemFunction", "popAlertDialog"),
              (std::vector<std::string>{"视频暂时无法播放，请稍后再试！", ""}));
    // Still the one request from the first half of the test: a tap on the plain lock must not ask
    // for a video.
    EXPECT_EQ(javatest::script::count("QVAdsManager", "showRewardedAds"), 1);
}

TEST_F(NecklaceDesignSceneTest, AWatchedVideoAppliesItsItemOnlyWhileTheGridShowsIt) {
    open();
    // The result is delivered straight to the designer, without a tap or a video. The third
    // argument tells whether the video was skipped, and the last two name the category and the
    // item.
    designer->onRewardAdsPlayed("freeElement", 1, false, "chain", 5);
    EXPECT_EQ(KVRManager::getInstance()->isFree("chain", 5), 0);
    EXPECT_TRUE(shows(designer->getNecklaceArmature(), "chain", "content/necklace/chain/5.png"));
    EXPECT_NE(std::find(audio("playEffect").begin(), audio("playEffect").end(), "sound/ui/got.mp3"),
              audio("playEffect").end());
    engine.advance(1.0);
    tapButton("btn_next");
    // A video can end after the player has moved on. The unlock is recorded by category and item,
    // but nothing is put on the necklace: the chain stays at 5, and pendant_3 does not receive
    // item 6.
    designer->onRewardAdsPlayed("freeElement", 1, false, "chain", 6);  // the grid shows pendant_3 by now
    EXPECT_EQ(KVRManager::getInstance()->isFree("chain", 6), 0) << "the unlock is kept";
    EXPECT_TRUE(shows(designer->getNecklaceArmature(), "chain", "content/necklace/chain/5.png"));
    EXPECT_EQ(designer->getNecklaceArmature()
                  ->getBone("pendant_3_1")
                  ->getDisplayManager()
                  ->getCurrentDisplayIndex(),
              -1);
    // This time the category matches the grid on screen, so the skipped flag is the only thing
    // that can hold the item back.
    designer->onRewardAdsPlayed("freeElement", 1, true, "pendant_3", 5);
    EXPECT_EQ(KVRManager::getInstance()->isFree("pendant_3", 5), 1) << "skipped: still locked";
}

TEST_F(NecklaceDesignSceneTest, TheFinishGoesThroughThePreviewAndTheRewardPopupToTheSpa) {
    // The spa's pictures held in the cache: they count as arrived at once for its loading scene.
    engine::Vector<engine::Texture2D*> held;
    for (const std::string& picture :
         SceneEnter::getInstance()->getPreloadTable().at(SceneEnter::SCENE_SPA)) {
        held.pushBack(engine::TextureCache::getInstance()->addImage(picture));
    }
    open();
    walkTo(6);
    // The last step needs a choice too, since its forward button shows only after one.
    tapItem(4);
    tapButton("btn_done", 1.5);
    // The preview shows the necklace at its normal size and gives the bar its own pair of names,
    // "btn_pre" and "btn_next".
    EXPECT_FLOAT_EQ(designer->getNecklaceArmature()->getScale(), 1.0f);
    EXPECT_NE(barButton("btn_pre"), nullptr);
    EXPECT_NE(barButton("btn_next"), nullptr) << "the preview's forward button";
    engine.writeScreen("necklace_preview");
    // Going back from the preview must restore the last step completely, both the zoom and the
    // button names, before the finish is tried a second time.
    tapButton("btn_pre", 1.5);
    EXPECT_FLOAT_EQ(designer->getNecklaceArmature()->getScale(), 3.0f);
    EXPECT_NE(barButton("btn_pre_custom"), nullptr);
    EXPECT_NE(barButton("btn_done"), nullptr);
    tapButton("btn_done", 1.5);
    tapButton("btn_next", 1.5);
    // The steps run from 0 to 6, so 7 stands for a finished design and is not an index into
    // steps().
    EXPECT_EQ(designer->getCurrentStep(), 7);
    ModuleSettlementLayer* popup = nullptr;
    // The popup is added as a direct child of the designer and is recognised by its class, as no
    // tag or name is relied on here.
    for (engine::Node* child : designer->getChildren()) {
        if (auto* shown = dynamic_cast<ModuleSettlementLayer*>(child)) {
            popup = shown;
        }
    }
    ASSERT_NE(popup, nullptr);
    engine.advance(2.0);
    engine::ui::Button* collect =
        popup->findViewByName<engine::ui::Button*>(popup->getRootNode(), "btn_get_1");
    ASSERT_NE(collect, nullptr);
    // Only one of the two collect buttons is visible, depending on whether a video is offered, and
    // a tap has to go to that one.
    if (!collect->isVisible()) {  // a video is offered beside it
        collect = popup->findViewByName<engine::ui::Button*>(popup->getRootNode(), "btn_get_2");
    }
    engine.tap(engine::testing::centreOf(collect));
    engine.advance(3.0);
    EXPECT_EQ(engine.logCount(MOVE_LINE), 1u);
    // The finish stores a rating of 5 to 10 stars for the necklace. The test accepts the whole
    // range because the exact number is not fixed.
    const int stars = GameData::getInstance()->getMFinishedStar(GameData::NECKLACE);
    EXPECT_GE(stars, 5);
    EXPECT_LE(stars, 10);
    EXPECT_NE(std::find(audio("playEffect").begin(), audio("playEffect").end(), "sound/ui/done.mp3"),
              audio("playEffect").end());
    int frames = 0;
    // The way to the spa leads through a loading scene of unknown length, so frames are run until
    // the spa is the running scene. The limit of 600 turns a change that never comes into a failed
    // check below instead of an endless loop.
    while (engine::Director::getInstance()->getRunningScene()->getName() != "SpaScene" && frames++ < 600) {
        engine.step();
    }
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getName(), "SpaScene");
}

// Step 4 is a painting step in the middle of the design: zoomed in, with its prompt showing. Even
// there one press must start exactly one move to the map, without stepping back through the design
// first.
TEST_F(NecklaceDesignSceneTest, TheBackKeyLeavesForTheMapFromAnyStep) {
    open();
    walkTo(4);
    engine.pressBack();
    EXPECT_EQ(engine.logCount(MOVE_LINE), 1u);
}

}  // namespace

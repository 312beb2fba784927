// The button bar's preview, photo frame and share reward on an activity-like screen, with the phone's
// services from our Java side: the preview's steps and the order its callback hears them, the capture with
// its watermark and the upright shot in the frame (pixels read back), the ways the frame closes with their
// interstitials and balanced banner requests, the picture saved to the album and shared, and the gift of a
// successful share once per 12-hour slot on the manual clock.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "component/helper/NodeHelper.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "depends/component/ui/DGLayer.h"
#include "engine/base/WeakPtr.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/testing/CaseName.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "tests/Classes/depends/component/ui/ButtonBarTest.h"

using engine::Color4B;
using engine::Node;
using engine::Vec2;
using engine::ui::TouchEventType;

namespace {

namespace fs = std::filesystem;

// An activity's screen: a background red above the middle and blue below it, a green block on the content
// layer, the bar with the preview on, the watermark, and the star counter.
class PhotoBar : public bartest::ButtonBarTest {
  protected:
    // The bar is made only after the activity exists, because it is handed that activity's two
    // layers as the ones to capture. The watermark is given to the bar and put on no layer here,
    // so a later test can tell whether the capture took it off again.
    void SetUp() override {
        ButtonBarTest::SetUp();
        usePhone();
        activity = DGLayer::create();
        scene->addChild(activity);
        activity->addToBgLayer(engine::LayerColor::create(Color4B(40, 60, 220, 255)));
        auto* top = engine::LayerColor::create(Color4B(220, 40, 40, 255), 640, 480);
        // Added after the full blue layer, so the red covers it from y 480 upwards. The two halves
        // let a test tell an upright shot from one turned upside down.
        top->setPosition(Vec2(0, 480));
        activity->addToBgLayer(top);
        auto* block = engine::LayerColor::create(Color4B(40, 200, 60, 255), 100, 100);
        // The block spans (100..200, 600..700), so its centre is (150, 650), the point the capture
        // test follows into the frame.
        block->setPosition(Vec2(100, 600));
        activity->addToContentLayer(block);

        makeBar("res/btn_ui.csb", true);
        bar->setCaptureLayers({activity->getBgLayer(), activity->getContentLayer()});
        logo = engine::Sprite::create("ui/photo/photos_logo.png");
        bar->setLogo(logo);
        // Each entry joins the flag to the animation that is current at the moment of the call, so
        // one string comparison checks both what was told and when it was told.
        bar->setPreviewActionCallBack([this](bool started) {
            told.push_back(std::string(started ? "true" : "false") + " during " +
                           bar->getActionTimeLine()->getCurrentAnimationName());
        });
        counter = CoinLayer::create("res/star.csb");
        scene->addChild(counter, 110);
        engine.advance(0.5);
    }

    // From "done" to the preview: the photos button has risen.
    void enterPreview() {
        // 0.6 s outlasts both the change of buttons at the end of "btn_out" and the 0.5 s touch
        // lock, so the next tap in a test is not swallowed.
        tapBar("btn_done");
        engine.advance(0.6);
    }

    // The photos button, the flash, then the frame; the screen takes touches again after 0.5 s.
    void takePhoto() {
        // The frame must already be there at 0.4 s. The further 0.15 s brings the total to 0.55 s,
        // just past the moment when touches work again, so a test may tap straight afterwards.
        tapBar("btn_photos");
        engine.advance(0.4);
        EXPECT_TRUE(frameShown());
        engine.advance(0.15);
    }

    // The frame hangs on the bar's UI layer, whereas the gift below is a direct child of the bar,
    // so the two lookups start from different nodes.
    bool frameShown() const { return bar->getUILayer()->getChildByName("name_frame") != nullptr; }
    bool giftShown() const { return bar->getChildByName("gift_root") != nullptr; }
    // With the error code passed in, a folder that was never created gives an empty list instead
    // of an exception. The order of the files is unspecified, so tests should rely on the count or
    // on a single entry.
    std::vector<fs::path> album(const std::string& folder) const {
        std::vector<fs::path> found;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(storage + "/" + folder, ec)) {
            found.push_back(entry.path());
        }
        return found;
    }
    // Reads 0 when no share has been paid yet, the same key that the stored-slot cases write
    // directly.
    static int storedSlot() {
        return engine::UserDefault::getInstance()->getIntegerForKey("last_share_reward", 0);
    }
    // Plays the phone's part: 1 reports a successful share and 0 a failed one. The Java side makes
    // the report, and the tests look for its effects only after the delivery step.
    void shareResult(int result) {
        javatest::callVoid(phone[2], "reportResult", "(I)V", result);
        deliver(0);
    }

    DGLayer* activity = nullptr;
    engine::Sprite* logo = nullptr;
    CoinLayer* counter = nullptr;
    std::vector<std::string> told;
};

TEST_F(PhotoBar, DoneOpensThePreviewAndBackClosesItInTheirOrder) {
    Node* banner = Node::create();
    banner->setName("remove_banner");
    bar->getBgLayer()->addChild(banner);
    // Going back is expected to destroy this node, so a raw pointer could not be asked about it
    // afterwards; the weak one reports that it has expired.
    engine::WeakPtr<Node> bannerShown(banner);
    ASSERT_NE(barButton("btn_done"), nullptr) << "the next button starts as the done button";
    ASSERT_EQ(barButton("btn_next"), nullptr);
    // Taken before anything moves, as the base for both checks: the button stands 200 higher in
    // the preview and returns to exactly this height.
    const float hiddenY = barButton("btn_photos")->getPositionY();

    tapBar("btn_done");
    // The name after "during" is empty because no animation has been played on this bar yet, which
    // places the call before "btn_out".
    EXPECT_EQ(told, std::vector<std::string>{"true during "}) << "told before \"btn_out\" starts";
    EXPECT_EQ(bar->getActionTimeLine()->getCurrentAnimationName(), "btn_out");
    EXPECT_NE(scene->getChildByTag(NodeHelper::LOCK_TAG), nullptr);
    // The particle effect is searched for by type among the UI layer's children, since the test
    // has no name to find it by.
    bool particle = false;
    for (Node* child : bar->getUILayer()->getChildren()) {
        particle = particle || dynamic_cast<engine::ParticleSystemQuad*>(child) != nullptr;
    }
    EXPECT_TRUE(particle);
    EXPECT_NE(barButton("btn_map"), nullptr) << "the buttons change at the end of \"btn_out\"";

    // 0.27 s lies just past the end of "btn_out": the buttons have been exchanged and "btn_in" is
    // already current.
    engine.advance(0.27);
    EXPECT_EQ(barButton("btn_map"), nullptr);
    EXPECT_NE(barButton("btn_pre"), nullptr);
    EXPECT_NE(barButton("btn_next"), nullptr);
    EXPECT_EQ(bar->getActionTimeLine()->getCurrentAnimationName(), "btn_in");
    EXPECT_TRUE(barButton("btn_photos")->isVisible());
    // 0.57 s after the tap in total, beyond the 0.5 s lock and long enough for the photos button
    // to finish rising.
    engine.advance(0.3);
    EXPECT_EQ(scene->getChildByTag(NodeHelper::LOCK_TAG), nullptr) << "unlocked after 0.5 s";
    EXPECT_FLOAT_EQ(barButton("btn_photos")->getPositionY(), hiddenY + 200);

    tapBar("btn_pre");
    engine.advance(0.27);
    EXPECT_EQ(told, (std::vector<std::string>{"true during ", "false during btn_in"}));
    EXPECT_NE(barButton("btn_map"), nullptr);
    EXPECT_NE(barButton("btn_done"), nullptr);
    EXPECT_TRUE(bannerShown.expired()) << "the scene's banner holder goes";
    // The photos button is checked 0.37 s after the press, later than the other buttons, because
    // it has to sink back before it is hidden.
    engine.advance(0.1);
    EXPECT_FALSE(barButton("btn_photos")->isVisible());
    EXPECT_FLOAT_EQ(barButton("btn_photos")->getPositionY(), hiddenY);
}

TEST_F(PhotoBar, ASecondPressBeforeTheEndOfTheOutAnimationReplacesThePendingStep) {
    tapBar("btn_done");
    // Called directly because "btn_pre" is not on the bar until "btn_out" ends, and the screen is
    // locked meanwhile.
    bar->hidePreview();
    engine.advance(0.6);
    EXPECT_NE(barButton("btn_map"), nullptr);
    EXPECT_NE(barButton("btn_done"), nullptr);
    // The pending step to the preview never runs, only the one that closes it. As "btn_out" was
    // current when hidePreview was called, "false during btn_in" also shows that the closing call
    // comes after the buttons are back, unlike the opening call, which comes first.
    EXPECT_EQ(told, (std::vector<std::string>{"true during ", "false during btn_in"}));
}

TEST_F(PhotoBar, ThePhotoFramesTheCaptureUprightWithTheWatermarkTakenOffTheSceneAfterwards) {
    enterPreview();
    takePhoto();
    ASSERT_TRUE(frameShown());
    EXPECT_EQ(asked("QVAdsManager", "showBannerAds"), 1);
    EXPECT_FALSE(barButton("btn_photos")->isVisible());
    EXPECT_EQ(logo->getParent(), nullptr) << "the watermark was on the content layer for the capture only";
    engine::Image* screen = writeScreen("photo-frame");
    ASSERT_NE(screen, nullptr);
    // The photo area's window: (80..560, 283..763) on the screen; the shot covers it at 0.75 of the screen.
    engine::testing::expectNear(colourAt(screen, Vec2(320, 700)), Color4B(220, 40, 40, 255), 8, "red above");
    // Worked back to the scene, y 330 is 480 + (330 - 523) / 0.75, about 223, in the blue half,
    // while the red sample at 700 comes from y 716. An inverted shot would swap the two colours.
    engine::testing::expectNear(colourAt(screen, Vec2(320, 330)), Color4B(40, 60, 220, 255), 8, "blue below");
    // The window's centre (320, 523) stands for the screen's centre (320, 480). The block's centre
    // lies (-170, 170) from that, scaled to (-127.5, 127.5), so the sample is taken at (192.5,
    // 650.5). A mirrored shot would put the block at x 447.5 instead.
    const Vec2 block = Vec2(320, 523) + (Vec2(150, 650) - Vec2(320, 480)) * 0.75f;
    engine::testing::expectNear(colourAt(screen, block), Color4B(40, 200, 60, 255), 8, "the green block");
}

// A way with an interstitial also closes late, after the page turn, while a way without one closes
// at once, so the interstitial field selects the timing checks as well.
struct CloseCase {
    const char* name;
    const char* how;           // "dark", "save" or "close"
    const char* interstitial;  // "" for none
    bool photosShown;
};

class PhotoBarClose : public PhotoBar, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(PhotoBarClose, TheFrameClosesAndGivesItsBannerRequestBack) {
    const CloseCase& c = GetParam();
    enterPreview();
    takePhoto();
    const std::string how = c.how;
    if (how == "dark") {
        // (20, 20) is outside the photo window, which starts at x 80 and y 283, so the touch lands
        // on the dark layer around it.
        engine.tap(Vec2(20, 20));
    } else if (how == "save") {
        tapBar("btn_save");
    } else {
        // Rows are chosen by the sender's name, so any button renamed to "btn_close" can stand for
        // the close button when the handler is called directly.
        engine::ui::Button* close = barButton("btn_rateus");
        close->setName("btn_close");
        bar->onButtonClick(close, TouchEventType::ENDED);
    }
    if (*c.interstitial != '\0') {
        EXPECT_TRUE(frameShown()) << "the page turns for 0.5 s";
        EXPECT_NE(scene->getChildByTag(NodeHelper::LOCK_TAG), nullptr);
        // 0.05 s past the page turn: by then the interstitial has been asked for, the lock is gone
        // and the frame is closed.
        engine.advance(0.55);
        EXPECT_EQ(javatest::script::lastArgs("QVAdsManager", "showInterstitialAds"),
                  std::vector<std::string>{c.interstitial});
        EXPECT_EQ(scene->getChildByTag(NodeHelper::LOCK_TAG), nullptr);
    } else {
        EXPECT_EQ(asked("QVAdsManager", "showInterstitialAds"), 0);
    }
    EXPECT_FALSE(frameShown());
    EXPECT_EQ(barButton("btn_photos")->isVisible(), c.photosShown);
    // Opening the frame asked for the banner once, so each way out must take it back exactly once;
    // a missing or second removal would upset the balance.
    EXPECT_EQ(asked("QVAdsManager", "removeBannerAds"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, PhotoBarClose,
                         ::testing::Values(CloseCase{"TapOnTheDarkLayer", "dark", "photo", true},
                                           CloseCase{"Save", "save", "save", true},
                                           CloseCase{"CloseButton", "close", "", false}),
                         engine::testing::CaseName());

TEST_F(PhotoBar, SharingLeavesTheFrameOpenAndSavingAfterwardsStillWritesTheSamePhoto) {
    enterPreview();
    takePhoto();
    tapBar("btn_share");
    deliver(0);  // the album permission, then the save for sharing and the share
    EXPECT_EQ(asked("SocialNetworkCenter", "shareWithImage"), 1);
    // Sharing writes into its own folder, so this file cannot be mistaken for the one that saving
    // puts into "default" further down.
    ASSERT_EQ(album("share").size(), 1u);
    EXPECT_TRUE(frameShown());

    tapBar("btn_save");
    deliver(0);
    const std::vector<fs::path> saved = album("default");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].extension(), ".jpg");
    EXPECT_EQ(javatest::script::lastArgs("ZNSystemFunction", "popAlertDialog"),
              (std::vector<std::string>{"Save Successfully!", ""}));
    // Saving turns the page for 0.5 s before the frame closes, unlike sharing, which left it open.
    engine.advance(0.6);
    EXPECT_FALSE(frameShown());
}

TEST_F(PhotoBar, ASuccessfulSharePaysTwentyStarsOncePerTwelveHourSlot) {
    shareResult(1);  // the first share ever
    ASSERT_TRUE(giftShown());
    // Checked before the gift is collected: a player who never taps "btn_get" has still used up
    // the slot.
    EXPECT_EQ(storedSlot(), UIButtonLayer::currentShareSlot()) << "recorded when the gift shows";
    auto* quantity =
        dynamic_cast<engine::ui::Text*>(bar->getChildByName("gift_root")->findByName("quantity"));
    EXPECT_EQ(quantity->getString(), "20");
    engine.advance(0.4);
    tapOn(bar->getChildByName("gift_root"), "btn_get");
    EXPECT_FALSE(giftShown());
    EXPECT_EQ(KVRManager::getInstance()->getTotalVGC(), 20) << "through the scene's counter";
    EXPECT_EQ(played("sound/ui/the stars flash.mp3"), 1u);

    shareResult(1);
    EXPECT_FALSE(giftShown()) << "the same slot";
    // A step of one whole slot length moves the clock into the next slot wherever within the
    // current one it stood.
    engine::Clock::advance(12 * 3600);
    shareResult(0);
    EXPECT_FALSE(giftShown()) << "a failed share";
    // The failed share left the stored slot one behind the current one, so the success that
    // follows can still be paid.
    EXPECT_EQ(storedSlot() + 1, UIButtonLayer::currentShareSlot());
    shareResult(1);
    EXPECT_TRUE(giftShown()) << "the next slot";
    // Two successes in the first slot, then a failure and a success in the next: reporting does
    // not depend on whether a gift was given.
    EXPECT_EQ(asked("ZNAnalytics", "sendEvent"), 4) << "every result is reported";
    EXPECT_EQ(javatest::script::lastArgs("ZNAnalytics", "sendEvent"),
              (std::vector<std::string>{"SharePhotoID", "success", ""}));
}

struct StoredSlotCase {
    const char* name;
    int slot;  // stored "last_share_reward"
    bool paid;
};

class PhotoBarStoredSlot : public PhotoBar, public ::testing::WithParamInterface<StoredSlotCase> {};

// The stored slot may hold any int: it is compared with the current slot without overflowing.
TEST_P(PhotoBarStoredSlot, IsComparedWithTheCurrentSlotAtEitherEndOfTheIntRange) {
    // Stored before the result arrives, since the comparison is made when the share is reported. A
    // slot later than the current one, such as INT_MAX, counts as already paid. INT_MIN is the
    // hard case for a subtraction: taking it from any slot of 0 or more exceeds the int range.
    engine::UserDefault::getInstance()->setIntegerForKey("last_share_reward", GetParam().slot);
    shareResult(1);
    EXPECT_EQ(giftShown(), GetParam().paid);
}

INSTANTIATE_TEST_SUITE_P(Slots, PhotoBarStoredSlot,
                         ::testing::Values(StoredSlotCase{"Least", INT_MIN, true},
                                           StoredSlotCase{"OneAboveTheLeast", INT_MIN + 1, true},
                                           StoredSlotCase{"MinusOne", -1, true},
                                           StoredSlotCase{"Greatest", INT_MAX, false}),
                         engine::testing::CaseName());

TEST_F(PhotoBar, TheGiftSettlesIntoItsLoopingStandbyAndWithoutAStarCounterItsStarsGoToTheWallet) {
    shareResult(1);
    Node* star = bar->getChildByName("gift_root")->findByName("gift_star");
    // The star is near its largest in the middle of a one-second cycle. Looking again exactly 1.0
    // s later meets the same phase, which holds only if the standby animation repeats.
    engine.advance(0.35 + 0.5);  // "gift_in", then half of a standby cycle
    EXPECT_GT(star->getScale(), 1.1f);
    engine.advance(1.0);  // the next cycle
    EXPECT_GT(star->getScale(), 1.1f);

    // With the counter gone there is nothing to count the stars up on screen, yet the wallet must
    // still gain the full 20, and the log line shows which path was taken.
    counter->removeFromParent();
    tapOn(bar->getChildByName("gift_root"), "btn_get");
    EXPECT_FALSE(giftShown());
    EXPECT_EQ(KVRManager::getInstance()->getTotalVGC(), 20);
    EXPECT_TRUE(engine.logContains(
        "No star counter is shown in the running scene: 20 stars go straight to the wallet."));
}

}  // namespace

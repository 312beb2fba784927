// The contest's result: the popup, a win's reward step and the flights of its three pictures, the settling
// of what a win still has pending when the popup or the scene goes, the button handler and the preview;
// last, the scene's own photo frame, which nothing opens (the bar's photo button has its own).
#include <algorithm>
#include <cstdio>

#include "component/helper/NodeHelper.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "component/progress/ModuleSettlementLayer.h"
#include "depends/component/ui/SceneSwitcher.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/base/Log.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/NodeGrid.h"
#include "engine/nodes/PageTurn3D.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "scene/HomeDecoManager.h"
#include "scene/pk/PKScene.h"

using engine::Vec2;

namespace {

const char* const CLICK_SOUND = "sound/ui/bt_common.mp3";
const char* const FRAME_PICTURE = "content/photos/photos_bg.png";
const char* const PHOTO_PICTURE = "content/photos/photos.png";
const char* const SAVE_PICTURE = "content/photos/btn_save.png";
const char* const SHARE_PICTURE = "content/photos/btn_share.png";
const char* const FRAME_LAYER_NAME = "name_frame";
constexpr float FLIGHT_SECONDS = 0.6f;
constexpr float FADE_SECONDS = 0.5f;
// The offsets count from the reward step and chain the flights: the gem lands at about 0.6 s as
// the star leaves, and the star lands at about 1.2 s (0.6 + 0.6) as the gift leaves. Changing
// FLIGHT_SECONDS alone breaks this hand-over.
constexpr float STAR_DELAY = 0.6f;
constexpr float GIFT_DELAY = 1.2f;

// The key is built in a 32-byte buffer, so snprintf cuts it after 31 characters; a longer format
// could make two levels share one key. Returning std::string copies the text out before the local
// array dies.
std::string winKey(int level) {
    char key[32];
    std::snprintf(key, sizeof key, PKScene::WIN_KEY_FORMAT, level);
    return key;
}

engine::ui::Timeline* playOnce(engine::ui::Timeline* timeline, const char* first, const char* thenLooped) {
    if (timeline != nullptr) {
        // The hand-over to the loop is registered before the first clip starts, so that the clip's
        // last frame finds it in place. A null timeline passes through untouched.
        NodeHelper::callOnceAtLastFrame(timeline,
                                        [timeline, thenLooped] { timeline->play(thenLooped, true); });
        timeline->play(first, false);
    }
    return timeline;
}

}  // namespace

void PKScene::initPopup(bool win) {
    NodeHelper* helper = NodeHelper::getInstance();
    helper->unlockScreen(nullptr);
    popup = helper->loadCSB(POPUP_LAYOUT);
    // Without a popup no win is marked as pending, so a later settlePendingWin has nothing from
    // this call to pay out.
    if (popup == nullptr) {
        return;
    }
    helper->addNodeEvent(
        popup, [](NodeHelper::_EventParams) {}, true);
    engine::ui::Timeline* timeline = helper->getActionTimeLine(POPUP_LAYOUT, popup);
    addToUILayer(popup, POPUP_Z);
    if (timeline != nullptr) {
        timeline->play("default", false);
    }

    if (auto* next = findViewByName<engine::ui::Button*>(popup, "btn_next")) {
        // The handlers shown here choose their action by the sender's name, so the rename decides
        // what this button does: under its layout name, btnClick would open the settlement layer
        // instead.
        next->setName("btn_done");
        // The listener lives with the popup's button and may outlast the bar, so it holds the bar
        // weakly and a tap does nothing once the bar is gone.
        engine::WeakPtr<UIButtonLayer> bar(buttonLayer);
        // Handled as the bar's own "btn_done" (whose preview removes the popup under the button).
        next->addTouchEventListener([bar](engine::Ref* sender, engine::ui::TouchEventType type) {
            if (UIButtonLayer* shown = bar.get()) {
                shown->onButtonClick(sender, type);
            }
        });
    }
    if (auto* restart = findViewByName<engine::ui::Button*>(popup, "btn_restart")) {
        restart->setName("btn_restart");
        restart->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { btnClick(sender, type); });
    }

    if (win) {
        gemSprite = findViewByName<engine::Sprite*>(popup, "v_gem");
        starSprite = findViewByName<engine::Sprite*>(popup, "v_star");
        giftSprite = findViewByName<engine::Sprite*>(popup, "v_gift");
        playOnce(timeline, "victory_in", "victory_standby");
        popupScoreText = findViewByName<engine::ui::Text*>(popup, "score");
        // Read before this win is stored, so it tells whether the level had been won earlier.
        // storeWin does not change the field, which keeps that meaning while the flights run.
        isLevelWon = engine::UserDefault::getInstance()->getBoolForKey(winKey(level).c_str(), false);
        // A repeated win earns no stars, so its three pictures are hidden. They stay in place, and
        // getPkReward can still move them unseen.
        if (isLevelWon) {
            for (engine::Sprite* picture : {gemSprite, starSprite, giftSprite}) {
                if (picture != nullptr) {
                    picture->setVisible(false);
                }
            }
        } else {
            HomeDecoManager::getInstance()->pkWinRandomIcon();
        }
        // Two debts are tracked apart: every win owes the commit in getPkReward, while only a
        // first win owes stars. Whoever pays a debt clears its flag, be it the reward step, the
        // star's flight or settlePendingWin.
        _rewardPending = true;
        _starsPending = !isLevelWon;
    } else {
        playOnce(timeline, "defeat_in", "defeat_sandby");
        popupScoreText = findViewByName<engine::ui::Text*>(popup, "d_score");
    }
    if (popupScoreText != nullptr) {
        popupScoreText->setString(std::to_string(playerScore));
    }
    helper->unlockScreen(nullptr);
}

// MoveTo works in the coordinates of the flier's parent, so the target's middle goes through world
// space and back into that parent's space. For a target of 80 by 60, the point converted is (40,
// 30) in the target's own space. A flier without a parent gets the world position.
Vec2 PKScene::targetIn(engine::Node* flier, engine::Node* target) {
    const engine::Size& size = target->getContentSize();
    const Vec2 world = target->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    return flier->getParent() != nullptr ? flier->getParent()->convertToNodeSpace(world) : world;
}

void PKScene::getPkReward() {
    // Cleared before the commit so that a later settlePendingWin does not commit the same win
    // again. The flag is not tested here, so a caller must make sure that this step runs only once
    // per win.
    _rewardPending = false;
    LVManager::getInstance()->commitOperating();
    engine::Node* barRoot = buttonLayer != nullptr ? buttonLayer->getRootNode() : nullptr;
    engine::Node* badge = barRoot != nullptr ? barRoot->findByName("btn_lv") : nullptr;
    if (gemSprite != nullptr && badge != nullptr) {
        gemSprite->setGlobalZOrder(FLIGHT_GLOBAL_Z);
        gemSprite->runAction(
            engine::Sequence::create({engine::MoveTo::create(FLIGHT_SECONDS, targetIn(gemSprite, badge)),
                                      engine::FadeOut::create(FADE_SECONDS), engine::RemoveSelf::create()}));
    }
    engine::Node* counterStar = coinLayer != nullptr && coinLayer->getRootNode() != nullptr
                                    ? coinLayer->getRootNode()->findByName("star")
                                    : nullptr;
    if (counterStar == nullptr || starSprite == nullptr) {
        _starsPending = false;  // no counter to fly to: the step ends here, as without a map button
        return;
    }
    starSprite->setGlobalZOrder(FLIGHT_GLOBAL_Z);
    // The target is worked out now and kept in a field, because flyStar starts only after
    // STAR_DELAY and takes no arguments.
    _starTarget = targetIn(starSprite, counterStar);
    // The key lets btnClick cancel a flight that has not started yet; a flight already under way
    // is not stopped by unscheduling.
    scheduleOnce([this](float) { flyStar(); }, STAR_DELAY, STAR_FLIGHT_KEY);

    engine::Node* mapButton = barRoot != nullptr ? barRoot->findByName("btn_map") : nullptr;
    if (mapButton == nullptr || giftSprite == nullptr) {
        return;
    }
    giftSprite->setGlobalZOrder(FLIGHT_GLOBAL_Z);
    _giftTarget = targetIn(giftSprite, mapButton);
    scheduleOnce([this](float) { flyGift(); }, GIFT_DELAY, GIFT_FLIGHT_KEY);
    // The win is stored as soon as the gift is scheduled, without waiting for the flights to end.
    // Both early returns above leave before this write.
    storeWin();
}

void PKScene::storeWin() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(winKey(level).c_str(), true);
    // Flushed at once so that the win does not wait for some later write of the settings.
    store->flush();
}

void PKScene::flyStar() {
    // previewChanged may have removed the popup and cleared the pointer during the delay.
    if (starSprite == nullptr) {
        return;
    }
    starSprite->runAction(engine::Sequence::create(
        {engine::MoveTo::create(FLIGHT_SECONDS, _starTarget), engine::FadeOut::create(FADE_SECONDS),
         engine::RemoveSelf::create(), engine::CallFunc::create([this] {
             // The flag makes the payment happen once: if settlePendingWin paid while the star was
             // flying, it is already false here and nothing is added. On a repeated win it was
             // never set.
             if (!isLevelWon && _starsPending) {
                 _starsPending = false;
                 KVRManager::getInstance()->addVGC(WIN_STARS);
                 if (coinLayer != nullptr) {
                     coinLayer->updateUI();
                 }
             }
         }),
         engine::RemoveSelf::create()}));
}

void PKScene::flyGift() {
    // On a repeated win the gift is hidden and need not fly. Otherwise it only fades out at the
    // map button and stays in the popup's tree until the popup goes.
    if (isLevelWon || giftSprite == nullptr) {
        return;
    }
    giftSprite->runAction(engine::Sequence::create(
        {engine::MoveTo::create(FLIGHT_SECONDS, _giftTarget), engine::FadeOut::create(FADE_SECONDS)}));
}

// Pays whatever the animation has not paid yet. Before the reward step both flags may be set,
// giving the commit, the stored win and the stars; with the star still on its way, only the stars
// are left. Each flag is cleared before its payment, so repeated calls add nothing.
void PKScene::settlePendingWin() {
    if (_rewardPending) {
        _rewardPending = false;
        LVManager::getInstance()->commitOperating();
        storeWin();
    }
    if (_starsPending) {
        _starsPending = false;
        KVRManager::getInstance()->addVGC(WIN_STARS);
        // The stars are added in any case; only the redraw depends on the counter being on a
        // running scene, since this may be called while the scene is going.
        if (coinLayer != nullptr && coinLayer->isRunning()) {
            coinLayer->updateUI();
        }
    }
}

void PKScene::previewChanged(bool shown) {
    if (!shown) {
        return;
    }
    if (buttonLayer != nullptr) {
        if (engine::Node* done = buttonLayer->getRootNode()->findByName("btn_done")) {
            done->setVisible(true);
        }
    }
    if (popup != nullptr) {
        popup->removeFromParent();
        popup = nullptr;
        // These point into the popup's tree, so they are cleared together with it; flyStar and
        // flyGift test them before use.
        gemSprite = starSprite = giftSprite = nullptr;
        popupScoreText = nullptr;
    }
    if (pkTimeline != nullptr) {
        pkTimeline->play("vx_out", false);
    }
    for (engine::ui::Text* text : {playerScoreText, rivalScoreText}) {
        if (text != nullptr) {
            text->setVisible(false);
        }
    }
}

void PKScene::btnClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (type != engine::ui::TouchEventType::ENDED || node == nullptr) {
        return;
    }
    const std::string name = node->getName();
    SceneSwitcher* switcher = SceneSwitcher::getInstance();
    if (name == "btn_done") {
        // Waiting steps are cancelled before settling. getPkReward does not test _rewardPending,
        // so if it still ran afterwards it would commit the win a second time.
        for (const char* key : {REWARD_KEY, STAR_FLIGHT_KEY, GIFT_FLIGHT_KEY}) {
            unschedule(key);
        }
        settlePendingWin();
        ZNAudioUtil::getInstance()->playEffect(CLICK_SOUND, false);
        if (buttonLayer != nullptr) {
            buttonLayer->setPreviewActionCallBack([](bool) {});
        }
    } else if (name == "btn_map") {
        if (switcher != nullptr) {
            switcher->enterScene(SceneSwitcher::SCENE_MAP, SceneSwitcher::ADS_DEFAULT);
        }
    } else if (name == "btn_restart") {
        // As for "btn_done", cancel first and then settle, here before the scene is replaced.
        for (const char* key : {REWARD_KEY, STAR_FLIGHT_KEY, GIFT_FLIGHT_KEY}) {
            unschedule(key);
        }
        settlePendingWin();
        if (switcher != nullptr) {
            switcher->replaceScene(SceneSwitcher::SCENE_DRESSUP);
        }
    } else if (name == "btn_next") {
        ModuleSettlementLayer::showInNode(this, [] {
            // The switcher is fetched again when the callback runs, and nothing of this scene is
            // captured, so the callback does not depend on the scene still existing.
            if (SceneSwitcher* later = SceneSwitcher::getInstance()) {
                later->enterScene(SceneSwitcher::SCENE_HOMEDECO, SceneSwitcher::ADS_DEFAULT);
            }
        });
    }
}

// --- the scene's own photo frame (nothing opens it) ------------------------------------------------------

void PKScene::startCapture() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::LayerColor* flash =
        engine::LayerColor::create(engine::Color4B(255, 255, 255, 180), visible.width, visible.height);
    NodeHelper::getInstance()->setLayerColorCenterOfScreen(flash);
    flash->setVisible(false);
    addToUILayer(flash, 0);
    flash->runAction(engine::Sequence::create({engine::Blink::create(0.35f, 2),
                                               engine::CallFunc::create([this] { showPhotoFrame(); }),
                                               engine::RemoveSelf::create()}));
}

void PKScene::showPhotoFrame() {
    engine::Sprite* frame = engine::Sprite::create(FRAME_PICTURE);
    engine::Sprite* photo = engine::Sprite::create(PHOTO_PICTURE);
    if (frame == nullptr || photo == nullptr) {
        engine::log("The photo frame's pictures cannot be loaded: no photo is taken.");
        return;
    }
    const engine::Size photoSize = photo->getContentSize();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The field holds its own reference to the capture, which therefore outlasts this call. If the
    // capture fails, the frame still opens, with the photo picture alone.
    engine::setRetained(captureTexture, NodeHelper::getInstance()->captureScreenWithSize(
                                            {getBgLayer(), getContentLayer()}, photoSize));

    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 160));
    dim->setName(FRAME_LAYER_NAME);
    NodeHelper::getInstance()->setLayerColorCenterOfScreen(dim);
    addToUILayer(dim, BAR_Z);

    frame->setName("photo_frame");
    ZNVisibleRect::setPosition(frame, 320, 480, BORDER_CENTER, BORDER_CENTER);
    frame->addChild(photo, 100);
    const engine::Size frameSize = frame->getContentSize();
    photo->setPosition(Vec2(frameSize.width / 2, frameSize.height / 2 + 43));
    // This replaces the order of 100 given to addChild: a negative order draws the photo before
    // its parent, so the frame's picture lies over the photo's edges.
    photo->setLocalZOrder(-1);
    if (captureTexture != nullptr) {
        engine::Sprite* shot = engine::Sprite::createWithTexture(captureTexture->getSprite()->getTexture());
        // Render textures keep their rows from the bottom up, so the shot would otherwise stand on
        // its head.
        shot->setFlippedY(true);
        shot->setPosition(Vec2(photoSize.width / 2, photoSize.height / 2));
        // The larger ratio makes a screen-sized picture cover the photo on both axes. With a photo
        // of 400 by 300 and a screen of 640 by 960, the ratios are 0.625 and 0.3125; 0.625 gives
        // 400 by 600, while the smaller one would leave the sides bare at 200 by 300.
        shot->setScale(std::max(photoSize.width / visible.width, photoSize.height / visible.height));
        photo->addChild(shot);
    }
    // The frame hangs inside a grid node because the page turn runs on the grid, bending the frame
    // together with its photo and buttons.
    pageGrid = engine::NodeGrid::create();
    pageGrid->setContentSize(visible);
    dim->addChild(pageGrid, BAR_Z);
    pageGrid->setTarget(frame);
    pageGrid->addChild(frame);
    // frameSize is captured by reference, which holds only because this helper is called before
    // the function returns. The touch listener stored in the button captures just the scene.
    auto button = [this, frame, &frameSize](const char* picture, const char* name, float dx) {
        engine::ui::Button* made = engine::ui::Button::create(picture);
        made->setName(name);
        made->setPosition(Vec2(frameSize.width / 2 + dx, 60));
        made->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { btnClick(sender, type); });
        frame->addChild(made);
    };
    button(SAVE_PICTURE, "btn_save", 80);
    button(SHARE_PICTURE, "btn_share", -80);

    engine::NodeGrid* grid = pageGrid;
    NodeHelper::getInstance()->addNodeEvent(dim, [this, grid](NodeHelper::_EventParams params) {
        if (!params.isTouchEndedInSide()) {
            return;
        }
        ZNAudioUtil::getInstance()->playEffect(CLICK_SOUND, false);
        // Locked for the length of the page turn so that a second tap cannot start another one;
        // the callback unlocks the screen before it removes the frame.
        NodeHelper::getInstance()->lockScreen(nullptr);
        grid->runAction(engine::Sequence::create(engine::PageTurn3D::create(0.5f, engine::Size(10, 15)),
                                                 engine::CallFunc::create([this] {
                                                     NodeHelper::getInstance()->unlockScreen(nullptr);
                                                     hidePhotoFrame();
                                                 })));
    });
}

void PKScene::hidePhotoFrame() {
    // Found by the name given in showPhotoFrame, so closing when no frame is open removes nothing,
    // though the ad is still requested. The grid goes with this layer, hence the pointer reset
    // below.
    if (engine::Node* dim = getUILayer()->getChildByName(FRAME_LAYER_NAME)) {
        dim->removeFromParent();
    }
    pageGrid = nullptr;
    ZNAdsManager::getInstance()->showFullAds("main");
}

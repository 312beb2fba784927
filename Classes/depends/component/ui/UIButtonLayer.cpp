// The button bar: its set-up (platform buttons, level badge, share receiver), the button table and the
// check boxes, the timeline and node actions scenes play on it; then the preview, the photo frame and the
// share reward.
#include "depends/component/ui/UIButtonLayer.h"

#include <algorithm>
#include <ctime>

#include "component/config/GamePlatform.h"
#include "component/helper/NodeHelper.h"
#include "component/helper/OneShotParticle.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/LVLayer.h"
#include "component/progress/LVManager.h"
#include "depends/component/ui/PopDialog.h"
#include "depends/component/ui/SceneSwitcher.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/analytics/ZNAnalysis.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "depends/znlibrary/social/ZNSocialNetwork.h"
#include "depends/znlibrary/systemfunction/ZNSystemFunction.h"
#include "engine/base/Log.h"
#include "engine/base/WeakPtr.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/NodeGrid.h"
#include "engine/nodes/PageTurn3D.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/platform/EngineThread.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

using engine::Node;
using engine::Ref;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::CheckBox;
using engine::ui::TouchEventType;

namespace {

// Names of the layouts' nodes.
constexpr const char* MUSIC_NAME = "btn_music";
// These names are more than lookup keys: runButtonRow picks a button's action by comparing its
// current name with them, so renaming a button at run time changes what a tap on it does.
constexpr const char* HOME_NAME = "btn_home";
constexpr const char* MAP_NAME = "btn_map";
constexpr const char* NEXT_NAME = "btn_next";
constexpr const char* PREVIOUS_NAME = "btn_pre";
constexpr const char* FOLD_NAME = "fold";
constexpr const char* RATE_US_NAME = "btn_rateus";
constexpr const char* MORE_GAMES_NAME = "";
constexpr const char* REWARD_NAME = "";
constexpr const char* DONE_NAME = "btn_done";
constexpr const char* PHOTOS_NAME = "btn_photos";
constexpr const char* RESTART_NAME = "btn_Restart";
constexpr const char* CLOSE_NAME = "btn_close";
constexpr const char* PARENTS_NAME = "btn_forparrents";
constexpr const char* LEVEL_HOLDER_NAME = "btn_lv";
constexpr const char* SAVE_NAME = "btn_save";
constexpr const char* SHARE_NAME = "btn_share";
// This name comes from showPhotoFrame rather than from a layout; shownFrame searches the UI layer
// for it to tell whether the frame is open.
constexpr const char* FRAME_LAYER_NAME = "name_frame";
constexpr const char* FRAME_NAME = "photo_frame";
constexpr const char* BANNER_HOLDER_NAME = "remove_banner";

constexpr const char* FOLD_OPEN_ANIMATION = "btn_fold_open";
constexpr const char* FOLD_CLOSE_ANIMATION = "btn_fold_unfold";
constexpr const char* ENTER_ANIMATION = "btn_in";
constexpr const char* EXIT_ANIMATION = "btn_out";

constexpr const char* BACK_PICTURE = "ui/public/button/btn_back.png";
constexpr const char* NEXT_PICTURE = "ui/public/button/btn_next.png";
constexpr const char* PHOTOS_PICTURE = "ui/public/button/btn_photos.png";
constexpr const char* DONE_PICTURE = "ui/public/button/btn_done.png";
constexpr const char* MAP_PICTURE = "ui/public/button/btn_map.png";
constexpr const char* FRAME_PICTURE = "content/photos/photos_bg.png";
constexpr const char* PHOTO_AREA_PICTURE = "content/photos/photos.png";
constexpr const char* SAVE_PICTURE = "content/photos/btn_save.png";
constexpr const char* SHARE_PICTURE = "content/photos/btn_share.png";
constexpr const char* FINISH_PARTICLE = "particle/finish_2.plist";
constexpr const char* RATE_US_LAYOUT = "res/rateus.csb";
constexpr const char* GIFT_LAYOUT = "res/gift_star.csb";

constexpr const char* CAMERA_SOUND = "sound/ui/bt_camera.mp3";
constexpr const char* FOLD_SOUND = "sound/ui/bt_folder.mp3";

// Longer than FLASH_SECONDS, so after a tap on the photos button the flash (0.35 s) has ended and
// the frame is up before touches are let in again at 0.5 s.
constexpr float LOCK_SECONDS = 0.5f;
constexpr float PHOTOS_RISE = 200.0f;
constexpr float PHOTOS_RISE_SECONDS = 0.3f;
constexpr float FLASH_SECONDS = 0.35f;
constexpr float PAGE_TURN_SECONDS = 0.5f;
// 12 hours of 3600 seconds.
constexpr int SLOT_SECONDS = 43200;

void playClick() {
    ZNAudioUtil::getInstance()->playEffect(ZNAudioUtil::CLICK_SOUND, false);
}

// Unlocks the running scene after the delay, by an action on `node` (which dies with it).
void unlockAfter(Node* node, float seconds) {
    node->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create([] {
                                                 NodeHelper::getInstance()->unlockScreen(nullptr);
                                             })));
}

// The bar that receives the sharing service's results; only the engine thread reads or writes it.
UIButtonLayer* shareReceiver = nullptr;

// A new bar may register before the old one is destroyed, for instance while scenes change. The
// comparison keeps the old bar's destructor from clearing the callback that already belongs to the
// new one.
void stopReceivingShares(UIButtonLayer* bar) {
    if (shareReceiver == bar) {
        shareReceiver = nullptr;
        ZNSocialNetwork::getInstance()->shareResultCallback.clear();
    }
}

// Gives the button a picture and a name, when there is such a button.
void renameButton(Button* button, const char* picture, const char* name) {
    if (button) {
        button->loadTextures(picture, "", "");
        button->setName(name);
    }
}

}  // namespace

// Initialisation can fail, so it is kept out of the constructor. A failed bar is deleted at once;
// a good one goes to the release pool, and the caller must retain it or add it to a parent to keep
// it.
UIButtonLayer* UIButtonLayer::create(const std::string& layout, bool previewEnabled) {
    auto* bar = new UIButtonLayer();
    if (!bar->initWithLayout(layout, previewEnabled)) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

UIButtonLayer::~UIButtonLayer() {
    stopReceivingShares(this);
    engine::clearRetained(_logo);
    engine::clearRetained(_levelBadge);
    engine::clearRetained(_capture);
}

// The order matters: initPreview reads the flag that setPreviewEnable stores, and the layout must
// be loaded before any button can be found. Share results are requested last, so a bar whose
// layout failed never becomes the receiver.
bool UIButtonLayer::initWithLayout(const std::string& layout, bool previewEnabled) {
    if (layout.empty() ? !DGLayer::init() : !initWithCSBFile(layout)) {
        return false;
    }
    setPreviewEnable(previewEnabled);
    initPreview();
    if (engine::ui::Timeline* timeline = getActionTimeLine()) {
        timeline->setLastFrameCallFunc(_lastFrameDelegate);
    }
    showPlatformButtons();
    addLevelBadge();
    listenToShares();
    return true;
}

// Both buttons start hidden and disabled, so the early return leaves them that way; past it only
// the music box is brought back. The layouts need not contain these nodes, as a missing one is
// skipped.
void UIButtonLayer::showPlatformButtons() {
    auto* music = findViewByName<CheckBox*>(getRootNode(), MUSIC_NAME);
    auto* parents = findViewByName<Button*>(getRootNode(), PARENTS_NAME);
    auto hide = [](engine::ui::Widget* widget) {
        if (widget) {
            widget->setVisible(false);
            widget->setEnabled(false);
        }
    };
    hide(parents);
    hide(music);
    if (!GamePlatform::isReleasePlatform(1)) {
        return;
    }
    if (music) {
        music->setEnabled(true);
        music->setVisible(true);
        // Selected means the sound is off.
        music->setSelected(!ZNAudioUtil::getInstance()->getAudioState());
    }
    if (GamePlatform::getReleasePlatform() == 3) {
        hide(findViewByName<Button*>(getRootNode(), RATE_US_NAME));
        hide(parents);
    }
}

void UIButtonLayer::addLevelBadge() {
    LVLayer* badge = LVLayer::create();
    if (!badge) {
        return;
    }
    badge->setAnchorPoint(engine::Vec2(0, 0));
    badge->setLevel(LVManager::getInstance()->getLevel());
    // Retained before the holder is looked up, so the badge stays available through getLVLayer
    // even in a layout without "btn_lv".
    setLVLayer(badge);
    if (auto* holder = findViewByName<Button*>(getRootNode(), LEVEL_HOLDER_NAME)) {
        holder->addChild(badge);
    }
}

void UIButtonLayer::setLogo(engine::Sprite* logo) {
    engine::setRetained(_logo, logo);
}

void UIButtonLayer::setLVLayer(LVLayer* badge) {
    engine::setRetained(_levelBadge, badge);
}

void UIButtonLayer::onEnter() {
    StudioLayer::onEnter();
}

void UIButtonLayer::onExit() {
    StudioLayer::onExit();
}

// --- scenes' actions on the bar -------------------------------------------------------------------------

void UIButtonLayer::playUIAction(const std::string& animation, bool loop) {
    if (engine::ui::Timeline* timeline = getActionTimeLine()) {
        timeline->play(animation, loop);
    }
}

void UIButtonLayer::playUIAction(const std::string& nodeName, engine::Action* action) {
    Node* node = findViewByName<Node*>(getRootNode(), nodeName);
    if (node && action) {
        node->runAction(action);
    }
}

void UIButtonLayer::stopUIAction(const std::string& nodeName) {
    if (Node* node = findViewByName<Node*>(getRootNode(), nodeName)) {
        node->stopAllActions();
    }
}

void UIButtonLayer::playEnterAction() {
    playUIAction(ENTER_ANIMATION, false);
}

void UIButtonLayer::playExitAction() {
    playUIAction(EXIT_ANIMATION, false);
}

void UIButtonLayer::setButtonVisable(const std::string& name, bool visible) {
    if (auto* button = findViewByName<Button*>(getRootNode(), name)) {
        button->setVisible(visible);
    }
}

// One swing turns to 10 degrees, then to -10, then back to 0, in 0.3 + 0.5 + 0.2 = 1 second, so
// the two take 2 seconds. The lambda builds fresh actions for each swing, because an action object
// keeps its own running state and cannot stand twice in a sequence.
void UIButtonLayer::playRewardBtnAnimate() {
    auto* button = findViewByName<Button*>(getRootNode(), REWARD_NAME);
    if (!button) {
        return;
    }
    auto swing = [] {
        return engine::Sequence::create(engine::RotateTo::create(0.3f, 10.0f),
                                        engine::RotateTo::create(0.5f, -10.0f),
                                        engine::RotateTo::create(0.2f, 0.0f));
    };
    button->runAction(engine::Sequence::create(swing(), swing()));
}

// --- buttons and check boxes ----------------------------------------------------------------------------

void UIButtonLayer::onButtonClick(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) {
        return;
    }
    // A row or the delegate may change the scene and drop the last reference to the bar; the guard
    // keeps it alive until this method has returned.
    engine::RetainGuard keep(this);
    auto* button = dynamic_cast<Button*>(sender);
    if (button) {
        runButtonRow(button, button->getName());
    }
    if (_delegate) {
        // The copy keeps the function alive while it runs, even if the scene calls setDelegate
        // from inside it.
        const Delegate delegate = _delegate;
        delegate(sender, TouchEventType::ENDED);
    }
}

// The first matching row wins. With the preview on, one button plays two parts: the map button is
// "btn_map" and just clicks, but after previewIn it is "btn_pre" and leads to hidePreview. With
// the preview off, the rows that test _previewEnabled are passed over and such a tap is left to
// the delegate.
void UIButtonLayer::runButtonRow(Button* button, const std::string& name) {
    if (name == HOME_NAME) {
        if (SceneSwitcher* switcher = SceneSwitcher::getInstance()) {
            switcher->dialogEnterScene(SceneSwitcher::SCENE_HOME, button, SceneSwitcher::ADS_DEFAULT);
        }
        playClick();
    } else if (name == MORE_GAMES_NAME) {
        ZNSystemFunction().showMoreGame();
        playClick();
    } else if (name == PARENTS_NAME) {
        ZNSystemFunction().showPrivacy();
        playClick();
    } else if (name == RATE_US_NAME) {
        // The rating is started from the dialog's callback, not by the tap itself.
        PopDialog::showInNode(
            this, "", [] { ZNSystemFunction().rateUs(); }, nullptr, nullptr, RATE_US_LAYOUT);
        playClick();
    } else if (name == MAP_NAME) {
        playClick();
    } else if (name == PHOTOS_NAME && _previewEnabled) {
        // The lock stops a second tap from starting another capture while the flash still blinks.
        // The unlock is an action on the bar, independent of the capture's own sequence.
        startCapture();
        NodeHelper::getInstance()->lockScreen(nullptr);
        unlockAfter(this, LOCK_SECONDS);
        ZNAudioUtil::getInstance()->playEffect(CAMERA_SOUND, false);
    } else if (name == PREVIOUS_NAME && _previewEnabled) {
        hidePreview();
        playClick();
    } else if (name == DONE_NAME && _previewEnabled) {
        NodeHelper::getInstance()->lockScreen(nullptr);
        // Ends whatever a scene still plays on this button, for example through playUIAction,
        // before the bar's exit animation takes over.
        button->stopAllActions();
        if (engine::ParticleSystemQuad* particle = oneShotParticle(FINISH_PARTICLE)) {
            addToUILayer(particle, 100, 0);
            ZNVisibleRect::setPosition(particle, 50, 50, BORDER_RIGHT, BORDER_TOP);
        }
        showPreview();
        unlockAfter(this, LOCK_SECONDS);
        playClick();
    } else if (name == RESTART_NAME && _previewEnabled) {
        // The frame goes first, then the bar returns to its starting buttons. hidePhotoFrame does
        // nothing when no frame is open, so the row also works straight from the preview.
        hidePhotoFrame();
        hidePreview();
        playClick();
    } else if (name == CLOSE_NAME && _previewEnabled) {
        hidePhotoFrame();
        playClick();
    } else if (name == SAVE_NAME) {
        playClick();
        savePhoto();
    } else if (name == SHARE_NAME) {
        // The frame stays open and the capture is kept, so the same picture can be shared again or
        // saved afterwards.
        sharePhoto();
    } else if (name == NEXT_NAME) {
        playClick();
    }
}

void UIButtonLayer::onCheckBoxClick(Ref* sender, CheckBox::EventType type) {
    auto* box = dynamic_cast<CheckBox*>(sender);
    if (!box) {
        return;
    }
    if (box->getName() == FOLD_NAME) {
        if (engine::ui::Timeline* timeline = getActionTimeLine()) {
            // A selected fold box plays the opening animation, a deselected one the closing
            // animation. The sound belongs to the animation: without a timeline neither is played.
            timeline->play(type == CheckBox::EventType::SELECTED ? FOLD_OPEN_ANIMATION : FOLD_CLOSE_ANIMATION,
                           false);
            ZNAudioUtil::getInstance()->playEffect(FOLD_SOUND, false);
        }
    } else if (box->getName() == MUSIC_NAME) {
        // The switch comes before the click, so the click is played under the new sound setting.
        ZNAudioUtil::getInstance()->switchAllAudio();
        playClick();
    }
}

// --- share results --------------------------------------------------------------------------------------

void UIButtonLayer::listenToShares() {
    shareReceiver = this;
    engine::WeakPtr<UIButtonLayer> bar(this);
    ZNSocialNetwork::getInstance()->shareResultCallback.set(
        [bar](int result) { postShareResult(bar, result); });
}

// Takes the same posted route as a result from the service, so the caller may be on any thread.
void UIButtonLayer::initShareRewardUI(int result) {
    postShareResult(this, result);
}

void UIButtonLayer::postShareResult(engine::WeakPtr<UIButtonLayer> bar, int result) {
    // Results come on a Java thread: only the weak reference crosses to the engine thread, where a result
    // for a bar that has gone meanwhile is dropped.
    engine::EngineThread::post([bar, result] {
        // The lookup and the payment run in one task on the engine thread, where bars are also
        // used and destroyed, so the bar cannot vanish between the two.
        if (UIButtonLayer* shown = bar.get()) {
            shown->payShareReward(result);
        }
    });
}

// Integer division gives the slot number: second 1,700,000,000 / 43200 is 39351, and the number
// becomes 39352 at second 1,700,006,400. The trip through local time and mktime leads back to
// seconds since the epoch, so slots change by epoch time and not at local midnight.
int UIButtonLayer::currentShareSlot() {
    int64_t seconds = 0;
    int64_t microseconds = 0;
    engine::Clock::timeOfDay(&seconds, &microseconds);
    std::tm local = engine::Clock::localTime(static_cast<std::time_t>(seconds));
    const std::time_t back = std::mktime(&local);
    return static_cast<int>(back / SLOT_SECONDS);
}

// Pays when the result is above 0 and the slot is later than the stored one. With 39351 stored, a
// second share in slot 39351 gives 0 and pays nothing, and a clock set back to slot 39350 gives -1
// and pays nothing either. A store without the key counts as slot 0.
void UIButtonLayer::payShareReward(int result) {
    const int slot = currentShareSlot();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const int last = store->getIntegerForKey(SHARE_REWARD_KEY, 0);
    ZNAnalysis::getInstance()->sendEvent("SharePhotoID", "success");
    if (result <= 0 || static_cast<int64_t>(slot) - last <= 0) {  // a stored slot may be any int
        return;
    }
    // The slot is used up and written out before the popup appears, so a second result arriving
    // while the popup is open, or after a restart in the same slot, finds it taken.
    store->setIntegerForKey(SHARE_REWARD_KEY, slot);
    store->flush();

    Node* popup = engine::ui::LayoutReader::createNode(GIFT_LAYOUT);
    if (!popup) {
        return;
    }
    // The size has to be set before doLayoutTree, which lays the popup's children out from it.
    popup->setContentSize(engine::Director::getInstance()->getVisibleSize());
    engine::ui::doLayoutTree(popup);
    addChild(popup, 100);
    engine::ui::Timeline* timeline = engine::ui::LayoutReader::createTimeline(GIFT_LAYOUT);
    if (timeline) {
        // Run as the popup's action, the timeline advances with the popup and stops with it. It
        // has to be running before the animations below can move.
        popup->runAction(timeline);
    }
    if (auto* quantity = findViewByName<engine::ui::Text*>(popup, "quantity")) {
        quantity->setString(std::to_string(SHARE_REWARD_STARS));
    }
    if (timeline) {
        timeline->play("gift_in", false);
        // "gift_in" plays once, and its last frame starts the looping "gift_standby". The hook is
        // a one-time one, so the end of each standby loop does not start it again.
        NodeHelper::callOnceAtLastFrame(timeline, [timeline] { timeline->play("gift_standby", true); });
    }
    findViewByName<Button*>(popup, "btn_get", [popup](Ref*, TouchEventType type) {
        if (type != TouchEventType::ENDED) {
            return;
        }
        // The counter is looked up now, so a counter that came or went while the popup was open is seen;
        // without one the stars go to the wallet all the same.
        CoinLayer::rewardInRunningScene(SHARE_REWARD_STARS, ZNVisibleRect::getCenterOfScene());
        // Kept last, because removing the popup can destroy it together with the button whose
        // listener is running.
        popup->removeFromParent();
    });
}

// --- the preview ----------------------------------------------------------------------------------------

void UIButtonLayer::initPreview() {
    if (!_previewEnabled || !getRootNode()) {
        return;
    }
    renameButton(findViewByName<Button*>(getRootNode(), NEXT_NAME), DONE_PICTURE, DONE_NAME);
    _photosButton = Button::create(PHOTOS_PICTURE);
    _photosButton->setName(PHOTOS_NAME);
    _photosButton->setAnchorPoint(Vec2(0.5f, 0.0f));
    // Feeds the same handler as the layout's buttons, so the photos button gets its row, its lock
    // and the delegate call like the others.
    _photosButton->addTouchEventListener(
        [this](Ref* sender, TouchEventType type) { onButtonClick(sender, type); });
    // With the anchor on its bottom edge and an offset of minus its own height, the button waits
    // just below the screen: a picture 120 high is placed at -120, so its top touches the border.
    // previewIn later raises it by 200.
    ZNVisibleRect::setPosition(_photosButton, 320, -_photosButton->getContentSize().height, BORDER_CENTER,
                               BORDER_BOTTOM);
    _photosButton->setVisible(false);
    addToUILayer(_photosButton, 0, 0);
}

// Starts a change in two steps: "btn_out" plays with the old buttons, and its last frame calls
// previewIn, which swaps them and plays "btn_in". The hook is set before the animation starts, and
// the scene is told true before the bar moves.
void UIButtonLayer::showPreview() {
    engine::ui::Timeline* timeline = getActionTimeLine();
    if (timeline) {
        timeline->setLastFrameCallFunc([this] { previewIn(); });
    }
    if (_previewCallback) {
        const PreviewCallback callback = _previewCallback;
        callback(true);
    }
    playUIAction(EXIT_ANIMATION, false);
}

void UIButtonLayer::previewIn() {
    // Cleared first, because the "btn_in" started below ends with a last frame too and would
    // otherwise call this method again and again. The timeline is not tested for null, since this
    // method is called by the timeline itself.
    getActionTimeLine()->clearLastFrameCallFunc();
    // The swap falls between the exit and the enter animation. From here on the map button leads
    // back to the dressing and the done button is a plain "btn_next", whose meaning the scene's
    // delegate decides.
    renameButton(findViewByName<Button*>(getRootNode(), MAP_NAME), BACK_PICTURE, PREVIOUS_NAME);
    renameButton(findViewByName<Button*>(getRootNode(), DONE_NAME), NEXT_PICTURE, NEXT_NAME);
    playUIAction(ENTER_ANIMATION, false);
    if (_photosButton) {
        _photosButton->runAction(engine::Sequence::create(
            engine::Show::create(), engine::MoveBy::create(PHOTOS_RISE_SECONDS, Vec2(0, PHOTOS_RISE))));
    }
}

// Mirrors showPreview, with previewOut as the step at the last frame. The photos button slides
// down by the same 200 it was raised and is hidden after the move, not before, so the slide can be
// seen.
void UIButtonLayer::hidePreview() {
    if (engine::ui::Timeline* timeline = getActionTimeLine()) {
        timeline->setLastFrameCallFunc([this] { previewOut(); });
    }
    playUIAction(EXIT_ANIMATION, false);
    if (_photosButton) {
        _photosButton->runAction(engine::Sequence::create(
            engine::MoveBy::create(PHOTOS_RISE_SECONDS, Vec2(0, -PHOTOS_RISE)), engine::Hide::create()));
    }
}

// Puts the names and pictures of the starting state back, so the next tap on done can start a
// preview again. The hook is cleared first for the same reason as in previewIn.
void UIButtonLayer::previewOut() {
    getActionTimeLine()->clearLastFrameCallFunc();
    Button* back = findViewByName<Button*>(getRootNode(), PREVIOUS_NAME);
    Button* next = findViewByName<Button*>(getRootNode(), NEXT_NAME);
    renameButton(back, MAP_PICTURE, MAP_NAME);
    renameButton(next, DONE_PICTURE, DONE_NAME);
    playUIAction(ENTER_ANIMATION, false);
    if (_previewCallback) {
        const PreviewCallback callback = _previewCallback;
        callback(false);
    }
    // Looked up after the callback, so a holder the scene has already removed there is simply not
    // found.
    if (Node* banner = getBgLayer()->getChildByName(BANNER_HOLDER_NAME)) {
        banner->removeFromParent();
    }
}

// --- the photo frame ------------------------------------------------------------------------------------

void UIButtonLayer::startCapture() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::LayerColor* flash = engine::LayerColor::create(engine::Color4B(255, 255, 255, 180));
    flash->setContentSize(visible);
    flash->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Layers ignore their anchor when positioned by default. With that turned off, the middle
    // anchor at half the visible size covers the screen: on 640 x 960 it sits at (320, 480) and
    // reaches from 0 to 640 and 0 to 960.
    flash->setIgnoreAnchorPointForPosition(false);
    flash->setPosition(Vec2(visible.width * 0.5f, visible.height * 0.5f));
    flash->setVisible(false);
    addToUILayer(flash, 0, 0);
    flash->runAction(engine::Sequence::create(engine::Blink::create(FLASH_SECONDS, 2),
                                              engine::CallFunc::create([this] { showPhotoFrame(); }),
                                              engine::RemoveSelf::create()));
}

// Asks the node tree instead of _frameLayer, so the answer follows what is really on the UI layer.
Node* UIButtonLayer::shownFrame() const {
    return getUILayer()->getChildByName(FRAME_LAYER_NAME);
}

// Takes the photo and builds the frame around it. The capture is made before the dark layer is
// added, and the nodes nest as frame layer, page grid, frame, then photo and buttons, so removing
// the frame layer removes them together.
void UIButtonLayer::showPhotoFrame() {
    ZNAdsManager::getInstance()->showBannerAds();
    if (_photosButton) {
        _photosButton->setVisible(false);
    }
    engine::Sprite* frame = engine::Sprite::create(FRAME_PICTURE);
    engine::Sprite* area = engine::Sprite::create(PHOTO_AREA_PICTURE);
    if (!frame || !area) {
        engine::log("The photo frame's pictures cannot be loaded: no photo is taken.");
        ZNAdsManager::getInstance()->removeBannerAds();
        return;
    }
    const engine::Size photo = area->getContentSize();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    // The logo is lent to the last capture layer for the picture. It must leave its old parent
    // first, as a node can have just one, and the bar's own reference keeps it alive meanwhile.
    // Anchored at its bottom right corner, it ends 20 from the right edge: x is 620 on a screen
    // 640 wide.
    if (_logo && !_captureLayers.empty()) {
        _logo->stopAllActions();
        _logo->removeFromParent();
        _logo->setAnchorPoint(Vec2(1.0f, 0.0f));
        _logo->setScale(1.5f);
        _logo->setPosition(Vec2(visible.width - 20, 180));
        _captureLayers.back()->addChild(_logo, 65534);
        // Runs at the next frame, after the capture below.
        _logo->runAction(engine::RemoveSelf::create());
    }
    engine::RenderTexture* capture = NodeHelper::getInstance()->captureScreenWithSize(_captureLayers, photo);
    // Replaces a picture left from an earlier photo, for instance one whose frame was closed
    // without saving. The reference is needed because saving and sharing happen long after this
    // call.
    engine::setRetained(_capture, capture);

    _frameLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 160));
    _frameLayer->setName(FRAME_LAYER_NAME);
    NodeHelper::getInstance()->setLayerColorCenterOfScreen(_frameLayer);
    addToUILayer(_frameLayer, 110, 0);

    frame->setName(FRAME_NAME);
    ZNVisibleRect::setPosition(frame, 320, 480, BORDER_CENTER, BORDER_CENTER);
    frame->addChild(area, 100);
    const engine::Size frameSize = frame->getContentSize();
    area->setPosition(Vec2(frameSize.width * 0.5f, frameSize.height * 0.5f + 43));
    // A negative order draws the photo area before its parent, so the frame picture lies over the
    // photo's edges. This overrides the order given to addChild above.
    area->setLocalZOrder(-1);
    if (_capture) {
        engine::Sprite* shot = engine::Sprite::createWithTexture(_capture->getSprite()->getTexture());
        shot->setAnchorPoint(Vec2(0.5f, 0.5f));
        shot->setPosition(Vec2(photo.width * 0.5f, photo.height * 0.5f));
        // A render texture holds its rows bottom up, so the sprite made from it has to be flipped
        // to stand upright.
        shot->setFlippedY(true);
        // Taking the larger ratio fills the area in both directions at the cost of cropping rather
        // than leaving a gap. For an area of 320 x 480 and a screen of 640 x 1136 the ratios are
        // 0.5 and about 0.42, so 0.5 is used.
        shot->setScale(std::max(photo.width / visible.width, photo.height / visible.height));
        area->addChild(shot);
    }

    // PageTurn3D is a grid action and needs a grid node to run on, which is why the frame is
    // wrapped in one.
    _pageGrid = engine::NodeGrid::create();
    _pageGrid->setContentSize(visible);
    _pageGrid->setPosition(Vec2(0, 0));
    _frameLayer->addChild(_pageGrid, 110);
    _pageGrid->setTarget(frame);
    _pageGrid->addChild(frame);

    // The buttons are children of the frame, so they curl away with the page. They sit 80 either
    // side of its middle: on a frame 500 wide, save is at x 330 and share at 170.
    auto makeButton = [this, frame](const char* picture, const char* name, float x) {
        Button* button = Button::create(picture);
        frame->addChild(button);
        button->setPosition(Vec2(frame->getContentSize().width * 0.5f + x, 60));
        button->setName(name);
        button->addTouchEventListener(
            [this](Ref* sender, TouchEventType type) { onButtonClick(sender, type); });
        return button;
    };
    _saveButton = makeButton(SAVE_PICTURE, SAVE_NAME, 80);
    _shareButton = makeButton(SHARE_PICTURE, SHARE_NAME, -80);

    NodeHelper::getInstance()->addNodeEvent(
        _frameLayer,
        [this](NodeHelper::_EventParams params) {
            // A finger that leaves the layer before lifting does not close the frame.
            if (!params.isTouchEndedInSide()) {
                return;
            }
            playClick();
            turnPageAndClose("photo");
        },
        true);
}

// Closes the frame after a page turn of 0.5 seconds. The screen stays locked during the turn, so
// no tap can start a second one, and the callback at its end unlocks it.
void UIButtonLayer::turnPageAndClose(const char* placement) {
    if (!shownFrame()) {
        return;
    }
    NodeHelper::getInstance()->lockScreen(nullptr);
    // Copied into a string, because the callback reads it half a second after the caller has
    // returned.
    const std::string where = placement;
    _pageGrid->runAction(
        engine::Sequence::create(engine::PageTurn3D::create(PAGE_TURN_SECONDS, engine::Size(10, 15)),
                                 engine::CallFunc::create([this, where] {
                                     ZNAdsManager::getInstance()->showFullAds(where.c_str());
                                     NodeHelper::getInstance()->unlockScreen(nullptr);
                                     if (_photosButton) {
                                         _photosButton->setVisible(true);
                                     }
                                     // Comes last: it removes the layer that holds the page grid,
                                     // on which this very sequence is running, and clears the
                                     // pointers to both.
                                     hidePhotoFrame();
                                 })));
}

// May be called when no frame is open; it then returns before touching the banner. The four
// pointers are cleared because their nodes go with the layer. The capture is left alone and stays
// retained until it is saved, replaced or the bar is destroyed.
void UIButtonLayer::hidePhotoFrame() {
    Node* frameLayer = shownFrame();
    if (!frameLayer) {
        return;
    }
    _frameLayer = nullptr;
    _pageGrid = nullptr;
    _saveButton = nullptr;
    _shareButton = nullptr;
    frameLayer->removeFromParent();
    ZNAdsManager::getInstance()->removeBannerAds();
}

void UIButtonLayer::savePhoto() {
    if (_capture) {
        // The album save holds the picture until it has answered.
        engine::Image* image = _capture->newImage();
        if (image) {
            ZNSystemFunction().saveToAlbum(
                image,
                [](bool saved) {
                    if (saved) {
                        ZNSystemFunction().popAlertDialog("Save Successfully!", "");
                    }
                },
                "default");
            // Gives back this method's own reference from newImage; the save goes on with the one
            // it holds itself.
            image->release();
        }
        // A saved picture is dropped, so a share tapped during the page turn finds none and does
        // nothing.
        engine::clearRetained(_capture);
    }
    // Reached with or without a capture, so the save button closes the frame in either case.
    turnPageAndClose("save");
}

// The outcome does not come back here: the service reports it through the callback set in
// listenToShares, which leads to payShareReward.
void UIButtonLayer::sharePhoto() {
    if (!_capture) {
        return;
    }
    // The share holds the picture until it has been saved for sharing.
    if (engine::Image* image = _capture->newImage()) {
        ZNSocialNetwork::getInstance()->shareWithImage(image);
        image->release();
    }
}

// The end-of-module reward popup: the offer, the doubling video, the collection and the close.
#include "component/progress/ModuleSettlementLayer.h"

#include <string>

#include "component/helper/NodeHelper.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "depends/znlibrary/ads/RewardCodes.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/ads/ZNRewardManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

using engine::Node;
using engine::Ref;
using engine::ui::TouchEventType;

namespace {

// Shows a star reward that can be collected as it is or doubled by watching a rewarded video.
// showInNode builds the popup, puts it on the parent and starts its entry animation. A collect
// button goes straight to getCoin, while the video button waits for onRewardAdsPlayed, which on a
// full view switches the popup to its doubled state, where a tap on the result node collects. Both
// paths end in getCoin, which pays once, removes the popup after a short delay and then runs the
// finish callback.
constexpr const char* LAYOUT = "res/award.csb";
constexpr const char* RESULT_NAME = "bg";
constexpr const char* AMOUNT_NAME = "Text_1";
constexpr const char* DOUBLE_BADGE_NAME = "award_2";
constexpr const char* BUTTONS_NAME = "btn";
constexpr const char* COLLECT_NAME = "btn_get_1";
constexpr const char* COLLECT_BESIDE_VIDEO_NAME = "btn_get_2";
constexpr const char* VIDEO_NAME = "btn_getfree";

constexpr const char* IN_ANIMATION = "award_in";
constexpr const char* STANDBY_ANIMATION = "award_standby";
constexpr const char* DEFAULT_ANIMATION = "default";
constexpr const char* GET_IT_ANIMATION = "award_getit";
constexpr const char* DOUBLED_STANDBY_ANIMATION = "award_double_standby";

constexpr const char* VIDEO_PLACEMENT = "freeDouble";
constexpr const char* VIDEO_SWITCH = "incentive_ad_2";
constexpr const char* REVEAL_KEY = "delay_show_btn_get";
constexpr int POPUP_Z_ORDER = 200;
constexpr float REVEAL_SECONDS = 3.0f;
constexpr float VIDEO_LOCK_SECONDS = 1.0f;
constexpr float CLOSE_SECONDS = 0.5f;
// The outcome listeners take as played besides the played code; nothing reports it.
constexpr int ALSO_PLAYED = 5;

}  // namespace

// Shared by the whole class: while it holds a popup, showInNode builds no second one. The closing
// step in getCoin empties it.
PopupSlot<ModuleSettlementLayer> ModuleSettlementLayer::m_pModuleSettlementLayer;

// When a popup is already up, it is returned unchanged and the new callback is dropped. With a
// null parent nothing is built.
ModuleSettlementLayer* ModuleSettlementLayer::showInNode(Node* parent, FinishCallback callback) {
    if (m_pModuleSettlementLayer.isEmpty() && parent) {
        if (ModuleSettlementLayer* popup = create(parent, callback)) {
            PopupHelper::putOn(parent, POPUP_Z_ORDER, popup, &m_pModuleSettlementLayer);
            popup->showModuleSettlementLayer();
        }
    }
    PopupHelper::playPopSound();  // also when the popup was shown already
    return m_pModuleSettlementLayer.get();
}

ModuleSettlementLayer* ModuleSettlementLayer::create(Node* parent, FinishCallback callback) {
    auto* popup = new ModuleSettlementLayer();
    return PopupHelper::created(popup, popup->initWithParent(parent, std::move(callback)));
}

// Undoes the registration made in initWithParent, so that the reward manager does not go on
// reporting to a destroyed popup.
ModuleSettlementLayer::~ModuleSettlementLayer() {
    ZNRewardManager::getInstance()->removeDelegate(this);
}

bool ModuleSettlementLayer::initWithParent(Node* /*parent*/, FinishCallback callback) {
    if (!initWithCSBFile(LAYOUT)) {
        return false;
    }
    _finishCallback = std::move(callback);
    _resultNode = findViewByName<Node*>(getRootNode(), RESULT_NAME);
    // From now on only the popup hears rewarded-video outcomes, the scene below included.
    ZNRewardManager* videos = ZNRewardManager::getInstance();
    // The delegates dropped here are not put back by this class, so a screen that needs outcomes
    // after the popup has to register again.
    videos->clearDelegates();
    videos->addDelegate(this);
    // Drawn once and kept, so the label and the payment agree: a 2 shows "+2" and pays 2, or 4
    // when doubled.
    _stars = static_cast<int>(NodeHelper::getInstance()->randomF(2, 3, 2));
    if (auto* amount = findViewByName<engine::ui::Text*>(getRootNode(), AMOUNT_NAME)) {
        amount->setString("+" + std::to_string(_stars));
    }
    setShown(DOUBLE_BADGE_NAME, false);
    return true;
}

// A name the layout does not have is skipped silently.
void ModuleSettlementLayer::setShown(const char* name, bool shown) {
    if (Node* node = findViewByName<Node*>(getRootNode(), name)) {
        node->setVisible(shown);
    }
}

// Asked anew on each call, because the ad's availability can change while the popup is open. Once
// _doubled is set the answer stays false, so a reward is doubled at most once.
bool ModuleSettlementLayer::isVideoOffered() const {
    ZNAdsManager* ads = ZNAdsManager::getInstance();
    return ads->isRewardAvailable(VIDEO_PLACEMENT) && ads->isAdsVersionPack() &&
           KVRManager::getInstance()->getSwitchState(VIDEO_SWITCH) && !_doubled;
}

void ModuleSettlementLayer::showModuleSettlementLayer() {
    engine::ui::Timeline* timeline = getActionTimeLine();
    if (!timeline) {
        return;
    }
    // The one-time hook is set before the entry animation starts and hands over to the looping
    // standby at its last frame. Without a timeline the popup simply stays still.
    NodeHelper::callOnceAtLastFrame(timeline, [timeline] { timeline->play(STANDBY_ANIMATION, true); });
    timeline->play(IN_ANIMATION, false);
}

void ModuleSettlementLayer::onEnter() {
    StudioLayer::onEnter();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    ZNAdsManager::getInstance()->showNativeAds(50, -20, static_cast<int>(visible.width) - 100, 300,
                                               "balance");
    // Has to come before the block below: updateUI shows the collect button beside the video, and
    // the block hides it again for 3 seconds so that the video button stands alone at first. In
    // the other order the button would be visible at once.
    updateUI();
    if (isVideoOffered()) {
        setShown(COLLECT_BESIDE_VIDEO_NAME, false);
        scheduleOnce([this](float) { setShown(COLLECT_BESIDE_VIDEO_NAME, true); }, REVEAL_SECONDS,
                     REVEAL_KEY);
    }
    KVRManager::getInstance()->sendGameEvent("RewardGetStart");
}

void ModuleSettlementLayer::onExit() {
    ZNAdsManager::getInstance()->hideNativeAds();
    KVRManager::getInstance()->sendGameEvent("RewardGetEnd");
    StudioLayer::onExit();
}

// One of the two collect buttons is shown at a time: the single one without an offer, the other
// next to the video button with one.
void ModuleSettlementLayer::updateUI() {
    const bool offered = isVideoOffered();
    setShown(COLLECT_NAME, !offered);
    setShown(COLLECT_BESIDE_VIDEO_NAME, offered);
    setShown(VIDEO_NAME, offered);
}

void ModuleSettlementLayer::onButtonClick(Ref* sender, TouchEventType type) {
    auto* node = dynamic_cast<Node*>(sender);
    if (type != TouchEventType::ENDED || !node) {
        return;
    }
    const std::string& name = node->getName();
    if (name == COLLECT_NAME || name == COLLECT_BESIDE_VIDEO_NAME) {
        getCoin(false);
    } else if (name == VIDEO_NAME) {
        ZNAudioUtil::getInstance()->playEffect(ZNAudioUtil::CLICK_SOUND, false);
        // Cancels a reveal still due from onEnter, so the timer does not bring up the plain
        // collect button once the video has been chosen.
        unschedule(REVEAL_KEY);
        ZNRewardManager::getInstance()->showRewardAd(VIDEO_PLACEMENT, 0, this);  // answered to this popup
        ZNAudioUtil::getInstance()->pauseBackgroundMusic();
        NodeHelper::getInstance()->lockScreen(this);
        // Lifts the lock after 1 second even if no outcome has arrived; onRewardAdsPlayed lifts it
        // too, in case the answer comes earlier.
        runAction(engine::Sequence::create(
            engine::DelayTime::create(VIDEO_LOCK_SECONDS),
            engine::CallFunc::create([this] { NodeHelper::getInstance()->unlockScreen(this); })));
    }
}

void ModuleSettlementLayer::onRewardAdsPlayed(const std::string& /*placement*/, int code, bool skipped,
                                              const std::string& rewardName, int /*rewardIndex*/) {
    if (rewardName != VIDEO_PLACEMENT) {
        return;  // another screen's video: it doubles nothing here
    }
    NodeHelper::getInstance()->unlockScreen(this);
    const bool played = code == RewardCodes::REWARD_PLAYED || code == ALSO_PLAYED;
    if (played) {
        // A skipped video earns nothing, so the buttons are set again and the player can still
        // collect the plain amount or retry if a video is available.
        if (skipped) {
            updateUI();
        } else {
            // Set before the switch to the doubled state, so later ad state changes no longer
            // offer the video.
            _doubled = true;
            closeModuleSettlementLayer(true);
        }
    }
    // Reached for each outcome of this placement, played or not, to balance the pause made when
    // the video was started.
    ZNAudioUtil::getInstance()->resumeBackgroundMusic();
}

void ModuleSettlementLayer::onRewardAdsStateChanged() {
    updateUI();
}

// Removes nothing, despite its name: it changes the popup to its doubled look and waits for a tap
// on the result node, which pays and closes through getCoin.
void ModuleSettlementLayer::closeModuleSettlementLayer(bool /*doubled*/) {
    setShown(BUTTONS_NAME, false);
    if (engine::ui::Timeline* timeline = getActionTimeLine()) {
        // One timeline plays one animation at a time: "default" resets the nodes, "award_getit" plays
        // through, and "award_double_standby" loops when it has ended.
        timeline->stop();
        timeline->play(DEFAULT_ANIMATION, false);
        NodeHelper::callOnceAtLastFrame(timeline,
                                        [timeline] { timeline->play(DOUBLED_STANDBY_ANIMATION, true); });
        timeline->play(GET_IT_ANIMATION, false);
    }
    // Only a widget can take the tap; a result node of another type gets no listener.
    if (auto* result = dynamic_cast<engine::ui::Widget*>(_resultNode)) {
        result->setTouchEnabled(true);
        result->addTouchEventListener(
            [this](Ref* sender, TouchEventType type) { onResultNodeClicked(sender, type); });
    }
    // A tap on the collect button would reach getCoin(false) first and pay the undoubled amount,
    // after which the doubled collection would be refused.
    for (const char* name : {COLLECT_BESIDE_VIDEO_NAME, VIDEO_NAME}) {
        if (auto* button = findViewByName<engine::ui::Widget*>(getRootNode(), name)) {
            button->setTouchEnabled(false);
        }
    }
}

void ModuleSettlementLayer::onResultNodeClicked(Ref* /*sender*/, TouchEventType type) {
    if (type == TouchEventType::ENDED) {
        getCoin(true);
    }
}

// The flag is never reset, so taps during the half second before removal pay nothing more. With 3
// stars the amount is 3, or 6 when doubled.
void ModuleSettlementLayer::getCoin(bool doubled) {
    if (_collecting) {
        return;
    }
    _collecting = true;
    const int amount = doubled ? _stars * 2 : _stars;
    CoinLayer::rewardInRunningScene(amount, ZNVisibleRect::getCenterOfScene());
    if (CoinLayer* counter = CoinLayer::findInRunningScene()) {
        counter->updateUI();
    }
    // The delay runs on the result node, or on the popup itself when the layout has no such node.
    Node* timer = _resultNode ? _resultNode : this;
    timer->runAction(
        engine::Sequence::create(engine::DelayTime::create(CLOSE_SECONDS), engine::CallFunc::create([this] {
                                     // Removal may release the last reference to the popup, and
                                     // the lines after it still use its members, so it is kept
                                     // alive until this function returns.
                                     engine::RetainGuard keep(this);
                                     const FinishCallback finish = _finishCallback;
                                     removeFromParent();
                                     // Emptied before the callback runs, so a callback that calls
                                     // showInNode can open a new popup. The comparison leaves the
                                     // slot alone if it holds a different one.
                                     if (m_pModuleSettlementLayer.get() == this) {
                                         m_pModuleSettlementLayer.clear();
                                     }
                                     if (finish) {
                                         finish();
                                     }
                                 })));
}

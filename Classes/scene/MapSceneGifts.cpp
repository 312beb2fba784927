// The academy map's free gift (a gift button while a "freeGift" video is ready and a gift is left today; a
// completed video opens the gift popup, or pays the wallet when it ends after the map has gone) with its
// daily count and day stamps, the offer wall's popup, and the award popup.
#include <climits>
#include <cstdint>
#include <ctime>

#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/ads/RewardCodes.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/ads/ZNRewardManager.h"
#include "depends/znlibrary/analytics/ZNAnalysis.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "scene/IntegralWallReward.h"
#include "scene/MapAwardLayer.h"
#include "scene/MapScene.h"
#include "scene/MapVideoRewardLayer.h"

using engine::Node;

namespace {

const char* const GIFT_LAYOUT = "res/gift_bag.csb";
const char* const GIFT_ANIMATION = "in";
const engine::Vec2 GIFT_POSITION(0.0f, 600.0f);
const char* const GIFT_BUTTON = "btn_gift";
constexpr float GIFT_LOCK_SECONDS = 1.0f;

constexpr int STAMP_BASE_YEAR = 2000;

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

std::tm localNow() {
    return engine::Clock::localTime(engine::Clock::time());
}

}  // namespace

int MapScene::dayStamp(const std::tm& local) {
    const int64_t years = local.tm_year + 1900 - STAMP_BASE_YEAR;
    if (years < 0) {
        return 0;
    }
    const int64_t days = (years * 12 + local.tm_mon) * 31 + (local.tm_mday - 1);
    const int64_t seconds = ((days * 24 + local.tm_hour) * 60 + local.tm_min) * 60 + local.tm_sec;
    return seconds > INT_MAX ? INT_MAX : static_cast<int>(seconds);
}

int MapScene::getTodayTime() {
    const std::tm now = localNow();
    _diplomaDate = diplomaDate(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
    return dayStamp(now);
}

void MapScene::updateTodayTime() {
    storeNextDayStamp();
}

void MapScene::storeNextDayStamp() {
    std::tm tomorrow = localNow();
    tomorrow.tm_mday += 1;
    tomorrow.tm_hour = 0;
    tomorrow.tm_min = 0;
    tomorrow.tm_sec = 0;
    tomorrow.tm_isdst = -1;
    std::mktime(&tomorrow);  // carries into the month and the year
    store()->setIntegerForKey(LAST_DAY_KEY, dayStamp(tomorrow));
    store()->flush();
}

void MapScene::updateTodaySHowVideoTime() {
    store()->setIntegerForKey(GIFT_COUNT_KEY, _freeGiftCount);
    store()->flush();
}

void MapScene::refreshFreeGiftCount() {
    getTodayTime();  // also the diploma's date
    _freeGiftCount = storedGiftCountOfToday();
}

int MapScene::storedGiftCountOfToday() {
    const int last = store()->getIntegerForKey(LAST_DAY_KEY, 0);
    const int now = dayStamp(localNow());
    return now <= last ? store()->getIntegerForKey(GIFT_COUNT_KEY, FREE_GIFTS_PER_DAY) : FREE_GIFTS_PER_DAY;
}

void MapScene::payGiftWithoutMap() {
    const int left = storedGiftCountOfToday();
    store()->setIntegerForKey(GIFT_COUNT_KEY, left > 0 ? left - 1 : 0);
    storeNextDayStamp();
    engine::log("The free gift's video ended after the map had gone: %d stars go straight to the wallet.",
                MapVideoRewardLayer::REWARD_STARS);
    KVRManager::getInstance()->addVGC(MapVideoRewardLayer::REWARD_STARS);
}

void MapScene::offerGiftButton() {
    if (_freeGiftCount >= 1 && ZNAdsManager::getInstance()->isRewardAvailable(FREE_GIFT_PLACEMENT)) {
        videoButtonEnter();
    }
}

void MapScene::videoButtonEnter() {
    if (_giftButton != nullptr) {
        return;
    }
    _giftButton = NodeHelper::getInstance()->loadRunCSBAction(GIFT_LAYOUT, GIFT_ANIMATION, true, nullptr);
    if (_giftButton == nullptr) {
        return;
    }
    _giftButton->setPosition(GIFT_POSITION);
    addToUILayer(_giftButton, 0);
    if (auto* button = dynamic_cast<engine::ui::Button*>(_giftButton->findByName(GIFT_BUTTON))) {
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { btnClick(sender, type); });
    }
}

void MapScene::videoButtonExit() {
    if (_buttonLayer != nullptr) {
        _buttonLayer->playUIAction("vedio_out", false);
    }
}

void MapScene::onGiftTapped() {
    if (_giftButton != nullptr) {
        _giftButton->removeFromParent();
        _giftButton = nullptr;
    }
    ZNAudioUtil::getInstance()->playEffect(ZNAudioUtil::CLICK_SOUND, false);
    _awaitingGiftVideo = true;
    // Answered to this map alone; a map gone by then is paid without it.
    ZNRewardManager::getInstance()->showRewardAd(FREE_GIFT_PLACEMENT, 0, this, [] { payGiftWithoutMap(); });
    ZNAnalysis::getInstance()->sendEvent("ClickGiftBoxID", "clicked rewared gift ads");
    ZNAudioUtil::getInstance()->pauseBackgroundMusic();
    NodeHelper::getInstance()->lockScreen(this);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(GIFT_LOCK_SECONDS),
        engine::CallFunc::create([this] { NodeHelper::getInstance()->unlockScreen(this); })));
}

void MapScene::onAdsCollapsed(int type) {
    if (type != REWARDED_VIDEO_ADS) {
        return;
    }
    if (_awaitingGiftVideo) {
        // The video's view closes before its result arrives: the offer waits for the result, which may
        // use the day's last gift.
        _offerAfterResult = true;
    } else {
        offerGiftButton();
    }
    ZNAudioUtil::getInstance()->resumeBackgroundMusic();
}

void MapScene::onRewardAdsPlayed(const std::string& /*placement*/, int code, bool skipped,
                                 const std::string& rewardName, int /*rewardIndex*/) {
    if (!_awaitingGiftVideo || rewardName != FREE_GIFT_PLACEMENT) {
        return;  // not the result of this map's own gift request
    }
    NodeHelper::getInstance()->unlockScreen(this);
    _awaitingGiftVideo = false;
    const bool rewarded = code == RewardCodes::REWARD_PLAYED && !skipped;
    refreshFreeGiftCount();  // the map may have stayed open into a new day
    if (rewarded && _freeGiftCount > 0) {
        --_freeGiftCount;  // one gift of today used
    }
    updateTodaySHowVideoTime();
    updateTodayTime();
    if (rewarded) {
        MapVideoRewardLayer::showInNode(this, [this] { offerGiftButton(); });
    }
    if (_offerAfterResult) {
        _offerAfterResult = false;
        offerGiftButton();
    }
    ZNAudioUtil::getInstance()->resumeBackgroundMusic();
}

void MapScene::onRewardAdsStateChanged() {
    refreshFreeGiftCount();
    offerGiftButton();
}

void MapScene::onIntegralWallReward(engine::Ref* /*sender*/) {
    IntegralWallReward::showRewardPopup(
        this, [](int stars) { CoinLayer::rewardInRunningScene(stars, ZNVisibleRect::getCenterOfScene()); });
}

void MapScene::showVideoReward() {
    MapAwardLayer::showInNode(this, MapAwardLayer::drawAward());
}

// The rewarded-video manager: placement choice, failure outcomes and the one-frame-later delivery.
#include "depends/znlibrary/ads/ZNRewardManager.h"

#include "depends/component/data/InstanceSlot.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/systemfunction/ZNSystemFunction.h"
#include "engine/base/WeakPtr.h"
#include "engine/platform/EngineThread.h"

namespace {

constexpr const char* ITEM_PLACEMENT = "freeElement";
constexpr const char* NO_NETWORK_ALERT = "对不起，网络连接失败，请检查你的网络设置！";
constexpr const char* NO_VIDEO_ALERT = "视频暂时无法播放，请稍后再试！";

// "freeDouble" and "freeGift" play under their own names; every other request unlocks an item.
const char* placementFor(const std::string& name) {
    if (name == "freeDouble" || name == "freeGift") {
        return name.c_str();
    }
    return ITEM_PLACEMENT;
}

}  // namespace

ZNRewardManager* ZNRewardManager::getInstance() {
    return InstanceSlot<ZNRewardManager, AtExit::FREE>::get([] { return new ZNRewardManager(); });
}

void ZNRewardManager::destroyInstance() {
    InstanceSlot<ZNRewardManager, AtExit::FREE>::drop();
}

ZNRewardManager::ZNRewardManager()
    : _rewardAvailable(ZNAdsManager::getInstance()->isRewardAvailable(ITEM_PLACEMENT)) {
    ZNAdsManager::getInstance()->addDelegate(this);
}

ZNRewardManager::~ZNRewardManager() {
    ZNAdsManager::getInstance()->removeDelegate(this);
}

void ZNRewardManager::showRewardAd(std::string name, long index) {
    setRewardName(name);
    setRewardIndex(index);
    ZNSystemFunction system;
    if (!system.checkNetworkAvailable()) {
        system.popAlertDialog(NO_NETWORK_ALERT, "");
        exitRewardAD("", 0, true, RewardCodes::REWARD_NO_NETWORK);
        return;
    }
    const char* placement = placementFor(name);
    ZNAdsManager* ads = ZNAdsManager::getInstance();
    if (ads->isRewardAvailable(placement)) {
        if (!ads->showRewardAds(placement)) {
            exitRewardAD("", 0, true, RewardCodes::REWARD_NOT_SHOWN);
        }
        return;
    }
    system.popAlertDialog(NO_VIDEO_ALERT, "");
    exitRewardAD("", 0, true, RewardCodes::REWARD_NOT_SHOWN);
}

void ZNRewardManager::exitRewardAD(const std::string& placement, int /*amount*/, bool skipped,
                                   RewardCodes::RewardCode code) {
    engine::WeakPtr<ZNRewardManager> self(this);
    engine::EngineThread::post([self, placement, code, skipped]() {
        ZNRewardManager* manager = self.get();
        if (manager == nullptr) {
            return;
        }
        manager->dispatchDelegateEvent(&QVRewardAdsDelegate::onRewardAdsPlayed, placement,
                                       static_cast<int>(code), skipped, manager->getRewardName(),
                                       static_cast<int>(manager->getRewardIndex()));
    });
}

void ZNRewardManager::onAdsRewarded(int type, std::string placement, int amount, bool skipped) {
    if (type == ADS_TYPE_REWARDED) {
        exitRewardAD(placement, amount, skipped, RewardCodes::REWARD_PLAYED);
    }
}

void ZNRewardManager::onAdsLoaded(int type) {
    refreshAvailability(type);
}

void ZNRewardManager::onAdsLoadFailed(int type, std::string /*message*/) {
    refreshAvailability(type);
}

void ZNRewardManager::refreshAvailability(int type) {
    if (type != ADS_TYPE_REWARDED) {
        return;
    }
    const bool available = ZNAdsManager::getInstance()->isRewardAvailable(ITEM_PLACEMENT);
    if (available != getRewardAvailable()) {
        setRewardAvailable(available);
        dispatchDelegateEvent(&QVRewardAdsDelegate::onRewardAdsStateChanged);
    }
}

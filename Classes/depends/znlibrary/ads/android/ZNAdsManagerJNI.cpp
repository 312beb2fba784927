// The ads bridge: requests to the Java ads object and its events posted to the engine thread.
#include "depends/znlibrary/ads/android/ZNAdsManagerJNI.h"

#include <functional>
#include <utility>

#include "engine/platform/EngineThread.h"

namespace {

ZNAdsManagerJNI* s_instance = nullptr;

// Calls the slot through a copy taken just before the call: the function in it may empty or refill the
// facade's slots while it runs.
template <class Slot, class... Args>
void callSlot(const Slot& slot, Args&&... args) {
    Slot copy = slot;
    if (copy) {
        copy(std::forward<Args>(args)...);
    }
}

}  // namespace

ZNAdsManagerJNI* ZNAdsManagerJNI::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new ZNAdsManagerJNI();
    }
    return s_instance;
}

template <class Deliver>
void ZNAdsManagerJNI::post(Deliver deliver) {
    if (!_enginePrepared.load()) {
        return;
    }
    engine::EngineThread::post([deliver]() { deliver(ZNAdsManager::getInstance()); });
}

void ZNAdsManagerJNI::onAdsLoaded(int type) {
    post([type](ZNAdsManager* ads) {
        ads->dispatchDelegateEvent(&QVAdsDelegate::onAdsLoaded, type);
        callSlot(ads->loadedCallback, type);
    });
}

void ZNAdsManagerJNI::onAdsLoadFailed(int type, std::string message) {
    post([type, message](ZNAdsManager* ads) {
        ads->dispatchDelegateEvent(&QVAdsDelegate::onAdsLoadFailed, type, message);
        callSlot(ads->loadFailedCallback, type, message);
    });
}

void ZNAdsManagerJNI::onAdsClicked(int type) {
    post([type](ZNAdsManager* ads) {
        ads->dispatchDelegateEvent(&QVAdsDelegate::onAdsClicked, type);
        callSlot(ads->clickedCallback, type);
    });
}

void ZNAdsManagerJNI::onAdsExpanded(int type) {
    post([type](ZNAdsManager* ads) {
        ads->dispatchDelegateEvent(&QVAdsDelegate::onAdsExpanded, type);
        callSlot(ads->expandedCallback, type);
    });
}

void ZNAdsManagerJNI::onAdsCollapsed(int type) {
    post([type](ZNAdsManager* ads) {
        ads->dispatchDelegateEvent(&QVAdsDelegate::onAdsCollapsed, type);
        callSlot(ads->collapsedCallback, type);
    });
}

void ZNAdsManagerJNI::onAdsRewarded(std::string placement, int amount, bool skipped) {
    post([placement, amount, skipped](ZNAdsManager* ads) {
        ads->dispatchDelegateEvent(&QVAdsDelegate::onAdsRewarded, static_cast<int>(ADS_TYPE_REWARDED),
                                   placement, amount, skipped);
        callSlot(ads->rewardedCallback, placement, amount, skipped);
    });
}

// Java requests. Until the Java ads object registers, every request does nothing and every question answers
// false.
void ZNAdsManagerJNI::preload() {}
void ZNAdsManagerJNI::showBannerAds(const char*) {}
void ZNAdsManagerJNI::showNativeAds(int, int, int, int, const char*) {}
void ZNAdsManagerJNI::hideNativeAds() {}
void ZNAdsManagerJNI::showInterstitialAds(const char*) {}
void ZNAdsManagerJNI::showLoadingPageInterstitialAds() {}
void ZNAdsManagerJNI::showCrosspromoAds() {}
bool ZNAdsManagerJNI::showRewardedAds(const char*) {
    return false;
}
void ZNAdsManagerJNI::setVisible(bool) {}
void ZNAdsManagerJNI::removeBannerAds() {}
void ZNAdsManagerJNI::setLayout(LAYOUT_TYPE) {}
void ZNAdsManagerJNI::setDebugMode(bool) {}
void ZNAdsManagerJNI::setAdsActive(bool) {}
bool ZNAdsManagerJNI::isRewardAvailable(const char*) {
    return false;
}
bool ZNAdsManagerJNI::isInterstitialShowing() {
    return false;
}
bool ZNAdsManagerJNI::needShowAdsTips() {
    return false;
}
bool ZNAdsManagerJNI::isAdsVersionPack() {
    return false;
}

// The ads facade: the banner request count, and every request forwarded to the ads bridge.
#include "depends/znlibrary/ads/ZNAdsManager.h"

#include "depends/znlibrary/ads/android/ZNAdsManagerJNI.h"
#include "engine/base/Log.h"

namespace {

ZNAdsManager* s_instance = nullptr;

// Fetched anew for each call, so no bridge pointer is kept here that could outlive
// ZNAdsManagerJNI::destroyInstance().
ZNAdsManagerJNI* bridge() {
    return ZNAdsManagerJNI::getInstance();
}

}  // namespace

// Built on first use without a lock, which relies on all callers being on the engine thread.
ZNAdsManager* ZNAdsManager::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new ZNAdsManager();
    }
    return s_instance;
}

void ZNAdsManager::destroyInstance() {
    ZNAdsManager* doomed = s_instance;
    s_instance = nullptr;  // its destructor may ask for the instance: it finds none and builds a new one
    delete doomed;
}

// The count goes up before the bridge is called. Two screens that each ask leave it at 2, and the
// Java side is asked to show the banner both times.
void ZNAdsManager::showBannerAds() {
    ++_bannerCount;
    bridge()->showBannerAds("main");
    if (_bannerCount > 0) {
        bridge()->setVisible(true);
    }
}

// With two requests, the first removal leaves 1 and sends nothing; the second reaches 0 and
// removes the banner. A surplus removal brings the count to -1, which is put back to 0 so that the
// next request counts as 1, and the removal is still sent.
void ZNAdsManager::removeBannerAds() {
    --_bannerCount;
    if (_bannerCount > 0) {
        return;
    }
    _bannerCount = 0;
    bridge()->removeBannerAds();
}

void ZNAdsManager::setBannerVisibility(bool visible) {
    bridge()->setVisible(visible);
    // After hiding with three requests counted, one new showBannerAds() makes the count 1, so a
    // single removal takes the banner down. Showing leaves the count alone.
    if (!visible) {
        _bannerCount = 0;
    }
}

void ZNAdsManager::showFullAds(const char* placement) {
    bridge()->showInterstitialAds(placement);
}

void ZNAdsManager::showNativeAds(int x, int y, int width, int height, const char* placement) {
    bridge()->showNativeAds(x, y, width, height, placement);
}

void ZNAdsManager::hideNativeAds() {
    bridge()->hideNativeAds();
}

bool ZNAdsManager::showRewardAds(const char* placement) {
    return bridge()->showRewardedAds(placement);
}

bool ZNAdsManager::isRewardAvailable(const char* placement) {
    return bridge()->isRewardAvailable(placement);
}

void ZNAdsManager::showCrosspromoAds() {
    bridge()->showCrosspromoAds();
}

bool ZNAdsManager::isAdsVersionPack() {
    return bridge()->isAdsVersionPack();
}

bool ZNAdsManager::needShowAdsTips() {
    return bridge()->needShowAdsTips();
}

void ZNAdsManager::setEnginePrepared(bool prepared) {
    bridge()->setEnginePrepared(prepared);
}

void ZNAdsManager::preload() {
    engine::log(" ZNAdsManager --------------------> preload");
    bridge()->preload();
}

void ZNAdsManager::showLoadingPageInterstitialAds() {
    bridge()->showLoadingPageInterstitialAds();
}

void ZNAdsManager::setLayout(LAYOUT_TYPE layout) {
    bridge()->setLayout(layout);
}

void ZNAdsManager::setAdsActive(bool active) {
    bridge()->setAdsActive(active);
}

void ZNAdsManager::setDebugMode(bool debug) {
    bridge()->setDebugMode(debug);
}

bool ZNAdsManager::isInterstitialShowing() {
    return bridge()->isInterstitialShowing();
}

// The bridge to the Java ads object. Requests run on the engine thread; the six event entries run on the
// Java side's threads, where they only test the engine-ready flag and post the event to the engine thread.
// The single instance is never freed.
#pragma once

#include <atomic>
#include <string>

#include "depends/znlibrary/ads/ZNAdsManager.h"

class ZNAdsManagerJNI {
  public:
    static ZNAdsManagerJNI* getInstance();

    void preload();
    void showBannerAds(const char* placement);
    void showNativeAds(int x, int y, int width, int height, const char* placement);
    void hideNativeAds();
    void showInterstitialAds(const char* placement);
    void showLoadingPageInterstitialAds();
    void showCrosspromoAds();
    bool showRewardedAds(const char* placement);
    void setVisible(bool visible);
    void removeBannerAds();
    void setLayout(LAYOUT_TYPE layout);
    void setDebugMode(bool debug);
    void setAdsActive(bool active);
    bool isRewardAvailable(const char* placement);
    bool isInterstitialShowing();
    bool needShowAdsTips();
    bool isAdsVersionPack();

    // Written once by the start-up on the engine thread, read by the Java threads' event entries.
    void setEnginePrepared(bool prepared) { _enginePrepared.store(prepared); }

    // Event entries, any thread: dropped while the engine is not ready, else posted to the engine thread,
    // where the facade's listeners hear the event and then its slot runs.
    void onAdsLoaded(int type);
    void onAdsLoadFailed(int type, std::string message);
    void onAdsClicked(int type);
    void onAdsExpanded(int type);
    void onAdsCollapsed(int type);
    void onAdsRewarded(std::string placement, int amount, bool skipped);

  private:
    ZNAdsManagerJNI() = default;
    // Posts `deliver` to the engine thread unless the engine is not ready yet.
    template <class Deliver>
    void post(Deliver deliver);

    std::atomic<bool> _enginePrepared{false};
};

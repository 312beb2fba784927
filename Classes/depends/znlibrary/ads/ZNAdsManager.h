// The game's only way to the Java side's ads service: banners, interstitials and native ads by placement,
// rewarded videos, the cross-promotion ad. Requests go to the ads bridge (ZNAdsManagerJNI); the six ads
// events come back on the engine thread, first to the registered listeners, then to one public slot each.
// Engine thread only; the single instance lives for the process.
#pragma once

#include <functional>
#include <string>

#include "depends/znlibrary/ads/DelegateManager.h"
#include "depends/znlibrary/ads/QVAdsDelegate.h"

// The kind of an ad, as the Java side reports it with every event.
enum ADS_TYPE {
    ADS_TYPE_BANNER = 3568,
    ADS_TYPE_INTERSTITIAL = 3569,
    ADS_TYPE_CROSSPROMO = 3570,
    ADS_TYPE_REWARDED = 3571,
};

// A banner layout code, passed to Java unchanged.
enum LAYOUT_TYPE {
    LAYOUT_TYPE_TOP = 0,
    LAYOUT_TYPE_BOTTOM = 1,
};

class ZNAdsManager : public DelegateManager<QVAdsDelegate> {
  public:
    static ZNAdsManager* getInstance();
    // Destroys the instance; the next getInstance() builds a new one. The game never calls it; the test
    // support does before each test.
    static void destroyInstance();

    // Counts one banner request and asks for the "main" banner and its visibility.
    void showBannerAds();
    // Withdraws one request; the banner goes only when none is left (the count never drops below 0).
    void removeBannerAds();
    // Hiding also forgets every banner request.
    void setBannerVisibility(bool visible);
    void showFullAds(const char* placement);
    // The rectangle in design units, as the caller gives it.
    void showNativeAds(int x, int y, int width, int height, const char* placement);
    void hideNativeAds();
    // True when the Java side started a video.
    bool showRewardAds(const char* placement);
    bool isRewardAvailable(const char* placement);
    void showCrosspromoAds();
    bool isAdsVersionPack();
    bool needShowAdsTips();
    // Ads events are dropped until the start-up sets this.
    void setEnginePrepared(bool prepared);
    void preload();
    void showLoadingPageInterstitialAds();
    void setLayout(LAYOUT_TYPE layout);
    void setAdsActive(bool active);
    void setDebugMode(bool debug);
    bool isInterstitialShowing();

    // Called after the listeners for their event, through a copy, so a slot may empty or refill them all.
    std::function<void(int)> loadedCallback;
    std::function<void(int, std::string)> loadFailedCallback;
    std::function<void(int)> clickedCallback;
    std::function<void(int)> expandedCallback;
    std::function<void(int)> collapsedCallback;
    std::function<void(std::string, int, bool)> rewardedCallback;

  private:
    ZNAdsManager() = default;

    int _bannerCount = 0;
};

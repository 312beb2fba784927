// The bridge to the Java ads object (com.quorva.library.tolm.ads.QVAdsManager). Requests run on the engine
// thread; the six event entries run on the Java side's threads, where they only test the engine-ready flag
// and post the event to the engine thread. The single instance is never freed.
#pragma once

#include <jni.h>

#include <atomic>
#include <string>

#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/jni/JavaBridge.h"

class ZNAdsManagerJNI : public JavaBridge {
  public:
    static ZNAdsManagerJNI* getInstance();
    // Destroys the instance; the next getInstance() builds a new one. The game never calls it; the test
    // support does before each test.
    static void destroyInstance();

    // Registration: the class, the object, then the 17 methods; at the first one missing it logs that
    // method's line and answers false (the methods found before it stay usable).
    bool init(JNIEnv* env, jobject object);

    // Requests. Without the Java object (or the method's id) each does nothing and answers false.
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
    ZNAdsManagerJNI();
    // Posts `deliver` to the engine thread unless the engine is not ready yet.
    template <class Deliver>
    void post(Deliver deliver);

    std::atomic<bool> _enginePrepared{false};
};

// The native methods of com.quorva.library.tolm.ads.QVAdsManager.
extern "C" {
JNIEXPORT jboolean JNICALL Java_com_quorva_library_tolm_ads_QVAdsManager_navtiveInit(JNIEnv* env,
                                                                                     jobject object);
JNIEXPORT void JNICALL Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsLoaded(JNIEnv* env, jobject object,
                                                                                 jint type);
JNIEXPORT void JNICALL Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsFailed(JNIEnv* env, jobject object,
                                                                                 jint type, jstring message);
JNIEXPORT void JNICALL Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsClicked(JNIEnv* env, jobject object,
                                                                                  jint type);
JNIEXPORT void JNICALL Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsExpanded(JNIEnv* env,
                                                                                   jobject object, jint type);
JNIEXPORT void JNICALL Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsCollapsed(JNIEnv* env,
                                                                                    jobject object,
                                                                                    jint type);
JNIEXPORT void JNICALL Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsRewarded(
    JNIEnv* env, jobject object, jstring placement, jint amount, jboolean skipped);
}

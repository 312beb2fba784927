// The ads bridge: requests to the Java ads object and its events posted to the engine thread.
#include "depends/znlibrary/ads/android/ZNAdsManagerJNI.h"

#include <functional>
#include <utility>

namespace {

// Calls the slot through a copy taken just before the call: the function in it may empty or refill the
// facade's slots while it runs.
template <class Slot, class... Args>
void callSlot(const Slot& slot, Args&&... args) {
    Slot copy = slot;
    if (copy) {
        copy(std::forward<Args>(args)...);
    }
}

// The Java methods in lookup order.
enum AdsMethod : size_t {
    kPreloadAllAds,
    kShowBannerAds,
    kShowNative,
    kHideNative,
    kShowInterstitialAds,
    kShowLoadingPageInterstitialAds,
    kShowCrosspromoAds,
    kShowRewardedAds,
    kSetBannerAdsVisibility,
    kRemoveBannerAds,
    kSetLayout,
    kSetDebugMode,
    kSetAdsActive,
    kIsRewardAdsAvailable,
    kIsInterstitialShowing,
    kNeedShowAdsTips,
    kIsAdsVersionPack,
};

}  // namespace

ZNAdsManagerJNI* ZNAdsManagerJNI::getInstance() {
    // Built once, under the guard of function-local statics: Java threads may ask first.
    static ZNAdsManagerJNI* const instance = new ZNAdsManagerJNI();
    return instance;
}

template <class Deliver>
void ZNAdsManagerJNI::post(Deliver deliver) {
    if (!_enginePrepared.load()) {
        return;
    }
    postToEngineThread([deliver]() { deliver(ZNAdsManager::getInstance()); });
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

ZNAdsManagerJNI::ZNAdsManagerJNI()
    : JavaBridge(
          "ZNAdsManagerJNI",
          {
              {"preloadAllAds", "()V", "JNI get Java method preload Failed!"},
              {"showBannerAds", "(Ljava/lang/String;)V", "JNI get Java method showBannerAds Failed!"},
              {"showNative", "(IIIILjava/lang/String;)V", "JNI get Java method showNative Failed!"},
              {"hideNative", "()V", "JNI get Java method hideNative Failed!"},
              {"showInterstitialAds", "(Ljava/lang/String;)V",
               "JNI get Java method showInterstitialAds Failed!"},
              {"showLoadingPageInterstitialAds", "()V",
               "JNI get Java method showLoadingPageInterstitialAds Failed!"},
              {"showCrosspromoAds", "()V", "JNI get Java method showCrosspromoAds Failed!"},
              {"showRewardedAds", "(Ljava/lang/String;)Z", "JNI get Java method showRewardedAds Failed!"},
              {"setBannerAdsVisibility", "(Z)V", "JNI get Java method setBannerAdsVisibility Failed!"},
              {"removeBannerAds", "()V", "JNI get Java method removeBannerAds Failed!"},
              {"setLayout", "(I)V", "JNI get Java method setLayout Failed!"},
              {"setDebugMode", "(Z)V", "JNI get Java method setDebugMode Failed!"},
              {"setAdsActive", "(Z)V", "JNI get Java method setAdsActive Failed!"},
              {"isRewardAdsAvailable", "(Ljava/lang/String;)Z",
               "JNI get Java method isRewardAdsAvailable Failed!"},
              {"isInterstitialShowing", "()Z", "JNI get Java method isInterstitialShowing Failed!"},
              {"needShowAdsTips", "()Z", "JNI get Java method _methodneedShowAdsTips Failed!"},
              {"isAdsVersionPack", "()Z", "JNI get Java method _methodisAdsVersionPack Failed!"},
          }) {}

bool ZNAdsManagerJNI::init(JNIEnv* env, jobject object) {
    JNIHelper::getInstance()->init(env);
    if (!takeClass(env, object, "initial JNI BannerAds class Failed!")) {
        return false;
    }
    JNIHelper::log("Cache JNI jobject Java _adsJava");
    return takeObject(env, object, "Cache JNI jobject Java Failed!") && findMethods(env);
}

void ZNAdsManagerJNI::preload() {
    JNIHelper::log("ZNAdsManagerJNI------------------->call preload!");
    if (hasJavaObject()) {
        JNIHelper::log("ZNAdsManagerJNI------------------->call preload");
        callVoid(kPreloadAllAds);
    }
}

void ZNAdsManagerJNI::showBannerAds(const char* placement) {
    callVoid(kShowBannerAds, placement);
}

void ZNAdsManagerJNI::showNativeAds(int x, int y, int width, int height, const char* placement) {
    callVoid(kShowNative, x, y, width, height, placement);
}

void ZNAdsManagerJNI::hideNativeAds() {
    callVoid(kHideNative);
}

void ZNAdsManagerJNI::showInterstitialAds(const char* placement) {
    callVoid(kShowInterstitialAds, placement);
}

void ZNAdsManagerJNI::showLoadingPageInterstitialAds() {
    callVoid(kShowLoadingPageInterstitialAds);
}

void ZNAdsManagerJNI::showCrosspromoAds() {
    callVoid(kShowCrosspromoAds);
}

bool ZNAdsManagerJNI::showRewardedAds(const char* placement) {
    return callBoolean(kShowRewardedAds, placement).value_or(false);
}

void ZNAdsManagerJNI::setVisible(bool visible) {
    callVoid(kSetBannerAdsVisibility, visible);
}

void ZNAdsManagerJNI::removeBannerAds() {
    callVoid(kRemoveBannerAds);
}

void ZNAdsManagerJNI::setLayout(LAYOUT_TYPE layout) {
    callVoid(kSetLayout, static_cast<int>(layout));
}

void ZNAdsManagerJNI::setDebugMode(bool debug) {
    callVoid(kSetDebugMode, debug);
}

void ZNAdsManagerJNI::setAdsActive(bool active) {
    callVoid(kSetAdsActive, active);
}

bool ZNAdsManagerJNI::isRewardAvailable(const char* placement) {
    return callBoolean(kIsRewardAdsAvailable, placement).value_or(false);
}

bool ZNAdsManagerJNI::isInterstitialShowing() {
    return callBoolean(kIsInterstitialShowing).value_or(false);
}

bool ZNAdsManagerJNI::needShowAdsTips() {
    return callBoolean(kNeedShowAdsTips).value_or(false);
}

bool ZNAdsManagerJNI::isAdsVersionPack() {
    return callBoolean(kIsAdsVersionPack).value_or(false);
}

// The native methods of com.quorva.library.tolm.ads.QVAdsManager.
extern "C" {

JNIEXPORT jboolean JNICALL Java_com_quorva_library_tolm_ads_QVAdsManager_navtiveInit(JNIEnv* env,
                                                                                     jobject object) {
    return ZNAdsManagerJNI::getInstance()->init(env, object) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsLoaded(JNIEnv*, jobject,
                                                                                 jint type) {
    ZNAdsManagerJNI::getInstance()->onAdsLoaded(type);
}

JNIEXPORT void JNICALL Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsFailed(JNIEnv* env, jobject,
                                                                                 jint type, jstring message) {
    ZNAdsManagerJNI::getInstance()->onAdsLoadFailed(type, JNIHelper::toUTF8(env, message));
}

JNIEXPORT void JNICALL Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsClicked(JNIEnv*, jobject,
                                                                                  jint type) {
    ZNAdsManagerJNI::getInstance()->onAdsClicked(type);
}

JNIEXPORT void JNICALL Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsExpanded(JNIEnv*, jobject,
                                                                                   jint type) {
    ZNAdsManagerJNI::getInstance()->onAdsExpanded(type);
}

JNIEXPORT void JNICALL Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsCollapsed(JNIEnv*, jobject,
                                                                                    jint type) {
    ZNAdsManagerJNI::getInstance()->onAdsCollapsed(type);
}

JNIEXPORT void JNICALL Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsRewarded(JNIEnv* env, jobject,
                                                                                   jstring placement,
                                                                                   jint amount,
                                                                                   jboolean skipped) {
    ZNAdsManagerJNI::getInstance()->onAdsRewarded(JNIHelper::toUTF8(env, placement), amount,
                                                  skipped == JNI_TRUE);
}

}  // extern "C"

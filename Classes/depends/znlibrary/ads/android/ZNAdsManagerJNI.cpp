// The ads bridge: requests to the Java ads object and its events posted to the engine thread.
#include "depends/znlibrary/ads/android/ZNAdsManagerJNI.h"

#include <functional>
#include <utility>

#include "depends/component/data/InstanceSlot.h"

namespace {

// Calls the slot through a copy taken just before the call: the function in it may empty or refill the
// facade's slots while it runs.
template <class Slot, class... Args>
void callSlot(const Slot& slot, Args&&... args) {
    Slot copy = slot;
    // An empty slot is passed over, since calling an empty std::function throws
    // std::bad_function_call.
    if (copy) {
        copy(std::forward<Args>(args)...);
    }
}

// The Java methods in lookup order.
enum AdsMethod : size_t {
    // Each constant is the position of its method in the table given to JavaBridge in the
    // constructor: PRELOAD_ALL_ADS is 0 for "preloadAllAds", IS_ADS_VERSION_PACK is 16 for the
    // last entry. A method added, removed or moved in one list needs the same change in the other,
    // or later constants would call the wrong Java method.
    PRELOAD_ALL_ADS,
    SHOW_BANNER_ADS,
    SHOW_NATIVE,
    HIDE_NATIVE,
    SHOW_INTERSTITIAL_ADS,
    SHOW_LOADING_PAGE_INTERSTITIAL_ADS,
    SHOW_CROSSPROMO_ADS,
    SHOW_REWARDED_ADS,
    SET_BANNER_ADS_VISIBILITY,
    REMOVE_BANNER_ADS,
    SET_LAYOUT,
    SET_DEBUG_MODE,
    SET_ADS_ACTIVE,
    IS_REWARD_ADS_AVAILABLE,
    IS_INTERSTITIAL_SHOWING,
    NEED_SHOW_ADS_TIPS,
    IS_ADS_VERSION_PACK,
};

}  // namespace

ZNAdsManagerJNI* ZNAdsManagerJNI::getInstance() {
    return InstanceSlot<ZNAdsManagerJNI, AtExit::KEEP>::get([] { return new ZNAdsManagerJNI(); });
}

void ZNAdsManagerJNI::destroyInstance() {
    InstanceSlot<ZNAdsManagerJNI, AtExit::KEEP>::drop();
}

// Carries an event from the thread Java calls on to the engine thread. The prepared flag is read
// at once, on the calling thread: an event that comes too early is dropped, not queued, while one
// already posted is still delivered if the flag is cleared afterwards. The facade is looked up
// only inside the posted function, so its unlocked getInstance() runs on the engine thread.
template <class Deliver>
void ZNAdsManagerJNI::post(Deliver deliver) {
    if (!_enginePrepared.load()) {
        return;
    }
    postToEngineThread([deliver]() { deliver(ZNAdsManager::getInstance()); });
}

// Registered listeners hear the event before the facade's slot does, and the other events keep the
// same order. `type` is captured by value because this call has returned by the time the posted
// function runs.
void ZNAdsManagerJNI::onAdsLoaded(int type) {
    post([type](ZNAdsManager* ads) {
        ads->dispatchDelegateEvent(&QVAdsDelegate::onAdsLoaded, type);
        callSlot(ads->loadedCallback, type);
    });
}

// The lambda holds its own copy of the message, which must last until the engine thread gets to
// it.
void ZNAdsManagerJNI::onAdsLoadFailed(int type, std::string message) {
    post([type, message](ZNAdsManager* ads) {
        ads->dispatchDelegateEvent(&QVAdsDelegate::onAdsLoadFailed, type, message);
        callSlot(ads->loadFailedCallback, type, message);
    });
}

// The type goes through as Java sent it, with no check against ADS_TYPE, so listeners have to
// filter it themselves.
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

// Java sends no type with this event, so listeners are given 3571, the value
// ZNRewardManager::onAdsRewarded() checks for. The slot has no type parameter and gets only the
// placement, amount and skipped flag.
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

// Called from Java's native init with the ads object. The class is taken first, then the object,
// then the methods, and the first failure ends the sequence with false, which goes back to Java.
bool ZNAdsManagerJNI::init(JNIEnv* env, jobject object) {
    JNIHelper::getInstance()->init(env);
    if (!takeClass(env, object, "initial JNI BannerAds class Failed!")) {
        return false;
    }
    JNIHelper::log("Cache JNI jobject Java _adsJava");
    // The && keeps the methods from being looked up when the object could not be taken.
    return takeObject(env, object, "Cache JNI jobject Java Failed!") && findMethods(env);
}

void ZNAdsManagerJNI::preload() {
    JNIHelper::log("ZNAdsManagerJNI------------------->call preload!");
    // Tested here so that the second log line appears only when there is a Java object to call.
    if (hasJavaObject()) {
        JNIHelper::log("ZNAdsManagerJNI------------------->call preload");
        callVoid(PRELOAD_ALL_ADS);
    }
}

void ZNAdsManagerJNI::showBannerAds(const char* placement) {
    callVoid(SHOW_BANNER_ADS, placement);
}

// The arguments follow the order of the signature, four ints and then the string; a change here
// has to be made in the constructor's table as well.
void ZNAdsManagerJNI::showNativeAds(int x, int y, int width, int height, const char* placement) {
    callVoid(SHOW_NATIVE, x, y, width, height, placement);
}

void ZNAdsManagerJNI::hideNativeAds() {
    callVoid(HIDE_NATIVE);
}

void ZNAdsManagerJNI::showInterstitialAds(const char* placement) {
    callVoid(SHOW_INTERSTITIAL_ADS, placement);
}

void ZNAdsManagerJNI::showLoadingPageInterstitialAds() {
    callVoid(SHOW_LOADING_PAGE_INTERSTITIAL_ADS);
}

void ZNAdsManagerJNI::showCrosspromoAds() {
    callVoid(SHOW_CROSSPROMO_ADS);
}

// A call that yields no result counts as false, meaning no video started. ZNRewardManager then
// ends its request with REWARD_NOT_SHOWN instead of waiting for a report.
bool ZNAdsManagerJNI::showRewardedAds(const char* placement) {
    return callBoolean(SHOW_REWARDED_ADS, placement).value_or(false);
}

void ZNAdsManagerJNI::setVisible(bool visible) {
    callVoid(SET_BANNER_ADS_VISIBILITY, visible);
}

void ZNAdsManagerJNI::removeBannerAds() {
    callVoid(REMOVE_BANNER_ADS);
}

void ZNAdsManagerJNI::setLayout(LAYOUT_TYPE layout) {
    // The Java method takes a plain int, so the enum is converted: 0 for top, 1 for bottom.
    callVoid(SET_LAYOUT, static_cast<int>(layout));
}

void ZNAdsManagerJNI::setDebugMode(bool debug) {
    callVoid(SET_DEBUG_MODE, debug);
}

void ZNAdsManagerJNI::setAdsActive(bool active) {
    callVoid(SET_ADS_ACTIVE, active);
}

// No result reads as unavailable, so a rewarded request made before the Java object is there ends
// with the no-video alert and code 2.
bool ZNAdsManagerJNI::isRewardAvailable(const char* placement) {
    return callBoolean(IS_REWARD_ADS_AVAILABLE, placement).value_or(false);
}

// False also when the Java side gives no answer, so it does not prove that no interstitial is on
// screen.
bool ZNAdsManagerJNI::isInterstitialShowing() {
    return callBoolean(IS_INTERSTITIAL_SHOWING).value_or(false);
}

bool ZNAdsManagerJNI::needShowAdsTips() {
    return callBoolean(NEED_SHOW_ADS_TIPS).value_or(false);
}

// Without an answer from Java the pack is treated as one without ads.
bool ZNAdsManagerJNI::isAdsVersionPack() {
    return callBoolean(IS_ADS_VERSION_PACK).value_or(false);
}

// The native methods of com.quorva.library.tolm.ads.QVAdsManager.
extern "C" {

// JNI finds this function by its exported name, built from the package, class and method names.
// The spelling "navtiveInit" is part of that link and must match the Java declaration letter for
// letter.
JNIEXPORT jboolean JNICALL Java_com_quorva_library_tolm_ads_QVAdsManager_navtiveInit(JNIEnv* env,
                                                                                     jobject object) {
    return ZNAdsManagerJNI::getInstance()->init(env, object) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsLoaded(JNIEnv*, jobject,
                                                                                 jint type) {
    ZNAdsManagerJNI::getInstance()->onAdsLoaded(type);
}

// The string is converted before the event is posted, because `env` belongs to this thread and the
// jstring reference ends when the call returns. The Java name onAdsFailed leads to onAdsLoadFailed
// here.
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

// As with the failure message, the placement becomes a std::string while the JNI reference is
// still valid. The jboolean is compared with JNI_TRUE to give a C++ bool.
JNIEXPORT void JNICALL Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsRewarded(JNIEnv* env, jobject,
                                                                                   jstring placement,
                                                                                   jint amount,
                                                                                   jboolean skipped) {
    ZNAdsManagerJNI::getInstance()->onAdsRewarded(JNIHelper::toUTF8(env, placement), amount,
                                                  skipped == JNI_TRUE);
}

}  // extern "C"

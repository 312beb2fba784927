// The game's exports bound to the native methods of our Java service classes, as the JVM finds them in
// libgame.so on a phone: a test program links the game statically, so it binds them by hand. Each function
// binds one class (a service class, or a test class standing in for it) and may be called again.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <filesystem>
#include <string>

#include "depends/znlibrary/ads/android/ZNAdsManagerJNI.h"
#include "depends/znlibrary/analytics/android/AnalyticsJNI.h"
#include "depends/znlibrary/moregame/android/QVMoreGameVarnikJNI.h"
#include "depends/znlibrary/moregame/android/ZNMoreGameJNI.h"
#include "depends/znlibrary/privacy/android/QVPrivacyManagerJNI.h"
#include "depends/znlibrary/social/android/ZNSocialNetworkJNI.h"
#include "depends/znlibrary/systemfunction/android/SystemFunctionManager.h"
#include "tests/support/jvm/JavaEngineTest.h"
#include "tests/support/jvm/JavaTestVM.h"

namespace gamenatives {

constexpr const char* ADS_CLASS = "com/quorva/library/tolm/ads/QVAdsManager";
constexpr const char* PRIVACY_CLASS = "com/quorva/privacy/QVPrivacyManager";
constexpr const char* SYSTEM_CLASS = "com/common/android/systemfunction/ZNSystemFunction";
constexpr const char* SHARE_CLASS = "com/common/android/social_network/SocialNetworkCenter";
constexpr const char* OWN_GAMES_CLASS = "com/common/android/systemfunction/moregame/MoreGamesJni";
constexpr const char* PARTNER_GAMES_CLASS = "com/quorva/libvarnik/moregame/QVMoreGame";
constexpr const char* ANALYTICS_CLASS = "com/quorva/library/analyticssdk/ZNAnalytics";

template <class Function>
void* native(Function* function) {
    return reinterpret_cast<void*>(function);
}

// The registration alone, for a class that lacks the callbacks.
inline void bindAdsInit(const char* className) {
    javatest::bindNatives(className, {{"navtiveInit", "()Z",
                                       native(&Java_com_quorva_library_tolm_ads_QVAdsManager_navtiveInit)}});
}

inline void bindAds(const char* className = ADS_CLASS) {
    bindAdsInit(className);
    javatest::bindNatives(
        className,
        {{"onAdsLoaded", "(I)V", native(&Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsLoaded)},
         {"onAdsFailed", "(ILjava/lang/String;)V",
          native(&Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsFailed)},
         {"onAdsClicked", "(I)V", native(&Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsClicked)},
         {"onAdsExpanded", "(I)V", native(&Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsExpanded)},
         {"onAdsCollapsed", "(I)V", native(&Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsCollapsed)},
         {"onAdsRewarded", "(Ljava/lang/String;IZ)V",
          native(&Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsRewarded)}});
}

inline void bindPrivacy(const char* className = PRIVACY_CLASS) {
    javatest::bindNatives(
        className,
        {{"nativeInit", "()Z", native(&Java_com_quorva_privacy_QVPrivacyManager_nativeInit)},
         {"onAcceptPrivacy", "()V", native(&Java_com_quorva_privacy_QVPrivacyManager_onAcceptPrivacy)}});
}

inline void bindSystemInit(const char* className) {
    javatest::bindNatives(
        className,
        {{"nativeInit", "()Z", native(&Java_com_common_android_systemfunction_ZNSystemFunction_nativeInit)}});
}

inline void bindSystem(const char* className = SYSTEM_CLASS) {
    bindSystemInit(className);
    javatest::bindNatives(
        className,
        {{"nativeDestroy", "()V",
          native(&Java_com_common_android_systemfunction_ZNSystemFunction_nativeDestroy)},
         {"nativeOnRatingResult", "()V",
          native(&Java_com_common_android_systemfunction_ZNSystemFunction_nativeOnRatingResult)},
         {"nativeOnCheckAlbumPermissionResult", "(Z)V",
          native(
              &Java_com_common_android_systemfunction_ZNSystemFunction_nativeOnCheckAlbumPermissionResult)}});
}

inline void bindShare(const char* className = SHARE_CLASS) {
    javatest::bindNatives(
        className,
        {{"nativeInit", "()Z",
          native(&Java_com_common_android_social_1network_SocialNetworkCenter_nativeInit)},
         {"nativeNetworkResult", "(I)V",
          native(&Java_com_common_android_social_1network_SocialNetworkCenter_nativeNetworkResult)}});
}

inline void bindOwnGames(const char* className = OWN_GAMES_CLASS) {
    javatest::bindNatives(
        className, {{"nativeInit", "()Z",
                     native(&Java_com_common_android_systemfunction_moregame_MoreGamesJni_nativeInit)}});
}

inline void bindPartnerGamesInit(const char* className) {
    javatest::bindNatives(className, {{"nativeInit", "()Z",
                                       native(&Java_com_quorva_libvarnik_moregame_QVMoreGame_nativeInit)}});
}

inline void bindPartnerGames(const char* className = PARTNER_GAMES_CLASS) {
    bindPartnerGamesInit(className);
    javatest::bindNatives(className,
                          {{"integralWallReward", "(I)V",
                            native(&Java_com_quorva_libvarnik_moregame_QVMoreGame_integralWallReward)}});
}

inline void bindAnalytics(const char* className = ANALYTICS_CLASS) {
    javatest::bindNatives(
        className,
        {{"nativeInit", "()V", native(&Java_com_quorva_library_analyticssdk_ZNAnalytics_nativeInit)}});
}

// A new object of the service class, registered through its own Java registration method (which calls its
// nativeInit); null, with a failed test, when the registration answers false.
inline jobject registered(const char* className) {
    jobject service = javatest::newObject(className);
    if (service != nullptr && javatest::callBoolean(service, "register", "()Z") != JNI_TRUE) {
        ADD_FAILURE() << className << " did not register";
    }
    return service;
}

// A new analytics object, registered through its own Java registration method (which answers nothing).
inline jobject registeredAnalytics() {
    jobject analytics = javatest::newObject(ANALYTICS_CLASS);
    javatest::callVoid(analytics, "register", "()V");
    return analytics;
}

// Makes the folder and hands it to the phone as its external storage.
inline void setPhoneStorage(const std::string& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    jstring text = javatest::newString(folder);
    javatest::callStatic("com/quorva/phone/Phone", "setStoragePath", "(Ljava/lang/String;)V", text);
    javatest::env()->DeleteLocalRef(text);
}

// The ads service and the system functions (the network test, the alerts) registered as a phone registers
// them, with the game's exports bound to their native methods once per program. A fixture makes one in its
// set-up, after its Java virtual machine is known to be there; the local references go with it.
class AdsAndSystem {
  public:
    AdsAndSystem() {
        static const bool bound = [] {
            bindAds();
            bindSystem();
            return true;
        }();
        (void)bound;
        ads = registered(ADS_CLASS);
        system = registered(SYSTEM_CLASS);
    }
    ~AdsAndSystem() {
        JNIEnv* env = javatest::env();
        env->DeleteLocalRef(ads);
        env->DeleteLocalRef(system);
    }
    AdsAndSystem(const AdsAndSystem&) = delete;
    AdsAndSystem& operator=(const AdsAndSystem&) = delete;

    jobject ads = nullptr;
    jobject system = nullptr;
};

// The fixture of the service tests: the JVM test fixture, with the bridges' log lines and the phone's
// folders.
class ServiceTest : public javatest::JavaEngineTest {
  protected:
    // How many bridge lines (error priority, "from jni") hold `text`.
    size_t fromJni(const std::string& text) const {
        return engine.androidLogCount(engine::ANDROID_LOG_ERROR, "from jni", text);
    }

    static void setPhoneStorage(const std::string& folder) { gamenatives::setPhoneStorage(folder); }
};

}  // namespace gamenatives

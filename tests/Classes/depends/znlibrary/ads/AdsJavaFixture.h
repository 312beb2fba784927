// The fixture of the ads tests that run through the real Java virtual machine: the ads service and the
// system functions (for the network test and the alerts) registered as a phone registers them, with the
// game's own exports bound to their native methods, and the banner requests of earlier tests forgotten.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/ads/android/ZNAdsManagerJNI.h"
#include "depends/znlibrary/systemfunction/android/SystemFunctionManager.h"
#include "tests/support/jvm/JavaEngineTest.h"

namespace adstest {

constexpr const char* kAdsClass = "com/quorva/library/tolm/ads/QVAdsManager";
constexpr const char* kSystemClass = "com/common/android/systemfunction/ZNSystemFunction";
constexpr const char* ADS = "QVAdsManager";
constexpr const char* SYSTEM = "ZNSystemFunction";

inline void bindAdsNatives(const char* className) {
    javatest::bindNatives(
        className, {{"navtiveInit", "()Z",
                     reinterpret_cast<void*>(&Java_com_quorva_library_tolm_ads_QVAdsManager_navtiveInit)}});
}

inline void bindEveryNative() {
    static const bool bound = [] {
        bindAdsNatives(kAdsClass);
        javatest::bindNatives(
            kAdsClass,
            {{"onAdsLoaded", "(I)V",
              reinterpret_cast<void*>(&Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsLoaded)},
             {"onAdsFailed", "(ILjava/lang/String;)V",
              reinterpret_cast<void*>(&Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsFailed)},
             {"onAdsClicked", "(I)V",
              reinterpret_cast<void*>(&Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsClicked)},
             {"onAdsExpanded", "(I)V",
              reinterpret_cast<void*>(&Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsExpanded)},
             {"onAdsCollapsed", "(I)V",
              reinterpret_cast<void*>(&Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsCollapsed)},
             {"onAdsRewarded", "(Ljava/lang/String;IZ)V",
              reinterpret_cast<void*>(&Java_com_quorva_library_tolm_ads_QVAdsManager_onAdsRewarded)}});
        javatest::bindNatives(
            kSystemClass,
            {{"nativeInit", "()Z",
              reinterpret_cast<void*>(&Java_com_common_android_systemfunction_ZNSystemFunction_nativeInit)},
             {"nativeDestroy", "()V",
              reinterpret_cast<void*>(
                  &Java_com_common_android_systemfunction_ZNSystemFunction_nativeDestroy)},
             {"nativeOnRatingResult", "()V",
              reinterpret_cast<void*>(
                  &Java_com_common_android_systemfunction_ZNSystemFunction_nativeOnRatingResult)},
             {"nativeOnCheckAlbumPermissionResult", "(Z)V",
              reinterpret_cast<void*>(
                  &Java_com_common_android_systemfunction_ZNSystemFunction_nativeOnCheckAlbumPermissionResult)}});
        return true;
    }();
    (void)bound;
}

class AdsJavaTest : public javatest::JavaEngineTest {
  protected:
    void SetUp() override {
        JavaEngineTest::SetUp();
        bindEveryNative();
        adsObject = javatest::newObject(kAdsClass);
        systemObject = javatest::newObject(kSystemClass);
        ASSERT_TRUE(javatest::callBoolean(adsObject, "register", "()Z"));
        ASSERT_TRUE(javatest::callBoolean(systemObject, "register", "()Z"));
        ads->setBannerVisibility(false);  // forgets the banner requests of earlier tests
        ads->setEnginePrepared(true);
        javatest::script::reset();
        engine.clearLog();
    }
    void TearDown() override {
        ads->setEnginePrepared(false);
        JNIEnv* env = javatest::env();
        env->DeleteLocalRef(adsObject);
        env->DeleteLocalRef(systemObject);
    }

    // Moves the phone's time on, so its deliveries run on its event thread, then steps `frames` frames.
    void deliver(double seconds, int frames) {
        javatest::later::advance(seconds);
        engine.step(frames);
    }

    // Calls a scripting method of the Java ads object taking one int (reportLoaded, reportClicked...).
    void report(const char* method, int type) { javatest::callVoid(adsObject, method, "(I)V", type); }

    ZNAdsManager* ads = ZNAdsManager::getInstance();
    jobject adsObject = nullptr;
    jobject systemObject = nullptr;
};

}  // namespace adstest

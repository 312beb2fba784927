// The bridge to the Java system-functions object: alerts, the network and tablet tests, store pages, mails,
// the album permission and gallery refresh, asset listing, multi-touch and the version text. Without a
// registered Java object every operation logs its failure line and answers its fallback (true for the network
// and tablet tests). Calls run on the engine thread; the two results from Java arrive on Java threads: the
// album-permission result is posted to the engine thread, the store-page result runs on the Java thread.
// A destroy asked by Java takes the instance out at once and deletes it on the engine thread, between two
// frames, so no operation of the engine thread ever runs on a deleted bridge. Nothing else frees it: the
// instance slot lives for the process, so results Java delivers while the process exits still find it.
#pragma once

#include <jni.h>

#include <functional>
#include <memory>
#include <string>

#include "depends/znlibrary/jni/JavaBridge.h"
#include "depends/znlibrary/jni/KeptCallback.h"

class SystemFunctionManager : public JavaBridge {
  public:
    // The bridge for the engine thread; made on first use.
    static SystemFunctionManager* getInstance();
    // The bridge for a Java thread, held for the length of its call.
    static std::shared_ptr<SystemFunctionManager> acquire();
    // Any thread. Takes the bridge out, so the next getInstance() builds one with no Java object, and deletes
    // it on the engine thread at the start of the next frame. A save still waiting for the album permission
    // then hears false.
    static void destroy();

    // Registration: the class, the 22 methods, and only then the object, so one missing method leaves the
    // bridge without its object and every operation takes its fallback.
    bool init(JNIEnv* env, jobject object);

    void sendEmail(const char* subject, const char* body);
    void popAlertDialog(const char* message, const char* second);
    void makeToast(const char* message);
    void showMoreGame();
    void showPrivacy();
    // Keeps a non-empty callback (an empty one leaves the kept one), then opens the store page.
    void go2MarketDetail(std::function<void()> callback);
    void rating();
    void rateUs();
    void contactUs();
    void sendEmailAndAssetPic(std::string subject, std::string body, std::string picture);
    void sendEmailAndFilePic(std::string subject, std::string body, std::string picture);
    std::string getSdCardPath();
    bool checkNetworkAvailable();
    bool isTabletAvailable();
    float densityScale();
    void doNewsBlast();
    void refreshDCIM(std::string path);
    int listAssetFiles(std::string folder);
    void setMultipleTouchEnabled(bool enabled);
    bool isMultipleTouchEnabled();
    std::string getAppVersionString();

    // Keeps the callback until the permission's answer and asks Java. The callback runs exactly once, on the
    // engine thread: with the answer, or with false when there is no Java object, when a later request
    // replaces it, or when the bridge is destroyed first.
    void checkAlbumPermission(std::function<void(bool)> callback);
    // Any thread: posts the answer to the engine thread, where the waiting callback runs and is emptied.
    void checkAlbumPermissionResult(bool granted);
    // Any thread: calls the kept store-page callback, if any, on the calling thread; it stays kept.
    void OnRatingResult();

  private:
    SystemFunctionManager();
    ~SystemFunctionManager() override;
    SystemFunctionManager(const SystemFunctionManager&) = delete;
    SystemFunctionManager& operator=(const SystemFunctionManager&) = delete;

    // Whether the Java object is registered; logs "SystemFunctionManager::<operation>() failed!" when not.
    bool ready(const char* operation) const;
    // Posts `granted` to a callback that will not get the permission's answer.
    static void refuseLater(std::function<void(bool)> callback);

    std::function<void(bool)> _albumCallback;  // engine thread only
    KeptCallback<> _storeCallback;             // set on the engine thread, called on Java's
};

// The native methods of com.common.android.systemfunction.ZNSystemFunction.
extern "C" {
JNIEXPORT jboolean JNICALL Java_com_common_android_systemfunction_ZNSystemFunction_nativeInit(JNIEnv* env,
                                                                                              jobject object);
JNIEXPORT void JNICALL Java_com_common_android_systemfunction_ZNSystemFunction_nativeDestroy(JNIEnv* env,
                                                                                             jobject object);
JNIEXPORT void JNICALL
Java_com_common_android_systemfunction_ZNSystemFunction_nativeOnRatingResult(JNIEnv* env, jobject object);
JNIEXPORT void JNICALL
Java_com_common_android_systemfunction_ZNSystemFunction_nativeOnCheckAlbumPermissionResult(JNIEnv* env,
                                                                                           jobject object,
                                                                                           jboolean granted);
}

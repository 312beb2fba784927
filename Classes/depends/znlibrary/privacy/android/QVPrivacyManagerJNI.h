// The bridge to the Java privacy object (com.quorva.privacy.QVPrivacyManager), with the function kept for the
// player's acceptance. Calls run on the engine thread; the acceptance arrives on a Java thread and runs the
// kept function there, once. The single instance is never freed.
#pragma once

#include <jni.h>

#include <functional>

#include "depends/znlibrary/jni/JavaBridge.h"
#include "depends/znlibrary/jni/KeptCallback.h"

class QVPrivacyManagerJNI : public JavaBridge {
  public:
    static QVPrivacyManagerJNI* getInstance();
    // Destroys the instance; the next getInstance() builds a new one. The game never calls it; the test
    // support does before each test.
    static void destroyInstance();

    // Registration: the class, the object, then the five methods.
    bool init(JNIEnv* env, jobject object);

    // False without the Java object or the method.
    bool showLoginPrivacyDialog();
    void showPrivacyDetail();
    void showUserProtocolDetail();
    void showKidsPrivacyDetail();
    void showKidsUserProtocolDetail();

    void setOnAcceptCallback(std::function<void()> callback) { _acceptCallback.set(std::move(callback)); }
    // Any thread: runs the kept function, if any, and empties it.
    void onAcceptPrivacy() { _acceptCallback.callOnce(); }

  private:
    QVPrivacyManagerJNI();

    KeptCallback<> _acceptCallback;
};

// The native methods of com.quorva.privacy.QVPrivacyManager.
extern "C" {
JNIEXPORT jboolean JNICALL Java_com_quorva_privacy_QVPrivacyManager_nativeInit(JNIEnv* env, jobject object);
JNIEXPORT void JNICALL Java_com_quorva_privacy_QVPrivacyManager_onAcceptPrivacy(JNIEnv* env, jobject object);
}

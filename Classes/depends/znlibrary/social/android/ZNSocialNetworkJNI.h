// The bridge to the Java share object (com.common.android.social_network.SocialNetworkCenter). The share
// call runs on the engine thread; results arrive on Java threads and go straight to the facade's callback.
// The single instance is never freed.
#pragma once

#include <jni.h>

#include <string>

#include "depends/znlibrary/jni/JavaBridge.h"

class ZNSocialNetworkJNI : public JavaBridge {
  public:
    static ZNSocialNetworkJNI* getInstance();
    // Destroys the instance; the next getInstance() builds a new one. The game never calls it; the test
    // support does before each test.
    static void destroyInstance();

    // Registration: the class, the object, then shareWithImage.
    bool init(JNIEnv* env, jobject object);
    // Hands the saved picture's path to Java; nothing without the Java object.
    void shareWithImage(std::string path);
    // Any thread: passes the number to ZNSocialNetwork's result callback, when one is set.
    void onNetworkResult(int result);

  private:
    ZNSocialNetworkJNI();
};

// The native methods of com.common.android.social_network.SocialNetworkCenter.
extern "C" {
JNIEXPORT jboolean JNICALL
Java_com_common_android_social_1network_SocialNetworkCenter_nativeInit(JNIEnv* env, jobject object);
JNIEXPORT void JNICALL Java_com_common_android_social_1network_SocialNetworkCenter_nativeNetworkResult(
    JNIEnv* env, jobject object, jint result);
}

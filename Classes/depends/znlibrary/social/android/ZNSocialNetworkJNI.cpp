// The share bridge and the native methods of com.common.android.social_network.SocialNetworkCenter.
#include "depends/znlibrary/social/android/ZNSocialNetworkJNI.h"

#include "depends/component/data/InstanceSlot.h"
#include "depends/znlibrary/social/ZNSocialNetwork.h"

namespace {

// Carries a share request from the engine to Java and the result number back. Java first registers
// its object through nativeInit; shareWithImage then calls the Java method by the index below.
// Results come in through nativeNetworkResult and onNetworkResult and go to the callback held by
// ZNSocialNetwork, so this bridge keeps no callback of its own.
constexpr size_t SHARE_WITH_IMAGE = 0;

}  // namespace

ZNSocialNetworkJNI* ZNSocialNetworkJNI::getInstance() {
    return InstanceSlot<ZNSocialNetworkJNI, AtExit::KEEP>::get([] { return new ZNSocialNetworkJNI(); });
}

void ZNSocialNetworkJNI::destroyInstance() {
    InstanceSlot<ZNSocialNetworkJNI, AtExit::KEEP>::drop();
}

// A method's place in this list is the index callVoid takes: shareWithImage is entry 0, which
// SHARE_WITH_IMAGE names. Putting another method before it means changing the constant too.
ZNSocialNetworkJNI::ZNSocialNetworkJNI()
    : JavaBridge("ZNSocialNetworkJNI", {{"shareWithImage", "(Ljava/lang/String;)V",
                                         "JNI get Java method shareWithImage(String) Failed!"}}) {}

bool ZNSocialNetworkJNI::init(JNIEnv* env, jobject object) {
    return registerJavaObject(env, object, "initial JNI SocialNetwork class Failed!",
                              "Cache JNI jobject Java Failed!");
}

void ZNSocialNetworkJNI::shareWithImage(std::string path) {
    JNIHelper::log("ZNSocialNetworkJNI method shareWithImage----->");
    callVoid(SHARE_WITH_IMAGE, path);
}

void ZNSocialNetworkJNI::onNetworkResult(int result) {
    JNIHelper::log("JNI get Java---------->onNetworkResult");
    ZNSocialNetwork::getInstance()->shareResultCallback.call(result);
}

extern "C" {

JNIEXPORT jboolean JNICALL
Java_com_common_android_social_1network_SocialNetworkCenter_nativeInit(JNIEnv* env, jobject object) {
    return ZNSocialNetworkJNI::getInstance()->init(env, object) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_common_android_social_1network_SocialNetworkCenter_nativeNetworkResult(
    JNIEnv*, jobject, jint result) {
    ZNSocialNetworkJNI::getInstance()->onNetworkResult(result);
}

}  // extern "C"

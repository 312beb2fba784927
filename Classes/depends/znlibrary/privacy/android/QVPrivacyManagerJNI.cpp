// The privacy bridge and the native methods of com.quorva.privacy.QVPrivacyManager.
#include "depends/znlibrary/privacy/android/QVPrivacyManagerJNI.h"

namespace {

// The Java methods in lookup order.
enum PrivacyMethod : size_t {
    kShowLoginPrivacyDialog,
    kShowPrivacyDetail,
    kShowUserProtocolDetail,
    kShowKidsPrivacyDetail,
    kShowKidsUserProtocolDetail,
};

}  // namespace

QVPrivacyManagerJNI* QVPrivacyManagerJNI::getInstance() {
    static QVPrivacyManagerJNI* const instance = new QVPrivacyManagerJNI();
    return instance;
}

QVPrivacyManagerJNI::QVPrivacyManagerJNI()
    : JavaBridge(
          "QVPrivacyManagerJNI",
          {
              {"showLoginPrivacyDialog", "()Z", "JNI get Java method _methodShowLoginPrivacyDialog Failed!"},
              {"showPrivacyDetail", "()V", "JNI get Java method _methodShowPrivacyDetail Failed!"},
              {"showUserProtocolDetail", "()V", "JNI get Java method _methodShowUserProtocolDetail Failed!"},
              {"showKidsPrivacyDetail", "()V", "JNI get Java method _methodShowKidsPrivacyDetail Failed!"},
              {"showKidsUserProtocolDetail", "()V",
               "JNI get Java method _methodShowKidsUserProtocolDetail Failed!"},
          }) {}

bool QVPrivacyManagerJNI::init(JNIEnv* env, jobject object) {
    JNIHelper::log("QVPrivacyManagerJNI::init");
    return registerJavaObject(env, object, "QVPrivacyManagerJNI::init: the privacy object has no class.",
                              "QVPrivacyManagerJNI::init: the privacy object could not be kept.");
}

bool QVPrivacyManagerJNI::showLoginPrivacyDialog() {
    return callBoolean(kShowLoginPrivacyDialog).value_or(false);
}

void QVPrivacyManagerJNI::showPrivacyDetail() {
    callVoid(kShowPrivacyDetail);
}

void QVPrivacyManagerJNI::showUserProtocolDetail() {
    callVoid(kShowUserProtocolDetail);
}

void QVPrivacyManagerJNI::showKidsPrivacyDetail() {
    callVoid(kShowKidsPrivacyDetail);
}

void QVPrivacyManagerJNI::showKidsUserProtocolDetail() {
    callVoid(kShowKidsUserProtocolDetail);
}

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_quorva_privacy_QVPrivacyManager_nativeInit(JNIEnv* env, jobject object) {
    return QVPrivacyManagerJNI::getInstance()->init(env, object) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_quorva_privacy_QVPrivacyManager_onAcceptPrivacy(JNIEnv*, jobject) {
    QVPrivacyManagerJNI::getInstance()->onAcceptPrivacy();
}

}  // extern "C"

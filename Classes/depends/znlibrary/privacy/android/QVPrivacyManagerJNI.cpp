// The privacy bridge and the native methods of com.quorva.privacy.QVPrivacyManager.
#include "depends/znlibrary/privacy/android/QVPrivacyManagerJNI.h"

#include "depends/component/data/InstanceSlot.h"

namespace {

// The Java methods in lookup order.
enum PrivacyMethod : size_t {
    // Each value is the index of its row in the constructor's method table, so both lists must
    // keep the same order; a mismatch would open the wrong document or call a boolean method as a
    // void one.
    SHOW_LOGIN_PRIVACY_DIALOG,
    SHOW_PRIVACY_DETAIL,
    SHOW_USER_PROTOCOL_DETAIL,
    SHOW_KIDS_PRIVACY_DETAIL,
    SHOW_KIDS_USER_PROTOCOL_DETAIL,
};

}  // namespace

QVPrivacyManagerJNI* QVPrivacyManagerJNI::getInstance() {
    return InstanceSlot<QVPrivacyManagerJNI, AtExit::KEEP>::get([] { return new QVPrivacyManagerJNI(); });
}

void QVPrivacyManagerJNI::destroyInstance() {
    InstanceSlot<QVPrivacyManagerJNI, AtExit::KEEP>::drop();
}

// Only the dialog's signature ends in Z, a boolean result, so it alone is called through
// callBoolean; the four detail pages end in V and go through callVoid.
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
    // The two texts cover the class and the object; the text for a missing method comes from that
    // method's row in the table above.
    return registerJavaObject(env, object, "QVPrivacyManagerJNI::init: the privacy object has no class.",
                              "QVPrivacyManagerJNI::init: the privacy object could not be kept.");
}

bool QVPrivacyManagerJNI::showLoginPrivacyDialog() {
    // No value from the call becomes false, so the caller cannot tell a call that was not made
    // from a dialog that Java declined to show.
    return callBoolean(SHOW_LOGIN_PRIVACY_DIALOG).value_or(false);
}

void QVPrivacyManagerJNI::showPrivacyDetail() {
    callVoid(SHOW_PRIVACY_DETAIL);
}

void QVPrivacyManagerJNI::showUserProtocolDetail() {
    callVoid(SHOW_USER_PROTOCOL_DETAIL);
}

void QVPrivacyManagerJNI::showKidsPrivacyDetail() {
    callVoid(SHOW_KIDS_PRIVACY_DETAIL);
}

void QVPrivacyManagerJNI::showKidsUserProtocolDetail() {
    callVoid(SHOW_KIDS_USER_PROTOCOL_DETAIL);
}

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_quorva_privacy_QVPrivacyManager_nativeInit(JNIEnv* env, jobject object) {
    return QVPrivacyManagerJNI::getInstance()->init(env, object) ? JNI_TRUE : JNI_FALSE;
}

// The kept function is taken out before it runs, so a second acceptance without a new request does
// nothing, and a function that sets a successor while running does not lose it.
JNIEXPORT void JNICALL Java_com_quorva_privacy_QVPrivacyManager_onAcceptPrivacy(JNIEnv*, jobject) {
    QVPrivacyManagerJNI::getInstance()->onAcceptPrivacy();
}

}  // extern "C"

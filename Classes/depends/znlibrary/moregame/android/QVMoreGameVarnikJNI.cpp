// The partner's more-games bridge and the native methods of com.quorva.libvarnik.moregame.QVMoreGame.
#include "depends/znlibrary/moregame/android/QVMoreGameVarnikJNI.h"

#include <utility>

#include "depends/component/data/InstanceSlot.h"

namespace {

// The Java methods in lookup order.
enum VarnikMethod : size_t {
    // Each value is the index of its row in the constructor's method table, and the calls below
    // pick their Java method by it. A row added or moved there must be added or moved here too, or
    // a call would reach another method with the wrong arguments.
    SHOW_MORE_GAME,
    SHOW_MORE_ICON,
    HAS_MORE_GAME,
    HAS_INTEGRAL_WALL,
    HIDE_MORE_ICON,
    SHOW_INTEGRAL_WALL,
};

}  // namespace

QVMoreGameVarnikJNI* QVMoreGameVarnikJNI::getInstance() {
    // The constructor is private; the lambda may call it because it is written inside a member
    // function.
    return InstanceSlot<QVMoreGameVarnikJNI, AtExit::KEEP>::get([] { return new QVMoreGameVarnikJNI(); });
}

void QVMoreGameVarnikJNI::destroyInstance() {
    InstanceSlot<QVMoreGameVarnikJNI, AtExit::KEEP>::drop();
}

// Each row gives the Java name, the JNI signature and the text for a failed lookup. "(IIII)V"
// takes four ints and returns nothing, "()Z" takes nothing and returns a boolean; the arguments
// and the kind of call used below must agree with it.
QVMoreGameVarnikJNI::QVMoreGameVarnikJNI()
    : JavaBridge("QVMoreGameVarnikJNI",
                 {
                     {"showMoreGame", "()V", "JNI get Java method showMoreGame() Failed!"},
                     {"showMoreIcon", "(IIII)V",
                      "JNI get Java method showMoreIcon(int width, int height, int x, int y) Failed!"},
                     {"hasMoreGame", "()Z", "JNI get Java method _hasMoreGame() Failed!"},
                     {"hasIntegralWall", "()Z", "JNI get Java method _hasIntegralWall() Failed!"},
                     {"hideMoreIcon", "()V", "JNI get Java method _hideMoreIcon() Failed!"},
                     {"showIntegralWall", "()V", "JNI get Java method _showIntegralWall() Failed!"},
                 }) {}

bool QVMoreGameVarnikJNI::init(JNIEnv* env, jobject object) {
    // The object is kept only once every method is found: an earlier registration goes first, so a failed
    // one leaves no object behind (an earlier object with this class's method ids would be called wrongly).
    releaseJavaObject(env);
    // The && chain stops at the first step that fails, so the order of the operands is the order
    // of registration.
    return takeClass(env, object, "get QVMoreGameVarnikJNI class Failed!") && findMethods(env) &&
           takeObject(env, object, "Cache rkSFJava Failed!");
}

bool QVMoreGameVarnikJNI::ready(size_t method, const char* failure) const {
    if (hasJavaObject() && hasMethod(method)) {
        return true;
    }
    // The text is passed as an argument to "%s", so a percent sign in it is not read as a format.
    JNIHelper::log("%s", failure);
    return false;
}

void QVMoreGameVarnikJNI::showMoreGame() {
    if (ready(SHOW_MORE_GAME, "JNI call showMoreGame() Failed!")) {
        JNIHelper::log("JNI call showMoreGame() ---->!");
        callVoid(SHOW_MORE_GAME);
    }
}

void QVMoreGameVarnikJNI::showMoreIcon(int width, int height, int x, int y) {
    if (ready(SHOW_MORE_ICON, "JNI call showMoreIcon(int width, int height, int x , int y) Failed!")) {
        callVoid(SHOW_MORE_ICON, width, height, x, y);
    }
}

void QVMoreGameVarnikJNI::hideMoreIcon() {
    if (ready(HIDE_MORE_ICON, "JNI call hideMoreIcon() Failed!")) {
        callVoid(HIDE_MORE_ICON);
    }
}

void QVMoreGameVarnikJNI::showIntegralWall(std::function<void(int)> callback) {
    // Kept before Java is called, so a reward reported while the wall is still opening finds the
    // new callback. It replaces the earlier one even when the wall then cannot be opened.
    _rewardCallback.set(std::move(callback));
    if (ready(SHOW_INTEGRAL_WALL, "JNI call showIntegralWall() Failed!")) {
        callVoid(SHOW_INTEGRAL_WALL);
    }
}

bool QVMoreGameVarnikJNI::hasMoreGame() {
    // A missing object or method gives false before Java is asked, and a call that brings back no
    // value counts as false too.
    return ready(HAS_MORE_GAME, "JNI call hasMoreGame() Failed!") &&
           callBoolean(HAS_MORE_GAME).value_or(false);
}

bool QVMoreGameVarnikJNI::hasIntegralWall() {
    return ready(HAS_INTEGRAL_WALL, "JNI call hasIntegralWall() Failed!") &&
           callBoolean(HAS_INTEGRAL_WALL).value_or(false);
}

void QVMoreGameVarnikJNI::onIntegralWallReward(int reward) {
    JNIHelper::log("JNI onIntegralWallReward");
    // This check only decides on the second log line: call() looks again under the lock, so a
    // callback cleared in between is simply not run. Rewards of 5 and then 3 run the same callback
    // twice, with 5 and with 3.
    if (!_rewardCallback.empty()) {
        JNIHelper::log("JNI onIntegralWallReward in");
        _rewardCallback.call(reward);
    }
}

extern "C" {

// The virtual machine finds this function by its name, built from the Java package, class and
// method, so renaming one of them in Java needs the same change here.
JNIEXPORT jboolean JNICALL Java_com_quorva_libvarnik_moregame_QVMoreGame_nativeInit(JNIEnv* env,
                                                                                    jobject object) {
    return QVMoreGameVarnikJNI::getInstance()->init(env, object) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_quorva_libvarnik_moregame_QVMoreGame_integralWallReward(JNIEnv*, jobject,
                                                                                        jint reward) {
    QVMoreGameVarnikJNI::getInstance()->onIntegralWallReward(reward);
}

}  // extern "C"

// The own more-games bridge and the native method of com.common.android.systemfunction.moregame.MoreGamesJni.
#include "depends/znlibrary/moregame/android/ZNMoreGameJNI.h"

#include "depends/component/data/InstanceSlot.h"

namespace {

enum MoreGameMethod : size_t {
    SHOW_MORE_GAME_BUTTON,
    HIDE_MORE_GAME_BUTTON,
    SHOW_MORE_GAME,
    HIDE_MORE_GAME,
};

}  // namespace

ZNMoreGameJNI* ZNMoreGameJNI::getInstance() {
    return InstanceSlot<ZNMoreGameJNI, AtExit::KEEP>::get([] { return new ZNMoreGameJNI(); });
}

void ZNMoreGameJNI::destroyInstance() {
    InstanceSlot<ZNMoreGameJNI, AtExit::KEEP>::drop();
}

ZNMoreGameJNI::ZNMoreGameJNI()
    : JavaBridge("ZNMoreGameJNI",
                 {
                     {"showMoreGameButton", "(I)V", "JNI get Java method showMoreGameButton(int) Failed!"},
                     {"hideMoreGameButton", "(I)V", "JNI get Java method hideMoreGameButton(int) Failed!"},
                     {"showMoreGame", "(II)V", "JNI get Java method showMoreGame(int, int) Failed!"},
                     {"hideMoreGame", "()V", "JNI get Java method hideMoreGame() Failed!"},
                 }) {}

bool ZNMoreGameJNI::init(JNIEnv* env, jobject object) {
    // The object is kept only once every method is found: an earlier registration goes first, so a failed
    // one leaves no object behind (an earlier object with this class's method ids would be called wrongly).
    releaseJavaObject(env);
    return takeClass(env, object, "get ZNMoreGameJNI class Failed!") && findMethods(env) &&
           takeObject(env, object, "Cache rkSFJava Failed!");
}

void ZNMoreGameJNI::showMoreGameButton(int type) {
    callVoid(SHOW_MORE_GAME_BUTTON, type);
}

void ZNMoreGameJNI::hideMoreGameButton(int type) {
    callVoid(HIDE_MORE_GAME_BUTTON, type);
}

void ZNMoreGameJNI::showMoreGame(int type, int shown) {
    callVoid(SHOW_MORE_GAME, type, shown);
}

void ZNMoreGameJNI::hideMoreGame() {
    callVoid(HIDE_MORE_GAME);
}

extern "C" {

JNIEXPORT jboolean JNICALL
Java_com_common_android_systemfunction_moregame_MoreGamesJni_nativeInit(JNIEnv* env, jobject object) {
    return ZNMoreGameJNI::getInstance()->init(env, object) ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"

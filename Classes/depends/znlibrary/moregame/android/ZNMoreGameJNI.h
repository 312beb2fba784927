// The bridge to the maker's own Java more-games object
// (com.common.android.systemfunction.moregame.MoreGamesJni). Its registration relies on another bridge having
// handed the virtual machine to JNIHelper. Engine thread; the single instance is never freed.
#pragma once

#include <jni.h>

#include "depends/znlibrary/jni/JavaBridge.h"

class ZNMoreGameJNI : public JavaBridge {
  public:
    static ZNMoreGameJNI* getInstance();
    // Destroys the instance; the next getInstance() builds a new one. The game never calls it; the test
    // support does before each test.
    static void destroyInstance();

    // Registration: the class, the four methods, and only then the object.
    bool init(JNIEnv* env, jobject object);

    // Each does nothing without the Java object.
    void showMoreGameButton(int type);
    void hideMoreGameButton(int type);
    void showMoreGame(int type, int shown);
    void hideMoreGame();

  private:
    ZNMoreGameJNI();
};

// The native method of com.common.android.systemfunction.moregame.MoreGamesJni.
extern "C" {
JNIEXPORT jboolean JNICALL
Java_com_common_android_systemfunction_moregame_MoreGamesJni_nativeInit(JNIEnv* env, jobject object);
}

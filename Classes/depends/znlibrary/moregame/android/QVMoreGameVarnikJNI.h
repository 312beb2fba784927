// The bridge to the partner's Java more-games object (com.quorva.libvarnik.moregame.QVMoreGame), with the
// offer wall's reward callback. Its registration relies on another bridge having handed the virtual machine
// to JNIHelper. Calls run on the engine thread; rewards arrive on Java threads and run the callback there.
// The single instance is never freed.
#pragma once

#include <jni.h>

#include <functional>

#include "depends/znlibrary/jni/JavaBridge.h"
#include "depends/znlibrary/jni/KeptCallback.h"

class QVMoreGameVarnikJNI : public JavaBridge {
  public:
    static QVMoreGameVarnikJNI* getInstance();
    // Destroys the instance; the next getInstance() builds a new one. The game never calls it; the test
    // support does before each test.
    static void destroyInstance();

    // Registration: the class, the six methods, and only then the object.
    bool init(JNIEnv* env, jobject object);

    void showMoreGame();
    void showMoreIcon(int width, int height, int x, int y);
    void hideMoreIcon();
    // Keeps the callback (also an empty one), then opens the offer wall.
    void showIntegralWall(std::function<void(int)> callback);
    bool hasMoreGame();
    bool hasIntegralWall();
    // Any thread: calls the kept callback with the number; it stays kept.
    void onIntegralWallReward(int reward);

  private:
    QVMoreGameVarnikJNI();
    // Whether the Java object and the method are there; logs `failure` when not.
    bool ready(size_t method, const char* failure) const;

    KeptCallback<int> _rewardCallback;
};

// The native methods of com.quorva.libvarnik.moregame.QVMoreGame.
extern "C" {
JNIEXPORT jboolean JNICALL Java_com_quorva_libvarnik_moregame_QVMoreGame_nativeInit(JNIEnv* env,
                                                                                    jobject object);
JNIEXPORT void JNICALL Java_com_quorva_libvarnik_moregame_QVMoreGame_integralWallReward(JNIEnv* env,
                                                                                        jobject object,
                                                                                        jint reward);
}

// The engine's own entry points, the natives of our Java activity com.quorva.engine.GameActivity: each
// turns its Java arguments into native ones and forwards to EngineDriver. The activity calls them from the
// thread that draws; EngineDriver hands a call from any other thread over to that one.
#include <jni.h>

#include <string>
#include <vector>

#include "depends/znlibrary/jni/JNIHelper.h"
#include "entry/EngineDriver.h"

extern "C" {

// The exported symbol spells out the package, class and method, and extern "C" keeps it unmangled.
// Renaming or moving the Java class, or renaming a native, needs the same change here, or its
// first call fails with UnsatisfiedLinkError. The jclass argument shows that the Java side
// declares these natives static.
JNIEXPORT void JNICALL Java_com_quorva_engine_GameActivity_nativeSetContext(JNIEnv* env, jclass,
                                                                            jstring assetPath,
                                                                            jstring filesPath,
                                                                            jstring locale) {
    EngineDriver::getInstance()->setContext(
        JNIHelper::toUTF8(env, assetPath), JNIHelper::toUTF8(env, filesPath), JNIHelper::toUTF8(env, locale));
}

JNIEXPORT void JNICALL Java_com_quorva_engine_GameActivity_nativeUseManualClock(JNIEnv*, jclass,
                                                                                jlong startMillis,
                                                                                jint seed) {
    // Java has no unsigned int, so the seed arrives signed and the cast keeps it modulo 2^32: a
    // seed of -1 reaches the driver as 4294967295.
    EngineDriver::getInstance()->useManualClock(static_cast<int64_t>(startMillis),
                                                static_cast<uint32_t>(seed));
}

JNIEXPORT jboolean JNICALL Java_com_quorva_engine_GameActivity_nativeSurfaceCreated(JNIEnv*, jclass,
                                                                                    jint width, jint height) {
    return EngineDriver::getInstance()->surfaceCreated(width, height) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_quorva_engine_GameActivity_nativeFrame(JNIEnv*, jclass, jfloat dt) {
    EngineDriver::getInstance()->frame(dt);
}

JNIEXPORT void JNICALL Java_com_quorva_engine_GameActivity_nativeSetScreenDrawing(JNIEnv*, jclass,
                                                                                  jboolean on) {
    // Exactly JNI_TRUE (1) switches drawing on; another value in the jboolean byte counts as off.
    // nativeKey reads its flag the same way.
    EngineDriver::getInstance()->setScreenDrawing(on == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_com_quorva_engine_GameActivity_nativeTouch(JNIEnv*, jclass, jint phase, jint id,
                                                                       jfloat x, jfloat y) {
    EngineDriver::getInstance()->touch(phase, id, x, y);
}

JNIEXPORT void JNICALL Java_com_quorva_engine_GameActivity_nativeKey(JNIEnv*, jclass, jint keyCode,
                                                                     jboolean pressed) {
    EngineDriver::getInstance()->key(keyCode, pressed == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_com_quorva_engine_GameActivity_nativePause(JNIEnv*, jclass) {
    EngineDriver::getInstance()->pause();
}

JNIEXPORT void JNICALL Java_com_quorva_engine_GameActivity_nativeResume(JNIEnv*, jclass) {
    EngineDriver::getInstance()->resume();
}

JNIEXPORT jboolean JNICALL Java_com_quorva_engine_GameActivity_nativeScreenshot(JNIEnv* env, jclass,
                                                                                jstring path) {
    return EngineDriver::getInstance()->screenshot(JNIHelper::toUTF8(env, path)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_com_quorva_engine_GameActivity_nativeRunningScene(JNIEnv* env, jclass) {
    return JNIHelper::newJavaString(env, EngineDriver::getInstance()->runningSceneName());
}

JNIEXPORT jobjectArray JNICALL Java_com_quorva_engine_GameActivity_nativeTakeEvents(JNIEnv* env, jclass) {
    // The events are held in a native vector before any Java object is made, so the array can be
    // sized once from a list that no longer changes.
    std::vector<std::string> events = EngineDriver::getInstance()->takeEvents();
    jclass stringClass = env->FindClass("java/lang/String");
    // Without events this makes an array of length 0, so Java sees an empty array there and null
    // only when the array could not be made.
    jobjectArray lines = env->NewObjectArray(static_cast<jsize>(events.size()), stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    // A failed allocation leaves a pending Java exception, and most JNI calls are not allowed
    // while one is pending, so this is settled before the loop makes further strings.
    if (JNIHelper::clearException(env, "Making the list of engine events") || lines == nullptr) {
        return nullptr;
    }
    for (size_t i = 0; i < events.size(); ++i) {
        jstring line = JNIHelper::newJavaString(env, events[i]);
        env->SetObjectArrayElement(lines, static_cast<jsize>(i), line);
        // The array holds its own reference to the string. Releasing the local one in each pass
        // keeps the count of live local references constant, however long the list is; JNI
        // guarantees room for only 16 without asking.
        env->DeleteLocalRef(line);
    }
    return lines;
}

JNIEXPORT jstring JNICALL Java_com_quorva_engine_GameActivity_nativeProgress(JNIEnv* env, jclass) {
    // The driver's text becomes a new Java string, returned as a local reference that the virtual
    // machine releases after the native returns.
    return JNIHelper::newJavaString(env, EngineDriver::getInstance()->progress());
}

JNIEXPORT void JNICALL Java_com_quorva_engine_GameActivity_nativeShutDown(JNIEnv*, jclass) {
    EngineDriver::getInstance()->shutDown();
}

}  // extern "C"

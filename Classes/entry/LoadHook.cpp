// The load hook: when the Java side loads the library, keep the Java virtual machine for the bridges, write
// one debug line under the tag "main", and make the application delegate, which lives for the process and
// is never freed. It runs on the Java thread that loads the library.
#include <jni.h>

#include "depends/znlibrary/jni/JNIHelper.h"
#include "engine/platform/AndroidLog.h"
#include "scene/AppDelegate.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        return JNI_ERR;
    }
    JNIHelper::getInstance()->init(env);
    engine::androidLogPrint(engine::ANDROID_LOG_DEBUG, "main", "JNI_OnLoad: making the application delegate");
    static AppDelegate* delegate = new AppDelegate();
    (void)delegate;
    return JNI_VERSION_1_6;
}

// The load hook: when the Java side loads the library, keep the Java virtual machine for the bridges and
// make the application delegate, which lives for the process. The game's own start-up replaces the demo
// delegate once it is built.
#include <jni.h>

#include "depends/znlibrary/jni/JNIHelper.h"
#include "entry/DemoAppDelegate.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        return JNI_ERR;
    }
    JNIHelper::getInstance()->init(env);
    static DemoAppDelegate* delegate = new DemoAppDelegate();
    (void)delegate;
    return JNI_VERSION_1_6;
}

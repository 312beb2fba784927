// The maker's SDK on the real Java virtual machine, for tests: a Java SDK object of a class with the
// native "nativeInit()Z" bound to the game's registration export (as loading the game's library binds it on
// a phone), registered through its own Java method.
#pragma once

#include <jni.h>

#include <gtest/gtest.h>

#include "tests/support/jvm/JavaTestVM.h"

extern "C" JNIEXPORT jboolean JNICALL Java_com_quorva_library_tolm_QVTolm_nativeInit(JNIEnv* env,
                                                                                     jobject thiz);

namespace tolmtest {

// Makes an object of `className` (com.quorva.library.tolm.QVTolm unless a test needs another) and lets it
// register; answers what the registration answered.
inline bool registerSdk(const char* className = "com/quorva/library/tolm/QVTolm") {
    JNIEnv* env = javatest::env();
    jclass cls = javatest::findClass(className);
    JNINativeMethod init = {const_cast<char*>("nativeInit"), const_cast<char*>("()Z"),
                            reinterpret_cast<void*>(&Java_com_quorva_library_tolm_QVTolm_nativeInit)};
    EXPECT_EQ(env->RegisterNatives(cls, &init, 1), JNI_OK) << className;
    jobject sdk = javatest::newObject(className);
    const bool registered = javatest::callBoolean(sdk, "register", "()Z") == JNI_TRUE;
    env->DeleteLocalRef(sdk);
    return registered;
}

}  // namespace tolmtest

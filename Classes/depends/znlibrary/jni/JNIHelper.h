// Keeps the process's Java virtual machine and hands each calling thread its JNI environment: a native
// thread is attached under the name "NativeThread" by its first call (and detached when it ends); a thread
// already attached keeps its name. Also the few conversions every bridge needs: texts both ways (UTF-8 here,
// UTF-16 in Java, so every character survives), global references, and the check that clears a pending Java
// exception with a log line. One instance, never freed; every operation is safe on any thread.
#pragma once

#include <jni.h>

#include <atomic>
#include <string>

class JNIHelper {
  public:
    virtual ~JNIHelper();

    // The single instance, created on first use.
    static JNIHelper* getInstance();
    // Keeps the environment's virtual machine; when the environment cannot give it, logs "get JavaVM Failed!"
    // and keeps the earlier one.
    virtual void init(JNIEnv* env);

    // The calling thread's environment, attaching the thread first when it is not attached yet; null when no
    // virtual machine is kept or attaching fails. Nothing is cached between calls.
    static JNIEnv* getJNIEnv();
    // The kept virtual machine, or null.
    static JavaVM* getJavaVM();

    // Null for null; otherwise a new global reference, after which the local reference passed in is deleted.
    static jobject makeGlobalRef(jobject obj);
    static jobject makeGlobalRef(JNIEnv* env, jobject obj);
    // Deletes a non-null global reference; null is ignored.
    static void deleteGlobalRef(jobject obj);
    static void deleteGlobalRef(JNIEnv* env, jobject obj);
    // A global reference to a new instance of the class, made without running any constructor; null for a
    // null class.
    static jobject getJObject(jclass cls);
    // No lookup is made: answers null (and getJObject(name) therefore null too).
    static jclass getJClass(std::string name);
    static jobject getJObject(std::string name);

    // The Java text as UTF-8; "" for null.
    static std::string toUTF8(JNIEnv* env, jstring text);
    // A new local Java string of the UTF-8 text (a malformed byte becomes U+FFFD); null, logged, when Java
    // cannot make it.
    static jstring newJavaString(JNIEnv* env, const std::string& text);
    // When a Java exception is pending: clears it, logs "<what> threw <the exception>; it was cleared." and
    // answers true. Otherwise answers false.
    static bool clearException(JNIEnv* env, const std::string& what);

    // Every bridge line goes to the Android log at error priority under the tag "from jni".
    static void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

  private:
    JNIHelper() = default;

    static std::atomic<JavaVM*> stJavaVM;
};

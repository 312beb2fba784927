// The test program's Java virtual machine and the C++ face of the Java side's script.
#include "tests/support/jvm/JavaTestVM.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <map>
#include <mutex>

#include "javavm/JavaMachine.h"

#ifndef JAVA_TEST_CLASS_PATH
#error "JAVA_TEST_CLASS_PATH must name the class folders of the Java side and the test classes"
#endif
#ifndef JAVA_TEST_LIBRARY_PATH
#error "JAVA_TEST_LIBRARY_PATH must name the folder of the game library"
#endif
#ifndef JAVA_GAME_CLASSES
#error "JAVA_GAME_CLASSES must name the class folder of our Java side"
#endif

namespace javatest {
namespace {

// Java threads hand their work over to the test through this lock (com.quorva.testing.HandOver): a thread
// takes it last, and the test takes it after every call into Java, so what Java's threads did happens
// before what the test does next, as the thread sanitizer sees it.
std::mutex& handOverLock() {
    // Built on first use, which the language makes safe when two threads arrive together. Only the
    // pointer is static, so no destructor ends the mutex at exit.
    static std::mutex* const lock = new std::mutex();  // Java threads may take it until the process ends
    return *lock;
}

// The empty critical section is the whole point: unlocking publishes whatever the calling Java
// thread wrote before it, and the next thread to lock sees those writes. vm() binds this function
// to the Java side's native method "reached".
void handOverReached(JNIEnv*, jclass) {
    std::lock_guard<std::mutex> hold(handOverLock());
}

// The test's half of the pairing. It waits only for a thread holding the lock at that moment; work
// by a thread that has not yet come to the lock is not ordered by it.
void takeHandOver() {
    std::lock_guard<std::mutex> hold(handOverLock());
}

// Needs a pending exception and leaves none. The text comes from the throwable's own Java
// toString().
std::string describePending(JNIEnv* e) {
    jthrowable thrown = e->ExceptionOccurred();
    // Must precede the lookups below: JNI allows only a few calls while an exception is pending.
    // The local reference keeps the throwable usable after the clear.
    e->ExceptionClear();
    jclass objectClass = e->FindClass("java/lang/Object");
    jmethodID toStringId = e->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(e->CallObjectMethod(thrown, toStringId));
    // The throwable's toString() may throw in its turn; its result is then left unread and a fixed
    // text stands in. A null result reads as an empty string.
    std::string result = e->ExceptionCheck() ? "an exception" : toString(text);
    e->ExceptionClear();
    e->DeleteLocalRef(text);
    e->DeleteLocalRef(objectClass);
    e->DeleteLocalRef(thrown);
    return result;
}

// Null means the lookup failed and the test already has its failures, so callers just return. A
// missing method leaves a Java error pending, which has to be reported and cleared before the id
// is judged.
jmethodID staticMethod(jclass cls, const char* method, const char* signature) {
    jmethodID id = env()->GetStaticMethodID(cls, method, signature);
    expectNoException(method);
    EXPECT_NE(id, nullptr) << "no static method " << method << signature;
    return id;
}

// Looks the method up in the object's runtime class, so overridden and inherited methods are found
// too. The object must not be null. The id outlives the class reference deleted here, because the
// object keeps its class loaded.
jmethodID instanceMethod(jobject object, const char* method, const char* signature) {
    JNIEnv* e = env();
    jclass cls = e->GetObjectClass(object);
    jmethodID id = e->GetMethodID(cls, method, signature);
    e->DeleteLocalRef(cls);
    expectNoException(method);
    EXPECT_NE(id, nullptr) << "no method " << method << signature;
    return id;
}

// Class names with slashes, the form JNI's FindClass expects; findClass also uses them as its
// cache keys.
const char* const SCRIPT = "com/quorva/phone/Script";
const char* const LATER = "com/quorva/phone/Later";
const char* const HAND_OVER = "com/quorva/testing/HandOver";

// Calls a static method of the script taking (service, method) and, when given, one more argument.
void scriptCall(const char* method, const char* signature, const std::string& service,
                const std::string& name, const jvalue* extra) {
    JNIEnv* e = env();
    jclass cls = findClass(SCRIPT);
    jmethodID id = staticMethod(cls, method, signature);
    if (id == nullptr) {
        return;
    }
    // The third slot stays unset when there is no extra argument, so the signature must then
    // declare just two parameters, or Java would read an undefined value.
    jvalue args[3];
    args[0].l = newString(service);
    args[1].l = newString(name);
    if (extra != nullptr) {
        args[2] = *extra;
    }
    e->CallStaticVoidMethodA(cls, id, args);
    expectNoException(method);
    // Local references of a natively attached thread are not freed by a return to Java, so they
    // would pile up over a long test run if left.
    e->DeleteLocalRef(args[0].l);
    e->DeleteLocalRef(args[1].l);
}

// Calls a static method of the script taking (service, method) and answering an object.
jobject scriptQuery(const char* method, const char* signature, const std::string& service,
                    const std::string& name) {
    JNIEnv* e = env();
    jclass cls = findClass(SCRIPT);
    jmethodID id = staticMethod(cls, method, signature);
    if (id == nullptr) {
        return nullptr;
    }
    jstring s = newString(service);
    jstring n = newString(name);
    // The result is a local reference that the caller must delete. Null can mean a Java null as
    // well as a failed lookup.
    jobject result = e->CallStaticObjectMethod(cls, id, s, n);
    expectNoException(method);
    e->DeleteLocalRef(s);
    e->DeleteLocalRef(n);
    return result;
}

}  // namespace

// The machine starts on the first call and the result is kept for the whole process, a failed
// start included: later calls then return null again without another try.
JavaVM* vm() {
    static JavaVM* machine = [] {
        JavaVM* started = javavm::start({JAVA_TEST_CLASS_PATH,
                                         JAVA_TEST_LIBRARY_PATH,
                                         {
                                             "-Xcheck:jni",  // JNI misuse by the code under test is reported
                                             "-Xmx128m",     // many test programs run at once
                                             "-XX:+UseSerialGC",  // no pool of collector threads per program
                                             "-XX:TieredStopAtLevel=1",
                                         }});
        if (started != nullptr) {
            // env(), findClass() and expectNoException() cannot be used inside this initializer:
            // each comes back to vm(), whose static is still being built, and re-entering it is
            // undefined. Hence the direct attach and FindClass.
            JNIEnv* e = javavm::attach(started, "NativeThread");
            jclass cls = e != nullptr ? e->FindClass(HAND_OVER) : nullptr;
            const JNINativeMethod reached[] = {{const_cast<char*>("reached"), const_cast<char*>("()V"),
                                                reinterpret_cast<void*>(&handOverReached)}};
            // A null class covers the unattached thread as well, so e is used only when it is
            // valid. A failed binding fails the test but still hands back the machine.
            if (cls == nullptr || e->RegisterNatives(cls, reached, 1) != JNI_OK) {
                ADD_FAILURE() << "the test's hand-over native could not be bound";
            }
            // A failed lookup or registration leaves its exception pending. It is printed and
            // cleared here so that the thread's next JNI call starts without it.
            if (e != nullptr && e->ExceptionCheck()) {
                e->ExceptionDescribe();
                e->ExceptionClear();
            }
            if (cls != nullptr) {
                e->DeleteLocalRef(cls);
            }
        }
        return started;
    }();
    return machine;
}

// With a library folder of /build/lib this gives /build/lib/libgame.so.
std::string gameLibraryPath() {
    return std::string(JAVA_TEST_LIBRARY_PATH) + "/libgame.so";
}

std::string gameJavaClasses() {
    return JAVA_GAME_CLASSES;
}

// A JNIEnv belongs to one thread, so it is asked for anew at each use and must not be stored or
// passed to another thread. Without a machine the result is null and no failure is added here.
JNIEnv* env() {
    JavaVM* machine = vm();
    JNIEnv* e = machine != nullptr ? javavm::attach(machine, "NativeThread") : nullptr;
    if (machine != nullptr && e == nullptr) {
        ADD_FAILURE() << "the thread could not be attached to the Java virtual machine";
    }
    return e;
}

// Returns a global reference that the cache owns for the rest of the process; callers must not
// delete it. Failures are not cached, so a later call looks again.
jclass findClass(const char* name) {
    static std::mutex mutex;
    static std::map<std::string, jclass> classes;
    // Held through the lookup and the failure report. The mutex is not recursive, so nothing
    // called below may come back to findClass; describePending keeps to this by calling JNI's
    // FindClass directly.
    std::lock_guard<std::mutex> lock(mutex);
    auto it = classes.find(name);
    if (it != classes.end()) {
        return it->second;
    }
    JNIEnv* e = env();
    jclass found = e != nullptr ? e->FindClass(name) : nullptr;
    if (found == nullptr) {
        if (e != nullptr) {
            expectNoException(name);
        }
        ADD_FAILURE() << "no Java class " << name;
        return nullptr;
    }
    // A local reference is valid only in the thread that made it, while the cache serves all
    // threads.
    auto global = static_cast<jclass>(e->NewGlobalRef(found));
    e->DeleteLocalRef(found);
    classes[name] = global;
    return global;
}

// Uses the constructor without arguments. The caller owns the local reference returned; null comes
// with a test failure already recorded.
jobject newObject(const char* className) {
    JNIEnv* e = env();
    jclass cls = findClass(className);
    if (cls == nullptr) {
        return nullptr;
    }
    jmethodID constructor = e->GetMethodID(cls, "<init>", "()V");
    expectNoException(className);
    if (constructor == nullptr) {
        return nullptr;
    }
    jobject made = e->NewObject(cls, constructor);
    expectNoException(className);
    return made;
}

void bindNatives(const char* className, const std::vector<Native>& natives) {
    jclass cls = findClass(className);
    if (cls == nullptr) {
        return;
    }
    // The table borrows the name and signature pointers from the list, which outlives the
    // registration call. The casts are there because JNI's struct declares them as plain char
    // pointers.
    std::vector<JNINativeMethod> table;
    for (const Native& native : natives) {
        table.push_back(
            {const_cast<char*>(native.name), const_cast<char*>(native.signature), native.function});
    }
    const jint bound = env()->RegisterNatives(cls, table.data(), static_cast<jint>(table.size()));
    expectNoException(className);
    EXPECT_EQ(bound, JNI_OK) << "the natives of " << className << " could not be bound";
}

// The compiler cannot check the variable arguments against the signature: for "(D)V" the caller
// must pass a double, and objects must be JNI references. A wrong type or count is undefined
// behaviour.
void callStatic(const char* className, const char* method, const char* signature, ...) {
    jclass cls = findClass(className);
    jmethodID id = cls != nullptr ? staticMethod(cls, method, signature) : nullptr;
    if (id == nullptr) {
        return;
    }
    va_list args;
    // Started only once the method is known, so the early return above leaves no argument list
    // open.
    va_start(args, signature);
    env()->CallStaticVoidMethodV(cls, id, args);
    va_end(args);
    expectNoException(method);
    // Comes after the Java call has returned, so what a Java thread did before its own hand-over
    // is visible to the test's next step.
    takeHandOver();
}

// A failed lookup also answers JNI_FALSE, but it records a test failure, which tells it apart from
// a real false.
jboolean callStaticBoolean(const char* className, const char* method, const char* signature, ...) {
    jclass cls = findClass(className);
    jmethodID id = cls != nullptr ? staticMethod(cls, method, signature) : nullptr;
    if (id == nullptr) {
        return JNI_FALSE;
    }
    va_list args;
    va_start(args, signature);
    jboolean result = env()->CallStaticBooleanMethodV(cls, id, args);
    va_end(args);
    expectNoException(method);
    return result;
}

// The method is called virtually, so an override in the object's class runs. The object's
// reference stays the caller's to delete.
void callVoid(jobject object, const char* method, const char* signature, ...) {
    jmethodID id = instanceMethod(object, method, signature);
    if (id == nullptr) {
        return;
    }
    va_list args;
    va_start(args, signature);
    env()->CallVoidMethodV(object, id, args);
    va_end(args);
    expectNoException(method);
}

jboolean callBoolean(jobject object, const char* method, const char* signature, ...) {
    jmethodID id = instanceMethod(object, method, signature);
    if (id == nullptr) {
        return JNI_FALSE;
    }
    va_list args;
    va_start(args, signature);
    jboolean result = env()->CallBooleanMethodV(object, id, args);
    va_end(args);
    expectNoException(method);
    return result;
}

// Reports and also clears, which is why it follows the calls into Java: a pending exception would
// make most later JNI calls invalid. The failure is not fatal, so the code after it still runs.
void expectNoException(const char* what) {
    JNIEnv* e = env();
    if (e != nullptr && e->ExceptionCheck()) {
        ADD_FAILURE() << what << " threw " << describePending(e);
    }
}

jstring newString(const std::string& text) {
    // Test texts are valid UTF-8 without characters outside the basic plane or NUL, where modified UTF-8 is
    // plain UTF-8.
    return env()->NewStringUTF(text.c_str());
}

// A Java null and an empty Java string both come back as "". The characters are copied before the
// machine's buffer is released, and the reference stays with the caller.
std::string toString(jstring text) {
    if (text == nullptr) {
        return "";
    }
    JNIEnv* e = env();
    const char* chars = e->GetStringUTFChars(text, nullptr);
    std::string result = chars != nullptr ? chars : "";
    e->ReleaseStringUTFChars(text, chars);
    return result;
}

std::vector<std::string> toStrings(jobjectArray texts) {
    std::vector<std::string> result;
    if (texts == nullptr) {
        return result;
    }
    JNIEnv* e = env();
    jsize length = e->GetArrayLength(texts);
    for (jsize i = 0; i < length; ++i) {
        auto text = static_cast<jstring>(e->GetObjectArrayElement(texts, i));
        result.push_back(toString(text));
        // Dropped on each pass, otherwise an array of 1000 texts would hold 1000 local references
        // at once. Null elements become empty strings, so positions are kept.
        e->DeleteLocalRef(text);
    }
    return result;
}

namespace script {

// Both classes keep static state on the Java side, which would otherwise carry over from one test
// to the next in the same process.
void reset() {
    callStatic(SCRIPT, "reset", "()V");
    callStatic(LATER, "reset", "()V");
}

void answer(const std::string& service, const std::string& method, bool value) {
    jvalue extra;
    extra.z = value ? JNI_TRUE : JNI_FALSE;
    scriptCall("answer", "(Ljava/lang/String;Ljava/lang/String;Z)V", service, method, &extra);
}

void answer(const std::string& service, const std::string& method, int value) {
    jvalue extra;
    extra.i = value;
    scriptCall("answer", "(Ljava/lang/String;Ljava/lang/String;I)V", service, method, &extra);
}

void answer(const std::string& service, const std::string& method, float value) {
    jvalue extra;
    extra.f = value;
    scriptCall("answer", "(Ljava/lang/String;Ljava/lang/String;F)V", service, method, &extra);
}

// The text travels as a plain object reference. scriptCall deletes just the two strings it makes
// itself, so this one is deleted here.
void answer(const std::string& service, const std::string& method, const std::string& value) {
    jvalue extra;
    extra.l = newString(value);
    scriptCall("answer", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/Object;)V", service, method,
               &extra);
    env()->DeleteLocalRef(extra.l);
}

void answerNull(const std::string& service, const std::string& method) {
    scriptCall("answerNull", "(Ljava/lang/String;Ljava/lang/String;)V", service, method, nullptr);
}

void fail(const std::string& service, const std::string& method, const std::string& message) {
    jvalue extra;
    extra.l = newString(message);
    scriptCall("fail", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", service, method, &extra);
    env()->DeleteLocalRef(extra.l);
}

void restore(const std::string& service, const std::string& method) {
    scriptCall("restore", "(Ljava/lang/String;Ljava/lang/String;)V", service, method, nullptr);
}

// Gives -1 when the lookup fails, so it cannot be taken for a count of zero.
int count(const std::string& service, const std::string& method) {
    JNIEnv* e = env();
    jclass cls = findClass(SCRIPT);
    jmethodID id = staticMethod(cls, "count", "(Ljava/lang/String;Ljava/lang/String;)I");
    if (id == nullptr) {
        return -1;
    }
    jstring s = newString(service);
    jstring n = newString(method);
    jint result = e->CallStaticIntMethod(cls, id, s, n);
    expectNoException("count");
    e->DeleteLocalRef(s);
    e->DeleteLocalRef(n);
    return result;
}

// The texts are copied into C++ strings before the array is let go, so the result holds no Java
// references. A null array gives an empty list.
std::vector<std::string> lastArgs(const std::string& service, const std::string& method) {
    auto texts = static_cast<jobjectArray>(scriptQuery(
        "lastArgs", "(Ljava/lang/String;Ljava/lang/String;)[Ljava/lang/String;", service, method));
    std::vector<std::string> result = toStrings(texts);
    if (texts != nullptr) {
        env()->DeleteLocalRef(texts);
    }
    return result;
}

// A null answer from Java reads as an empty name.
std::string lastThread(const std::string& service, const std::string& method) {
    auto text = static_cast<jstring>(scriptQuery(
        "lastThread", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", service, method));
    std::string result = toString(text);
    if (text != nullptr) {
        env()->DeleteLocalRef(text);
    }
    return result;
}

std::vector<std::string> transcript() {
    JNIEnv* e = env();
    jclass cls = findClass(SCRIPT);
    jmethodID id = staticMethod(cls, "transcript", "()[Ljava/lang/String;");
    if (id == nullptr) {
        return {};
    }
    auto lines = static_cast<jobjectArray>(e->CallStaticObjectMethod(cls, id));
    expectNoException("transcript");
    std::vector<std::string> result = toStrings(lines);
    if (lines != nullptr) {
        e->DeleteLocalRef(lines);
    }
    return result;
}

}  // namespace script

namespace later {

// The order matters: the hand-over call goes second, so the lock that callStatic takes at its end
// comes after the work that the advance sets off.
void advance(double seconds) {
    callStatic(LATER, "advance", "(D)V", seconds);
    callStatic(HAND_OVER, "passEventThread", "()V");
}

// Same two steps as advance, with the hand-over last for the same reason.
void flush() {
    callStatic(LATER, "flush", "()V");
    callStatic(HAND_OVER, "passEventThread", "()V");
}

// As with count, -1 stands for a failed lookup, not for an empty queue.
int pending() {
    JNIEnv* e = env();
    jclass cls = findClass(LATER);
    jmethodID id = staticMethod(cls, "pending", "()I");
    if (id == nullptr) {
        return -1;
    }
    jint result = e->CallStaticIntMethod(cls, id);
    expectNoException("pending");
    return result;
}

}  // namespace later
}  // namespace javatest

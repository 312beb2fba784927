// The Java virtual machine of a test program: one per program, started on first use with our Java side and
// the test classes on its class path, never destroyed. It is started on a thread of its own, so every test
// thread is a plain native thread that the game attaches itself ("NativeThread"). Also the Java side's
// scripting face (what the services answer and were asked) and its later deliveries, for C++ tests.
// Test code only; any thread.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace javatest {

// The virtual machine; null (with the reason on standard error) when it cannot start.
JavaVM* vm();
// The game library its System.loadLibrary("game") loads (libgame.so), and the class folder of our Java side.
std::string gameLibraryPath();
std::string gameJavaClasses();
// The calling thread's environment; a thread not attached yet is attached as "NativeThread", as the game's
// bridges attach theirs. Null when there is no virtual machine.
JNIEnv* env();
// A global reference to the class of this binary name ("com/quorva/phone/Script"), looked up once; null
// (and a failed test) when it is missing.
jclass findClass(const char* name);
// A new local object of the class made by its constructor without arguments; null (and a failed test) when
// that fails.
jobject newObject(const char* className);
// One native method of a Java class and the function that implements it (a game export, for instance).
struct Native {
    const char* name;
    const char* signature;
    void* function;
};
// Binds the class's native methods to these functions, as the JVM would find them in libgame.so: a test
// program links the game statically, so its exports are bound by hand. Binding again replaces the binding.
// Fails the test when the class or a method is missing.
void bindNatives(const char* className, const std::vector<Native>& natives);

// Calls a static Java method of the class with these JNI arguments; a Java exception fails the test.
void callStatic(const char* className, const char* method, const char* signature, ...);
jboolean callStaticBoolean(const char* className, const char* method, const char* signature, ...);
// Calls an instance method answering nothing or a boolean; a Java exception fails the test.
void callVoid(jobject object, const char* method, const char* signature, ...);
jboolean callBoolean(jobject object, const char* method, const char* signature, ...);

// Fails the current test with the text of a pending Java exception, which is then cleared.
void expectNoException(const char* what);
// A Java text and back (UTF-8 on this side).
jstring newString(const std::string& text);
std::string toString(jstring text);
std::vector<std::string> toStrings(jobjectArray texts);

// The scripting face of the Java side (com.quorva.phone.Script).
namespace script {
// Forgets every scripted answer and recorded call, and every pending later delivery (the phone's time goes
// back to 0).
void reset();
void answer(const std::string& service, const std::string& method, bool value);
void answer(const std::string& service, const std::string& method, int value);
void answer(const std::string& service, const std::string& method, float value);
void answer(const std::string& service, const std::string& method, const std::string& value);
void answerNull(const std::string& service, const std::string& method);
void fail(const std::string& service, const std::string& method, const std::string& message);
void restore(const std::string& service, const std::string& method);
int count(const std::string& service, const std::string& method);
// The arguments of the last call as texts; empty when it was never called.
std::vector<std::string> lastArgs(const std::string& service, const std::string& method);
// The thread of the last call; "" when it was never called.
std::string lastThread(const std::string& service, const std::string& method);
// Every call as `Service.method("text", 3) on NativeThread`, in order.
std::vector<std::string> transcript();
}  // namespace script

// Deliveries the phone makes later, on its event thread (com.quorva.phone.Later).
namespace later {
// Moves the phone's time on; returns when everything that fell due has run.
void advance(double seconds);
// Runs every pending delivery now; returns when all have run.
void flush();
int pending();
}  // namespace later

}  // namespace javatest

// A bridge over the test service com.quorva.testing.ProbeService, built on the bridge frame exactly as the
// game's bridges are: its registration export and its callback export are bound to ProbeService's native
// methods, and it answers the neutral values the bridge Parts use. Each test makes its own (the game's
// bridges are single instances); the natives reach the one made last.
#pragma once

#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "depends/znlibrary/jni/JavaBridge.h"
#include "depends/znlibrary/jni/KeptCallback.h"
#include "tests/support/jvm/JavaTestVM.h"

class ProbeBridge : public JavaBridge {
  public:
    enum Method { TOUCH, SEND, IS_READY, COUNT, SCALE, ECHO };

    static std::vector<JavaMethod> everyMethod() {
        return {{"touch", "()V", "ProbeBridge: touch not found"},
                {"send", "(Ljava/lang/String;IZF)V", "ProbeBridge: send not found"},
                {"isReady", "(Ljava/lang/String;)Z", "ProbeBridge: isReady not found"},
                {"count", "(Ljava/lang/String;)I", "ProbeBridge: count not found"},
                {"scale", "()F", "ProbeBridge: scale not found"},
                {"echo", "(Ljava/lang/String;)Ljava/lang/String;", "ProbeBridge: echo not found"}};
    }

    explicit ProbeBridge(std::vector<JavaMethod> methods = everyMethod())
        : JavaBridge("ProbeBridge", std::move(methods)) {
        bindNatives();
        current = this;
    }
    ~ProbeBridge() override { current = nullptr; }

    // What the game's bridges forward to.
    void touch() { callVoid(TOUCH); }
    void send(const std::string& text, int number, bool flag, float fraction) {
        callVoid(SEND, text, number, flag, fraction);
    }
    bool isReady(const std::string& placement) { return callBoolean(IS_READY, placement).value_or(false); }
    int count(const std::string& folder) { return callInt(COUNT, folder).value_or(0); }
    float scale() { return callFloat(SCALE).value_or(0.0f); }
    std::string echo(const std::string& text) { return callString(ECHO, text).value_or(""); }

    // The registration steps, for tests of a single step.
    using JavaBridge::findMethods;
    using JavaBridge::releaseJavaObject;
    using JavaBridge::takeClass;
    using JavaBridge::takeObject;

    // A callback from Java: "touch" calls into Java from the calling thread; everything is also posted to the
    // engine thread and offered to the kept callback.
    struct Event {
        int caller;
        std::string text;
        std::thread::id thread;
    };
    std::vector<Event> seen;  // engine thread only
    KeptCallback<int> kept;

    // Registers `probe` through its own Java registration method; answers what the registration answered.
    static bool registerFromJava(jobject probe) {
        return javatest::callBoolean(probe, "register", "()Z") == JNI_TRUE;
    }
    // A ProbeService recorded under `name`.
    static jobject makeProbe(const std::string& name = "ProbeService") {
        JNIEnv* env = javatest::env();
        jclass cls = javatest::findClass("com/quorva/testing/ProbeService");
        jmethodID named =
            env->GetStaticMethodID(cls, "named", "(Ljava/lang/String;)Lcom/quorva/testing/ProbeService;");
        jstring text = javatest::newString(name);
        jobject probe = env->CallStaticObjectMethod(cls, named, text);
        env->DeleteLocalRef(text);
        javatest::expectNoException("ProbeService.named");
        return probe;
    }

  private:
    static inline ProbeBridge* current = nullptr;

    static jboolean JNICALL nativeInit(JNIEnv* env, jobject thiz) {
        return current != nullptr &&
               current->registerJavaObject(env, thiz, "ProbeBridge: no class", "ProbeBridge: no object");
    }

    static void JNICALL nativeEvent(JNIEnv* env, jclass, jint caller, jstring text) {
        ProbeBridge* bridge = current;
        if (bridge == nullptr) {
            return;
        }
        std::string copy = JNIHelper::toUTF8(env, text);
        if (copy == "touch") {
            bridge->touch();
        }
        bridge->kept.call(caller);
        postToEngineThread([bridge, caller, copy] {
            bridge->seen.push_back({caller, copy, std::this_thread::get_id()});
        });
    }

    static void bindNatives() {
        static bool bound = [] {
            JNIEnv* env = javatest::env();
            jclass cls = javatest::findClass("com/quorva/testing/ProbeService");
            JNINativeMethod natives[] = {
                {const_cast<char*>("nativeInit"), const_cast<char*>("()Z"),
                 reinterpret_cast<void*>(&nativeInit)},
                {const_cast<char*>("nativeEvent"), const_cast<char*>("(ILjava/lang/String;)V"),
                 reinterpret_cast<void*>(&nativeEvent)}};
            return env->RegisterNatives(cls, natives, 2) == JNI_OK;
        }();
        (void)bound;
    }
};

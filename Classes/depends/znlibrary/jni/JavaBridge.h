// The frame every Java bridge follows. A bridge keeps its Java object's class and the object as global
// references and one method id per Java instance method, in its own fixed lookup order. Registration fills
// them in steps that each bridge composes in the order it needs (takeClass, takeObject, findMethods, or
// registerJavaObject for the usual order). A call into Java without the object, the method's id or an
// environment does nothing and answers nothing (the caller gives its neutral answer), attaching no thread;
// a Java exception the call raises is cleared and logged, and the call then answers nothing too. A callback
// from Java reaches game code posted to the engine thread (postToEngineThread) or at once on the Java thread
// through a KeptCallback.
// Threads: registration may run on a Java thread while the engine thread calls. References and ids are read
// under a lock, and each call holds the object through a local reference of its own, so a new registration
// never frees an object under a running call. Calls hold no lock while Java runs.
#pragma once

#include <jni.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "depends/znlibrary/jni/JNIHelper.h"

class JavaBridge {
  public:
    // One Java instance method the bridge calls: its name, its JNI signature, and the line logged when the
    // lookup fails.
    struct JavaMethod {
        const char* name;
        const char* signature;
        const char* missingMessage;
    };

    virtual ~JavaBridge();
    JavaBridge(const JavaBridge&) = delete;
    JavaBridge& operator=(const JavaBridge&) = delete;

    bool hasJavaObject() const;
    // Whether the method (an index into the lookup table) was found at registration.
    bool hasMethod(size_t method) const;

    // Posts `function` to run on the engine thread at the start of the next frame, in posting order
    // (engine::EngineThread::post). Any thread, any time.
    static void postToEngineThread(std::function<void()> function);

  protected:
    // `name` names the bridge in its own log lines ("ZNAdsManagerJNI"); `methods` is the lookup order.
    JavaBridge(const char* name, std::vector<JavaMethod> methods);

    // --- registration steps -----------------------------------------------------------------------------
    // Keeps the object's class as a global reference (replacing an earlier one). Without a class (or an
    // object), logs `missingMessage` and answers false.
    bool takeClass(JNIEnv* env, jobject obj, const char* missingMessage);
    // Keeps a global reference to the object (an earlier one is released) and deletes the local reference
    // passed in. When no global reference can be made, logs `missingMessage` and answers false.
    bool takeObject(JNIEnv* env, jobject obj, const char* missingMessage);
    // Looks the methods up in order on the kept class. At the first one missing, logs its message and answers
    // false: the ids found before it stay kept, it and the later ones stay null.
    bool findMethods(JNIEnv* env);
    // The usual registration: JNIHelper::init, the class, the object, then the methods.
    bool registerJavaObject(JNIEnv* env, jobject obj, const char* classMessage, const char* objectMessage);
    // Drops the references and every id; calls do nothing from then on. A null `env` is taken from
    // JNIHelper when there is something to release.
    void releaseJavaObject(JNIEnv* env);

    // --- calls into Java ----------------------------------------------------------------------------------
    // Arguments: bool, int, jlong, float, double, std::string or const char* (made Java texts, released after
    // the call), or a jobject the caller owns. Each answers nothing (false, or an empty optional) when the
    // call could not be made or threw; a Java boolean answers true exactly when Java answered true; a null
    // Java text answers "".
    template <class... Args>
    bool callVoid(size_t method, const Args&... args) {
        return invoke(
            method,
            [](JNIEnv* env, jobject o, jmethodID id, const jvalue* v) { env->CallVoidMethodA(o, id, v); },
            args...);
    }

    template <class... Args>
    std::optional<bool> callBoolean(size_t method, const Args&... args) {
        std::optional<jboolean> answer = callValue(&JNIEnv::CallBooleanMethodA, method, args...);
        return answer ? std::optional<bool>(*answer == JNI_TRUE) : std::nullopt;
    }

    template <class... Args>
    std::optional<int> callInt(size_t method, const Args&... args) {
        return callValue(&JNIEnv::CallIntMethodA, method, args...);
    }

    template <class... Args>
    std::optional<float> callFloat(size_t method, const Args&... args) {
        return callValue(&JNIEnv::CallFloatMethodA, method, args...);
    }

    template <class... Args>
    std::optional<std::string> callString(size_t method, const Args&... args) {
        std::string result;
        if (!invoke(
                method,
                [&](JNIEnv* env, jobject o, jmethodID id, const jvalue* v) {
                    jobject text = env->CallObjectMethodA(o, id, v);
                    if (!env->ExceptionCheck()) {
                        result = JNIHelper::toUTF8(env, static_cast<jstring>(text));
                    }
                    if (text != nullptr) {
                        env->DeleteLocalRef(text);
                    }
                },
                args...)) {
            return std::nullopt;
        }
        return result;
    }

  private:
    // The Java arguments of one call; the texts made for it are deleted with it.
    class Arguments {
      public:
        explicit Arguments(JNIEnv* env) : _env(env) {}
        ~Arguments();
        Arguments(const Arguments&) = delete;
        Arguments& operator=(const Arguments&) = delete;

        void add(bool value);
        void add(int value);
        void add(jlong value);
        void add(float value);
        void add(double value);
        void add(const std::string& value);
        void add(const char* value);
        void add(jobject value);

        bool complete() const { return _complete; }
        const jvalue* values() const { return _values.empty() ? nullptr : _values.data(); }

      private:
        template <class Field>
        void push(Field jvalue::*field, Field value) {
            jvalue v;
            v.*field = value;
            _values.push_back(v);
        }

        JNIEnv* _env;
        std::vector<jvalue> _values;
        std::vector<jobject> _texts;
        bool _complete = true;
    };

    // Turns the local reference into a global one kept in `slot` (of _class or _object), releasing the one
    // kept before; when none can be made, logs `missingMessage` and answers false.
    template <class Reference>
    bool keepGlobal(JNIEnv* env, jobject local, Reference& slot, const char* missingMessage);

    // What one call needs: the environment, a local reference to the object, the method's id and name.
    struct Target {
        JNIEnv* env = nullptr;
        jobject object = nullptr;
        jmethodID id = nullptr;
        const char* methodName = "";
    };

    // Fills `target` when the object, the id and an environment are all there (in that order, so that a
    // bridge without its object attaches no thread).
    bool acquire(size_t method, Target& target) const;
    // Clears and logs an exception the call raised; releases the local reference. Answers whether the call
    // went through.
    bool finish(const Target& target) const;

    // A call whose Java answer is a primitive, made with the JNIEnv member that answers it.
    template <class Answer, class... Args>
    std::optional<Answer> callValue(Answer (JNIEnv::*javaCall)(jobject, jmethodID, const jvalue*),
                                    size_t method, const Args&... args) {
        Answer answer{};
        if (!invoke(
                method,
                [&](JNIEnv* env, jobject o, jmethodID id, const jvalue* v) {
                    answer = (env->*javaCall)(o, id, v);
                },
                args...)) {
            return std::nullopt;
        }
        return answer;
    }

    template <class Invoke, class... Args>
    bool invoke(size_t method, const Invoke& call, const Args&... args) {
        Target target;
        if (!acquire(method, target)) {
            return false;
        }
        bool made = false;
        {
            Arguments arguments(target.env);
            (arguments.add(args), ...);
            if (arguments.complete()) {
                call(target.env, target.object, target.id, arguments.values());
                made = true;
            }
        }
        return finish(target) && made;
    }

    const char* _name;
    std::vector<JavaMethod> _methods;
    mutable std::mutex _mutex;
    jclass _class = nullptr;
    jobject _object = nullptr;
    std::vector<jmethodID> _ids;
};

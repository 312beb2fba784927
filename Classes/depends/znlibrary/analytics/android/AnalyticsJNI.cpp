// The analytics bridge and the native method of com.quorva.library.analyticssdk.ZNAnalytics.
#include "depends/znlibrary/analytics/android/AnalyticsJNI.h"

#include <cstring>
#include <vector>

#include "depends/component/data/InstanceSlot.h"

namespace {

// The Java methods in lookup order.
enum AnalyticsMethod : size_t {
    // These values are positions in the method table that the constructor hands to JavaBridge, so
    // both lists must keep the same order. Swapping the two sendEvent entries would pass a String
    // where Java expects a HashMap, or the reverse.
    SEND_EVENT,
    SEND_EVENT_MAP,
    SET_DEBUG_MODE,
    END_SESSION,
    GET_DEBUG_MODE,
};

// A local java.lang.String made by String(byte[]) from the text's bytes up to its first zero byte; null when
// Java cannot make it.
jobject newStringFromBytes(JNIEnv* env, jclass stringClass, jmethodID fromBytes, const std::string& text) {
    // A text "ab", zero byte, "cd" gives length 2. Going through a byte array leaves the decoding
    // to Java's String, whereas NewStringUTF would demand JNI's modified UTF-8.
    const auto length = static_cast<jsize>(std::strlen(text.c_str()));
    jbyteArray bytes = env->NewByteArray(length);
    // A null array comes with a pending OutOfMemoryError; it is left pending for newJavaMap to
    // clear.
    if (bytes == nullptr) {
        return nullptr;
    }
    env->SetByteArrayRegion(bytes, 0, length, reinterpret_cast<const jbyte*>(text.data()));
    jobject made = env->NewObject(stringClass, fromBytes, bytes);
    // The array's local reference is dropped whether or not the constructor succeeded, since JNI
    // allows DeleteLocalRef while an exception is pending. The caller owns the returned reference.
    env->DeleteLocalRef(bytes);
    return made;
}

// A local java.util.HashMap holding the entries; null (any exception cleared and logged) when it cannot be
// made whole.
jobject newJavaMap(JNIEnv* env, const std::map<std::string, std::string>& entries) {
    jclass mapClass = env->FindClass("java/util/HashMap");
    jclass stringClass = env->FindClass("java/lang/String");
    jmethodID makeMap = mapClass != nullptr ? env->GetMethodID(mapClass, "<init>", "()V") : nullptr;
    jmethodID put =
        mapClass != nullptr
            ? env->GetMethodID(mapClass, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;")
            : nullptr;
    jmethodID fromBytes = stringClass != nullptr ? env->GetMethodID(stringClass, "<init>", "([B)V") : nullptr;
    // The map is created only when all three method ids are there; otherwise it stays null, the
    // loop below is skipped and the function falls through to the shared cleanup.
    jobject map = (makeMap != nullptr && put != nullptr && fromBytes != nullptr)
                      ? env->NewObject(mapClass, makeMap)
                      : nullptr;
    // A null map doubles as the stop signal: the first entry that fails ends the loop. References
    // made in a pass are released in that pass, so a large map does not fill the local reference
    // table.
    for (auto entry = entries.begin(); map != nullptr && entry != entries.end(); ++entry) {
        jobject key = newStringFromBytes(env, stringClass, fromBytes, entry->first);
        jobject value = newStringFromBytes(env, stringClass, fromBytes, entry->second);
        if (key != nullptr && value != nullptr) {
            // put answers the value it replaced, as a new local reference. That can happen
            // although std::map keys are unique: two keys that differ only after a zero byte
            // become the same Java string, and the later entry wins.
            jobject earlier = env->CallObjectMethod(map, put, key, value);
            if (earlier != nullptr) {
                env->DeleteLocalRef(earlier);
            }
        }
        // A failed conversion or a throwing put discards the whole map, so Java never receives an
        // event with some of its entries missing.
        if (key == nullptr || value == nullptr || env->ExceptionCheck()) {
            env->DeleteLocalRef(map);
            map = nullptr;
        }
        if (key != nullptr) {
            env->DeleteLocalRef(key);
        }
        if (value != nullptr) {
            env->DeleteLocalRef(value);
        }
    }
    // This must come before returning, because most JNI calls are not allowed while an exception
    // is pending and the caller goes on to use the same env.
    JNIHelper::clearException(env, "AnalyticsJNI: building the event's map");
    if (mapClass != nullptr) {
        env->DeleteLocalRef(mapClass);
    }
    if (stringClass != nullptr) {
        env->DeleteLocalRef(stringClass);
    }
    return map;
}

}  // namespace

AnalyticsJNI* AnalyticsJNI::getInstance() {
    return InstanceSlot<AnalyticsJNI, AtExit::KEEP>::get([] { return new AnalyticsJNI(); });
}

void AnalyticsJNI::destroyInstance() {
    InstanceSlot<AnalyticsJNI, AtExit::KEEP>::drop();
}

// The two sendEvent entries share a name and are told apart only by the third argument in the
// signature, String or HashMap. A new method needs its row here and its enumerator at the same
// position.
AnalyticsJNI::AnalyticsJNI()
    : JavaBridge("AnalyticsJNI",
                 {
                     {"sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                      "JNI get Java method sendEvent(String, String) Failed!"},
                     {"sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/util/HashMap;)V",
                      "JNI get Java method sendEvent(String, HashMap) Failed!"},
                     {"setDebugMode", "(Z)V", "JNI get Java method setDubugMode Failed!"},
                     {"endSession", "()V", "JNI get Java method endSession Failed!"},
                     {"getDebugMode", "()Z", "JNI get Java method getDebugMode Failed!"},
                 }) {}

bool AnalyticsJNI::init(JNIEnv* env, jobject object) {
    JNIHelper::log("AnalyticsJNI::init");
    return registerJavaObject(env, object, "initial JNI Analytics class Failed!",
                              "Cache JNI Analytics jobject Java Failed!");
}

void AnalyticsJNI::sendEvent(std::string name, std::string value) {
    if (!hasJavaObject() || !hasMethod(SEND_EVENT)) {
        return;
    }
    JNIHelper::log("AnalyticsJNI::sendEvent(std::string eventName, std::string value)");
    // Java's method takes three strings, so the missing third one is filled with an empty text.
    callVoid(SEND_EVENT, name, value, std::string());
}

void AnalyticsJNI::sendEvent(std::string name, std::string value,
                             std::map<std::string, std::string> entries) {
    JNIHelper::log("AnalyticsJNI::sendEvent(std::string eventName, std::string value)2");
    // Tested before the map is built, so that no Java objects are created for a call that cannot
    // be made.
    if (!hasJavaObject() || !hasMethod(SEND_EVENT_MAP)) {
        return;
    }
    // A JNIEnv and the local references made through it belong to the current thread, so the map
    // has to be built and passed on within this one call.
    JNIEnv* env = JNIHelper::getJNIEnv();
    if (env == nullptr) {
        return;
    }
    jobject map = newJavaMap(env, entries);
    // Without a complete map the event is dropped altogether; it is not sent with an empty one.
    if (map == nullptr) {
        return;
    }
    callVoid(SEND_EVENT_MAP, name, value, map);
    // Local references are otherwise released only when control returns to Java, which may be long
    // after this call.
    env->DeleteLocalRef(map);
}

void AnalyticsJNI::setDebugMode(bool debug) {
    callVoid(SET_DEBUG_MODE, debug);
}

void AnalyticsJNI::endSession() {
    callVoid(END_SESSION);
}

bool AnalyticsJNI::getDebugMode() {
    // No answer from Java reads as debug mode off, so a caller cannot tell a failed call from a
    // real false.
    return callBoolean(GET_DEBUG_MODE).value_or(false);
}

extern "C" {

JNIEXPORT void JNICALL Java_com_quorva_library_analyticssdk_ZNAnalytics_nativeInit(JNIEnv* env,
                                                                                   jobject object) {
    // The result of init is not passed on, as the Java method returns void; a failed registration
    // shows in the log and in later calls doing nothing.
    AnalyticsJNI::getInstance()->init(env, object);
}

}  // extern "C"

// JavaBridge: registration steps, the guarded references, and the argument conversions of a call.
#include "depends/znlibrary/jni/JavaBridge.h"

#include <utility>

#include "engine/platform/EngineThread.h"

// Guards one Java object, its class and a table of method ids with a mutex, and turns C++
// arguments into JNI values for a call. Registration swaps new references in under the lock and
// frees the old ones outside it; acquire lends each call a local reference of its own, and finish
// clears an exception and gives that reference back. A method is addressed by its index in the
// list passed here, and _ids keeps that list's length, with null for a method not found.
JavaBridge::JavaBridge(const char* name, std::vector<JavaMethod> methods)
    : _name(name), _methods(std::move(methods)), _ids(_methods.size(), nullptr) {}

// Bridges live for the process; one that is deleted (the system functions' from Java) lets its references go.
JavaBridge::~JavaBridge() {
    releaseJavaObject(nullptr);
}

bool JavaBridge::hasJavaObject() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _object != nullptr;
}

bool JavaBridge::hasMethod(size_t method) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return method < _ids.size() && _ids[method] != nullptr;
}

void JavaBridge::postToEngineThread(std::function<void()> function) {
    engine::EngineThread::post(std::move(function));
}

template <class Reference>
bool JavaBridge::keepGlobal(JNIEnv* env, jobject local, Reference& slot, const char* missingMessage) {
    // A non-null local reference is used up here when there is an environment; on failure the slot
    // keeps what it had.
    auto global = static_cast<Reference>(JNIHelper::makeGlobalRef(env, local));
    if (global == nullptr) {
        JNIHelper::log("%s", missingMessage);
        return false;
    }
    Reference earlier;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        earlier = std::exchange(slot, global);
    }
    // Freed after the swap: a call already under way holds its own local reference, and later
    // calls find the new one.
    JNIHelper::deleteGlobalRef(env, earlier);
    return true;
}

bool JavaBridge::takeClass(JNIEnv* env, jobject obj, const char* missingMessage) {
    jclass found = (env != nullptr && obj != nullptr) ? env->GetObjectClass(obj) : nullptr;
    return keepGlobal(env, found, _class, missingMessage);
}

bool JavaBridge::takeObject(JNIEnv* env, jobject obj, const char* missingMessage) {
    return keepGlobal(env, obj, _object, missingMessage);
}

bool JavaBridge::findMethods(JNIEnv* env) {
    std::vector<jmethodID> found(_methods.size(), nullptr);
    jclass cls;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        cls = _class;
        // Emptied before the lookup, so calls made meanwhile find no id and answer nothing.
        _ids = found;
    }
    bool complete = env != nullptr && cls != nullptr;
    for (size_t i = 0; complete && i < _methods.size(); ++i) {
        found[i] = env->GetMethodID(cls, _methods[i].name, _methods[i].signature);
        env->ExceptionClear();  // a missing method raises NoSuchMethodError, which the message below reports
        // The first miss ends the loop: with the second of three methods missing, the ids end as
        // {id, null, null}.
        if (found[i] == nullptr) {
            JNIHelper::log("%s", _methods[i].missingMessage);
            complete = false;
        }
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _ids = std::move(found);
    return complete;
}

bool JavaBridge::registerJavaObject(JNIEnv* env, jobject obj, const char* classMessage,
                                    const char* objectMessage) {
    JNIHelper::getInstance()->init(env);
    return takeClass(env, obj, classMessage) && takeObject(env, obj, objectMessage) && findMethods(env);
}

void JavaBridge::releaseJavaObject(JNIEnv* env) {
    jclass cls;
    jobject obj;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        cls = std::exchange(_class, nullptr);
        obj = std::exchange(_object, nullptr);
        _ids.assign(_methods.size(), nullptr);
    }
    // Asking for an environment can attach the thread, so it is done only when a reference is
    // held. The destructor passes null and relies on this.
    if (env == nullptr && (cls != nullptr || obj != nullptr)) {
        env = JNIHelper::getJNIEnv();
    }
    JNIHelper::deleteGlobalRef(env, obj);
    JNIHelper::deleteGlobalRef(env, cls);
}

bool JavaBridge::acquire(size_t method, Target& target) const {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_object == nullptr || method >= _ids.size() || _ids[method] == nullptr) {
            return false;
        }
    }
    // Attaching may take a while and is done without the lock, hence the second check below.
    target.env = JNIHelper::getJNIEnv();
    if (target.env == nullptr) {
        return false;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    if (_object == nullptr || _ids[method] == nullptr) {
        return false;  // released while the thread was being attached
    }
    // Taken under the lock, so a registration on another thread cannot free the global reference
    // between the check and this copy.
    target.object = target.env->NewLocalRef(_object);
    target.id = _ids[method];
    target.methodName = _methods[method].name;
    return target.object != nullptr;
}

bool JavaBridge::finish(const Target& target) const {
    // Also reached when an argument could not be made and Java was not called; invoke then answers
    // false through its own flag.
    bool threw = JNIHelper::clearException(target.env, std::string(_name) + ": " + target.methodName);
    target.env->DeleteLocalRef(target.object);
    return !threw;
}

JavaBridge::Arguments::~Arguments() {
    // Runs before finish, possibly with an exception pending; DeleteLocalRef is among the JNI
    // functions allowed then.
    for (jobject text : _texts) {
        _env->DeleteLocalRef(text);
    }
}

void JavaBridge::Arguments::add(bool value) {
    push(&jvalue::z, static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE));
}

void JavaBridge::Arguments::add(int value) {
    push(&jvalue::i, static_cast<jint>(value));
}

void JavaBridge::Arguments::add(jlong value) {
    push(&jvalue::j, value);
}

void JavaBridge::Arguments::add(float value) {
    push(&jvalue::f, static_cast<jfloat>(value));
}

void JavaBridge::Arguments::add(double value) {
    push(&jvalue::d, static_cast<jdouble>(value));
}

void JavaBridge::Arguments::add(const std::string& value) {
    jstring text = JNIHelper::newJavaString(_env, value);
    // The null is still pushed below, but invoke skips the Java call because complete() is now
    // false.
    if (text == nullptr) {
        _complete = false;
    } else {
        _texts.push_back(text);
    }
    add(static_cast<jobject>(text));
}

// Without this overload a const char* would convert to bool in preference to std::string. Null is
// sent as an empty text.
void JavaBridge::Arguments::add(const char* value) {
    add(std::string(value != nullptr ? value : ""));
}

void JavaBridge::Arguments::add(jobject value) {
    push(&jvalue::l, value);
}

// JNIHelper: attaching threads, references, texts and exceptions.
#include "depends/znlibrary/jni/JNIHelper.h"

#include <cstdarg>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/AndroidLog.h"

// Builds everything on one atomic pointer to the virtual machine: init stores it, getJNIEnv reads
// it and attaches the calling thread when needed, and a thread-local guard undoes that attachment
// when the thread ends. Texts cross to and from Java as UTF-16 units through the converters in the
// unnamed namespace, which put U+FFFD in place of malformed input. Until init has stored a
// machine, getJNIEnv answers null, and the reference functions that ask it for an environment
// answer null or do nothing.
std::atomic<JavaVM*> JNIHelper::stJavaVM{nullptr};

namespace {

// Detaches, when its thread ends, a thread that getJNIEnv attached, so a finished native thread leaves no
// Java thread behind. Threads that were attached before (Java's own, or attached by their owner) are left.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
};
// Setting its vm in getJNIEnv is what arms the destructor; in a thread not attached there vm stays
// null and nothing is detached. Android requires a thread attached from native code to detach
// before it exits.
thread_local AttachedThread attachedThread;

constexpr char32_t REPLACEMENT = 0xFFFD;

// One code point from UTF-8 at `i` (moved past it); a malformed or overlong sequence, or a surrogate, reads
// as one U+FFFD per bad byte.
char32_t decodeUTF8(const std::string& text, size_t& i) {
    auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(i);
    // The lead byte's high bits give the length: 0xC3 gives 2, 0xE2 gives 3, 0xF0 gives 4. A stray
    // continuation byte (0x80 to 0xBF), or 0xF8 and above, gives 0.
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 1) {
        ++i;
        return lead;
    }
    if (length == 0 || i + length > text.size()) {
        ++i;
        return REPLACEMENT;
    }
    // Masks off the length bits: for 0xC3 0xA9, 0xC3 & 0x1F is 3, and the loop makes (3 << 6) |
    // 0x29 = 0xE9.
    char32_t point = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        // Moving on by one byte only lets the next call read the following byte afresh: 0xC3 0x41
        // gives U+FFFD and then 'A'.
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return REPLACEMENT;
        }
        point = (point << 6) | (byte(i + k) & 0x3F);
    }
    // The smallest code point that needs each length, indexed by length. The overlong 0xC0 0x80
    // makes 0, which is below 0x80, so its first byte reads as U+FFFD and its second, then alone,
    // as another.
    static const char32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        ++i;
        return REPLACEMENT;
    }
    i += length;
    return point;
}

void appendUTF8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

std::vector<jchar> toUTF16(const std::string& text) {
    std::vector<jchar> units;
    units.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t point = decodeUTF8(text, i);
        if (point >= 0x10000) {
            // U+1F600 leaves 0xF600 here; its upper ten bits, 0x3D, give 0xD83D and its lower ten,
            // 0x200, give 0xDE00.
            point -= 0x10000;
            units.push_back(static_cast<jchar>(0xD800 + (point >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + (point & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(point));
        }
    }
    return units;
}

// UTF-16 to UTF-8; a surrogate without its pair becomes U+FFFD.
std::string fromUTF16(const jchar* units, jsize count) {
    std::string out;
    out.reserve(static_cast<size_t>(count));
    for (jsize i = 0; i < count; ++i) {
        char32_t unit = units[i];
        // The bound on i + 1 makes a high surrogate in the last place count as unpaired. The pair
        // 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, and the extra ++i skips its low
        // half.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            appendUTF8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUTF8(out, REPLACEMENT);
        } else {
            appendUTF8(out, unit);
        }
    }
    return out;
}

// The exception's own text (its toString()), or a plain word when even that fails.
std::string describe(JNIEnv* env, jthrowable thrown) {
    // clearException has cleared the exception before this runs, so JNI may be used. The id is
    // looked up on Object, yet the virtual call still reaches the exception's own toString().
    jclass objectClass = env->FindClass("java/lang/Object");
    jmethodID toString =
        objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    std::string text = "an exception";
    if (toString != nullptr) {
        auto description = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (!env->ExceptionCheck()) {
            text = JNIHelper::toUTF8(env, description);
        }
        if (description != nullptr) {
            env->DeleteLocalRef(description);
        }
    }
    // Drops whatever the lookups or toString() raised, so the caller can go on using JNI.
    env->ExceptionClear();
    if (objectClass != nullptr) {
        env->DeleteLocalRef(objectClass);
    }
    return text;
}

}  // namespace

JNIHelper::~JNIHelper() {
    stJavaVM = nullptr;
}

JNIHelper* JNIHelper::getInstance() {
    // A static pointer: it is set once even when several threads arrive together, and the
    // destructor does not run at exit.
    static JNIHelper* instance = new JNIHelper();
    return instance;
}

void JNIHelper::init(JNIEnv* env) {
    JavaVM* vm = nullptr;
    if (env == nullptr || env->GetJavaVM(&vm) != JNI_OK || vm == nullptr) {
        log("get JavaVM Failed!");
        return;
    }
    stJavaVM = vm;
}

JNIEnv* JNIHelper::getJNIEnv() {
    JavaVM* vm = stJavaVM.load();
    if (vm == nullptr) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    // GetEnv only asks and does not attach. JNI_EDETACHED is the one failure that goes on to
    // attach; another, such as an unsupported version, is logged and answers null.
    jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) {
        return env;
    }
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("NativeThread"), nullptr};
    if (state != JNI_EDETACHED || vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        log("Attaching the thread to the Java virtual machine failed.");
        return nullptr;
    }
    attachedThread.vm = vm;
    return env;
}

JavaVM* JNIHelper::getJavaVM() {
    return stJavaVM.load();
}

jobject JNIHelper::makeGlobalRef(jobject obj) {
    return obj == nullptr ? nullptr : makeGlobalRef(getJNIEnv(), obj);
}

jobject JNIHelper::makeGlobalRef(JNIEnv* env, jobject obj) {
    if (obj == nullptr || env == nullptr) {
        return nullptr;
    }
    jobject global = env->NewGlobalRef(obj);
    // The local reference is deleted even when NewGlobalRef gave null, so the caller must not use
    // obj afterwards.
    env->DeleteLocalRef(obj);
    return global;
}

void JNIHelper::deleteGlobalRef(jobject obj) {
    if (obj != nullptr) {
        deleteGlobalRef(getJNIEnv(), obj);
    }
}

void JNIHelper::deleteGlobalRef(JNIEnv* env, jobject obj) {
    if (obj != nullptr && env != nullptr) {
        env->DeleteGlobalRef(obj);
    }
}

jobject JNIHelper::getJObject(jclass cls) {
    JNIEnv* env = cls != nullptr ? getJNIEnv() : nullptr;
    if (env == nullptr) {
        return nullptr;
    }
    jobject made = env->AllocObject(cls);
    if (clearException(env, "Making an object without its constructor")) {
        return nullptr;
    }
    return makeGlobalRef(env, made);
}

jclass JNIHelper::getJClass(std::string name) {
    (void)name;
    return nullptr;
}

jobject JNIHelper::getJObject(std::string name) {
    return getJObject(getJClass(std::move(name)));
}

std::string JNIHelper::toUTF8(JNIEnv* env, jstring text) {
    if (env == nullptr || text == nullptr) {
        return "";
    }
    // The length comes from Java and not from a terminator, so a zero character inside the text is
    // kept.
    jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (units == nullptr) {
        clearException(env, "Reading a Java text");
        return "";
    }
    std::string result = fromUTF16(units, length);
    env->ReleaseStringChars(text, units);
    return result;
}

jstring JNIHelper::newJavaString(JNIEnv* env, const std::string& text) {
    if (env == nullptr) {
        return nullptr;
    }
    // An empty vector's data() may be null, so an empty text passes this address with length 0.
    static const jchar none = 0;
    std::vector<jchar> units = toUTF16(text);
    jstring made = env->NewString(units.empty() ? &none : units.data(), static_cast<jsize>(units.size()));
    if (clearException(env, "Making a Java text") || made == nullptr) {
        return nullptr;
    }
    return made;
}

bool JNIHelper::clearException(JNIEnv* env, const std::string& what) {
    if (env == nullptr || !env->ExceptionCheck()) {
        return false;
    }
    // The order matters: the exception is fetched before it is cleared, and cleared before
    // describe, whose lookups and call are not allowed while one is pending.
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string text = describe(env, thrown);
    env->DeleteLocalRef(thrown);
    log("%s threw %s; it was cleared.", what.c_str(), text.c_str());
    return true;
}

void JNIHelper::log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string message = engine::formatV(format, args);
    va_end(args);
    engine::androidLogPrint(engine::ANDROID_LOG_ERROR, "from jni", "%s", message.c_str());
}

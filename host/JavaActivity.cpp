// JavaActivity: the JNI calls of the host.
#include "JavaActivity.h"

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "javavm/JavaMachine.h"

#ifndef HOST_JAVA_CLASS_PATH
#error "HOST_JAVA_CLASS_PATH must name the class folder of our Java side"
#endif
#ifndef HOST_LIBRARY_PATH
#error "HOST_LIBRARY_PATH must name the folder of the game library"
#endif

namespace {
const char* const ACTIVITY = "com/quorva/engine/GameActivity";
const char* const SCRIPT = "com/quorva/phone/Script";
const char* const PHONE = "com/quorva/phone/Phone";
const char* const CONTACT_SHEET = "com/quorva/host/ContactSheet";
}  // namespace

// Brings the Java side up in order: the virtual machine and this thread, the classes, the paths
// and the library, the activity, and last the surface. The calls in between do not stop at an
// exception; threw notes it in _failed, which is read before the activity is made and again before
// the surface.
bool JavaActivity::start(const Setup& setup, std::string& error) {
    JavaVM* vm = javavm::start({HOST_JAVA_CLASS_PATH, HOST_LIBRARY_PATH, {"-Xmx256m", "-XX:+UseSerialGC"}});
    // A JNIEnv belongs to one thread, so the other methods of this object must run on the thread
    // it was attached for.
    _env = javavm::attach(vm, "GLThread");
    if (_env == nullptr) {
        error = "the Java virtual machine did not start.";
        return false;
    }
    _activityClass = findClass(ACTIVITY);
    _scriptClass = findClass(SCRIPT);
    jclass phone = findClass(PHONE);
    if (_activityClass == nullptr || _scriptClass == nullptr || phone == nullptr) {
        error = "our Java side is not on the class path (" + std::string(HOST_JAVA_CLASS_PATH) + ").";
        return false;
    }
    jstring storage = text(setup.storage);
    jstring assets = text(setup.assets);
    jstring files = text(setup.files);
    jstring locale = text(setup.locale);
    jstring library = text("game");
    callStatic(phone, "setStoragePath", "(Ljava/lang/String;)V", storage);
    callStatic(phone, "setAssetPath", "(Ljava/lang/String;)V", assets);
    callStatic(_activityClass, "loadLibrary", "(Ljava/lang/String;)V", library);
    jmethodID constructor = method(_activityClass, "<init>", "()V", false);
    if (!_failed && constructor != nullptr) {
        jobject activity = _env->NewObject(_activityClass, constructor);
        // A global reference keeps the object for later calls, and the local one is then given up.
        // If the constructor threw, _activity is null and the check further down reports it.
        _activity = threw("GameActivity()") ? nullptr : _env->NewGlobalRef(activity);
        _env->DeleteLocalRef(activity);
    }
    if (_activity != nullptr) {
        callActivity("onCreate", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", assets, files,
                     locale);
        if (setup.manualClock) {
            callActivity("useManualClock", "(JI)V", static_cast<jlong>(setup.startMillis),
                         static_cast<jint>(setup.seed));
        }
    }
    // A native thread has no return to Java that would free its local references, so they are
    // deleted by hand.
    for (jstring made : {storage, assets, files, locale, library}) {
        _env->DeleteLocalRef(made);
    }
    if (_failed || _activity == nullptr) {
        error =
            "our Java activity could not load the game library from " + std::string(HOST_LIBRARY_PATH) + ".";
        return false;
    }
    jboolean launched = _env->CallBooleanMethod(
        _activity, method(_activityClass, "onSurfaceCreated", "(II)Z", false), setup.width, setup.height);
    if (threw("onSurfaceCreated") || launched != JNI_TRUE) {
        error = "the game did not launch on the surface (the log above says why).";
        return false;
    }
    return true;
}

void JavaActivity::frame(float dt) {
    callActivity("onDrawFrame", "(F)V", static_cast<double>(dt));  // a float travels as a double
}

void JavaActivity::setScreenDrawing(bool on) {
    // Java is told just when the value changes. _drawing has to start out equal to Java's own
    // setting, or a first call that should change it could be skipped.
    if (on != _drawing) {
        callActivity("setScreenDrawing", "(Z)V", static_cast<jboolean>(on));
        _drawing = on;
    }
}

void JavaActivity::touch(int phase, float x, float y) {
    callActivity("onTouch", "(IIFF)V", phase, 0, static_cast<double>(x), static_cast<double>(y));
}

void JavaActivity::back() {
    callActivity("onBackPressed", "()V");
}

void JavaActivity::pause() {
    callActivity("onPause", "()V");
}

void JavaActivity::resume() {
    callActivity("onResume", "()V");
}

bool JavaActivity::screenshot(const std::string& path) {
    jstring where = text(path);
    jboolean written = _env->CallBooleanMethod(
        _activity, method(_activityClass, "screenshot", "(Ljava/lang/String;)Z", false), where);
    _env->DeleteLocalRef(where);
    // False for a Java exception as well as for a false answer. threw comes first, since the
    // result means nothing after an exception.
    return !threw("screenshot") && written == JNI_TRUE;
}

// Both an exception and a null name give the empty text; an exception is also logged.
std::string JavaActivity::runningScene() {
    auto name = static_cast<jstring>(_env->CallObjectMethod(
        _activity, method(_activityClass, "runningScene", "()Ljava/lang/String;", false)));
    return threw("runningScene") ? "" : fromJava(name);
}

std::vector<std::string> JavaActivity::takeEvents() {
    auto lines = static_cast<jobjectArray>(_env->CallObjectMethod(
        _activity, method(_activityClass, "takeEvents", "()[Ljava/lang/String;", false)));
    return threw("takeEvents") ? std::vector<std::string>() : fromJava(lines);
}

// _javaCallsSeen counts the lines already taken and is sent with the request: from 0, a batch of 3
// makes the next call ask with 3. After an exception the batch is empty and the count stays, so
// the same lines are asked for again.
std::vector<std::string> JavaActivity::takeJavaCalls() {
    auto lines = static_cast<jobjectArray>(_env->CallStaticObjectMethod(
        _scriptClass, method(_scriptClass, "transcriptAfter", "(I)[Ljava/lang/String;", true),
        _javaCallsSeen));
    std::vector<std::string> result =
        threw("Script.transcriptAfter") ? std::vector<std::string>() : fromJava(lines);
    _javaCallsSeen += static_cast<int>(result.size());
    return result;
}

// The text decides which Java overload is called: "true" goes as Z, "12" as I, "1.5" as F, and so
// does "3000000000", too large for an int; "10 gold" goes as an Object that is a String. The
// parameter method hides the member function of that name here.
void JavaActivity::answer(const std::string& service, const std::string& method, const std::string& value) {
    jstring s = text(service);
    jstring m = text(method);
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old value would spoil
    // the test below.
    errno = 0;
    long whole = std::strtol(value.c_str(), &end, 10);
    // end must be read here, before strtod moves it. An empty text ends at once and would look
    // like a whole 0 without the first test.
    bool isWhole = !value.empty() && *end == '\0' && errno == 0 && whole >= INT32_MIN && whole <= INT32_MAX;
    double decimal = std::strtod(value.c_str(), &end);
    bool isDecimal = !value.empty() && *end == '\0' && std::isfinite(decimal);
    const char* signature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/Object;)V";
    if (value == "true" || value == "false") {
        signature = "(Ljava/lang/String;Ljava/lang/String;Z)V";
    } else if (isWhole) {
        signature = "(Ljava/lang/String;Ljava/lang/String;I)V";
    } else if (isDecimal) {
        signature = "(Ljava/lang/String;Ljava/lang/String;F)V";
    }
    // These tests stand in the same order as those that chose the signature. The two must stay
    // alike, or an argument would be passed under another type's signature.
    if (value == "true" || value == "false") {
        callStatic(_scriptClass, "answer", signature, s, m, static_cast<jboolean>(value == "true"));
    } else if (isWhole) {
        callStatic(_scriptClass, "answer", signature, s, m, static_cast<jint>(whole));
    } else if (isDecimal) {
        callStatic(_scriptClass, "answer", signature, s, m, decimal);  // a float travels as a double
    } else {
        jstring v = text(value);
        callStatic(_scriptClass, "answer", signature, s, m, v);
        _env->DeleteLocalRef(v);
    }
    _env->DeleteLocalRef(s);
    _env->DeleteLocalRef(m);
}

void JavaActivity::skipNextVideo() {
    jobject services = _env->CallObjectMethod(
        _activity, method(_activityClass, "services", "()Lcom/quorva/engine/PhoneServices;", false));
    if (threw("services") || services == nullptr) {
        return;
    }
    jclass servicesClass = _env->GetObjectClass(services);
    jfieldID adsField = _env->GetFieldID(servicesClass, "ads", "Lcom/quorva/library/tolm/ads/QVAdsManager;");
    // A missing field makes GetFieldID throw and leaves no usable id, so the exception is tested
    // before the field is read.
    jobject ads = threw("PhoneServices.ads") ? nullptr : _env->GetObjectField(services, adsField);
    if (ads != nullptr) {
        jclass adsClass = _env->GetObjectClass(ads);
        jmethodID skip = method(adsClass, "skipNextVideo", "()V", false);
        if (skip != nullptr) {
            _env->CallVoidMethod(ads, skip);
            // Called for its effect: it logs and clears what skipNextVideo may have thrown, so no
            // exception is left pending.
            threw("QVAdsManager.skipNextVideo");
        }
        _env->DeleteLocalRef(adsClass);
        _env->DeleteLocalRef(ads);
    }
    _env->DeleteLocalRef(servicesClass);
    _env->DeleteLocalRef(services);
}

bool JavaActivity::contactSheet(const std::string& sheet, const std::string& folder,
                                const std::vector<std::string>& shots) {
    jclass sheets = findClass(CONTACT_SHEET);
    if (sheets == nullptr) {
        return false;
    }
    jclass stringClass = _env->FindClass("java/lang/String");
    jobjectArray names = _env->NewObjectArray(static_cast<jsize>(shots.size()), stringClass, nullptr);
    for (size_t i = 0; i < shots.size() && names != nullptr; ++i) {
        jstring name = text(shots[i]);
        _env->SetObjectArrayElement(names, static_cast<jsize>(i), name);
        // Freed in each round, or the local references would grow with the number of shots.
        _env->DeleteLocalRef(name);
    }
    jstring where = text(sheet);
    jstring from = text(folder);
    jmethodID write =
        method(sheets, "write", "(Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;)Z", true);
    jboolean written = write != nullptr && names != nullptr
                           ? _env->CallStaticBooleanMethod(sheets, write, where, from, names)
                           : JNI_FALSE;
    const bool failed = threw("ContactSheet.write");
    for (jobject made : {static_cast<jobject>(where), static_cast<jobject>(from), static_cast<jobject>(names),
                         static_cast<jobject>(stringClass)}) {
        _env->DeleteLocalRef(made);
    }
    // findClass gave a global reference, and this class is not kept in a member, so it is released
    // here.
    _env->DeleteGlobalRef(sheets);
    return !failed && written == JNI_TRUE;
}

std::string JavaActivity::progress() {
    auto line = static_cast<jstring>(
        _env->CallObjectMethod(_activity, method(_activityClass, "progress", "()Ljava/lang/String;", false)));
    return threw("progress") ? "" : fromJava(line);
}

void JavaActivity::finish() {
    if (_activity != nullptr) {
        callActivity("onDestroy", "()V");
    }
}

// The global reference stays valid until it is deleted, so the result can be kept in a member; the
// caller owns it. A class that is not found gives null and sets _failed.
jclass JavaActivity::findClass(const char* name) {
    jclass found = _env->FindClass(name);
    if (threw(name) || found == nullptr) {
        return nullptr;
    }
    auto global = static_cast<jclass>(_env->NewGlobalRef(found));
    _env->DeleteLocalRef(found);
    return global;
}

// Static and instance methods have separate lookups, so isStatic must match the Java declaration.
// A method not found gives null after threw has logged and cleared the error; callStatic and
// callActivity then return without calling.
jmethodID JavaActivity::method(jclass cls, const char* name, const char* signature, bool isStatic) {
    jmethodID id =
        isStatic ? _env->GetStaticMethodID(cls, name, signature) : _env->GetMethodID(cls, name, signature);
    threw(name);
    return id;
}

// To be asked after a call that can throw: while an exception is pending, most JNI functions must
// not be called. _failed is set here and not reset, so one exception stays noted however many
// calls succeed later.
bool JavaActivity::threw(const char* what) {
    if (!_env->ExceptionCheck()) {
        return false;
    }
    std::fprintf(stderr, "host: Java threw in %s:\n", what);
    _env->ExceptionDescribe();  // prints the stack trace and clears the exception
    _env->ExceptionClear();
    _failed = true;
    return true;
}

// Gives a local reference that the caller has to delete.
jstring JavaActivity::text(const std::string& value) {
    // The host's texts are its own options and script words: plain UTF-8 without NUL or characters outside
    // the basic plane, where modified UTF-8 is the same.
    return _env->NewStringUTF(value.c_str());
}

// Java's UTF-16 as UTF-8 (a lone surrogate becomes U+FFFD), so the transcript holds every character the game
// sent, whatever plane it is in.
std::string JavaActivity::fromJava(jstring value) {
    if (value == nullptr) {
        return "";
    }
    jsize length = _env->GetStringLength(value);
    std::vector<jchar> units(static_cast<size_t>(length));
    _env->GetStringRegion(value, 0, length, units.data());
    // The local reference is used up here, so a caller must not touch value afterwards.
    _env->DeleteLocalRef(value);
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t point = units[i];
        if (point >= 0xD800 && point <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written below as
            // F0 9F 98 80. ++i steps over the second half, which would otherwise be read again as
            // a lone surrogate.
            point = 0x10000 + ((point - 0xD800) << 10) + (units[++i] - 0xDC00u);
        } else if (point >= 0xD800 && point <= 0xDFFF) {
            point = 0xFFFD;
        }
        if (point < 0x80) {
            out += static_cast<char>(point);
        } else if (point < 0x800) {
            out += {static_cast<char>(0xC0 | (point >> 6)), static_cast<char>(0x80 | (point & 0x3F))};
        } else if (point < 0x10000) {
            out += {static_cast<char>(0xE0 | (point >> 12)), static_cast<char>(0x80 | ((point >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (point & 0x3F))};
        } else {
            out +=
                {static_cast<char>(0xF0 | (point >> 18)), static_cast<char>(0x80 | ((point >> 12) & 0x3F)),
                 static_cast<char>(0x80 | ((point >> 6) & 0x3F)), static_cast<char>(0x80 | (point & 0x3F))};
        }
    }
    return out;
}

std::vector<std::string> JavaActivity::fromJava(jobjectArray values) {
    std::vector<std::string> result;
    if (values == nullptr) {
        return result;
    }
    jsize count = _env->GetArrayLength(values);
    for (jsize i = 0; i < count; ++i) {
        // The inner fromJava deletes each element's reference, so a long array does not pile them
        // up; a null element becomes an empty text.
        result.push_back(fromJava(static_cast<jstring>(_env->GetObjectArrayElement(values, i))));
    }
    _env->DeleteLocalRef(values);
    return result;
}

// For static methods that return void. The arguments must have the JNI types the signature names,
// since nothing here converts them. An exception ends up in the log and in _failed; the caller
// gets no result to test.
void JavaActivity::callStatic(jclass cls, const char* name, const char* signature, ...) {
    jmethodID id = method(cls, name, signature, true);
    if (id == nullptr) {
        return;
    }
    va_list args;
    va_start(args, signature);
    _env->CallStaticVoidMethodV(cls, id, args);
    va_end(args);
    threw(name);
}

// The counterpart of callStatic for instance methods; _activity must have been made by start.
void JavaActivity::callActivity(const char* name, const char* signature, ...) {
    jmethodID id = method(_activityClass, name, signature, false);
    if (id == nullptr) {
        return;
    }
    va_list args;
    va_start(args, signature);
    _env->CallVoidMethodV(_activity, id, args);
    va_end(args);
    threw(name);
}

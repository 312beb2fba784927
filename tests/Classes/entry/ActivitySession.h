// Our Java activity (com.quorva.engine.GameActivity) made and driven from a test as the host drives it, in
// a writable folder of its own that goes with the session: onCreate, the surface, frames, taps, and what the
// game shows back. The library's state lives for the process, so a session ends the engine it started.
#pragma once

#include <jni.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "tests/support/jvm/JavaTestVM.h"

namespace entrytest {

constexpr const char* ACTIVITY = "com/quorva/engine/GameActivity";
// 2026-01-01 12:00:00 UTC, the clock of the host's --fast runs.
constexpr int64_t START_MILLIS = 1767268800000LL;

// What the process wrote to its standard error while the code ran (the engine log goes there in the library).
template <class Code>
std::string standardErrorOf(Code code) {
    std::fflush(stderr);
    std::FILE* capture = std::tmpfile();
    int saved = ::dup(2);
    ::dup2(::fileno(capture), 2);
    code();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::rewind(capture);
    std::string text;
    for (int c = std::fgetc(capture); c != EOF; c = std::fgetc(capture)) {
        text += static_cast<char>(c);
    }
    std::fclose(capture);
    return text;
}

// Loads the game library through our activity (System.loadLibrary; only the first load runs its hook) and
// answers what the first load wrote, whichever test made it.
inline const std::string& loadGameLibrary() {
    static std::string firstLoad;
    static bool loaded = false;
    jstring name = javatest::newString("game");
    std::string written = standardErrorOf(
        [name] { javatest::callStatic(ACTIVITY, "loadLibrary", "(Ljava/lang/String;)V", name); });
    javatest::env()->DeleteLocalRef(name);
    if (!loaded) {
        loaded = true;
        firstLoad = written;
    }
    return firstLoad;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class ActivitySession {
  public:
    explicit ActivitySession(const std::string& name) {
        static std::atomic<int> count{0};
        _folder = std::filesystem::temp_directory_path() /
                  (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        std::filesystem::create_directories(_folder);
        loadGameLibrary();
        _activity = javatest::newObject(ACTIVITY);
    }
    ~ActivitySession() {
        if (_running) {
            destroy();
        }
        javatest::env()->DeleteLocalRef(_activity);
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    ActivitySession(const ActivitySession&) = delete;
    ActivitySession& operator=(const ActivitySession&) = delete;

    jobject activity() const { return _activity; }
    // The game's writable folder.
    const std::filesystem::path& folder() const { return _folder; }
    std::string filesPath() const { return _folder.string() + "/"; }

    void create(const std::string& locale = "en_US") {
        jstring assets = javatest::newString(TEST_ASSET_ROOT);
        jstring files = javatest::newString(filesPath());
        jstring language = javatest::newString(locale);
        javatest::callVoid(_activity, "onCreate", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                           assets, files, language);
        JNIEnv* env = javatest::env();
        env->DeleteLocalRef(assets);
        env->DeleteLocalRef(files);
        env->DeleteLocalRef(language);
    }
    // The phone's services the activity registered at onCreate (com.quorva.engine.PhoneServices), and one
    // of them by its field's name and type. Local references.
    jobject services() {
        JNIEnv* env = javatest::env();
        jmethodID method = env->GetMethodID(javatest::findClass(ACTIVITY), "services",
                                            "()Lcom/quorva/engine/PhoneServices;");
        jobject services = env->CallObjectMethod(_activity, method);
        javatest::expectNoException("GameActivity.services");
        return services;
    }
    jobject service(const char* field, const char* type) {
        JNIEnv* env = javatest::env();
        jobject all = services();
        jfieldID id = env->GetFieldID(javatest::findClass("com/quorva/engine/PhoneServices"), field, type);
        jobject one = id != nullptr ? env->GetObjectField(all, id) : nullptr;
        javatest::expectNoException(field);
        env->DeleteLocalRef(all);
        return one;
    }
    void useManualClock(int seed = 7) {
        javatest::callVoid(_activity, "useManualClock", "(JI)V", static_cast<jlong>(START_MILLIS), seed);
    }
    bool surface() {
        _running = javatest::callBoolean(_activity, "onSurfaceCreated", "(II)Z", 640, 960) == JNI_TRUE;
        return _running;
    }
    // onCreate on the manual clock, then the surface.
    bool start() {
        create();
        useManualClock();
        return surface();
    }
    void frames(int count, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            javatest::callVoid(_activity, "onDrawFrame", "(F)V", dt);  // a float travels as a double
        }
    }
    void tap(float x, float y) {
        for (int phase : {0, 2}) {
            javatest::callVoid(_activity, "onTouch", "(IIFF)V", phase, 0, static_cast<double>(x),
                               static_cast<double>(y));
        }
    }
    std::string runningScene() { return text("runningScene"); }
    std::string progress() { return text("progress"); }
    std::vector<std::string> events() {
        JNIEnv* env = javatest::env();
        jmethodID method =
            env->GetMethodID(javatest::findClass(ACTIVITY), "takeEvents", "()[Ljava/lang/String;");
        auto lines = static_cast<jobjectArray>(env->CallObjectMethod(_activity, method));
        javatest::expectNoException("takeEvents");
        std::vector<std::string> result = javatest::toStrings(lines);
        env->DeleteLocalRef(lines);
        return result;
    }
    // The screen written to `name` in the folder and read back.
    Picture shot(const std::string& name) {
        std::string path = (_folder / name).string();
        jstring text = javatest::newString(path);
        bool written =
            javatest::callBoolean(_activity, "screenshot", "(Ljava/lang/String;)Z", text) == JNI_TRUE;
        javatest::env()->DeleteLocalRef(text);
        engine::Image image;
        if (!written || !image.initWithImageFile(path)) {
            return Picture{};
        }
        return Picture{image.getWidth(), image.getHeight(),
                       std::vector<uint8_t>(image.getData(), image.getData() + image.getDataLen())};
    }
    void destroy() {
        javatest::callVoid(_activity, "onDestroy", "()V");
        _running = false;
    }
    // The stored settings file the game wrote in its folder ("" when there is none).
    std::string storedSettings() const {
        std::ifstream in(_folder / "UserDefault.xml", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

  private:
    std::string text(const char* name) {
        JNIEnv* env = javatest::env();
        jmethodID method = env->GetMethodID(javatest::findClass(ACTIVITY), name, "()Ljava/lang/String;");
        auto value = static_cast<jstring>(env->CallObjectMethod(_activity, method));
        javatest::expectNoException(name);
        std::string result = javatest::toString(value);
        env->DeleteLocalRef(value);
        return result;
    }

    std::filesystem::path _folder;
    jobject _activity = nullptr;
    bool _running = false;
};

}  // namespace entrytest

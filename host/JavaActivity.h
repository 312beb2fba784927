// The game as the host reaches it: a JVM of the host's own (javavm) with our Java side, the game library
// that Java loads, and our Java activity (com.quorva.engine.GameActivity) whose calls drive it, as on a
// phone; plus the Java side's scripting face (com.quorva.phone.Script) and the phone's folders. Every call
// comes from the host's one thread, attached as "GLThread" like an Android activity's drawing thread.
#pragma once

#include <jni.h>

#include <cstdint>
#include <string>
#include <vector>

class JavaActivity {
  public:
    struct Setup {
        std::string assets;   // the asset folder
        std::string files;    // the game's writable folder
        std::string storage;  // the phone's external storage (the album is made under it)
        std::string locale;
        bool manualClock = false;  // time moves only with frames, from startMillis; chance from seed
        int64_t startMillis = 0;
        int seed = 0;
        int width = 640;
        int height = 960;
    };

    // Starts the JVM, loads the library through Java and launches the game on a surface. False with `error`.
    bool start(const Setup& setup, std::string& error);

    void frame(float dt);
    // Whether the frames from now on draw the screen (on at start).
    void setScreenDrawing(bool on);
    // phase: 0 down, 1 moved, 2 up; screen pixels from the top left.
    void touch(int phase, float x, float y);
    void back();
    void pause();
    void resume();
    bool screenshot(const std::string& path);
    std::string runningScene();
    // The game's own events since the last call ("scene ...", "sound ...", "setting ...").
    std::vector<std::string> takeEvents();
    // The Java calls the game made since the last call ("Service.method(...) on Thread").
    std::vector<std::string> takeJavaCalls();
    // From now on the Java method answers `value`: true or false, a whole number, a decimal number, or a
    // text.
    void answer(const std::string& service, const std::string& method, const std::string& value);
    // The next rewarded video our Java side plays reports that the player skipped it.
    void skipNextVideo();
    // Writes `sheet`: the shots (file names in `folder`) in order, each labelled with its name.
    bool contactSheet(const std::string& sheet, const std::string& folder,
                      const std::vector<std::string>& shots);
    // "stars N level L".
    std::string progress();
    // Ends the engine.
    void finish();

    // Whether a Java call threw (each is printed when it happens).
    bool failed() const { return _failed; }

  private:
    jclass findClass(const char* name);
    jmethodID method(jclass cls, const char* name, const char* signature, bool isStatic);
    // Prints and clears a pending Java exception; answers whether there was one.
    bool threw(const char* what);
    jstring text(const std::string& value);
    std::string fromJava(jstring value);
    std::vector<std::string> fromJava(jobjectArray values);
    void callStatic(jclass cls, const char* name, const char* signature, ...);
    void callActivity(const char* name, const char* signature, ...);

    JNIEnv* _env = nullptr;
    jclass _activityClass = nullptr;
    jclass _scriptClass = nullptr;
    jobject _activity = nullptr;
    int _javaCallsSeen = 0;
    bool _failed = false;
    bool _drawing = true;
};

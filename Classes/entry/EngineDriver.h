// The engine as our Java activity drives it through the library's entry points: the phone's paths and
// language, then the drawing surface (view, headless GL context, renderer, and the application delegate's
// launch), frames, touches, keys, pause and resume, and screenshots. The host's switches for a
// deterministic run (a manual clock and a chance seed) and the name of the running scene come this way too.
// Engine thread only: the activity calls every entry point from the one thread that draws. One instance,
// made on first use and never freed; shutDown() lets go of the engine.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
class GLContext;
class Renderer;
}  // namespace engine

class EngineDriver {
  public:
    static EngineDriver* getInstance();

    // Before the surface: where the assets are, the writable folder, and the phone's locale ("zh_CN").
    void setContext(const std::string& assetPath, const std::string& filesPath, const std::string& locale);
    // Time moves only with frames from `startMillis` on, and every chance draw starts from `seed`.
    void useManualClock(int64_t startMillis, uint32_t seed);

    // Makes the view of `width` x `height` pixels, the GL context in the formats the application delegate
    // asks for (initGLContextAttrs) and the renderer, and launches the delegate. False (logged) without a
    // delegate, when no GL context can be made, or when the delegate refuses to launch. A second call while
    // the engine runs answers true and changes nothing.
    bool surfaceCreated(int width, int height);
    // One frame of `dt` seconds (the manual clock moves by as much first, and the pictures still being
    // decoded are waited for).
    void frame(float dt);
    // A finger in screen pixels (top left, y down): phase 0 down, 1 moved, 2 up, 3 cancelled.
    void touch(int phase, int id, float x, float y);
    // An Android key code (4 back, 82 menu) pressed or released; other keys are ignored.
    void key(int keyCode, bool pressed);
    // The application goes to the background and comes back.
    void pause();
    void resume();
    // Writes what the screen shows as a PNG file; false (logged) when it cannot.
    bool screenshot(const std::string& path);
    // The running scene's name: its node name, else its class's name; "" with no scene. While a transition
    // plays, the scene it leads to.
    std::string runningSceneName() const;
    // What the game did since the last call, one line each, for the host's transcript: "scene <name>" when
    // the running scene changed, "sound <operation> <path>" for every audio call, and "setting <key> =
    // <value>" or "setting <key> deleted" for every change of a stored value (in the order they were made).
    std::vector<std::string> takeEvents();
    // "stars <the wallet's total> level <the current level>".
    std::string progress() const;
    // Ends the engine: scenes, caches, renderer and GL context. Frames do nothing afterwards.
    void shutDown();

  private:
    EngineDriver() = default;
    ~EngineDriver() = delete;

    std::unique_ptr<engine::GLContext> _context;
    std::unique_ptr<engine::Renderer> _renderer;
    bool _running = false;
    bool _manualClock = false;
    std::string _lastScene;
    size_t _audioCallsSeen = 0;
    // Stored settings may change on any thread.
    std::mutex _settingsMutex;
    std::vector<std::string> _settingChanges;
};

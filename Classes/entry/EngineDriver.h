// The engine as our Java activity drives it through the library's entry points: the phone's paths and
// language, then the drawing surface (view, headless GL context, renderer, and the application delegate's
// launch), frames, touches, keys, pause and resume, and screenshots. The host's switches for a
// deterministic run (a manual clock and a chance seed) and the name of the running scene come this way too.
// Threads: the thread that makes the surface draws (it becomes the engine thread) until shutDown. Before the
// surface, calls run at once on any thread, one at a time. Once it is made, a call from another thread is
// handed to the drawing thread, which runs it at the start of its next frame, as a phone's Java side queues
// its events there; the questions (running scene, events, progress) answer at once from what the drawing
// thread saw at the end of its last frame. One instance, made on first use and never freed.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

namespace engine {
class GLContext;
class Renderer;
class Scene;
}  // namespace engine

class EngineDriver {
  public:
    static EngineDriver* getInstance();

    // The longest time one frame moves the game by: a longer frame (a phone waking from sleep, a stall)
    // counts as this long, so that neither the clock nor the actions take a step they cannot hold.
    static constexpr float MAX_FRAME_SECONDS = 1.0f;
    // How long a screenshot asked for from another thread waits for the drawing thread to write it.
    static constexpr double HANDED_SCREENSHOT_WAIT_SECONDS = 5.0;

    // Before the surface: where the assets are, the writable folder, and the phone's locale ("zh_CN").
    void setContext(const std::string& assetPath, const std::string& filesPath, const std::string& locale);
    // Time moves only with frames from `startMillis` on, and every chance draw starts from `seed`.
    void useManualClock(int64_t startMillis, uint32_t seed);

    // Makes the view of `width` x `height` pixels, the GL context in the formats the application delegate
    // asks for (initGLContextAttrs) and the renderer, and launches the delegate; the calling thread draws
    // from then on. False (logged) without a delegate, when no GL context can be made, or when the delegate
    // refuses to launch. A call while the engine runs answers true and changes nothing.
    bool surfaceCreated(int width, int height);
    // One frame of `dt` seconds (the manual clock moves by as much first, and the pictures still being
    // decoded are waited for); first the calls other threads handed over. A frame time that is not a finite
    // number of at least 0 takes no step (logged); one longer than MAX_FRAME_SECONDS counts as that long.
    // Only the drawing thread draws: a frame asked for from another thread is dropped, with a log line.
    void frame(float dt);
    // Whether the frames from now on draw the screen (on at start, as on a phone). Off, a frame steps the
    // game as ever and visits the running scene as a drawn frame does (what visiting computes is the same),
    // and what the game draws into its own textures is drawn, but the screen is not drawn: the host's fast
    // runs draw only the frames they shoot.
    void setScreenDrawing(bool on);
    // A finger in screen pixels (top left, y down): phase 0 down, 1 moved, 2 up, 3 cancelled.
    void touch(int phase, int id, float x, float y);
    // An Android key code (4 back, 82 menu) pressed or released; other keys are ignored.
    void key(int keyCode, bool pressed);
    // The application goes to the background and comes back.
    void pause();
    void resume();
    // Writes what the screen shows as a PNG file; false (logged) when it cannot. When the last frame did not
    // draw the screen (setScreenDrawing), the running scene is drawn first, so a shot shows it as it is now.
    // From another thread the drawing thread writes it at its next frame, waited for up to
    // HANDED_SCREENSHOT_WAIT_SECONDS.
    bool screenshot(const std::string& path);
    // The running scene's name: its node name, else its class's name; "" with no scene. While a transition
    // plays, the scene it leads to.
    std::string runningSceneName();
    // What the game did since the last call, one line each, for the host's transcript: "scene <name>" when
    // the running scene changed, "sound <operation> <path>" for every audio call, and "setting <key> =
    // <value>" or "setting <key> deleted" for every change of a stored value (in the order they were made).
    std::vector<std::string> takeEvents();
    // "stars <the wallet's total> level <the current level>".
    std::string progress();
    // Ends the engine: scenes, caches, renderer and GL context, and the events nobody took. Frames do
    // nothing afterwards; the next surface starts it again.
    void shutDown();

  private:
    EngineDriver() = default;
    ~EngineDriver() = delete;

    // Runs `call` at once when the caller may touch the engine (the drawing thread, or anyone before the
    // surface, under the lock), else hands it to the drawing thread's next frame.
    template <class Call>
    void runOrHand(Call call);
    // Drawing thread: the calls handed over so far, in the order they came.
    void runHandedCalls();
    bool onDrawingThread() const;
    // With the lock held, where the engine may be touched: notes the scene and sound lines since the last
    // note, then (noteState) what other threads may ask about: the running scene and the progress.
    void noteEventsLocked();
    void noteStateLocked();
    std::string sceneNameNow();
    static std::string progressNow();
    void setContextNow(const std::string& assetPath, const std::string& filesPath, const std::string& locale);
    void frameNow(float dt);
    void touchNow(int phase, int id, float x, float y);
    void keyNow(int keyCode, bool pressed);
    void pauseNow();
    void resumeNow();
    bool screenshotNow(const std::string& path);
    void shutDownNow();

    std::unique_ptr<engine::GLContext> _context;
    std::unique_ptr<engine::Renderer> _renderer;
    bool _manualClock = false;
    bool _drawScreen = true;       // the frames draw the screen (setScreenDrawing)
    bool _screenDrawn = false;     // the screen shows the last frame's drawing
    bool _refusingFrames = false;  // the last frame time was refused (logged once per run of them)
    const std::type_info* _namedClass = nullptr;  // the class of the last scene named by its class, and
    std::string _className;                       // that name
    size_t _audioCallsSeen = 0;

    // Guards the state below and serialises the calls made before the surface.
    std::mutex _mutex;
    std::atomic<bool> _running{false};
    std::atomic<std::thread::id> _drawingThread{};
    std::vector<std::function<void()>> _handed;
    std::vector<std::string> _events;  // scene and sound lines noted, not yet taken
    std::string _lastScene;            // the running scene when last noted
    std::string _progressSeen;
    // Stored settings may change on any thread.
    std::mutex _settingsMutex;
    std::vector<std::string> _settingChanges;
};

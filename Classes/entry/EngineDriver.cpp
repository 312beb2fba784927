// EngineDriver: booting the engine on a surface, stepping it and reading it back.
#include "entry/EngineDriver.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <typeinfo>

#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Check.h"
#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/EngineThread.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLContext.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventKeyboard.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/skeleton/LayoutNodeTypes.h"

namespace {

// Brings the engine up on a surface, steps it by frames, feeds it input and takes it down again,
// with calls arriving from several threads. Input and control calls go through runOrHand, which
// runs them at once or queues them; frame() empties that queue before it steps the director. One
// mutex guards the queue, the noted events and the answers given to other threads, and a second
// guards the setting changes. Neither is recursive, so code running with the first one held must
// not call a driver method that locks it.
constexpr int ANDROID_KEYCODE_BACK = 4;
constexpr int ANDROID_KEYCODE_MENU = 82;

// The class's own name, without its namespaces ("engine::Scene" is "Scene").
std::string className(const engine::Scene& scene) {
    const char* mangled = typeid(scene).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it is copied into the string and then
    // released with free, which accepts null. When demangling fails, the mangled name serves
    // instead.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The answer of a call handed to the drawing thread, for the thread that waits for it.
class HandedAnswer {
  public:
    // The value and the flag change together under the lock, so a waiter that sees the flag also
    // sees the value.
    void give(bool value) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _value = value;
            _given = true;
        }
        _answered.notify_all();
    }
    // The answer, or false when none came within `seconds`.
    bool wait(double seconds) {
        std::unique_lock<std::mutex> lock(_mutex);
        // The predicate covers an answer given before the wait began, and wake-ups that come
        // without one.
        _answered.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return _given; });
        return _given && _value;
    }
    // Tells an answer of false apart from no answer at all, which wait() reports alike.
    bool given() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _given;
    }

  private:
    std::mutex _mutex;
    std::condition_variable _answered;
    bool _given = false;
    bool _value = false;
};

}  // namespace

EngineDriver* EngineDriver::getInstance() {
    // A function-local static is initialised once even when several threads arrive together. As
    // only the pointer is static, no destructor runs at exit.
    static EngineDriver* instance = new EngineDriver();
    return instance;
}

// --- threads --------------------------------------------------------------------------------------------

bool EngineDriver::onDrawingThread() const {
    return _running.load() && _drawingThread.load() == std::this_thread::get_id();
}

template <class Call>
void EngineDriver::runOrHand(Call call) {
    // The lock is taken before the state is read, so the engine cannot start or end between the
    // check and the queueing. Otherwise a call could land in a queue that no frame empties.
    std::unique_lock<std::mutex> lock(_mutex);
    if (!_running.load()) {
        call();  // before the surface: at once, one caller at a time
        return;
    }
    if (onDrawingThread()) {
        // The lock is released first because the call may take it itself, as shutDownNow does
        // while the engine runs.
        lock.unlock();
        call();
        return;
    }
    // The call outlives this function, so it must own what it uses; the lambdas passed in capture
    // their arguments by value.
    _handed.emplace_back(std::move(call));
}

void EngineDriver::runHandedCalls() {
    // The queue is swapped out so that the calls run without the lock. What other threads add
    // meanwhile waits for the next frame.
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        calls.swap(_handed);
    }
    for (size_t i = 0; i < calls.size(); ++i) {
        if (!_running.load()) {
            // A handed shutDown ended the engine: the rest run as calls before a surface do.
            std::lock_guard<std::mutex> lock(_mutex);
            // The loop goes on with the same index, so order is kept and nothing runs twice. If
            // call 1 of 0 to 2 is the shutDown, call 2 runs here under the lock.
            for (; i < calls.size(); ++i) {
                calls[i]();
            }
            return;
        }
        calls[i]();
    }
}

// --- the context and the surface ------------------------------------------------------------------------

void EngineDriver::setContext(const std::string& assetPath, const std::string& filesPath,
                              const std::string& locale) {
    runOrHand([this, assetPath, filesPath, locale] { setContextNow(assetPath, filesPath, locale); });
}

void EngineDriver::setContextNow(const std::string& assetPath, const std::string& filesPath,
                                 const std::string& locale) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(assetPath);
    files->setWritablePath(filesPath);  // the stored settings move there, also when read before
    engine::Application::setCurrentLanguage(engine::Application::languageForLocale(locale));
}

void EngineDriver::useManualClock(int64_t startMillis, uint32_t seed) {
    runOrHand([this, startMillis, seed] {
        engine::Clock::setManual(startMillis);
        engine::Chance::seedAll(seed);
        _manualClock = true;
    });
}

bool EngineDriver::surfaceCreated(int width, int height) {
    using namespace engine;
    // Held for the whole start, launch included, so calls from other threads wait until the engine
    // is up and are then queued. The delegate's launch code must therefore not call the driver's
    // locking methods.
    std::lock_guard<std::mutex> lock(_mutex);
    if (_running.load()) {
        return true;
    }
    Application* delegate = Application::getInstance();
    ENGINE_CHECK_RETURN(delegate != nullptr, false,
                        "The surface was created, but no application delegate lives.");
    GLView* view = GLView::create(Size(static_cast<float>(width), static_cast<float>(height)));
    ENGINE_CHECK_RETURN(view != nullptr, false, "A surface of %d by %d pixels cannot hold a view.", width,
                        height);
    // The delegate sets the context attributes here, so this has to come before the context is
    // created from them.
    delegate->initGLContextAttrs();  // the surface the game asks for
    _context = GLContext::create(width, height, GLView::getGLContextAttrs());
    ENGINE_CHECK_RETURN(_context != nullptr, false, "No GL context could be made for the surface.");
    _renderer = std::make_unique<Renderer>();
    if (!_renderer->init(_context->getFramebuffer(), _context->getWidth(), _context->getHeight())) {
        log("The renderer could not start on the surface.");
        // The renderer was set up on the context's framebuffer, so it goes first. Nothing has been
        // given to the director yet, and a later call can start afresh.
        _renderer.reset();
        _context.reset();
        return false;
    }
    // This thread draws from now on: the engine's own work (posted functions, decoded pictures) comes here.
    _drawingThread.store(std::this_thread::get_id());
    EngineThread::adoptCurrentThread();
    Director* director = Director::getInstance();
    director->setOpenGLView(view);
    director->setRenderer(_renderer.get());
    Renderer* renderer = _renderer.get();
    _screenDrawn = false;
    // The handler keeps a plain pointer to the renderer, which is valid because shutDownNow
    // destroys the director before it resets the renderer.
    director->setDrawHandler([this, renderer](Scene* scene) {
        if (_drawScreen) {
            renderer->drawScene(scene);
        } else {
            renderer->visitScene(scene);
        }
        _screenDrawn = _drawScreen;
    });
    director->setDrawingEnabled(true);
    registerLayoutNodeTypes();
    // Setting changes have their own mutex because a setting may be stored while _mutex is held,
    // for instance during the launch below.
    UserDefault::setChangeObserver([this](const std::string& key, const Value* value) {
        std::lock_guard<std::mutex> settingsLock(_settingsMutex);
        _settingChanges.push_back("setting " + key +
                                  (value != nullptr ? " = " + value->asString() : " deleted"));
    });
    // Set after the drawing thread's id is stored, so a thread that sees the engine running also
    // finds the right id to compare itself with.
    _running.store(true);
    const bool launched = delegate->applicationDidFinishLaunching();
    // Gives other threads something to read before the first frame has ended.
    noteStateLocked();
    if (!launched) {
        log("The application delegate did not launch.");
        director->end();
        return false;
    }
    return true;
}

// --- frames and input -----------------------------------------------------------------------------------

void EngineDriver::frame(float dt) {
    if (!_running.load()) {
        return;
    }
    if (!onDrawingThread()) {
        engine::log(
            "A frame was asked for from a thread that does not draw; only the drawing thread draws "
            "frames, so it was dropped.");
        return;
    }
    // Handed calls come before the step, so a touch or key from another thread reaches the game in
    // this very frame.
    runHandedCalls();
    if (!_running.load()) {
        return;  // a handed shutDown
    }
    frameNow(dt);
    // Taken only after the step, so the game's own code runs without the lock and may call the
    // driver from this thread.
    std::lock_guard<std::mutex> lock(_mutex);
    noteStateLocked();
}

void EngineDriver::frameNow(float dt) {
    // NaN compares false with everything, so the test for a negative time alone would let it
    // through.
    if (!std::isfinite(dt) || dt < 0.0f) {
        // Logs the first refused frame of a run; a valid frame clears the flag, so the next run is
        // logged again.
        if (!_refusingFrames) {
            engine::log("A frame of %f s takes no step: a frame lasts a finite time of at least 0 s.",
                        static_cast<double>(dt));
        }
        _refusingFrames = true;
        return;
    }
    _refusingFrames = false;
    // Shortened before the clock and the director use it, so both move by the same amount: a frame
    // of 3.5 s counts as 1 s for both.
    dt = std::min(dt, MAX_FRAME_SECONDS);
    if (_manualClock) {
        engine::Clock::advance(static_cast<double>(dt));
        // Pictures asked for in the last frame arrive in this one, however long they took to decode, so a
        // run on the manual clock is the same every time.
        engine::TextureCache::getInstance()->waitForDecodes();
    }
    engine::Director* director = engine::Director::getInstance();
    // Read anew for each step, so a changed design size reaches the renderer before anything is
    // drawn.
    _renderer->setScreenPointSize(director->getWinSize());
    director->mainLoop(dt);
}

void EngineDriver::setScreenDrawing(bool on) {
    runOrHand([this, on] { _drawScreen = on; });
}

void EngineDriver::touch(int phase, int id, float x, float y) {
    runOrHand([this, phase, id, x, y] { touchNow(phase, id, x, y); });
}

void EngineDriver::touchNow(int phase, int id, float x, float y) {
    // A touch handed over before a shutDown can run after it. Checking the running flag first
    // means that no director is asked for once the engine has ended.
    engine::GLView* view = _running.load() ? engine::Director::getInstance()->getOpenGLView() : nullptr;
    if (view == nullptr) {
        return;
    }
    // The view takes parallel arrays of touches; one finger is passed as arrays of length one.
    intptr_t ids[1] = {static_cast<intptr_t>(id)};
    float xs[1] = {x};
    float ys[1] = {y};
    switch (phase) {
        case 0:
            view->handleTouchesBegin(1, ids, xs, ys);
            break;
        case 1:
            view->handleTouchesMove(1, ids, xs, ys);
            break;
        case 2:
            view->handleTouchesEnd(1, ids, xs, ys);
            break;
        case 3:
            view->handleTouchesCancel(1, ids, xs, ys);
            break;
        default:
            engine::log("A touch of unknown phase %d was ignored.", phase);
            break;
    }
}

void EngineDriver::key(int keyCode, bool pressed) {
    runOrHand([this, keyCode, pressed] { keyNow(keyCode, pressed); });
}

void EngineDriver::keyNow(int keyCode, bool pressed) {
    engine::GLView* view = _running.load() ? engine::Director::getInstance()->getOpenGLView() : nullptr;
    if (view == nullptr) {
        return;
    }
    if (keyCode == ANDROID_KEYCODE_BACK) {
        view->handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, pressed);
    } else if (keyCode == ANDROID_KEYCODE_MENU) {
        view->handleKey(engine::EventKeyboard::KeyCode::KEY_MENU, pressed);
    }
}

void EngineDriver::pause() {
    runOrHand([this] { pauseNow(); });
}

void EngineDriver::pauseNow() {
    // The flag is checked when the call runs, not when it was asked for, so a pause left over from
    // an ended engine does not reach the delegate.
    if (engine::Application* delegate = _running.load() ? engine::Application::getInstance() : nullptr) {
        delegate->applicationDidEnterBackground();
    }
}

void EngineDriver::resume() {
    runOrHand([this] { resumeNow(); });
}

void EngineDriver::resumeNow() {
    if (engine::Application* delegate = _running.load() ? engine::Application::getInstance() : nullptr) {
        delegate->applicationWillEnterForeground();
    }
}

// --- what the screen and the game show ------------------------------------------------------------------

bool EngineDriver::screenshot(const std::string& path) {
    std::unique_lock<std::mutex> lock(_mutex);
    if (!_running.load()) {
        // Without a surface this only logs and answers false, so holding the lock here does no
        // harm.
        return screenshotNow(path);
    }
    if (onDrawingThread()) {
        lock.unlock();
        return screenshotNow(path);
    }
    // Shared between this thread and the queued call, because the call may run after the wait has
    // timed out and must still have somewhere to put its answer.
    auto answer = std::make_shared<HandedAnswer>();
    _handed.emplace_back([this, path, answer] { answer->give(screenshotNow(path)); });
    // Released before waiting: the drawing thread needs this lock to fetch the queued call, and
    // keeping it would make the wait run out.
    lock.unlock();
    const bool written = answer->wait(HANDED_SCREENSHOT_WAIT_SECONDS);
    if (!answer->given()) {
        engine::log("The screen was not written to %s: the drawing thread drew no frame within %.0f s.",
                    path.c_str(), HANDED_SCREENSHOT_WAIT_SECONDS);
    }
    return written;
}

bool EngineDriver::screenshotNow(const std::string& path) {
    ENGINE_CHECK_RETURN(_running.load(), false, "No screen to write to %s: the surface is not made.",
                        path.c_str());
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // Draws only when the last frame skipped the screen, and marks it drawn so that a second shot
    // before the next frame does not draw again.
    if (!_screenDrawn && running != nullptr) {
        _renderer->drawScene(running);
        _screenDrawn = true;
    }
    engine::Image* image = _renderer->readPixels(nullptr);
    ENGINE_CHECK_RETURN(image != nullptr && image->saveToFile(path, false), false,
                        "The screen could not be written to %s.", path.c_str());
    return true;
}

std::string EngineDriver::runningSceneName() {
    std::lock_guard<std::mutex> lock(_mutex);
    // The scene itself is looked at only where the engine may be touched; other threads get the
    // name noted last, since the scene could change under them.
    if (!_running.load() || onDrawingThread()) {
        return sceneNameNow();
    }
    return _lastScene;
}

std::string EngineDriver::sceneNameNow() {
    // This can be asked before any surface, so it takes the director only if one exists.
    engine::Director* director = engine::Director::existingInstance();
    engine::Scene* scene = director != nullptr ? director->getRunningScene() : nullptr;
    // The cast gives null for a null scene as well as for an ordinary one, and both then fall
    // through to the checks below.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) {
        scene = transition->getInScene();
    }
    if (scene == nullptr) {
        return "";
    }
    if (!scene->getName().empty()) {
        return scene->getName();
    }
    // Applied to the object, typeid gives its actual class rather than Scene. Remembering that
    // class saves demangling the name again after each frame for as long as the same class runs.
    const std::type_info& type = typeid(*scene);
    if (_namedClass != &type) {
        _namedClass = &type;
        _className = className(*scene);
    }
    return _className;
}

void EngineDriver::noteEventsLocked() {
    std::string scene = sceneNameNow();
    // A moment without a scene adds no line but is still remembered, so going from "A" to none and
    // back to "A" notes "scene A" a second time.
    if (scene != _lastScene && !scene.empty()) {
        _events.push_back("scene " + scene);
    }
    _lastScene = std::move(scene);
    const std::vector<engine::AudioCall>& calls = engine::AudioEngine::getInstance()->getRecord();
    _audioCallsSeen = std::min(_audioCallsSeen, calls.size());  // the record may have been cleared
    for (; _audioCallsSeen < calls.size(); ++_audioCallsSeen) {
        const engine::AudioCall& call = calls[_audioCallsSeen];
        _events.push_back("sound " + call.operation + (call.path.empty() ? "" : " " + call.path));
    }
}

void EngineDriver::noteStateLocked() {
    noteEventsLocked();
    _progressSeen = progressNow();
}

std::vector<std::string> EngineDriver::takeEvents() {
    std::vector<std::string> events;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Where the engine may be touched, what happened since the last frame is noted first.
        // Another thread gets only what was noted up to the end of that frame.
        if (!_running.load() || onDrawingThread()) {
            noteEventsLocked();
        }
        events.swap(_events);
    }
    // The first lock is already released here, so this method never holds both. Setting lines
    // follow the scene and sound lines, whatever order they happened in across the two groups.
    std::lock_guard<std::mutex> lock(_settingsMutex);
    events.insert(events.end(), _settingChanges.begin(), _settingChanges.end());
    _settingChanges.clear();
    return events;
}

std::string EngineDriver::progress() {
    std::lock_guard<std::mutex> lock(_mutex);
    // Same rule as for the scene name: other threads get the text saved at the last note instead
    // of reading the managers while the game changes them.
    if (!_running.load() || onDrawingThread()) {
        return progressNow();
    }
    return _progressSeen;
}

std::string EngineDriver::progressNow() {
    return "stars " + std::to_string(KVRManager::getInstance()->getTotalVGC()) + " level " +
           std::to_string(LVManager::getInstance()->getLevel());
}

// --- the end --------------------------------------------------------------------------------------------

void EngineDriver::shutDown() {
    runOrHand([this] { shutDownNow(); });
}

void EngineDriver::shutDownNow() {
    using namespace engine;
    if (!_running.load()) {
        return;
    }
    // Removed first, so settings stored while the engine is taken apart are not recorded.
    UserDefault::setChangeObserver(nullptr);
    TextureCache::destroyInstance();  // joins the decoding workers before the director goes
    Director::destroyInstance();
    SpriteFrameCache::destroyInstance();
    GLProgramCache::destroyInstance();
    // Objects still waiting for release go now, while the renderer and the GL context that they
    // may need for freeing their resources exist.
    ReleasePool::getInstance()->drain();
    _renderer.reset();
    _context.reset();
    _drawScreen = true;  // the next engine draws every frame until told otherwise, as a phone does
    {
        // What the ended engine did and nobody took belongs to no later one.
        std::lock_guard<std::mutex> settingsLock(_settingsMutex);
        _settingChanges.clear();
    }
    // What other threads handed over meanwhile runs as calls before a surface do: at once, one at a time.
    std::lock_guard<std::mutex> lock(_mutex);
    // The flag is cleared under the same lock that guards the queue, so nothing can be added after
    // the swap below. A caller that was waiting for the lock finds the engine stopped and runs its
    // call itself.
    _running.store(false);
    _drawingThread.store(std::thread::id());
    _events.clear();
    _lastScene.clear();
    std::vector<std::function<void()>> leftover;
    leftover.swap(_handed);
    for (auto& call : leftover) {
        // With the engine marked as stopped, a leftover touch does nothing, a second shutDown
        // returns before it would lock, and a screenshot answers false at once, which spares its
        // waiter the full wait. A leftover setContext still takes effect.
        call();
    }
}

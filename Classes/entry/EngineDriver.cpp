// EngineDriver: booting the engine on a surface, stepping it and reading it back.
#include "entry/EngineDriver.h"

#include <cxxabi.h>

#include <algorithm>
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

constexpr int ANDROID_KEYCODE_BACK = 4;
constexpr int ANDROID_KEYCODE_MENU = 82;

// The class's own name, without its namespaces ("engine::Scene" is "Scene").
std::string className(const engine::Scene& scene) {
    const char* mangled = typeid(scene).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

EngineDriver* EngineDriver::getInstance() {
    static EngineDriver* instance = new EngineDriver();
    return instance;
}

void EngineDriver::setContext(const std::string& assetPath, const std::string& filesPath,
                              const std::string& locale) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(assetPath);
    files->setWritablePath(filesPath);
    engine::Application::setCurrentLanguage(engine::Application::languageForLocale(locale));
}

void EngineDriver::useManualClock(int64_t startMillis, uint32_t seed) {
    engine::Clock::setManual(startMillis);
    engine::Chance::seedAll(seed);
    _manualClock = true;
}

bool EngineDriver::surfaceCreated(int width, int height) {
    using namespace engine;
    if (_running) {
        return true;
    }
    Application* delegate = Application::getInstance();
    ENGINE_CHECK_RETURN(delegate != nullptr, false,
                        "The surface was created, but no application delegate lives.");
    GLView* view = GLView::create(Size(static_cast<float>(width), static_cast<float>(height)));
    ENGINE_CHECK_RETURN(view != nullptr, false, "A surface of %d by %d pixels cannot hold a view.", width,
                        height);
    delegate->initGLContextAttrs();  // the surface the game asks for
    _context = GLContext::create(width, height, GLView::getGLContextAttrs());
    ENGINE_CHECK_RETURN(_context != nullptr, false, "No GL context could be made for the surface.");
    _renderer = std::make_unique<Renderer>();
    if (!_renderer->init(_context->getFramebuffer(), _context->getWidth(), _context->getHeight())) {
        log("The renderer could not start on the surface.");
        _renderer.reset();
        _context.reset();
        return false;
    }
    Director* director = Director::getInstance();
    director->setOpenGLView(view);
    director->setRenderer(_renderer.get());
    Renderer* renderer = _renderer.get();
    director->setDrawHandler([renderer](Scene* scene) { renderer->drawScene(scene); });
    director->setDrawingEnabled(true);
    registerLayoutNodeTypes();
    UserDefault::setChangeObserver([this](const std::string& key, const Value* value) {
        std::lock_guard<std::mutex> lock(_settingsMutex);
        _settingChanges.push_back("setting " + key +
                                  (value != nullptr ? " = " + value->asString() : " deleted"));
    });
    _running = true;
    if (!delegate->applicationDidFinishLaunching()) {
        log("The application delegate did not launch.");
        director->end();
        return false;
    }
    return true;
}

void EngineDriver::frame(float dt) {
    if (!_running) {
        return;
    }
    if (_manualClock) {
        engine::Clock::advance(static_cast<double>(dt));
        // Pictures asked for in the last frame arrive in this one, however long they took to decode, so a
        // run on the manual clock is the same every time.
        engine::TextureCache::getInstance()->waitForDecodes();
    }
    engine::Director* director = engine::Director::getInstance();
    _renderer->setScreenPointSize(director->getWinSize());
    director->mainLoop(dt);
}

void EngineDriver::touch(int phase, int id, float x, float y) {
    engine::GLView* view = _running ? engine::Director::getInstance()->getOpenGLView() : nullptr;
    if (view == nullptr) {
        return;
    }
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
    engine::GLView* view = _running ? engine::Director::getInstance()->getOpenGLView() : nullptr;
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
    if (engine::Application* delegate = _running ? engine::Application::getInstance() : nullptr) {
        delegate->applicationDidEnterBackground();
    }
}

void EngineDriver::resume() {
    if (engine::Application* delegate = _running ? engine::Application::getInstance() : nullptr) {
        delegate->applicationWillEnterForeground();
    }
}

bool EngineDriver::screenshot(const std::string& path) {
    ENGINE_CHECK_RETURN(_running, false, "No screen to write to %s: the surface is not made.", path.c_str());
    engine::Image* image = _renderer->readPixels(nullptr);
    ENGINE_CHECK_RETURN(image != nullptr && image->saveToFile(path, false), false,
                        "The screen could not be written to %s.", path.c_str());
    return true;
}

std::string EngineDriver::runningSceneName() const {
    engine::Director* director = engine::Director::existingInstance();
    engine::Scene* scene = director != nullptr ? director->getRunningScene() : nullptr;
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) {
        scene = transition->getInScene();
    }
    if (scene == nullptr) {
        return "";
    }
    return scene->getName().empty() ? className(*scene) : scene->getName();
}

std::vector<std::string> EngineDriver::takeEvents() {
    std::vector<std::string> events;
    std::string scene = runningSceneName();
    if (scene != _lastScene && !scene.empty()) {
        events.push_back("scene " + scene);
    }
    _lastScene = scene;
    const std::vector<engine::AudioCall>& calls = engine::AudioEngine::getInstance()->getRecord();
    _audioCallsSeen = std::min(_audioCallsSeen, calls.size());  // the record may have been cleared
    for (; _audioCallsSeen < calls.size(); ++_audioCallsSeen) {
        const engine::AudioCall& call = calls[_audioCallsSeen];
        events.push_back("sound " + call.operation + (call.path.empty() ? "" : " " + call.path));
    }
    std::lock_guard<std::mutex> lock(_settingsMutex);
    events.insert(events.end(), _settingChanges.begin(), _settingChanges.end());
    _settingChanges.clear();
    return events;
}

std::string EngineDriver::progress() const {
    return "stars " + std::to_string(KVRManager::getInstance()->getTotalVGC()) + " level " +
           std::to_string(LVManager::getInstance()->getLevel());
}

void EngineDriver::shutDown() {
    using namespace engine;
    if (!_running) {
        return;
    }
    _running = false;
    UserDefault::setChangeObserver(nullptr);
    TextureCache::destroyInstance();  // joins the decoding workers before the director goes
    Director::destroyInstance();
    SpriteFrameCache::destroyInstance();
    GLProgramCache::destroyInstance();
    ReleasePool::getInstance()->drain();
    _renderer.reset();
    _context.reset();
}

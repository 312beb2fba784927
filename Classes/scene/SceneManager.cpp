// The loading's gates and scene changes.
#include "scene/SceneManager.h"

#include <memory>
#include <utility>

#include "depends/component/data/InstanceSlot.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Transition.h"

namespace {

// Carries the game through a loading scene to the next screen. replaceLoaing or pushLoaing closes
// gates, shows the loading scene and starts a repeating check; each check updates the time gates
// and then tries to leave. The loading scene reports back through the functions from
// loadingSceneCalls, and asynLoadRes works on the picture list that replaceLoaing stored, so the
// list must be set first. The static scene changes at the end go straight to the director and
// touch no gate.
const char* const CHECK_KEY = "timeCheckSchedule";
constexpr float CHECK_INTERVAL = 0.25f;
constexpr float LAYER_FADE_SECONDS = 0.5f;
constexpr float DEFAULT_FADE_SECONDS = 1.0f;

int64_t bootSeconds() {
    int64_t seconds = 0;
    engine::Clock::bootTime(&seconds, nullptr);
    return seconds;
}

engine::Director* director() {
    return engine::Director::getInstance();
}

// A null scene gives false, since dynamic_cast of a null pointer is null.
bool isTransition(engine::Scene* scene) {
    return dynamic_cast<engine::TransitionScene*>(scene) != nullptr;
}

}  // namespace

SceneManager* SceneManager::getInstance() {
    return InstanceSlot<SceneManager, AtExit::KEEP>::get([] { return new SceneManager(); });
}

void SceneManager::destroyInstance() {
    InstanceSlot<SceneManager, AtExit::KEEP>::drop();
}

LoadingScene::Calls SceneManager::loadingSceneCalls() {
    LoadingScene::Calls calls;
    calls.loadingComplete = [] { getInstance()->loadingComplete(); };
    calls.resLoading = [] { getInstance()->resLoading(); };
    calls.asynLoadRes = [](std::function<void()> done) { getInstance()->asynLoadRes(std::move(done)); };
    return calls;
}

engine::Scene* SceneManager::getLoadingScene(engine::Layer* layer) {
    LoadingScene* scene = LoadingScene::create(loadingSceneCalls());
    if (scene != nullptr) {
        scene->addLoadingLayer(layer);
    }
    return scene;
}

void SceneManager::pushLoaing(engine::Layer* layer) {
    if (engine::Scene* scene = getLoadingScene(layer)) {
        // The fade is itself a scene, so this picks the overload that takes a scene, where the
        // gates are reset and the checks started.
        pushLoaing(engine::TransitionFade::create(LAYER_FADE_SECONDS, scene, engine::Color3B::WHITE));
    }
}

void SceneManager::replaceLoaing(engine::Layer* layer) {
    if (engine::Scene* scene = getLoadingScene(layer)) {
        replaceLoaing(engine::TransitionFade::create(LAYER_FADE_SECONDS, scene, engine::Color3B::WHITE), {});
    }
}

void SceneManager::pushLoaing(engine::Scene* scene) {
    // The guard comes before any gate is touched, so a refused push leaves a loading in progress
    // as it was.
    engine::Scene* running = director()->getRunningScene();
    if (isTransition(running) || dynamic_cast<LoadingScene*>(running) != nullptr) {
        return;
    }
    _minTimePassed = false;
    _adsShow = false;
    _adClosed = false;
    director()->pushScene(scene);
    startChecks();
}

void SceneManager::replaceLoaing(engine::Scene* scene, const std::vector<std::string>& images) {
    _imageList = images;
    _imagesLoaded = false;
    _minTimePassed = false;
    _adsShow = false;
    _adClosed = false;
    ++_loadSerial;  // what an earlier loading still waits for no longer counts
    director()->replaceScene(scene);
    startChecks();
}

void SceneManager::asynLoadRes(std::function<void()> done) {
    // The list is taken first: a completion may start another loading, which brings its own list.
    std::vector<std::string> images;
    images.swap(_imageList);
    const uint64_t serial = ++_loadSerial;
    // With no pictures there would be no arrival to open the gate, so it is opened here and done
    // runs before this method returns.
    if (images.empty()) {
        _imagesLoaded = true;
        if (done) {
            done();
        }
        return;
    }
    // The arrivals come through separate copies of the function, so the count is shared between
    // them and lives as long as the last copy.
    auto arrived = std::make_shared<size_t>(0);
    const size_t total = images.size();
    for (const std::string& path : images) {
        engine::TextureCache::getInstance()->addImageAsync(
            path, [this, serial, arrived, total, done](engine::Texture2D*) {
                // The serial is compared first, so an arrival from an older load returns without
                // raising the count. With three pictures the first two arrivals return here and
                // the third opens the gate. The texture itself isn't looked at.
                if (serial != _loadSerial || ++*arrived != total) {
                    return;
                }
                _imagesLoaded = true;
                if (done) {
                    done();
                }
            });
    }
}

engine::Scene* SceneManager::getNextScene() {
    return _nextScene ? _nextScene() : nullptr;
}

void SceneManager::timeCheckSchedule(float /*dt*/) {
    // Both times are whole seconds, so the difference can run up to a second ahead of real time: a
    // start at 10.9 reads 10, and at 12.0 the result is 2 after only 1.1 s.
    const auto elapsed = static_cast<float>(bootSeconds() - _startSeconds);
    if (elapsed >= _loadingMinTime) {
        _minTimePassed = true;
    }
    // The pictures' gate isn't forced, so even past the maximum the loading waits for the last
    // picture.
    if (elapsed >= _loadingMaxTime && !_adsShow) {
        _loadingComplete = true;
        _adClosed = true;
    }
    checkGotoNext();
}

void SceneManager::checkGotoNext() {
    if (!(_minTimePassed && _loadingComplete && _adClosed && _imagesLoaded)) {
        return;
    }
    if (!_loadingCloseCall) {
        // A refusal means a transition is still running; the checks stay scheduled and the next
        // one tries again 0.25 s later.
        if (gotoNextScene()) {
            stopChecks();
        }
        return;
    }
    stopChecks();
    std::function<void()> call = std::move(_loadingCloseCall);
    call();
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly; otherwise a
    // later loading might take this branch again instead of changing scene.
    _loadingCloseCall = nullptr;
    _nextScene = nullptr;
}

bool SceneManager::gotoNextScene() {
    engine::Scene* running = director()->getRunningScene();
    // During a fade the running scene is the transition, not the loading scene inside it. This
    // test must come first, or the next one would take the fade for a foreign scene and pop it.
    if (isTransition(running)) {
        return false;
    }
    if (dynamic_cast<LoadingScene*>(running) == nullptr) {
        engine::log("当前场景不是LoadingScene类,直接调用popScene弹出");
        director()->popScene();
        return true;
    }
    if (engine::Scene* next = getNextScene()) {
        director()->replaceScene(next);
    } else {
        director()->popScene();
    }
    // The creator serves one loading only; a later one without its own creator pops instead of
    // returning to this screen.
    _nextScene = nullptr;
    return true;
}

bool SceneManager::isChecking() const {
    engine::Director* existing = engine::Director::existingInstance();
    return existing != nullptr && existing->getScheduler()->isScheduled(CHECK_KEY, this);
}

void SceneManager::startChecks() {
    _startSeconds = bootSeconds();
    director()->getScheduler()->schedule([this](float dt) { timeCheckSchedule(dt); }, this, CHECK_INTERVAL,
                                         engine::Scheduler::REPEAT_FOREVER, 0.0f, false, CHECK_KEY);
}

void SceneManager::stopChecks() {
    // Key and target must be the pair given to schedule, as together they identify the check.
    director()->getScheduler()->unschedule(CHECK_KEY, this);
}

// The director runs the first scene at once when none runs yet.
void SceneManager::replaceWithDefaultTransition(engine::Scene* scene) {
    replaceWithTransition(engine::TransitionFade::create(DEFAULT_FADE_SECONDS, scene));
}

void SceneManager::replaceWithTransition(engine::TransitionScene* transition) {
    director()->replaceScene(transition);
}

void SceneManager::pushWithDefaultTransition(engine::Scene* scene) {
    pushWithTransition(engine::TransitionFade::create(DEFAULT_FADE_SECONDS, scene));
}

void SceneManager::pushWithTransition(engine::TransitionScene* transition) {
    director()->pushScene(transition);
}

void SceneManager::popScene() {
    director()->popScene();
}

// The director: the frame step and the scene stack. Scene changes edit the stack at once and are applied
// to the running scene at step 3; the running scene is retained separately from the stack, because it
// keeps running until then even when it already left the stack.
#include "engine/scene/Director.h"

#include <cmath>

#include "engine/base/Check.h"
#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/platform/EngineThread.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Transition.h"

namespace engine {

namespace {
Director* s_instance = nullptr;
const Size DEFAULT_SCREEN_SIZE(640.0f, 960.0f);
}  // namespace

Director* Director::getInstance() {
    if (!s_instance) {
        s_instance = new Director();
    }
    return s_instance;
}

Director* Director::existingInstance() {
    return s_instance;
}

void Director::destroyInstance() {
    if (!s_instance) {
        return;
    }
    delete s_instance;
    s_instance = nullptr;
}

Director::Director()
    : _scheduler(new Scheduler()),
      _actionManager(new ActionManager()),
      _eventDispatcher(new EventDispatcher()) {
    EngineThread::adoptCurrentThread();
}

Director::~Director() {
    // Node destructors reach the subsystems through existingInstance(), which still answers this director:
    // each subsystem is detached (its slot nulled) before it is released. Functions still waiting for a frame
    // are dropped first, while everything they may hold is alive.
    EngineThread::dropPending();
    shutDownScenes();
    ReleasePool::getInstance()->drain();
    if (_actionManager) {
        _actionManager->removeAllActions();
    }
    clearRetained(_actionManager);
    if (_eventDispatcher) {
        _eventDispatcher->removeAllEventListeners();
    }
    clearRetained(_eventDispatcher);
    if (_scheduler) {
        _scheduler->unscheduleAll();
    }
    clearRetained(_scheduler);
    clearRetained(_view);
    ReleasePool::getInstance()->drain();
}

void Director::shutDownScenes() {
    clearRetained(_finishedTransition);
    Scene* running = _runningScene;  // the reference moves to `running`
    _runningScene = nullptr;
    if (running) {
        if (running->isRunning()) {
            running->onExitTransitionDidStart();
            running->onExit();
        }
        running->cleanup();
    }
    // The covered scenes were exited when they were covered.
    Vector<Scene*> stack;
    stack.swap(_scenes);
    for (Scene* scene : stack) {
        if (scene == running) {
            continue;
        }
        if (scene->isRunning()) {
            scene->onExit();
        }
        scene->cleanup();
    }
    if (running) {
        running->release();
    }
}

// --- the frame -------------------------------------------------------------------------------------------

void Director::mainLoop(float dt) {
    if (_ended || _animationStopped) {
        return;
    }
    _deltaTime = dt;
    // (1) the engine-thread queue, as posted before this step
    EngineThread::runPending();
    // (2) actions, per-frame updates, timers
    if (!_paused) {
        _actionManager->update(dt * _scheduler->getTimeScale());
        _scheduler->update(dt);
    }
    // (3) a pending scene change
    applySceneChange();
    // (4) drawing
    if (_drawingEnabled && _drawHandler && _runningScene) {
        _drawHandler(_runningScene);
    }
    // (5) the release pool
    ReleasePool::getInstance()->drain();
    ++_totalFrames;
}

void Director::setAnimationInterval(double interval) {
    ENGINE_CHECK(
        interval > 0.0 && std::isfinite(interval),
        "Director::setAnimationInterval refused the interval %f: it must be a positive finite number "
        "of seconds.",
        interval);
    _animationInterval = interval;
}

void Director::pause() {
    _paused = true;
}

void Director::resume() {
    _paused = false;
}

void Director::end() {
    if (_ended) {
        return;
    }
    log("Director::end: the frame loop stops; the host exits.");
    _ended = true;
}

// --- scenes ----------------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    ENGINE_CHECK(scene, "Director::runWithScene was given no scene.");
    ENGINE_CHECK(!_runningScene && _scenes.empty(),
                 "Director::runWithScene refused: a scene is already running (use replaceScene).");
    _scenes.pushBack(scene);
    applySceneChange();
}

void Director::replaceScene(Scene* scene) {
    ENGINE_CHECK(scene, "Director::replaceScene was given no scene.");
    if (_scenes.empty()) {
        runWithScene(scene);
        return;
    }
    ENGINE_CHECK(!isStacked(scene), "Director::replaceScene refused a scene that is already on the stack.");
    Scene* top = _scenes.back();
    RetainGuard keep(top);
    _scenes.replace(_scenes.size() - 1, scene);
    dropFromStack(top);
}

void Director::pushScene(Scene* scene) {
    ENGINE_CHECK(scene, "Director::pushScene was given no scene.");
    if (_scenes.empty()) {
        runWithScene(scene);
        return;
    }
    ENGINE_CHECK(!isStacked(scene), "Director::pushScene refused a scene that is already on the stack.");
    _scenes.pushBack(scene);
}

void Director::popScene() {
    ENGINE_CHECK(_scenes.size() > 1,
                 "Director::popScene refused: the only scene on the stack stays running.");
    Scene* top = _scenes.back();
    RetainGuard keep(top);
    _scenes.popBack();
    dropFromStack(top);
}

void Director::popToRootScene() {
    while (_scenes.size() > 1) {
        popScene();
    }
}

bool Director::isStacked(Scene* scene) const {
    if (_scenes.contains(scene) || scene == _runningScene) {
        return true;
    }
    auto* transition = dynamic_cast<TransitionScene*>(scene);
    return transition && isStacked(transition->getInScene());
}

void Director::dropFromStack(Scene* scene) {
    // The running scene leaves at step 3; any other scene was exited when covered (or never entered).
    if (scene == _runningScene || _scenes.contains(scene)) {
        return;
    }
    if (scene->isRunning()) {
        scene->onExit();
    }
    scene->cleanup();
}

void Director::finishTransition(TransitionScene* transition) {
    ENGINE_CHECK(transition, "Director::finishTransition was given no transition.");
    setRetained(_finishedTransition, transition);
}

void Director::applySceneChange() {
    if (TransitionScene* done = _finishedTransition) {
        _finishedTransition = nullptr;  // the reference moves to `done`
        long index = _scenes.getIndex(done);
        Scene* incoming = done->getInScene();
        if (index >= 0 && _runningScene == done && incoming) {
            _scenes.replace(static_cast<size_t>(index), incoming);
            setRetained(_runningScene, incoming);
            done->handOver();
            done->onExitTransitionDidStart();
            done->onExit();
            done->cleanup();
        }
        done->release();
    }

    Scene* next = _scenes.empty() ? nullptr : _scenes.back();
    if (next == _runningScene) {
        return;
    }
    Scene* old = _runningScene;  // the reference moves to `old`
    _runningScene = next;
    if (next) {
        next->retain();
    }
    auto* transition = dynamic_cast<TransitionScene*>(next);
    if (old) {
        old->onExitTransitionDidStart();
        if (!transition) {
            old->onExit();
            if (!_scenes.contains(old)) {
                old->cleanup();
            }
        }
    }
    if (next) {
        if (transition) {
            transition->start(old);
        }
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
    if (old) {
        old->release();
    }
}

// --- screen ----------------------------------------------------------------------------------------------

void Director::setOpenGLView(GLView* view) {
    setRetained(_view, view);
}

Size Director::getWinSize() const {
    return _view ? _view->getDesignResolutionSize() : DEFAULT_SCREEN_SIZE;
}

Size Director::getVisibleSize() const {
    return _view ? _view->getVisibleSize() : DEFAULT_SCREEN_SIZE;
}

Vec2 Director::getVisibleOrigin() const {
    return _view ? _view->getVisibleOrigin() : Vec2::ZERO;
}

}  // namespace engine

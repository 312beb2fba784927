// The director: owns the frame step, the scene stack, the scheduler, the action manager and the event
// dispatcher. Engine thread only (the thread that makes it becomes the engine thread; other threads post
// through EngineThread::post). One frame, in this fixed order: (1) the engine-thread queue, (2) unless
// paused: actions, per-frame updates, timers, (3) a pending scene change, (4) drawing, (5) the release pool.
// destroyInstance() tears everything down so that the next getInstance() is a fresh engine.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/Vector.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;

class Director {
  public:
    static Director* getInstance();
    // The director if one exists, else null (never creates one; for destructors and teardown paths).
    static Director* existingInstance();
    // Drops the functions waiting in the engine-thread queue, exits and cleans up every scene, then drops the
    // scheduler, action manager, dispatcher and view, and drains the release pool. Stop the threads that post
    // work for engine objects first (TextureCache::destroyInstance joins its workers).
    static void destroyInstance();

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

    // --- the frame ------------------------------------------------------------------------------------
    // One frame of `dt` seconds (see the order above). Does nothing while the frame loop is stopped and once
    // end() was called.
    void mainLoop(float dt);
    // The dt of the current (or last) frame.
    float getDeltaTime() const { return _deltaTime; }
    unsigned getTotalFrames() const { return _totalFrames; }
    // The frame length the host runs at (1/60 s by default). A value that is not a positive finite number
    // is refused with a log line and the interval stays.
    void setAnimationInterval(double interval);
    double getAnimationInterval() const { return _animationInterval; }
    // The on-screen statistics (draw calls, seconds per frame, frames per second), drawn over each frame by
    // the frame drawer (engine/nodes/FrameDrawer.h) while on. Off by default.
    void setDisplayStats(bool displayStats) { _displayStats = displayStats; }
    bool isDisplayStats() const { return _displayStats; }
    // Pausing skips step 2 (actions, updates, timers); the queue, scene changes and drawing still run.
    void pause();
    void resume();
    bool isPaused() const { return _paused; }
    // The host's switch for the application going to the background and back: while stopped, mainLoop does
    // nothing at all (no queue, no actions, no scene change, no drawing, no pool drain), as a device's frame
    // loop stands still. Functions posted meanwhile run in the first frame after startAnimation.
    void stopAnimation() { _animationStopped = true; }
    void startAnimation() { _animationStopped = false; }
    bool isAnimationStopped() const { return _animationStopped; }
    // Logs and stops the frame loop for good; the host then exits.
    void end();
    bool isEnded() const { return _ended; }

    // --- scenes ---------------------------------------------------------------------------------------
    // Starts the first scene at once (it enters before this returns). Refused (logged) when a scene runs.
    void runWithScene(Scene* scene);
    // The changes below edit the stack at once and switch the running scene at step 3 of the current
    // frame (or of the next frame when called between frames). A TransitionScene passed here is the
    // running scene while it plays, then hands over to its incoming scene.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Refused with one log line when only one scene is on the stack: the scene stays.
    void popScene();
    void popToRootScene();
    Scene* getRunningScene() const { return _runningScene; }
    size_t getSceneCount() const { return _scenes.size(); }

    // --- screen ---------------------------------------------------------------------------------------
    // The view is retained. Without a view the screen is 640x960 with its visible origin at (0,0).
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return _view; }
    // The design resolution size.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Points per picture pixel. Pictures are measured in points equal to their pixels here, so always 1.
    float getContentScaleFactor() const { return 1.0f; }

    // --- drawing --------------------------------------------------------------------------------------
    // The renderer belongs to the render layer; the director only hands it out.
    void setRenderer(Renderer* renderer) { _renderer = renderer; }
    Renderer* getRenderer() const { return _renderer; }
    // Called at step 4 with the running scene, when drawing is on (off by default).
    void setDrawHandler(std::function<void(Scene*)> handler) { _drawHandler = std::move(handler); }
    void setDrawingEnabled(bool enabled) { _drawingEnabled = enabled; }
    bool isDrawingEnabled() const { return _drawingEnabled; }

    // Called by a transition when it has played. At step 3 its incoming scene takes its place in the stack
    // and becomes the running scene (see TransitionScene::handOver for the notices).
    void finishTransition(TransitionScene* transition);
    // True when `scene` is on the scene stack.
    bool isSceneInStack(const Scene* scene) const { return _scenes.contains(const_cast<Scene*>(scene)); }

  private:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // Step 3: switches the running scene to the top of the stack when they differ.
    void applySceneChange();
    // True when `scene`, or the incoming scene of a transition, is on the stack or running.
    bool isStacked(Scene* scene) const;
    // Cleans up a scene taken off the stack that is not the running one (it was exited when covered).
    void dropFromStack(Scene* scene);
    void shutDownScenes();

    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    GLView* _view = nullptr;
    Renderer* _renderer = nullptr;
    std::function<void(Scene*)> _drawHandler;
    bool _drawingEnabled = false;

    Vector<Scene*> _scenes;
    Scene* _runningScene = nullptr;  // retained
    // Set by finishTransition: the transition leaving at step 3 without notices to its incoming scene.
    TransitionScene* _finishedTransition = nullptr;  // retained

    float _deltaTime = 0.0f;
    unsigned _totalFrames = 0;
    double _animationInterval = 1.0 / 60.0;
    bool _paused = false;
    bool _displayStats = false;
    bool _animationStopped = false;
    bool _ended = false;
};

}  // namespace engine

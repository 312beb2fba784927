// The loading between two screens: it replaces the running scene by a loading scene, loads the next
// screen's pictures in the background and checks four gates every 0.25 s (the minimum time has passed, the
// loading scene's own work is done, no ad holds the loading, every picture has arrived); when all are open
// it shows the next screen. Time is counted in whole seconds of the boot clock, which keeps counting in the
// background and is never set back. One instance, made on first use and never freed; engine thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "depends/znlibrary/ads/RewardCodes.h"
#include "engine/base/Ref.h"
#include "scene/LoadingScene.h"

namespace engine {
class Layer;
class Scene;
class TransitionScene;
}  // namespace engine

class SceneManager : public engine::Ref, public RewardCodes {
  public:
    using SceneCreator = std::function<engine::Scene*()>;

    static SceneManager* getInstance();
    // Destroys the instance; the next getInstance() builds a new one. The game never calls it; the test
    // support does before each test.
    static void destroyInstance();
    ~SceneManager() override = default;

    // A loading scene holding the layer, faded in over 0.5 s through white and pushed, or replacing the
    // running scene with no pictures to load.
    virtual void pushLoaing(engine::Layer* layer);
    virtual void replaceLoaing(engine::Layer* layer);
    // A new loading scene holding the layer.
    virtual engine::Scene* getLoadingScene(engine::Layer* layer);
    // What every loading scene is made with (LoadingScene::create): the manager's loadingComplete,
    // resLoading and asynLoadRes, each called on the instance there is when the scene calls.
    static LoadingScene::Calls loadingSceneCalls();
    // Pushes the loading scene over the running one, unless a transition or a loading scene runs: the
    // minimum-time, ads-show and ad-closed gates close (the pictures' gate and list stay), the clock starts
    // and the checks begin.
    virtual void pushLoaing(engine::Scene* scene);
    // Starts a loading: `images` become the pictures to load, every gate but the loading scene's own closes,
    // the scene replaces the running one, the clock starts and the checks begin (a loading already running
    // is simply restarted).
    virtual void replaceLoaing(engine::Scene* scene, const std::vector<std::string>& images);
    // Loads the pictures in the background; their gate opens when the last one has arrived (at once with
    // none), and `done` runs then. Only this call's pictures count: an earlier loading's arrivals are
    // ignored.
    virtual void asynLoadRes(std::function<void()> done);
    // The next screen, made by the stored creator; null without one.
    virtual engine::Scene* getNextScene();
    virtual void setNextScene(SceneCreator creator) { _nextScene = std::move(creator); }
    // Called in place of the scene change when set.
    virtual void setLoadingCloseCall(std::function<void()> call) { _loadingCloseCall = std::move(call); }
    // The 0.25 s check: opens the minimum-time gate at the minimum, forces the loading scene's and the ad's
    // gates at the maximum unless an ad showed, then tries to leave.
    virtual void timeCheckSchedule(float dt);
    virtual float getLoadingMaxTime() const { return _loadingMaxTime; }
    virtual void setLoadingMaxTime(float seconds) { _loadingMaxTime = seconds; }
    virtual float getLoadingMinTime() const { return _loadingMinTime; }
    virtual void setLoadingMinTime(float seconds) { _loadingMinTime = seconds; }
    // Shows the next screen: false (nothing changes) while a transition runs. A running scene that is not a
    // loading scene is popped instead, as is a loading scene without a next screen; the engine refuses to
    // pop the last scene, which then stays.
    virtual bool gotoNextScene();
    // With every gate open: leaves the loading (or runs the close call) and ends the checks.
    virtual void checkGotoNext();

    // The loading scene's own gate.
    void loadingComplete() { _loadingComplete = true; }
    void resLoading() { _loadingComplete = false; }
    // The ad's gate: true when no ad holds the loading.
    void setAdClose(bool closed) { _adClosed = closed; }
    // An ad showed during this loading: the maximum time no longer forces the gates.
    void setAdsShow() { _adsShow = true; }
    void setShowRewardingAds(bool showing) { _showRewardingAds = showing; }
    bool isShowRewardingAds() const { return _showRewardingAds; }

    // The gates, for the loading layer and tests.
    bool isImagesLoaded() const { return _imagesLoaded; }
    bool isLoadingComplete() const { return _loadingComplete; }
    bool isMinTimePassed() const { return _minTimePassed; }
    bool isAdClosed() const { return _adClosed; }
    bool isAdsShow() const { return _adsShow; }
    bool isChecking() const;

    // Scene changes outside a loading: the first scene when none runs, else a replace or a push (the
    // default transition is a 1 s fade through black); a pop.
    static void replaceWithDefaultTransition(engine::Scene* scene);
    static void replaceWithTransition(engine::TransitionScene* transition);
    static void pushWithDefaultTransition(engine::Scene* scene);
    static void pushWithTransition(engine::TransitionScene* transition);
    static void popScene();

  private:
    SceneManager() = default;
    // Takes the start time and schedules the check (one schedule however often it is asked for).
    void startChecks();
    void stopChecks();

    float _loadingMaxTime = 5.0f;
    float _loadingMinTime = 2.0f;
    SceneCreator _nextScene;
    std::function<void()> _loadingCloseCall;
    std::vector<std::string> _imageList;
    bool _imagesLoaded = false;
    bool _loadingComplete = false;
    bool _minTimePassed = false;
    bool _adClosed = false;
    bool _adsShow = false;
    bool _showRewardingAds = false;
    // Whole seconds of the boot clock when the loading began.
    int64_t _startSeconds = 0;
    // Counts the picture loads started; an arrival counts only for the load it belongs to.
    uint64_t _loadSerial = 0;
};

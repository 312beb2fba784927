// The rate-us popup of the academy map ("res/reputation.csb"): "btn_reputation" opens the game's store page,
// and when the phone reports the rating done the popup pays 20 stars into the scene's star counter, records
// for good that the player has rated and leaves. "btn_close" hides it for the rest of the run.
// The phone reports on its own thread and keeps the function it was given for every later report: that
// function holds only a weak reference and posts to the engine thread, where a popup pays at most once and
// a report that finds its popup gone does nothing. Everything else runs on the engine thread.
#pragma once

#include <string>

#include "depends/component/ui/StudioLayer.h"
#include "engine/base/WeakPtr.h"

class RatingGuideLayer : public StudioLayer {
  public:
    // Stored: true while the player may still be asked (the default); false for good after a rating.
    static constexpr const char* RATED_FLAG_KEY = "KEY_RATED_FLAG";
    static constexpr int REWARD = 20;
    static constexpr int Z_ORDER = 100;

    // Null, with two log lines, when the player has rated or closed the popup in this run (and, logged,
    // without a parent); else a new popup on parent at Z_ORDER, its entry played with the pop sound. Each
    // call that passes adds a popup of its own. The int is not used.
    static RatingGuideLayer* showInNode(engine::Node* parent, int unused);
    // A popup handed to the release pool; neither argument is used. Null when the screen cannot be
    // initialised.
    static RatingGuideLayer* create(engine::Node* parent, int unused);
    // Whether "btn_close" was tapped in this run.
    static bool isClosedThisRun() { return _closedThisRun; }
    // Forgets that, as a new run of the program would (tests).
    static void forgetClosedThisRun() { _closedThisRun = false; }

    virtual bool init(engine::Node* parent, int unused);

    // Plays "in" once; the popup then rests on its last frame.
    void showRatingGuideLayer();
    // Plays "out" once and removes the popup at its end. Only the first call acts.
    void removeRatingBag();
    // Any thread, while the popup exists: posts the reward step to the engine thread.
    void getRatingReward();
    // "hh:mm:ss" of the seconds; the popup does not use it.
    static std::string getTimeString(long seconds);
    // Whether this popup has paid its reward.
    bool isRewarded() const { return _rewarded; }

    void onEnter() override;
    void onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) override;
    // The popup leaves the back key to the scene below.
    bool onBackKeyDown() override { return false; }

  protected:
    RatingGuideLayer() = default;
    // Keeps the base's init() in sight beside the build step above.
    using StudioLayer::init;

  private:
    // Posts the reward step of the popup behind `popup`, if it still exists when the step runs.
    static void postReward(engine::WeakPtr<RatingGuideLayer> popup);
    // The reward step: the stored flag, the stars (once per popup), then the popup leaves.
    void takeReward();

    engine::WeakPtr<RatingGuideLayer> _self;  // made on the engine thread, copied by getRatingReward
    bool _rewarded = false;
    bool _removing = false;

    static bool _closedThisRun;
};

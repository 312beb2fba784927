// What the player sees during a loading: a clear colour layer, the looping animation of the layout
// "res/loading.csb" (shown once the loading's entry fade has ended) and a native ad. One per move between
// screens; the scene switcher makes it. Engine thread only.
#pragma once

#include "scene/LoadingLayerBase.h"

class StudioLayer;

class LoadingLayer : public LoadingLayerBase {
  public:
    static constexpr const char* LAYOUT = "res/loading.csb";
    static constexpr const char* STANDBY_ANIMATION = "loading_standby";

    // A new loading layer, handed to the release pool; null when it cannot be initialised. The number is
    // not used.
    static LoadingLayer* createWithName(int unused);

    // The base's initialisation and the clear colour layer over the visible area.
    virtual bool initWithName(int unused);

    // The ad gate (the base), the hidden layout, the native ad.
    void onEnter() override;
    // Shows the layout and loops its animation. Not passed on to the children.
    void onEnterTransitionDidFinish() override;
    // Nothing; not passed on to the children.
    void onExitTransitionDidStart() override {}
    // Removes the layout and the native ad, then the base's exit.
    void onExit() override;

    StudioLayer* getLayout() const { return _layout; }

  protected:
    LoadingLayer() = default;

  private:
    StudioLayer* _layout = nullptr;  // a child while on the stage
};

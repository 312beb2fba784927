// The launch splash: a white screen on which the logo fades in over 2 s; 0.75 s later it calls its delegate
// once (the start-up then shows the title). The timing runs on the splash layer itself, so a logo picture
// that cannot be loaded still leads on to the title. Engine thread only.
#pragma once

#include <functional>

#include "engine/scene/Layer.h"

class GifBase;

namespace engine {
class Scene;
}  // namespace engine

class DefaultScene : public engine::Layer {
  public:
    using Delegate = std::function<void()>;

    static constexpr float LOGO_FADE_SECONDS = 2.0f;
    static constexpr float LOGO_HOLD_SECONDS = 0.75f;

    // A scene named "DefaultScene" holding a new splash that calls `delegate`.
    static engine::Scene* sceneWithDelegate(Delegate delegate);
    // A new splash, handed to the release pool; null when it cannot be initialised.
    static DefaultScene* createWithDelegate(Delegate delegate);
    // Drops its children and the textures nothing uses any more.
    ~DefaultScene() override;

    // The white background, the logo at opacity 0, and the fade and wait that end in the delegate's call.
    // False only when the engine's layer cannot be initialised.
    virtual bool initWithDelegate(Delegate delegate);
    virtual Delegate getDelegate() const { return _delegate; }
    virtual void setDelegate(Delegate delegate) { _delegate = std::move(delegate); }

    // The ending of a splash that first plays an animated picture: the music stops, the second logo fades
    // in 250 below the middle with the title sound, and 2 s later the delegate runs and the animation goes.
    void gifLastFrameCallBack(GifBase* gif);

    // Send the game events "SplashStart" and "SplashEnd".
    void onEnter() override;
    void onExit() override;

  protected:
    DefaultScene() = default;

  private:
    void callDelegate();

    Delegate _delegate;
};

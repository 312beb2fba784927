// A full-screen layer of one colour that, while it is visible, takes every touch that begins anywhere on the
// screen (no hit test), so nothing below it reacts. It is shown and hidden by scale, slide or fade, and each
// hide ends with the layer invisible and removed from its parent. Its touch listener is registered while the
// layer is on the stage, so a layer removed and added again still takes the touches. Engine thread only.
#pragma once

#include <functional>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/LayerColor.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

class PopLayer : public engine::LayerColor {
  public:
    // Called with the layer when a touch it took ends; the answer is not used.
    using TouchEndedCallback = std::function<bool(PopLayer*)>;

    // Null when the colour layer cannot be initialised.
    static PopLayer* create(const engine::Color4B& color);
    // The visible size, centred on the screen, anchor in the middle.
    virtual bool initWithColor(const engine::Color4B& color);

    // The swallowing touch listener at the layer's scene-graph priority, from entering the stage to leaving
    // it.
    void onEnter() override;
    void onExit() override;

    // Logs the touch and claims it exactly while the layer is visible.
    bool touchBegan(engine::Touch* touch, engine::Event* event);
    void setTouchEndedCallback(TouchEndedCallback callback) { _touchEndedCallback = std::move(callback); }

    // Centred, visible, from scale 0 to 1.
    void showWithScale(float duration);
    void hideWithScale(float duration);
    // Slides in from just below the screen (anchor top left at (0,0)); a second slide-in before the
    // slide-out has finished does nothing.
    void showWithMove(float duration);
    void hideWithMove(float duration);
    // Centred, visible, fading to opacity 160 whatever the colour's alpha.
    void showWithFade(float duration);
    void hideWithFade(float duration);

  protected:
    PopLayer() = default;

  private:
    void centre();

    engine::EventListenerTouchOneByOne* _touchListener =
        nullptr;  // held by the dispatcher while on the stage
    engine::Size _visibleSize;
    bool _moveReady = true;
    TouchEndedCallback _touchEndedCallback;
};

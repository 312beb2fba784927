// Scene transitions. A transition is a scene that the director runs in place of its incoming scene while
// it plays; it shows the outgoing and incoming scenes (they are not its children) and then hands over.
// Notices: at the start the outgoing scene gets onExitTransitionDidStart and the incoming one onEnter;
// at the end the outgoing one gets onExit (and cleanup when it left the stack), the incoming one
// onEnterTransitionDidFinish.
#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
  public:
    static TransitionScene* create(float duration, Scene* scene);
    bool initWithDuration(float duration, Scene* scene);
    ~TransitionScene() override;

    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }
    // Seconds played so far.
    double getElapsed() const { return _elapsed; }
    bool isFinished() const { return _finished; }

    // Called by the director when the transition becomes the running scene, with the scene it replaces
    // (null when there is none).
    void start(Scene* outgoing);
    // Called by the director at step 3 of the frame in which the transition played out, once the incoming
    // scene has taken the transition's place in the stack: the outgoing scene gets onExit (and cleanup
    // when it is off the stack), the incoming one onEnterTransitionDidFinish.
    void handOver();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    // Visits the scene on show (see getShownScene), then the transition's own children.
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

    // The scene drawn at this moment: the outgoing one until halfway (when there is one), then the incoming.
    virtual Scene* getShownScene() const;

  protected:
    TransitionScene() = default;
    // Called once per frame with the played fraction in [0, 1].
    virtual void onProgress(float) {}

    Scene* _inScene = nullptr;   // retained
    Scene* _outScene = nullptr;  // retained
    float _duration = 0.0f;
    double _elapsed = 0.0;
    bool _finished = false;
    bool _handedOver = false;
};

// Fades to a colour over the first half (the outgoing scene under an overlay rising to opaque) and back
// from it over the second half (the incoming scene under an overlay falling to clear).
class TransitionFade : public TransitionScene {
  public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    const Color3B& getColor() const { return _color; }
    // The overlay's opacity now: 0 at the start, 255 halfway, 0 at the end.
    uint8_t getOverlayOpacity() const { return _overlayOpacity; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

  protected:
    TransitionFade() = default;
    void onProgress(float fraction) override;
    // Draws the overlay (colour, opacity) over the shown scene. Empty here: the renderer side draws it
    // from getColor() and getOverlayOpacity().
    virtual void drawOverlay(Renderer* renderer, const AffineTransform& transform) {
        (void)renderer;
        (void)transform;
    }

    Color3B _color = Color3B::BLACK;
    uint8_t _overlayOpacity = 0;
};

}  // namespace engine

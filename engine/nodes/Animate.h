// The action that plays a frame animation on a sprite. Its duration is the animation's loop length times its
// loops: 0 loops last no time, so the first step shows the last frame (reversed: the first) at once;
// Animation::LOOPS_FOREVER plays until stopped. Frame i shows from the moment its start time is reached.
// With the restore flag, stopping puts back the frame the sprite showed at the start.
#pragma once

#include <vector>

#include "engine/scene/ActionsInterval.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

class Animate : public ActionInterval {
  public:
    // Null (logged) for a null animation.
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return _animation; }

    Animate* clone() const override;
    // The same animation with its frames in reverse order.
    Animate* reverse() const override;
    // A target that is not a sprite is logged and left alone.
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    void update(float t) override;

  protected:
    Animate() = default;
    bool initWithAnimation(Animation* animation);
    void showFrame(int index);

    Animation* _animation = nullptr;
    std::vector<double> _frameStarts;  // seconds into a loop
    double _loopDuration = 0.0;
    Sprite* _sprite = nullptr;
    SpriteFrame* _originalFrame = nullptr;
    int _shownFrame = -1;
    bool _stepping = false;  // update() called from our own step: read the exact elapsed time
};

}  // namespace engine

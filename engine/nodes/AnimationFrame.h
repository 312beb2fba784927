// One frame of a frame animation: the sprite frame to show and how many delay units it lasts.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;

class AnimationFrame : public Ref {
  public:
    // Null (logged) for a null frame or a negative number of units.
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits = 1.0f);
    ~AnimationFrame() override;

    SpriteFrame* getSpriteFrame() const { return _frame; }
    float getDelayUnits() const { return _delayUnits; }

  private:
    AnimationFrame() = default;

    SpriteFrame* _frame = nullptr;
    float _delayUnits = 1.0f;
};

}  // namespace engine

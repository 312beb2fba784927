// A frame animation: frames (each lasting some delay units), the seconds per unit, the number of loops and
// whether the sprite gets its original frame back at the end. Loops are unsigned; LOOPS_FOREVER (what -1
// becomes) plays until stopped, 0 has no duration (the Animate action snaps to the last frame).
#pragma once

#include <climits>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/nodes/AnimationFrame.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Animation : public Ref {
  public:
    static constexpr unsigned LOOPS_FOREVER = UINT_MAX;

    static Animation* create();
    // One unit per frame.
    static Animation* createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit = 0.0f,
                                             unsigned loops = 1);
    static Animation* create(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // The whole picture, through the texture cache. A picture that cannot be loaded is skipped (logged) and
    // answers false.
    bool addSpriteFrameWithFile(const std::string& filename);
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);
    void addFrame(AnimationFrame* frame);
    const Vector<AnimationFrame*>& getFrames() const { return _frames; }

    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float seconds) { _delayPerUnit = seconds; }
    float getTotalDelayUnits() const { return _totalDelayUnits; }
    // Seconds of one loop.
    float getDuration() const { return _totalDelayUnits * _delayPerUnit; }
    unsigned getLoops() const { return _loops; }
    void setLoops(unsigned loops) { _loops = loops; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }

    // Same frames (shared), delay, loops and restore flag.
    Animation* clone() const;

  private:
    Animation() = default;

    Vector<AnimationFrame*> _frames;
    float _delayPerUnit = 0.0f;
    float _totalDelayUnits = 0.0f;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
    LiveCounter<Animation> _liveAnimation;
};

}  // namespace engine

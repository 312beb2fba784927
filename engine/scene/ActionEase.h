// Easing actions: they run an inner interval action with its normalised time remapped by a curve.
// update(1) always hands exactly 1 to the inner action, so an eased action ends on the inner action's end
// values. The curves are also available as plain functions in engine::easing (t in [0, 1]).
#pragma once

#include "engine/scene/Action.h"

namespace engine {

namespace easing {
float easeIn(float t, float rate);     // t^rate
float easeOut(float t, float rate);    // t^(1/rate)
float easeInOut(float t, float rate);  // halves of easeIn, mirrored
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
}  // namespace easing

class ActionEase : public ActionInterval {
  public:
    ~ActionEase() override;
    ActionInterval* getInnerAction() const { return _inner; }

    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override = 0;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  protected:
    ActionEase() = default;
    // Null inner actions are logged and refused.
    bool initWithAction(ActionInterval* action);
    // The curve: normalised time to the inner action's normalised time.
    virtual float ease(float t) const = 0;

    ActionInterval* _inner = nullptr;
};

// An ease with a rate (the power of the curve).
class EaseRateAction : public ActionEase {
  public:
    float getRate() const { return _rate; }

  protected:
    EaseRateAction() = default;
    bool initWithAction(ActionInterval* action, float rate);

    float _rate = 1.0f;
};

class EaseIn : public EaseRateAction {
  public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    EaseIn* reverse() const override;

  protected:
    EaseIn() = default;
    float ease(float t) const override { return easing::easeIn(t, _rate); }
};

class EaseOut : public EaseRateAction {
  public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    EaseOut* reverse() const override;

  protected:
    EaseOut() = default;
    float ease(float t) const override { return easing::easeOut(t, _rate); }
};

class EaseInOut : public EaseRateAction {
  public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    EaseInOut* reverse() const override;

  protected:
    EaseInOut() = default;
    float ease(float t) const override { return easing::easeInOut(t, _rate); }
};

// Declares an ease without parameters: create, clone, reverse and its curve.
#define ENGINE_SIMPLE_EASE(Name, curve)                      \
    class Name : public ActionEase {                         \
      public:                                                \
        static Name* create(ActionInterval* action);         \
        Name* clone() const override;                        \
        ActionEase* reverse() const override;                \
                                                             \
      protected:                                             \
        Name() = default;                                    \
        float ease(float t) const override { return curve; } \
    };

ENGINE_SIMPLE_EASE(EaseSineIn, easing::sineIn(t))
ENGINE_SIMPLE_EASE(EaseSineOut, easing::sineOut(t))
ENGINE_SIMPLE_EASE(EaseSineInOut, easing::sineInOut(t))
ENGINE_SIMPLE_EASE(EaseBackIn, easing::backIn(t))
ENGINE_SIMPLE_EASE(EaseBackOut, easing::backOut(t))
ENGINE_SIMPLE_EASE(EaseBackInOut, easing::backInOut(t))
ENGINE_SIMPLE_EASE(EaseBounceIn, easing::bounceIn(t))
ENGINE_SIMPLE_EASE(EaseBounceOut, easing::bounceOut(t))
ENGINE_SIMPLE_EASE(EaseBounceInOut, easing::bounceInOut(t))
ENGINE_SIMPLE_EASE(EaseExponentialIn, easing::exponentialIn(t))
ENGINE_SIMPLE_EASE(EaseExponentialOut, easing::exponentialOut(t))

#undef ENGINE_SIMPLE_EASE

// An elastic ease with a period (default 0.3): the shorter the period, the more swings.
class EaseElastic : public ActionEase {
  public:
    static constexpr float DEFAULT_PERIOD = 0.3f;
    float getPeriod() const { return _period; }

  protected:
    EaseElastic() = default;
    bool initWithAction(ActionInterval* action, float period);

    float _period = DEFAULT_PERIOD;
};

class EaseElasticIn : public EaseElastic {
  public:
    static EaseElasticIn* create(ActionInterval* action, float period = DEFAULT_PERIOD);
    EaseElasticIn* clone() const override;
    EaseElastic* reverse() const override;

  protected:
    EaseElasticIn() = default;
    float ease(float t) const override { return easing::elasticIn(t, _period); }
};

class EaseElasticOut : public EaseElastic {
  public:
    static EaseElasticOut* create(ActionInterval* action, float period = DEFAULT_PERIOD);
    EaseElasticOut* clone() const override;
    EaseElastic* reverse() const override;

  protected:
    EaseElasticOut() = default;
    float ease(float t) const override { return easing::elasticOut(t, _period); }
};

class EaseElasticInOut : public EaseElastic {
  public:
    static EaseElasticInOut* create(ActionInterval* action, float period = DEFAULT_PERIOD);
    EaseElasticInOut* clone() const override;
    EaseElastic* reverse() const override;

  protected:
    EaseElasticInOut() = default;
    float ease(float t) const override { return easing::elasticInOut(t, _period); }
};

}  // namespace engine

// Easing curves and the ease actions built on them. The curves are the classic in/out families; each
// maps 0 to 0 and 1 to 1 (back and elastic overshoot in between).
#include "engine/scene/ActionEase.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace easing {

namespace {
// Bends the time another action sees. The easing functions map normalised time to eased time, and
// an ActionEase wraps a retained inner action whose duration it copies. The inherited interval
// step computes t, and update passes ease(t) to the inner action, which is started, updated and
// stopped but never stepped itself. Each create runs initWithAction and finishCreate, so a refused
// argument yields null. A reverse eases the inner action's reverse with a matching curve or rate.
constexpr float PI = 3.14159265358979323846f;
// Sets how far the back curves leave the 0 to 1 range: backIn dips to about -0.1 near t = 0.42.
constexpr float BACK_OVERSHOOT = 1.70158f;
// backInOut halves each of its curves, so a larger constant, about 2.59, is needed to keep the dip
// near 0.1.
constexpr float BACK_IN_OUT_OVERSHOOT = BACK_OVERSHOOT * 1.525f;

// The easing functions can be called directly, without EaseElastic's own check. A zero, negative
// or NaN period fails the comparison and never becomes a divisor.
float validPeriod(float period) {
    return period > 0.0f ? period : EaseElastic::DEFAULT_PERIOD;
}
}  // namespace

// A rate above 1 starts slowly: rate 2 maps 0.5 to 0.25. Rate 1 is linear.
float easeIn(float t, float rate) {
    return std::pow(t, rate);
}

// The inverse function of easeIn at the same rate: rate 2 maps 0.25 to 0.5.
float easeOut(float t, float rate) {
    return std::pow(t, 1.0f / rate);
}

// Two half-size curves that meet at 0.5. With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives
// 0.875.
float easeInOut(float t, float rate) {
    const float u = t * 2.0f;
    if (u < 1.0f) {
        return 0.5f * std::pow(u, rate);
    }
    return 1.0f - 0.5f * std::pow(2.0f - u, rate);
}

float sineIn(float t) {
    return 1.0f - std::cos(t * PI / 2.0f);
}

float sineOut(float t) {
    return std::sin(t * PI / 2.0f);
}

float sineInOut(float t) {
    return 0.5f * (1.0f - std::cos(t * PI));
}

float backIn(float t) {
    return t * t * ((BACK_OVERSHOOT + 1.0f) * t - BACK_OVERSHOOT);
}

// backIn turned around, 1 - backIn(1 - t), so it passes the end, to about 1.1, before settling on
// 1.
float backOut(float t) {
    const float u = t - 1.0f;
    return u * u * ((BACK_OVERSHOOT + 1.0f) * u + BACK_OVERSHOOT) + 1.0f;
}

float backInOut(float t) {
    const float s = BACK_IN_OUT_OVERSHOOT;
    float u = t * 2.0f;
    if (u < 1.0f) {
        return 0.5f * u * u * ((s + 1.0f) * u - s);
    }
    // Shifts the second half to run from -1 to 0: at u = -1 the result is 0.5, meeting the first
    // half, and at 0 it is 1.
    u -= 2.0f;
    return 0.5f * u * u * ((s + 1.0f) * u + s) + 1.0f;
}

// The wave grows as 2^(10u) towards the end. The quarter-period shift puts the sine at -1 when u =
// 0, so the curve arrives at 1. At t = 0 the formula can leave a residue of up to about 0.001,
// hence the exact ends returned first.
float elasticIn(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    const float p = validPeriod(period);
    const float u = t - 1.0f;
    return -std::pow(2.0f, 10.0f * u) * std::sin((u - p / 4.0f) * 2.0f * PI / p);
}

// The wave fades from the start; the same shift makes t = 0 come out as -1 + 1 = 0, and the early
// return removes the residue left at t = 1.
float elasticOut(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    const float p = validPeriod(period);
    return std::pow(2.0f, -10.0f * t) * std::sin((t - p / 4.0f) * 2.0f * PI / p) + 1.0f;
}

float elasticInOut(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    const float p = validPeriod(period);
    // Runs from -1 to 1. At u = 0 the wave is -1, so both branches give 0.5 there and the halves
    // join without a jump.
    const float u = t * 2.0f - 1.0f;
    const float wave = std::sin((u - p / 4.0f) * 2.0f * PI / p);
    if (u < 0.0f) {
        return -0.5f * std::pow(2.0f, 10.0f * u) * wave;
    }
    return 0.5f * std::pow(2.0f, -10.0f * u) * wave + 1.0f;
}

float bounceOut(float t) {
    constexpr float k = 7.5625f;
    if (t < 1.0f / 2.75f) {
        return k * t * t;
    }
    if (t < 2.0f / 2.75f) {
        const float u = t - 1.5f / 2.75f;
        return k * u * u + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        const float u = t - 2.25f / 2.75f;
        return k * u * u + 0.9375f;
    }
    const float u = t - 2.625f / 2.75f;
    return k * u * u + 0.984375f;
}

float bounceIn(float t) {
    return 1.0f - bounceOut(1.0f - t);
}

// Each half is a full bounce at half height: bounceIn fills 0 to 0.5 and bounceOut 0.5 to 1.
float bounceInOut(float t) {
    if (t < 0.5f) {
        return 0.5f * (1.0f - bounceOut(1.0f - t * 2.0f));
    }
    return 0.5f * bounceOut(t * 2.0f - 1.0f) + 0.5f;
}

// The power alone would give 2^-10, about 0.001, at t = 0, so the start is set to exactly 0.
// exponentialOut does the same for its end.
float exponentialIn(float t) {
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}

float exponentialOut(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

}  // namespace easing

// --- ActionEase -------------------------------------------------------------------------------------------

ActionEase::~ActionEase() {
    clearRetained(_inner);
}

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        log("An ease action was given no action to ease; no ease was made.");
        return false;
    }
    setRetained(_inner, action);
    // The duration is copied once; changing the inner action's duration later does not change the
    // ease's.
    return ActionInterval::initWithDuration(action->getDuration());
}

// Starts the inner action at the same moment, so it has a target and its start values before the
// first update.
void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    // An inner action without a target was never started or has already been stopped, so it is not
    // stopped again.
    if (_inner->getTarget()) {
        _inner->stop();
    }
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The end bypasses the curve, so rounding inside it cannot keep the inner action from its
    // exact end values. Before that, back and elastic curves may pass values below 0 or above 1.
    _inner->update(t >= 1.0f ? 1.0f : ease(t));
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    // Written as a negation so that NaN is refused too. A rate of 0 would break the 1 / rate in
    // easeOut and in the reverses.
    if (!(rate > 0.0f)) {
        log("An ease was given the rate %f; a rate must be greater than 0. No ease was made.",
            static_cast<double>(rate));
        return false;
    }
    _rate = rate;
    return ActionEase::initWithAction(action);
}

bool EaseElastic::initWithAction(ActionInterval* action, float period) {
    // Unlike a bad rate, a bad period, NaN included, is replaced and the ease is still made.
    if (!(period > 0.0f)) {
        log("An elastic ease was given the period %f; it uses the period %f instead.",
            static_cast<double>(period), static_cast<double>(DEFAULT_PERIOD));
        period = DEFAULT_PERIOD;
    }
    _period = period;
    return ActionEase::initWithAction(action);
}

namespace {
// The inner action's reverse, or null (logged) when it has none.
ActionInterval* reverseInner(const ActionInterval* inner) {
    ActionInterval* back = inner->reverse();
    if (!back) {
        log("An ease of an action that has no reverse cannot be reversed.");
    }
    return back;
}
}  // namespace

// --- rate eases -------------------------------------------------------------------------------------------

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* ease = new EaseIn();
    return finishCreate(ease, ease->initWithAction(action, rate));
}

EaseIn* EaseIn::clone() const {
    // The inner action is cloned as well, so the two eases share no target or progress and can run
    // at the same time.
    return EaseIn::create(_inner->clone(), _rate);
}

EaseIn* EaseIn::reverse() const {
    ActionInterval* back = reverseInner(_inner);
    // The reciprocal rate swaps a slow start for a quick one: rate 2 becomes 0.5, so at t = 0.25
    // the reversed inner action is already at 0.5.
    return back ? EaseIn::create(back, 1.0f / _rate) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* ease = new EaseOut();
    return finishCreate(ease, ease->initWithAction(action, rate));
}

EaseOut* EaseOut::clone() const {
    return EaseOut::create(_inner->clone(), _rate);
}

EaseOut* EaseOut::reverse() const {
    ActionInterval* back = reverseInner(_inner);
    return back ? EaseOut::create(back, 1.0f / _rate) : nullptr;
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    auto* ease = new EaseInOut();
    return finishCreate(ease, ease->initWithAction(action, rate));
}

EaseInOut* EaseInOut::clone() const {
    return EaseInOut::create(_inner->clone(), _rate);
}

EaseInOut* EaseInOut::reverse() const {
    ActionInterval* back = reverseInner(_inner);
    // The curve is symmetric about its middle, f(1 - t) = 1 - f(t), so the rate stays the same.
    return back ? EaseInOut::create(back, _rate) : nullptr;
}

// --- eases without parameters -----------------------------------------------------------------------------

// Defines create, clone and reverse of an ease declared with ENGINE_SIMPLE_EASE; `Reverse` is the ease
// that runs the curve backwards.
#define ENGINE_SIMPLE_EASE_BODY(Name, Reverse)                   \
    Name* Name::create(ActionInterval* action) {                 \
        auto* ease = new Name();                                 \
        return finishCreate(ease, ease->initWithAction(action)); \
    }                                                            \
    Name* Name::clone() const {                                  \
        return Name::create(_inner->clone());                    \
    }                                                            \
    ActionEase* Name::reverse() const {                          \
        ActionInterval* back = reverseInner(_inner);             \
        return back ? Reverse::create(back) : nullptr;           \
    }

// Each In is paired with its Out because playing f backwards needs 1 - f(1 - t): sineIn(0.25) is
// about 0.076 and sineOut(0.75) about 0.924, which add up to 1. The InOut curves are their own
// mirror and name themselves.
ENGINE_SIMPLE_EASE_BODY(EaseSineIn, EaseSineOut)
ENGINE_SIMPLE_EASE_BODY(EaseSineOut, EaseSineIn)
ENGINE_SIMPLE_EASE_BODY(EaseSineInOut, EaseSineInOut)
ENGINE_SIMPLE_EASE_BODY(EaseBackIn, EaseBackOut)
ENGINE_SIMPLE_EASE_BODY(EaseBackOut, EaseBackIn)
ENGINE_SIMPLE_EASE_BODY(EaseBackInOut, EaseBackInOut)
ENGINE_SIMPLE_EASE_BODY(EaseBounceIn, EaseBounceOut)
ENGINE_SIMPLE_EASE_BODY(EaseBounceOut, EaseBounceIn)
ENGINE_SIMPLE_EASE_BODY(EaseBounceInOut, EaseBounceInOut)
ENGINE_SIMPLE_EASE_BODY(EaseExponentialIn, EaseExponentialOut)
ENGINE_SIMPLE_EASE_BODY(EaseExponentialOut, EaseExponentialIn)

#undef ENGINE_SIMPLE_EASE_BODY

// --- elastic eases ----------------------------------------------------------------------------------------

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    auto* ease = new EaseElasticIn();
    return finishCreate(ease, ease->initWithAction(action, period));
}

EaseElasticIn* EaseElasticIn::clone() const {
    return EaseElasticIn::create(_inner->clone(), _period);
}

EaseElastic* EaseElasticIn::reverse() const {
    ActionInterval* back = reverseInner(_inner);
    // elasticOut mirrors elasticIn only for an equal period, so the period is passed on unchanged.
    return back ? EaseElasticOut::create(back, _period) : nullptr;
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    auto* ease = new EaseElasticOut();
    return finishCreate(ease, ease->initWithAction(action, period));
}

EaseElasticOut* EaseElasticOut::clone() const {
    return EaseElasticOut::create(_inner->clone(), _period);
}

EaseElastic* EaseElasticOut::reverse() const {
    ActionInterval* back = reverseInner(_inner);
    return back ? EaseElasticIn::create(back, _period) : nullptr;
}

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period) {
    auto* ease = new EaseElasticInOut();
    return finishCreate(ease, ease->initWithAction(action, period));
}

EaseElasticInOut* EaseElasticInOut::clone() const {
    return EaseElasticInOut::create(_inner->clone(), _period);
}

EaseElastic* EaseElasticInOut::reverse() const {
    ActionInterval* back = reverseInner(_inner);
    // With the period kept, this curve is its own mirror, so the same class serves for the way
    // back.
    return back ? EaseElasticInOut::create(back, _period) : nullptr;
}

}  // namespace engine

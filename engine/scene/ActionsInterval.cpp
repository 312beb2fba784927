// Property-changing interval actions. update(1) writes the exact end value, never a sum that could drift by
// a rounding step; other values of t (eases may overshoot below 0 or above 1) interpolate linearly.
#include "engine/scene/ActionsInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/PercentageNode.h"

namespace engine {

namespace {

// Works for t outside 0 to 1 as well: from 0 to 10, a t of 1.1 gives 11. Nothing is clamped here,
// so callers with a limited range use the byte helpers below.
float lerp(float from, float to, float t) {
    return t == 1.0f ? to : from + (to - from) * t;
}

Vec2 lerp(const Vec2& from, const Vec2& to, float t) {
    return t == 1.0f ? to : from + (to - from) * t;
}

// Interpolates one colour or opacity channel, rounded to the nearest whole value: 0 to 255 at t =
// 0.5 is 127.5, which becomes 128.
uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    if (t == 1.0f) {
        return to;
    }
    const float value = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    // An overshooting t can leave the byte range: 200 to 250 at t = 1.2 gives 260, held at 255.
    // Without the clamp the cast would wrap it round to 4. The bounds are long because lround
    // returns long and std::clamp needs one type.
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Needs no special case for t = 1, because whole numbers of this size are exact in a float. The
// sum is clamped, not the delta, so a channel can reach its limit early: 200 plus 100 stays at 255
// from about t = 0.55 on.
uint8_t addClamped(uint8_t from, int delta, float t) {
    const float value = static_cast<float>(from) + static_cast<float>(delta) * t;
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Sets `target` to `position` plus whatever others moved it by since the action started, so moves and jumps
// stack. `previous` is where the action last put the target and `offset` the sum of the others' moves.
void placeStacked(Node* target, const Vec2& position, Vec2& previous, Vec2& offset) {
    // The node's position must be read before `previous` is overwritten, since their difference is
    // what others did since the last update. Example: this action put the node at x = 5 and
    // something else moved it to 7, so the offset grows by 2; a final position of 10 is then
    // written as 12.
    offset += target->getPosition() - previous;
    previous = position + offset;
    target->setPosition(previous);
}

}  // namespace

// --- MoveBy / MoveTo --------------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    return finishCreate(action, action->initWithDuration(duration, delta));
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    _delta = delta;
    return ActionInterval::initWithDuration(duration);
}

// The copy is built from the duration and delta alone, so it carries no start position or offset
// from a run in progress.
MoveBy* MoveBy::clone() const {
    return MoveBy::create(_duration, _delta);
}

MoveBy* MoveBy::reverse() const {
    return MoveBy::create(_duration, -_delta);
}

// Reads the start position here and not at creation, so the same action can be run again from
// wherever the node then stands. The target must not be null. The offset goes back to zero so that
// moves seen in an earlier run aren't added again.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
    _endPosition = _startPosition + _delta;
    _previousPosition = _startPosition;
    _stackOffset = Vec2::ZERO;
}

// MoveTo uses this update too, as both describe their path by _startPosition and _endPosition. Two
// moves of 10 and 20 running together on a node end 30 away, because each counts the other's steps
// as an outside move.
void MoveBy::update(float t) {
    if (_target) {
        placeStacked(_target, lerp(_startPosition, _endPosition, t), _previousPosition, _stackOffset);
    }
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    return finishCreate(action, action->initWithDuration(duration, position));
}

// Leaves _delta alone: it depends on where the node stands, so startWithTarget works it out.
bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    _destination = position;
    return ActionInterval::initWithDuration(duration);
}

MoveTo* MoveTo::clone() const {
    return MoveTo::create(_duration, _destination);
}

// The destination alone doesn't tell where the node came from, so there is no opposite action to
// build.
MoveTo* MoveTo::reverse() const {
    return noReverse("MoveTo");
}

// The base call must come first because it reads _startPosition. The end it derives from _delta is
// then replaced by the destination itself, so start plus difference can't miss it by a rounding
// step. Moves made by others are still added on top in update.
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    _delta = _destination - _startPosition;
    _endPosition = _destination;
}

// --- JumpBy / JumpTo --------------------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* action = new JumpBy();
    return finishCreate(action, action->initWithDuration(duration, delta, height, jumps));
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps) {
    // Zero jumps is allowed and gives a straight move: the phase in update stays 0, and so does
    // the height of the arc.
    if (jumps < 0) {
        log("JumpBy was given %d jumps; a jump action needs 0 or more jumps.", jumps);
        return false;
    }
    _delta = delta;
    _height = height;
    _jumps = jumps;
    return ActionInterval::initWithDuration(duration);
}

JumpBy* JumpBy::clone() const {
    return JumpBy::create(_duration, _delta, _height, _jumps);
}

// Only the delta changes sign. The height is kept, so the way back still hops in the same
// direction.
JumpBy* JumpBy::reverse() const {
    return JumpBy::create(_duration, -_delta, _height, _jumps);
}

// Sets up the same stacking state as MoveBy, since update also places the node through
// placeStacked.
void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
    _endPosition = _startPosition + _delta;
    _previousPosition = _startPosition;
    _stackOffset = Vec2::ZERO;
}

void JumpBy::update(float t) {
    if (!_target) {
        return;
    }
    Vec2 position = _endPosition;
    if (t != 1.0f) {
        // The whole part of the phase counts finished jumps and the fraction f is the place within
        // the current one. The arc 4 * height * f * (1 - f) is 0 at both ends and peaks at f =
        // 0.5. With 2 jumps and a height of 100, t = 0.25 gives f = 0.5 and a rise of 100; t = 0.5
        // gives f = 0, back on the line. Using floor keeps f from going negative when t is below
        // 0.
        const double phase = static_cast<double>(t) * _jumps;
        const float f = static_cast<float>(phase - std::floor(phase));
        position = _startPosition + _delta * t + Vec2(0.0f, _height * 4.0f * f * (1.0f - f));
    }
    placeStacked(_target, position, _previousPosition, _stackOffset);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* action = new JumpTo();
    return finishCreate(action, action->initWithDuration(duration, position, height, jumps));
}

// The zero delta is a placeholder until startWithTarget knows the distance. clone therefore passes
// _destination and not _delta.
bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, int jumps) {
    _destination = position;
    return JumpBy::initWithDuration(duration, Vec2::ZERO, height, jumps);
}

JumpTo* JumpTo::clone() const {
    return JumpTo::create(_duration, _destination, _height, _jumps);
}

JumpTo* JumpTo::reverse() const {
    return noReverse("JumpTo");
}

// Unlike in MoveTo, _delta matters after this point: JumpBy::update uses it for the positions
// before the end. It must be computed after the base call, which reads _startPosition.
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    _delta = _destination - _startPosition;
    _endPosition = _destination;
}

// --- RotateTo / RotateBy ----------------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float angle) {
    auto* action = new RotateTo();
    return finishCreate(action, action->initWithDuration(duration, angle));
}

bool RotateTo::initWithDuration(float duration, float angle) {
    _destination = angle;
    return ActionInterval::initWithDuration(duration);
}

RotateTo* RotateTo::clone() const {
    return RotateTo::create(_duration, _destination);
}

RotateTo* RotateTo::reverse() const {
    return noReverse("RotateTo");
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    // The shorter way round: the turn lies in [-180, 180].
    float turn = std::fmod(_destination - _start, 360.0f);
    // fmod leaves a turn between -360 and 360, so one correction is enough. From 350 to 10 the
    // difference is -340, which becomes 20: the node turns forward by 20 instead of back by 340. A
    // half turn of exactly 180 keeps its sign.
    if (turn > 180.0f) {
        turn -= 360.0f;
    } else if (turn < -180.0f) {
        turn += 360.0f;
    }
    _turn = turn;
}

// The last step writes the requested angle and not start plus turn, which can differ by a full
// circle: going from 350 to 10, the angle climbs towards 370 and then is set to 10, the same
// direction.
void RotateTo::update(float t) {
    if (_target) {
        _target->setRotation(t == 1.0f ? _destination : _start + _turn * t);
    }
}

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    auto* action = new RotateBy();
    return finishCreate(action, action->initWithDuration(duration, deltaAngle));
}

bool RotateBy::initWithDuration(float duration, float deltaAngle) {
    _delta = deltaAngle;
    return ActionInterval::initWithDuration(duration);
}

RotateBy* RotateBy::clone() const {
    return RotateBy::create(_duration, _delta);
}

RotateBy* RotateBy::reverse() const {
    return RotateBy::create(_duration, -_delta);
}

// The delta isn't reduced to the shorter way, so 720 makes two full turns and the end angle may
// lie beyond 360.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    _end = _start + _delta;
}

void RotateBy::update(float t) {
    if (_target) {
        _target->setRotation(lerp(_start, _end, t));
    }
}

// --- ScaleTo / ScaleBy ------------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    return finishCreate(action, action->initWithDuration(duration, scaleX, scaleY));
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    _endScaleX = scaleX;
    _endScaleY = scaleY;
    return ActionInterval::initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const {
    return ScaleTo::create(_duration, _endScaleX, _endScaleY);
}

ScaleTo* ScaleTo::reverse() const {
    return noReverse("ScaleTo");
}

// The goal is kept in _toScaleX and _toScaleY, apart from the _endScale values given at creation.
// ScaleBy depends on this split: it stores factors in _endScale and computes a new goal at each
// start.
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startScaleX = target->getScaleX();
    _startScaleY = target->getScaleY();
    _toScaleX = _endScaleX;
    _toScaleY = _endScaleY;
}

void ScaleTo::update(float t) {
    if (!_target) {
        return;
    }
    const float x = lerp(_startScaleX, _toScaleX, t);
    const float y = lerp(_startScaleY, _toScaleY, t);
    // Equal scales go through the single setter; otherwise each axis is set by itself.
    if (x == y) {
        _target->setScale(x);
    } else {
        _target->setScaleX(x);
        _target->setScaleY(y);
    }
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy();
    return finishCreate(action, action->initWithDuration(duration, factorX, factorY));
}

// Copies the factors, not the goal worked out for the current target.
ScaleBy* ScaleBy::clone() const {
    return ScaleBy::create(_duration, _endScaleX, _endScaleY);
}

ScaleBy* ScaleBy::reverse() const {
    // The reverse scales by 1 / factor, so a factor of 4 is undone by 0.25. A factor of 0 on
    // either axis has no inverse.
    if (_endScaleX == 0.0f || _endScaleY == 0.0f) {
        return noReverse("A ScaleBy with a factor of 0");
    }
    return ScaleBy::create(_duration, 1.0f / _endScaleX, 1.0f / _endScaleY);
}

// Replaces the goals that ScaleTo set, using the start scales it has just read, so the base call
// must come first. A factor of 2 on a scale of 1.5 aims at 3; started again from there it aims at
// 6, because the factor itself is never changed.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    _toScaleX = _startScaleX * _endScaleX;
    _toScaleY = _startScaleY * _endScaleY;
}

// --- FadeTo / FadeIn / FadeOut ----------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    return finishCreate(action, action->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    _toOpacity = opacity;
    return ActionInterval::initWithDuration(duration);
}

FadeTo* FadeTo::clone() const {
    return FadeTo::create(_duration, _toOpacity);
}

FadeTo* FadeTo::reverse() const {
    return noReverse("FadeTo");
}

// The starting opacity is taken when the action starts, so a fade later in a sequence begins from
// what the earlier actions left.
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _fromOpacity = target->getOpacity();
}

void FadeTo::update(float t) {
    if (_target) {
        _target->setOpacity(lerpByte(_fromOpacity, _toOpacity, t));
    }
}

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    return finishCreate(action, action->initWithDuration(duration, 255));
}

FadeIn* FadeIn::clone() const {
    return FadeIn::create(_duration);
}

// Gives a fade to 0, not a return to the opacity the node had before the fade in.
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(_duration);
}

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    return finishCreate(action, action->initWithDuration(duration, 0));
}

FadeOut* FadeOut::clone() const {
    return FadeOut::create(_duration);
}

// Fades to 255 whatever the opacity was before the fade out.
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(_duration);
}

// --- TintTo / TintBy --------------------------------------------------------------------------------------

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* action = new TintTo();
    return finishCreate(action, action->initWithDuration(duration, color));
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    _to = color;
    return ActionInterval::initWithDuration(duration);
}

TintTo* TintTo::clone() const {
    return TintTo::create(_duration, _to);
}

TintTo* TintTo::reverse() const {
    return noReverse("TintTo");
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

// Each channel is interpolated, rounded and clamped by itself, so an overshoot in one doesn't
// alter the others.
void TintTo::update(float t) {
    if (_target) {
        _target->setColor(
            Color3B(lerpByte(_from.r, _to.r, t), lerpByte(_from.g, _to.g, t), lerpByte(_from.b, _to.b, t)));
    }
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    auto* action = new TintBy();
    return finishCreate(action, action->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue));
}

bool TintBy::initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    _deltaR = deltaRed;
    _deltaG = deltaGreen;
    _deltaB = deltaBlue;
    return ActionInterval::initWithDuration(duration);
}

TintBy* TintBy::clone() const {
    return TintBy::create(_duration, _deltaR, _deltaG, _deltaB);
}

// The opposite deltas restore the colour only if no channel hit a limit. Red 200 plus 100 stops at
// 255, and the reverse then takes it to 155, not 200.
TintBy* TintBy::reverse() const {
    return TintBy::create(_duration, static_cast<int16_t>(-_deltaR), static_cast<int16_t>(-_deltaG),
                          static_cast<int16_t>(-_deltaB));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

// Works from the colour read at the start and not from the current one, so rounding doesn't add up
// over frames, and colour changes made by others meanwhile are overwritten.
void TintBy::update(float t) {
    if (_target) {
        _target->setColor(Color3B(addClamped(_from.r, _deltaR, t), addClamped(_from.g, _deltaG, t),
                                  addClamped(_from.b, _deltaB, t)));
    }
}

// --- Blink ------------------------------------------------------------------------------------------------

Blink* Blink::create(float duration, int times) {
    auto* action = new Blink();
    return finishCreate(action, action->initWithDuration(duration, times));
}

bool Blink::initWithDuration(float duration, int times) {
    if (times < 0) {
        log("Blink was given %d blinks; a blink action needs 0 or more.", times);
        return false;
    }
    _times = times;
    return ActionInterval::initWithDuration(duration);
}

Blink* Blink::clone() const {
    return Blink::create(_duration, _times);
}

Blink* Blink::reverse() const {
    return Blink::create(_duration, _times);
}

// Remembers the visibility to give back at the end or on stop; the blinking itself writes true and
// false whatever this value is.
void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

void Blink::update(float t) {
    if (!_target) {
        return;
    }
    // The test for zero blinks also keeps the division below from dividing by zero. Using >= means
    // that an overshoot past 1 shows the original state and not another blink.
    if (t >= 1.0f || _times == 0) {
        _target->setVisible(_originalVisible);
        return;
    }
    // Each blink is one slice of the time, hidden in its first half and visible in its second.
    // With 4 blinks a slice is 0.25: t = 0.1 is hidden, and t = 0.2 is visible.
    const double slice = 1.0 / _times;
    const double inSlice = std::fmod(static_cast<double>(t), slice);
    _target->setVisible(inSlice > slice / 2.0);
}

// Keeps an action cut short in a hidden half from leaving the node hidden. The visibility is
// restored before the base stop, while _target is still at hand.
void Blink::stop() {
    if (_target) {
        _target->setVisible(_originalVisible);
    }
    ActionInterval::stop();
}

// --- DelayTime --------------------------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    return finishCreate(action, action->initWithDuration(duration));
}

DelayTime* DelayTime::clone() const {
    return DelayTime::create(_duration);
}

DelayTime* DelayTime::reverse() const {
    return DelayTime::create(_duration);
}

// Has nothing to write to the target: the wait consists of the duration alone.
void DelayTime::update(float /*t*/) {}

// --- ProgressFromTo / ProgressTo --------------------------------------------------------------------------

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new ProgressFromTo();
    return finishCreate(action, action->initWithDuration(duration, fromPercentage, toPercentage));
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage) {
    _from = fromPercentage;
    _to = toPercentage;
    return ActionInterval::initWithDuration(duration);
}

ProgressFromTo* ProgressFromTo::clone() const {
    return ProgressFromTo::create(_duration, _from, _to);
}

ProgressFromTo* ProgressFromTo::reverse() const {
    return ProgressFromTo::create(_duration, _to, _from);
}

// The cast is done once per start and its result kept for update. On a node of another type it is
// null, and the action then runs for its full duration without effect.
void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _percentageNode = dynamic_cast<PercentageNode*>(target);
    if (!_percentageNode) {
        log("A progress action was started on a node that shows no percentage; the node is left as it is.");
    }
}

void ProgressFromTo::update(float t) {
    if (_target && _percentageNode) {
        _percentageNode->setPercentage(lerp(_from, _to, t));
    }
}

// The 0 is a placeholder for the start value, which startWithTarget replaces with the node's own
// percentage.
ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* action = new ProgressTo();
    return finishCreate(action, action->initWithDuration(duration, 0.0f, percentage));
}

ProgressTo* ProgressTo::clone() const {
    return ProgressTo::create(_duration, _to);
}

ProgressTo* ProgressTo::reverse() const {
    return noReverse("ProgressTo");
}

// Must read the percentage after the base call, which finds _percentageNode. Overwriting _from at
// each start lets the action run again from the value the node then shows.
void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    if (_percentageNode) {
        _from = _percentageNode->getPercentage();
    }
}

}  // namespace engine

// The building blocks of the tool animations (the framework's and the game's): the tool's three sprites, the
// points they are sent to, and the movements several animations share (swings, blinks, hops, dips, the move
// and turn of the use start, the active toggle). Every position is in the tool's own node space. A closing
// step holds the tool weakly, never the animation instance (gone with the release pool at the end of the
// frame), and does nothing once the tool has gone. Engine thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "depends/component/runtimetool/tool_core/Effect.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "engine/base/Geometry.h"

namespace engine {
class ActionInterval;
class CallFunc;
class FiniteTimeAction;
class Node;
class Sprite;
}  // namespace engine

// Declares the animation class `Name`: its own create() (the runtime factory makes it by name) and execute.
#define DECLARE_TOOL_EFFECT(Name)                            \
    class Name : public Effect {                             \
      public:                                                \
        ENGINE_CREATE_FUNC(Name)                             \
        void execute(Tool* tool, bool activeTouch) override; \
    }

namespace effect_steps {

// The tool's normal (at rest), select (picked up) and use (in use) sprites:
//   const auto [n, s, u] = effect_steps::spritesOf(tool);
struct Sprites {
    engine::Sprite* normal;
    engine::Sprite* select;
    engine::Sprite* use;
};
Sprites spritesOf(const Tool* tool);

// Where `sprite` stands when its own point `point` (fractions of its size, counted from its lower-left
// corner) lies on the same point of the tool: (0.5, 0.5) centres it on the tool, (0.5, 1) makes the top
// centres meet, (0.5, 0) the bottom centres. The sprite's anchor is taken into account; its scale is not.
engine::Vec2 alignmentPoint(const Tool* tool, const engine::Node* sprite, const engine::Vec2& point);
void placeAtAlignment(const Tool* tool, engine::Node* sprite, const engine::Vec2& point);
// `follower` takes `leader`'s anchor point, then its position, so that the two cover each other.
void coverWith(engine::Node* follower, const engine::Node* leader);

// The tool's current touch in the tool's space; none without a current touch.
std::optional<engine::Vec2> touchPoint(const Tool* tool);
// The middle of the window in the tool's space.
engine::Vec2 windowCentre(const Tool* tool);

// Turns to +angle in `out`, to -angle in `across`, back to 0 in `out`, for ever.
engine::ActionInterval* swing(float angle, float out, float across);
// 15 degrees, 1 s, 2 s: the swing of a tool that was picked up.
engine::ActionInterval* wideSwing();
// 20 degrees, 0.5 s, 1 s: the swing of a tool parked in use.
engine::ActionInterval* quickSwing();
// Waits 0.25 s, fades to `opacity` in `fade`, waits 0.25 s, fades back in (to 255) in `fade`, for ever.
engine::ActionInterval* blink(uint8_t opacity, float fade);

// `sprite` moves to `target` in `seconds`, then swings widely.
void riseThenSwing(engine::Sprite* sprite, const engine::Vec2& target, float seconds);
// Two dips in a row to `target` (jumps downwards of height 40, each half of `duration`), each fading to 0
// and back to 255 (a quarter of `duration` each way).
engine::FiniteTimeAction* dipsTo(const engine::Vec2& target, float duration);

// Stop; normal shown; the select picture fades out in `fade`; use shown.
void fadeOutSelect(Tool* tool, float fade);
// Stop; use shown at full opacity; the select picture fades out in 0.15 s; normal shown.
void showUseFadeSelect(Tool* tool);
// Stop; use shown at full opacity; normal shown.
void showUseAndNormal(Tool* tool);
// The use sprite with its anchor on the tool's right edge, its bottom on the tool's bottom.
void placeUseOnRightEdge(Tool* tool);

// Stop; normal at full opacity. Only when the use picture is shown: the tool locks and the use picture hops
// to its origin (two jumps of 30 in 0.5 s); then `closing` (when given) runs and the lock is cleared.
void hopUseHome(Tool* tool, std::function<void(Tool*)> closing);
// Stop; normal at full opacity; normal and select shown. The select picture jumps to the use origin in 0.7 s
// (two jumps of 40) and then `closing` runs on the tool, while the normal picture dips to the use origin
// twice.
void hopWithDips(Tool* tool, std::function<void(Tool*)> closing);

// Lock; stop; normal at full opacity; normal and select shown: the start of the locking hops of the select
// or use picture.
void lockShowingRestPictures(Tool* tool);
// Stop; the normal picture fades in in 0.3 s while the use picture returns to its origin turning back to 0
// in 0.3 s; then `closing` runs on the tool.
void fadeInWhileUseReturns(Tool* tool, std::function<void(Tool*)> closing);

// With a current touch, the use sprite moves to the touch point in `seconds` while it turns to `angle`;
// without one it only turns.
void moveAndTurn(const Tool* tool, float angle, float seconds);

// The active toggle of the use starts that park the tool. On the router's active tool: with `activeTouch`
// false (the player took hold of the parked tool itself) the router ends the active state; with true
// nothing happens; either way the answer is false. On any other tool: its actions stop, it becomes the
// active tool and the answer is true (the animation goes on).
bool toggleActive(Tool* tool, bool activeTouch);
// The select sprite rises 40 points over its origin in 0.4 s while it swings quickly, and the normal sprite
// sinks 5 points in 0.8 s while it fades out in 0.6 s; select and use are shown: the rest of the use start of
// a tool parked in use, once the use sprite has been sent to the middle.
void liftForParking(Tool* tool);
// Whether `tool` is the router's active tool.
bool isActiveTool(const Tool* tool);

// A call-function action that runs `step` on the tool, when the tool is still there.
engine::CallFunc* atEnd(Tool* tool, std::function<void(Tool*)> step);
// A call-function action that clears the tool's action lock.
engine::CallFunc* unlockAtEnd(Tool* tool);

}  // namespace effect_steps

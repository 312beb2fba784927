// The scene helper's debug aids (part of NodeHelper): boxes and handles that help place nodes by hand and log
// what they measure. They draw nothing unless enabled; the game turns them off at launch. Engine thread only.
#pragma once

#include <functional>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}  // namespace engine

class NodeHelperDebug {
  public:
    void setDebugEnable(bool enable) { _debugEnable = enable; }
    bool isDebugEnable() const { return _debugEnable; }

    // Debug boxes are translucent yellow colour layers (255, 255, 0, 160). All of these do nothing while
    // debugging is off, and for a null node (debugRect: the running scene, nothing when there is none).
    static constexpr int DEBUG_Z_ORDER = 65534;
    // A box covering rect in node, at DEBUG_Z_ORDER, that follows the finger and logs
    // "Rect(x, y, w, h);" (one decimal) of its bounding box at each touch end.
    void debugRect(const engine::Rect& rect, engine::Node* node = nullptr);
    // A 100 x 100 box centred on position in node, at DEBUG_Z_ORDER, that calls function at each touch end
    // (no inside test).
    void debugEnter(const engine::Vec2& position, engine::Node* node, std::function<void()> function);
    // The node follows the finger and logs "Vec2(x f, y f)" of its position minus base at each touch end.
    void debugPosition(engine::Node* node, const engine::Vec2& base);
    // Two 50 x 50 boxes in node, left of its centre and right of it, that take step from both scales or add
    // it at each touch end and log "scaleX:..., scaleY:...".
    void debugScale(engine::Node* node, float step);

  protected:
    NodeHelperDebug() = default;
    ~NodeHelperDebug() = default;

  private:
    bool _debugEnable = false;
};

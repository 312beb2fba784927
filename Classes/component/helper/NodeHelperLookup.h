// The scene helper's lookups and node utilities (part of NodeHelper): a node or widget found by name, a
// colour layer placed by its centre, visibility of a node's ancestors, a node's world rectangle, a nudge.
// Engine thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
struct Color4B;
class LayerColor;
class Node;
class Ref;
namespace ui {
enum class TouchEventType;
class Widget;
}  // namespace ui
}  // namespace engine

class NodeHelperLookup {
  public:
    // A widget's own touch callback (engine::ui::Widget::TouchCallback): the sender and the touch phase.
    using WidgetCallback = std::function<void(engine::Ref*, engine::ui::TouchEventType)>;

    // The first node of that name in root's subtree (root first, then each child's subtree in child order)
    // when it is a widget, else null; a non-empty callback becomes the widget's touch callback.
    engine::ui::Widget* findViewByName(engine::Node* root, const std::string& name,
                                       WidgetCallback callback = nullptr) const;
    // The same node cast to T at run time (null when missing or not a T); the callback is attached only when
    // the node is also a widget.
    template <class T>
    T findViewByName(engine::Node* root, const std::string& name, WidgetCallback callback = nullptr) const {
        engine::Node* node = findNode(root, name);
        attachWidgetCallback(node, callback);
        return dynamic_cast<T>(node);
    }
    // A colour layer of rect's size whose centre (its anchor, used for positioning) sits at rect's origin.
    engine::LayerColor* createLayerColor(const engine::Rect& rect, const engine::Color4B& color);
    // True for null; otherwise true when the node and every ancestor are visible.
    bool isAncestorsVisible(engine::Node* node) const;
    // World position of the node's local origin, with the unscaled content size.
    engine::Rect getNodeRect(engine::Node* node) const;
    bool isPointInNode(const engine::Vec2& point, engine::Node* node) const;
    void setPositionBy(engine::Node* node, float dx, float dy);

  protected:
    NodeHelperLookup() = default;
    ~NodeHelperLookup() = default;

  private:
    static engine::Node* findNode(engine::Node* root, const std::string& name);
    static void attachWidgetCallback(engine::Node* node, const WidgetCallback& callback);
};

// The scene helper's lookups and node utilities.
#include "component/helper/NodeHelperLookup.h"

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

using engine::Color4B;
using engine::LayerColor;
using engine::Node;
using engine::Rect;
using engine::Vec2;
using engine::ui::Widget;

// Finds nodes by name, makes colour layers, and answers questions about a node's visibility and
// place. Name searches go through findNode, and casts then decide whether the result is a widget.
// The point test builds on getNodeRect. Null nodes are accepted throughout, each method having its
// own answer for them.
Node* NodeHelperLookup::findNode(Node* root, const std::string& name) {
    return root != nullptr ? root->findByName(name) : nullptr;
}

void NodeHelperLookup::attachWidgetCallback(Node* node, const WidgetCallback& callback) {
    auto* widget = dynamic_cast<Widget*>(node);
    // An empty callback leaves the widget's present listener in place.
    if (widget != nullptr && callback) {
        widget->addTouchEventListener(callback);
    }
}

Widget* NodeHelperLookup::findViewByName(Node* root, const std::string& name, WidgetCallback callback) const {
    auto* widget = dynamic_cast<Widget*>(findNode(root, name));
    attachWidgetCallback(widget, callback);
    return widget;
}

LayerColor* NodeHelperLookup::createLayerColor(const Rect& rect, const Color4B& color) {
    LayerColor* layer = LayerColor::create(color, rect.size.width, rect.size.height);
    if (layer == nullptr) {
        return nullptr;
    }
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The origin is used as the centre: a rect at (50, 50) of size 20 x 20 covers 40 to 60 on both
    // axes. Callers that want a corner there change the anchor afterwards.
    layer->setPosition(rect.origin);
    return layer;
}

bool NodeHelperLookup::isAncestorsVisible(Node* node) const {
    return node == nullptr || node->isVisibleWithAncestors();
}

Rect NodeHelperLookup::getNodeRect(Node* node) const {
    if (node == nullptr) {
        engine::log("The rectangle of a null node is empty.");
        return Rect();
    }
    // Scale affects the converted origin but not the size, so a 100 x 100 node scaled to 2 still
    // gives a 100 x 100 rectangle.
    return Rect(node->convertToWorldSpace(Vec2(0, 0)), node->getContentSize());
}

bool NodeHelperLookup::isPointInNode(const Vec2& point, Node* node) const {
    // Null is tested first, so it answers false without the log line of getNodeRect.
    return node != nullptr && getNodeRect(node).containsPoint(point);
}

void NodeHelperLookup::setPositionBy(Node* node, float dx, float dy) {
    if (node == nullptr) {
        engine::log("A null node cannot be moved.");
        return;
    }
    node->setPosition(node->getPosition() + Vec2(dx, dy));
}

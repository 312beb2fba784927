// The scene helper's debug aids: translucent boxes bound as touch areas that log what they measure.
#include "component/helper/NodeHelperDebug.h"

#include <utility>

#include "component/helper/NodeHelper.h"
#include "component/helper/NodeHelperInternal.h"
#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/nodes/LayerColor.h"

using engine::Color4B;
using engine::LayerColor;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using node_helper_detail::targetOrRunningScene;

namespace {

// Puts translucent boxes on a node, or binds the node itself, and logs the numbers measured when a
// touch ends. Each method first checks the shared enable flag and its node, then builds its boxes
// through NodeHelper's createLayerColor and binds a lambda to touch events. The lambdas do their
// work at the touch's end, so a drag gives one log line and not a stream of them.
const Color4B DEBUG_COLOR(255, 255, 0, 160);

}  // namespace

void NodeHelperDebug::debugRect(const Rect& rect, Node* node) {
    if (!_debugEnable) {
        return;
    }
    Node* target = targetOrRunningScene(node);
    if (target == nullptr) {
        return;
    }
    LayerColor* box = NodeHelper::getInstance()->createLayerColor(rect, DEBUG_COLOR);
    if (box == nullptr) {
        return;
    }
    // createLayerColor anchors the box at its centre, so the anchor moves to the corner to make
    // rect.origin the lower left. For a rect at x 10 with width 100, the box covers 10 to 110;
    // with the centre anchor it would cover -40 to 60.
    box->setAnchorPoint(Vec2(0, 0));
    target->addChild(box, DEBUG_Z_ORDER);
    NodeHelper::getInstance()->addNodeMoveEvent(box, [](NodeHelper::_EventParams params) {
        if (!params.isTouchEnded()) {
            return;
        }
        const Rect bounds = params.getRef<Node*>()->getBoundingBox();
        engine::log("Rect(%.01f, %.01f, %.01f, %.01f);", static_cast<double>(bounds.origin.x),
                    static_cast<double>(bounds.origin.y), static_cast<double>(bounds.size.width),
                    static_cast<double>(bounds.size.height));
    });
}

void NodeHelperDebug::debugEnter(const Vec2& position, Node* node, std::function<void()> function) {
    if (!_debugEnable || node == nullptr) {
        return;
    }
    LayerColor* box =
        NodeHelper::getInstance()->createLayerColor(Rect(position, Size(100, 100)), DEBUG_COLOR);
    if (box == nullptr) {
        return;
    }
    NodeHelper::getInstance()->addNodeEvent(
        box,
        [function](NodeHelper::_EventParams params) {
            // An empty function is allowed and skipped, since calling an empty std::function
            // throws.
            if (params.isTouchEnded() && function) {
                function();
            }
        },
        true);
    node->addChild(box, DEBUG_Z_ORDER);
}

void NodeHelperDebug::debugPosition(Node* node, const Vec2& base) {
    if (!_debugEnable || node == nullptr) {
        return;
    }
    NodeHelper::getInstance()->addNodeMoveEvent(node, [base](NodeHelper::_EventParams params) {
        if (!params.isTouchEnded()) {
            return;
        }
        // The offset is read when the touch ends, against the base copied at binding. A node
        // dropped at (130, 80) with base (100, 50) logs Vec2(30.00f, 30.00f); the second f in the
        // format is printed, so the text can be pasted as float literals.
        const Vec2 offset = params.getRef<Node*>()->getPosition() - base;
        engine::log("Vec2(%.2ff, %.2ff)", static_cast<double>(offset.x), static_cast<double>(offset.y));
    });
}

void NodeHelperDebug::debugScale(Node* node, float step) {
    if (!_debugEnable || node == nullptr) {
        return;
    }
    const Size size = node->getContentSize();
    const float offsets[2] = {-35.0f, 35.0f};
    for (float offset : offsets) {
        // For a node 200 wide the centres fall at x 65 and 135, so the boxes span 40 to 90 and 110
        // to 160 with a gap of 20 between them.
        LayerColor* box = NodeHelper::getInstance()->createLayerColor(
            Rect(Vec2(size.width / 2 + offset, size.height / 2), Size(50, 50)), DEBUG_COLOR);
        if (box == nullptr) {
            return;
        }
        // The left box shrinks and the right box grows: with step 0.1 they carry -0.1 and 0.1.
        const float change = offset < 0 ? -step : step;
        // The lambda keeps a plain pointer to node, which it does not own; the box that triggers
        // it is a child of that same node.
        NodeHelper::getInstance()->addNodeEvent(
            box,
            [node, change](NodeHelper::_EventParams params) {
                if (!params.isTouchEnded()) {
                    return;
                }
                // Both scales move by the step; an unevenly scaled node keeps the gap between them.
                node->setScale(node->getScaleX() + change, node->getScaleY() + change);
                engine::log("scaleX:%f, scaleY:%f", static_cast<double>(node->getScaleX()),
                            static_cast<double>(node->getScaleY()));
            },
            true);
        node->addChild(box);
    }
}

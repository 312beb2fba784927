// The scene helper's touch binding. The listeners it registers keep their node as a plain pointer: the
// dispatcher removes them with the node's clean-up, so a listener never outlives its node.
#include "component/helper/NodeHelperTouch.h"

#include <utility>

#include "component/helper/NodeHelper.h"
#include "engine/base/Check.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/Touch.h"
#include "engine/skeleton/Armature.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

using engine::Director;
using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::Vec2;
using engine::ui::Widget;

namespace {

// Two routes bind touches here. Plain-node callbacks end in setNodeEvent, which builds one
// listener whose four phase handlers test, move and report; the calls that find a widget by name
// or lay an area over a bone first produce a node and then hand it over. Widget callbacks bypass
// that listener and go to the widget's own touch callback, for one named widget or through a
// recursive walk below a root. The class has no fields: what a binding needs is captured in its
// handlers.
template <class Predicate>
void setEventOnOutermost(Node* root, const NodeHelperLookup::WidgetCallback& callback, Predicate isTarget) {
    // A copy: a callback set here cannot change the tree, but the walk should not depend on that.
    const engine::Vector<Node*> children = root->getChildren();
    // A match ends the descent on its branch. For a widget panel that holds a button,
    // setWidgetsEvent gives the callback to the panel and nothing to the button, while
    // setButtonsEvent passes through the panel and reaches the button. The root itself is not
    // tested.
    for (Node* child : children) {
        if (isTarget(child)) {
            // The cast is unchecked, so isTarget must accept nothing but widgets.
            static_cast<Widget*>(child)->addTouchEventListener(callback);
        } else {
            setEventOnOutermost(child, callback, isTarget);
        }
    }
}

}  // namespace

bool NodeHelperTouch::_EventParams::isTouchInSide() const {
    auto* node = dynamic_cast<Node*>(target);
    if (node == nullptr || node->getParent() == nullptr || touch == nullptr) {
        return false;
    }
    // The bounding box is expressed in the parent's space, so the world touch location is
    // converted there and not into the node's own space.
    const Vec2 point = node->getParent()->convertToNodeSpace(touch->getLocation());
    return node->getBoundingBox().containsPoint(point);
}

EventListenerTouchOneByOne* NodeHelperTouch::setNodeEvent(Node* node, bool movable, NodeCallback callback,
                                                          bool swallow) {
    if (node == nullptr) {
        engine::log("A touch callback cannot be bound to a null node.");
        return nullptr;
    }
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    // Each handler captures its own copy of the callback, so a functor that keeps state by value
    // does not share it between phases; state that must last from began to ended belongs behind a
    // pointer or reference.
    listener->onTouchBegan = [node, callback](engine::Touch* touch, engine::Event* event) {
        if (!NodeHelper::getInstance()->isAncestorsVisible(node)) {
            return false;
        }
        // A node without a parent (a scene) has no space to test the touch in: refused.
        const _EventParams params{node, 0, touch, event};
        if (!params.isTouchInSide()) {
            return false;
        }
        // An empty std::function throws when called, so each handler tests it first.
        if (callback) {
            callback(params);
        }
        return true;
    };
    listener->onTouchMoved = [node, movable, callback](engine::Touch* touch, engine::Event* event) {
        if (movable) {
            // The move comes first, so a callback that reads the position in the moved phase sees
            // the new one.
            node->setPosition(node->getPosition() + touch->getDelta());
        }
        if (callback) {
            callback(_EventParams{node, 1, touch, event});
        }
    };
    listener->onTouchEnded = [node, callback](engine::Touch* touch, engine::Event* event) {
        if (callback) {
            callback(_EventParams{node, 2, touch, event});
        }
    };
    listener->onTouchCancelled = [node, callback](engine::Touch* touch, engine::Event* event) {
        if (callback) {
            callback(_EventParams{node, 3, touch, event});
        }
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

EventListenerTouchOneByOne* NodeHelperTouch::addNodeEvent(Node* node, NodeCallback callback, bool swallow) {
    return setNodeEvent(node, false, std::move(callback), swallow);
}

void NodeHelperTouch::addNodeMoveEvent(Node* node, NodeCallback callback) {
    setNodeEvent(node, true, std::move(callback), true);
}

EventListenerTouchOneByOne* NodeHelperTouch::addCSBEvent(Node* root, const std::string& name,
                                                         NodeCallback callback) {
    Widget* widget = NodeHelper::getInstance()->findViewByName(root, name);
    if (widget == nullptr) {
        engine::log("No widget named \"%s\" was found to bind a touch callback to.", name.c_str());
        return nullptr;
    }
    return setNodeEvent(widget, false, std::move(callback), true);
}

void NodeHelperTouch::addWidgetEvent(Widget* root, const std::string& name,
                                     NodeHelperLookup::WidgetCallback callback) {
    Widget* widget = NodeHelper::getInstance()->findViewByName(root, name);
    if (widget == nullptr) {
        engine::log("No widget named \"%s\" was found to take a touch callback.", name.c_str());
        return;
    }
    widget->addTouchEventListener(std::move(callback));
}

void NodeHelperTouch::setWidgetsEvent(Node* root, NodeHelperLookup::WidgetCallback callback) {
    if (root == nullptr) {
        return;
    }
    setEventOnOutermost(root, callback, [](Node* node) { return dynamic_cast<Widget*>(node) != nullptr; });
}

void NodeHelperTouch::setButtonsEvent(Node* root, NodeHelperLookup::WidgetCallback callback) {
    if (root == nullptr) {
        return;
    }
    setEventOnOutermost(root, callback,
                        [](Node* node) { return dynamic_cast<engine::ui::Button*>(node) != nullptr; });
}

void NodeHelperTouch::addBoneEvent(Node* parent, engine::Armature* armature, const std::string& boneName,
                                   NodeCallback callback) {
    ENGINE_CHECK(armature != nullptr, "No touch area can be laid over bone %s of a null armature.",
                 boneName.c_str());
    engine::Bone* bone = armature->getBone(boneName);
    if (bone == nullptr) {
        ENGINE_ASSERT(false, "The Bone is nullptr");
        return;
    }
    ENGINE_CHECK(parent != nullptr, "The touch area of bone %s needs a parent node.", boneName.c_str());
    Node* display = bone->getDisplayRenderNode();
    ENGINE_CHECK(display != nullptr, "Bone %s shows no display, so it has no area to touch.",
                 boneName.c_str());
    // The centre goes from the display's own space to world space, matching the middle anchor set
    // below: the position then means the area's centre, and the scale acts evenly around it.
    const Vec2 centre = bone->getDisplayNodeToWorldTransform().apply(display->getContentCentre());
    const engine::BoneData* data = bone->getBoneData();

    Node* area = Node::create();
    area->setName(boneName);
    area->setAnchorPoint(Vec2(0.5f, 0.5f));
    area->setContentSize(display->getContentSize());
    area->setPosition(centre);
    // Armature data may be absent, and the area then keeps its default scale. Otherwise a display
    // 100 units wide with scaleX 0.5 gives a touch box 50 wide.
    if (data != nullptr) {
        area->setScale(data->scaleX, data->scaleY);
    }
    // The area is attached before binding because the parent keeps the new node alive and the hit
    // test refuses a node without one.
    parent->addChild(area);
    setNodeEvent(area, false, std::move(callback), true);
}

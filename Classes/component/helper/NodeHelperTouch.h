// The scene helper's touch binding (part of NodeHelper): a touch callback on a plain node, on a widget found
// by name or on an area laid over one bone of an armature, each receiving one _EventParams per touch phase;
// and widget callbacks given to widgets by name or to every outermost widget (button) under a root. The
// listeners keep their node as a plain pointer and go with the node's clean-up. Engine thread only.
#pragma once

#include <functional>
#include <string>

#include "component/helper/NodeHelperLookup.h"

namespace engine {
class Armature;
class Event;
class EventListenerTouchOneByOne;
class Node;
class Ref;
class Touch;
namespace ui {
class Widget;
}  // namespace ui
}  // namespace engine

class NodeHelperTouch {
  public:
    // What a node touch callback receives for one touch phase.
    struct _EventParams {
        // The node the callback was bound to.
        engine::Ref* target = nullptr;
        // 0 began, 1 moved, 2 ended, 3 cancelled.
        int type = 0;
        engine::Touch* touch = nullptr;
        engine::Event* event = nullptr;

        bool isTouchBegan() const { return type == 0; }
        bool isTouchMoved() const { return type == 1; }
        bool isTouchEnded() const { return type == 2; }
        // The touch location, in the space of the target's parent, lies in the target's bounding box (edges
        // inside). False for a target without a parent.
        bool isTouchInSide() const;
        bool isTouchEndedInSide() const { return isTouchEnded() && isTouchInSide(); }
        // The target cast to T at run time; null when it is not a T.
        template <class T>
        T getRef() const {
            return dynamic_cast<T>(target);
        }
    };

    using NodeCallback = std::function<void(_EventParams)>;

    // Binds a one-by-one listener at the node's scene-graph priority (front-most first; paused off stage;
    // removed with the node). Began claims a touch that starts inside the node's bounding box while the node
    // and all its ancestors are visible (also with an empty callback) and refuses any other; moved, ended and
    // cancelled follow the claimed touch without a hit test. A movable node's position follows the finger by
    // the touch's world delta. A swallowing listener hides the touches it claims from the listeners after
    // it. Answers the listener, or null for a null node.
    engine::EventListenerTouchOneByOne* setNodeEvent(engine::Node* node, bool movable, NodeCallback callback,
                                                     bool swallow);
    engine::EventListenerTouchOneByOne* addNodeEvent(engine::Node* node, NodeCallback callback,
                                                     bool swallow = true);
    void addNodeMoveEvent(engine::Node* node, NodeCallback callback);
    // Binds the widget of that name under root as a plain node; null when root has no such widget.
    engine::EventListenerTouchOneByOne* addCSBEvent(engine::Node* root, const std::string& name,
                                                    NodeCallback callback);
    // The widget of that name under root gets callback as its own touch callback, replacing the old one.
    void addWidgetEvent(engine::ui::Widget* root, const std::string& name,
                        NodeHelperLookup::WidgetCallback callback);
    // Every widget (button) below root that lies inside no other widget (button) gets callback.
    void setWidgetsEvent(engine::Node* root, NodeHelperLookup::WidgetCallback callback);
    void setButtonsEvent(engine::Node* root, NodeHelperLookup::WidgetCallback callback);

    // Lays a plain node named boneName over the bone's shown display and binds it like addNodeEvent
    // (swallowing). The node takes the display's content size, sits at the display's centre in world
    // coordinates (so `parent` must be a node at the world origin without scale or rotation, such as a
    // full-screen layer) and takes the bone's rest scale from the armature data. It is a snapshot: it does
    // not follow the bone later. A missing bone raises the assertion "The Bone is nullptr"; a bone showing
    // nothing, a null armature or a null parent is logged; nothing is bound then.
    void addBoneEvent(engine::Node* parent, engine::Armature* armature, const std::string& boneName,
                      NodeCallback callback);

  protected:
    NodeHelperTouch() = default;
    ~NodeHelperTouch() = default;
};

// Delivers touch, keyboard and custom events to registered listeners in priority order: fixed priorities
// below 0 (lowest first), then scene-graph listeners (the node drawn on top first), then fixed priorities
// above 0; equal fixed priorities in order of adding. Engine thread only. The director owns one; nodes
// pause, resume and remove their listeners through it on enter, exit, clean-up and destruction.
// Changes during a dispatch are safe: a removed listener is not called again, an added one hears the next
// event. The order of each event key's listeners is kept between dispatches and taken again from the tree
// once the tree (Node::getTreeRevision), the running scene or that key's listeners changed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/EventListener.h"

namespace engine {

class Event;
class EventCustom;
class EventListenerCustom;
class EventListenerTouchOneByOne;
class EventTouch;
class Node;
class Scene;
class Touch;

class EventDispatcher : public Ref {
  public:
    EventDispatcher() = default;
    ~EventDispatcher() override;

    // Binds `listener` to `node`'s place in the draw order. The listener lives and pauses with that node:
    // registered paused when the node is off stage, removed with its clean-up or destruction.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `fixedPriority` must not be 0 (that is the scene graph's place).
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A custom listener with fixed priority 1, so listeners of a name hear it in registration order.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    // Listeners bound to `node` (and to its descendants when `recursive`).
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeEventListenersForType(EventListener::Type type);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    // A disabled dispatcher delivers nothing.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    void dispatchEvent(Event* event);
    // Synchronous; `data` is the event's user data and needs to live only during the call.
    void dispatchCustomEvent(const std::string& eventName, void* data = nullptr);

    // Registered listeners of a custom event name (for checks in tests and tools).
    size_t getCustomEventListenerCount(const std::string& eventName) const;

  private:
    using ListenerList = std::vector<EventListener*>;

    // The priority order of one key's listeners as last taken, and what it was taken from.
    struct Order {
        // Every registered listener of the key whose node, if it has one, is in the running scene's tree.
        ListenerList listeners;
        const Scene* scene = nullptr;
        uint64_t treeRevision = 0;
    };

    static std::string keyFor(const EventListener* listener);
    bool registerListener(EventListener* listener, Node* node, int fixedPriority);
    void unregister(EventListener* listener);
    // The listeners of `key` that take part in a dispatch now, in priority order (the dispatch holds them
    // with a RetainListGuard). With `claimersOnly`, only one-by-one listeners holding a claimed touch (the
    // later touch phases).
    ListenerList collectInOrder(const std::string& key, bool claimersOnly = false);
    // `registered` (the listeners of `key`) in priority order, without the scene-graph listeners whose node
    // is not in the running scene's tree: kept, and taken again only when it is out of date.
    const ListenerList& orderOf(const std::string& key, const ListenerList& registered);
    ListenerList priorityOrder(const std::string& key, const ListenerList& registered,
                               const Scene* running) const;
    // Appends the listeners of `key` bound to `node`'s subtree, back-most first (reverse registration order
    // within a node).
    void collectInVisitOrder(const Node* node, const std::string& key, ListenerList& out) const;
    static bool takesPart(const EventListener* listener, bool claimersOnly);
    // Whether a listener of a snapshot taken when the registration counter stood at `mark` may be called
    // now (still registered, not paused, enabled, and not registered again since the snapshot).
    static bool callable(const EventListener* listener, uint64_t mark);
    void dispatchTouchEvent(EventTouch* event);
    // Each touch alone to the one-by-one listeners; the touches none swallowed are added to `unswallowed`.
    // False when a listener stopped the event.
    bool dispatchOneByOne(EventTouch* event, const ListenerList& listeners, uint64_t mark,
                          std::vector<Touch*>& unswallowed);
    // One touch to one listener: began asks for a claim, the later phases reach claimers only. True when
    // the listener swallows the touch.
    static bool offerTouch(EventListenerTouchOneByOne* listener, Touch* touch, EventTouch* event);
    // The touches together to the all-at-once listeners.
    void dispatchAllAtOnce(EventTouch* event, const ListenerList& listeners, uint64_t mark,
                           const std::vector<Touch*>& touches);
    void forgetTouches(const std::vector<Touch*>& touches);
    void setPausedForTarget(Node* node, bool recursive, bool paused);

    bool _enabled = true;
    uint64_t _nextRegistrationOrder = 1;
    // Registered listeners by event key, in registration order; each retained once.
    std::unordered_map<std::string, ListenerList> _listenersByKey;
    std::unordered_map<Node*, ListenerList> _nodeListeners;
    // Kept orders by event key; a key's entry goes when one of its listeners is added or removed.
    std::unordered_map<std::string, Order> _orders;
};

}  // namespace engine

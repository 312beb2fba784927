// Event dispatch. Each dispatch takes a retained snapshot of the listeners that take part, in priority
// order, and skips, at call time, those removed, paused, disabled or registered after the snapshot; so a
// callback may add or remove listeners or destroy nodes freely. The priority order of a key's listeners
// comes from one walk of the running scene's tree; it is kept until the tree, the running scene or the
// key's listeners change, so a touch over an unchanged scene costs what its listeners cost, whatever the
// size of the tree. Pause and enabled states are read at each dispatch, so they need no new walk.
#include "engine/scene/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Check.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventCustom.h"
#include "engine/scene/EventListenerCustom.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/EventTouch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// These strings are the keys of the listener map and of the kept orders. The prefix keeps custom
// names apart from the built-in keys: an event named "keyboard" is stored under "custom:keyboard"
// and cannot mix with real key events.
const char* const ONE_BY_ONE_KEY = "touch-one-by-one";
const char* const ALL_AT_ONCE_KEY = "touch-all-at-once";
const char* const KEYBOARD_KEY = "keyboard";
const char* const CUSTOM_PREFIX = "custom:";

std::string customKey(const std::string& eventName) {
    return CUSTOM_PREFIX + eventName;
}

}  // namespace

// Unregistering gives back the reference that registration took on each listener still present and
// clears its registered flag, so a listener that someone else still holds can be registered again
// elsewhere.
EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// Runs once per registration, and the result is stored in the listener's `_key`. The name of a
// custom listener is part of its key, so each event name has a list of its own. The cast relies on
// the type tag matching the class.
std::string EventDispatcher::keyFor(const EventListener* listener) {
    switch (listener->getType()) {
        case EventListener::Type::TOUCH_ONE_BY_ONE:
            return ONE_BY_ONE_KEY;
        case EventListener::Type::TOUCH_ALL_AT_ONCE:
            return ALL_AT_ONCE_KEY;
        case EventListener::Type::KEYBOARD:
            return KEYBOARD_KEY;
        case EventListener::Type::CUSTOM:
            return customKey(static_cast<const EventListenerCustom*>(listener)->getEventName());
    }
    return {};
}

// --- registration -------------------------------------------------------------------------------------

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    ENGINE_CHECK(listener != nullptr, "Cannot add a null event listener.");
    ENGINE_CHECK(node != nullptr, "Cannot bind an event listener to a null node.");
    // Priority 0 together with a node marks a scene-graph listener; `priorityOrder` tells the two
    // kinds apart by the node, not by the number.
    registerListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    ENGINE_CHECK(listener != nullptr, "Cannot add a null event listener.");
    ENGINE_CHECK(
        fixedPriority != 0,
        "Cannot add an event listener with fixed priority 0; that place belongs to the scene graph.");
    registerListener(listener, nullptr, fixedPriority);
}

// The listener has no node, so it is not paused or removed along with one; it stays until it is
// removed by listener, type or name, or with all the others. With priority 1 it is called after
// the negative priorities and the scene-graph listeners.
EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    // `create` returns null for an empty callback, and then nothing is registered.
    if (listener == nullptr) {
        return nullptr;
    }
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

bool EventDispatcher::registerListener(EventListener* listener, Node* node, int fixedPriority) {
    ENGINE_CHECK_RETURN(listener->checkAvailable(), false,
                        "Cannot add an event listener that lacks the callbacks its type needs.");
    // A listener has room for one node, one priority and one key. A second registration would
    // overwrite them, and `unregister` could then no longer find the first entries.
    ENGINE_CHECK_RETURN(!listener->_registered, false,
                        "Cannot add an event listener that is already registered; clone it instead.");
    // Balanced by the `release` at the end of `unregister`. The lists themselves hold plain
    // pointers.
    listener->retain();
    listener->_registered = true;
    listener->_node = node;
    listener->_fixedPriority = fixedPriority;
    listener->_paused = node != nullptr && !node->isRunning();
    // The number grows with each registration and is what `callable` compares with a dispatch's
    // mark. A listener that is removed and added again gets a new number, so a running dispatch
    // treats it as new.
    listener->_registrationOrder = _nextRegistrationOrder++;
    listener->_key = keyFor(listener);
    _listenersByKey[listener->_key].push_back(listener);
    // The kept order no longer covers all listeners of this key. Orders of other keys stay valid,
    // as the tree did not change.
    _orders.erase(listener->_key);
    if (node != nullptr) {
        _nodeListeners[node].push_back(listener);
    }
    return true;
}

// Takes the listener out of each place that `registerListener` put it in. The flag makes a second
// call do nothing, so the reference is given back once per registration.
void EventDispatcher::unregister(EventListener* listener) {
    if (!listener->_registered) {
        return;
    }
    // A running dispatch may still hold this listener in its snapshot; the cleared flag makes
    // `callable` reject it there.
    listener->_registered = false;
    // Claims belong to one registration. Left in place, they would let a listener that is added
    // again receive later phases of a touch it did not claim this time.
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
        static_cast<EventListenerTouchOneByOne*>(listener)->_claimedTouches.clear();
    }
    auto eraseFrom = [listener](ListenerList& list) {
        // Erasing this way keeps the remaining listeners in registration order, which the stable
        // sorts in `priorityOrder` depend on.
        list.erase(std::remove(list.begin(), list.end(), listener), list.end());
    };
    // The kept order holds plain pointers, so it has to go before the release below, which may
    // destroy the listener.
    _orders.erase(listener->_key);
    auto byKey = _listenersByKey.find(listener->_key);
    if (byKey != _listenersByKey.end()) {
        eraseFrom(byKey->second);
        // Empty lists are dropped, so the map does not grow with custom names or nodes that no
        // longer have listeners.
        if (byKey->second.empty()) {
            _listenersByKey.erase(byKey);
        }
    }
    if (listener->_node != nullptr) {
        auto byNode = _nodeListeners.find(listener->_node);
        if (byNode != _nodeListeners.end()) {
            eraseFrom(byNode->second);
            if (byNode->second.empty()) {
                _nodeListeners.erase(byNode);
            }
        }
        listener->_node = nullptr;
    }
    // This comes last because it may destroy the listener, unless a dispatch snapshot or another
    // owner still retains it.
    listener->release();
}

// --- removal ------------------------------------------------------------------------------------------

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener != nullptr) {
        unregister(listener);
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (node == nullptr) {
        return;
    }
    // The node may be in its destructor: it is only used as a key unless `recursive` asks for its children.
    auto found = _nodeListeners.find(node);
    if (found != _nodeListeners.end()) {
        // Works on a copy, because `unregister` erases from this very list and removes the map
        // entry once the list is empty, which would invalidate both the loop and `found`.
        ListenerList listeners = found->second;
        for (EventListener* listener : listeners) {
            unregister(listener);
        }
    }
    if (recursive) {
        // The child list is copied too, so the loop does not depend on the node's own list staying
        // unchanged while listeners are released.
        Vector<Node*> children = node->getChildren();
        for (Node* child : children) {
            removeEventListenersForTarget(child, true);
        }
    }
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    // Matches are gathered first, since `unregister` may erase entries of the map being walked.
    // The walk covers the whole map because custom listeners are spread over one key per event
    // name.
    ListenerList matching;
    for (auto& entry : _listenersByKey) {
        for (EventListener* listener : entry.second) {
            if (listener->getType() == type) {
                matching.push_back(listener);
            }
        }
    }
    for (EventListener* listener : matching) {
        unregister(listener);
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    auto found = _listenersByKey.find(customKey(eventName));
    if (found == _listenersByKey.end()) {
        return;
    }
    // A copy for the same reason as in the removal by node: the last `unregister` erases the list
    // that `found` points to.
    ListenerList listeners = found->second;
    for (EventListener* listener : listeners) {
        unregister(listener);
    }
}

void EventDispatcher::removeAllEventListeners() {
    // Gathers the pointers before removing anything, as the map shrinks with each key that runs
    // empty.
    ListenerList all;
    for (auto& entry : _listenersByKey) {
        all.insert(all.end(), entry.second.begin(), entry.second.end());
    }
    for (EventListener* listener : all) {
        unregister(listener);
    }
}

// Paused and disabled listeners count as well, since they remain registered.
size_t EventDispatcher::getCustomEventListenerCount(const std::string& eventName) const {
    auto found = _listenersByKey.find(customKey(eventName));
    return found == _listenersByKey.end() ? 0 : found->second.size();
}

// --- pause --------------------------------------------------------------------------------------------

void EventDispatcher::setPausedForTarget(Node* node, bool recursive, bool paused) {
    if (node == nullptr) {
        return;
    }
    auto found = _nodeListeners.find(node);
    if (found != _nodeListeners.end()) {
        // Only flags change here, so the list can be walked directly and the kept orders stay
        // valid. Listeners bound to the node later are not affected: they take their state from
        // `isRunning()` when they are registered.
        for (EventListener* listener : found->second) {
            listener->_paused = paused;
        }
    }
    if (recursive) {
        for (Node* child : node->getChildren()) {
            setPausedForTarget(child, true, paused);
        }
    }
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    setPausedForTarget(node, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    setPausedForTarget(node, recursive, false);
}

// --- order --------------------------------------------------------------------------------------------

bool EventDispatcher::takesPart(const EventListener* listener, bool claimersOnly) {
    // The enabled state is left to `callable`. So a disabled listener is in the snapshot and hears
    // the event if an earlier callback enables it, while a listener paused at snapshot time misses
    // the event even if a callback resumes it.
    if (listener->_paused) {
        return false;
    }
    return !claimersOnly ||
           (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE &&
            !static_cast<const EventListenerTouchOneByOne*>(listener)->_claimedTouches.empty());
}

// Filters the kept order into a list of its own. The caller needs that copy: a callback that adds
// or removes a listener of this key erases the kept order during the dispatch.
EventDispatcher::ListenerList EventDispatcher::collectInOrder(const std::string& key, bool claimersOnly) {
    ListenerList taking;
    auto found = _listenersByKey.find(key);
    // With none taking part (no claimer for a move, say), the order is not needed.
    if (found == _listenersByKey.end() || std::none_of(found->second.begin(), found->second.end(),
                                                       [claimersOnly](const EventListener* listener) {
                                                           return takesPart(listener, claimersOnly);
                                                       })) {
        return taking;
    }
    const ListenerList& ordered = orderOf(key, found->second);
    taking.reserve(ordered.size());
    for (EventListener* listener : ordered) {
        if (takesPart(listener, claimersOnly)) {
            taking.push_back(listener);
        }
    }
    return taking;
}

const EventDispatcher::ListenerList& EventDispatcher::orderOf(const std::string& key,
                                                              const ListenerList& registered) {
    // The order depends on which scene is running as well as on the tree, so both are compared. A
    // different scene makes the order stale even when the tree revision is the same.
    const Scene* running = Director::getInstance()->getRunningScene();
    auto kept = _orders.find(key);
    if (kept != _orders.end() && kept->second.scene == running &&
        kept->second.treeRevision == Node::getTreeRevision()) {
        return kept->second.listeners;
    }
    // Creates the entry or reuses the stale one. The reference stays valid while the order is
    // built, because `priorityOrder` is const and does not touch `_orders`.
    Order& order = _orders[key];
    order.listeners = priorityOrder(key, registered, running);
    order.scene = running;
    order.treeRevision = Node::getTreeRevision();
    return order.listeners;
}

// Builds three groups and joins them. For fixed priorities 2, -1, 1 and -5 plus two listeners on
// nodes, the result is -5, -1, the two node listeners with the front one first, then 1, 2.
EventDispatcher::ListenerList EventDispatcher::priorityOrder(const std::string& key,
                                                             const ListenerList& registered,
                                                             const Scene* running) const {
    ListenerList negative;
    ListenerList positive;
    size_t bound = 0;
    for (EventListener* listener : registered) {
        if (listener->_node == nullptr) {
            (listener->_fixedPriority < 0 ? negative : positive).push_back(listener);
        } else {
            ++bound;
        }
    }

    // Scene-graph listeners count only when their node is in the running scene's tree; one walk of that
    // tree in visit order, reversed, puts them front-most first.
    ListenerList sceneGraph;
    // Without listeners bound to a node the tree walk is skipped, and without a running scene the
    // bound listeners are left out of the order.
    if (bound != 0 && running != nullptr) {
        sceneGraph.reserve(bound);
        collectInVisitOrder(running, key, sceneGraph);
        // Say node A lies behind node B, A has listeners a1 and a2 in registration order, and B
        // has b1. The walk yields a2, a1, b1, and reversing gives b1, a1, a2: front node first,
        // registration order within a node.
        std::reverse(sceneGraph.begin(), sceneGraph.end());
        // When each global z is 0, sorting would change nothing, so it is skipped.
        bool anyGlobalZ = std::any_of(
            sceneGraph.begin(), sceneGraph.end(),
            [](const EventListener* listener) { return listener->_node->getGlobalZOrder() != 0.0f; });
        if (anyGlobalZ) {
            // Higher global z is drawn later, so it is asked first; the visit order stays among equals.
            std::stable_sort(sceneGraph.begin(), sceneGraph.end(),
                             [](const EventListener* a, const EventListener* b) {
                                 return a->_node->getGlobalZOrder() > b->_node->getGlobalZOrder();
                             });
        }
    }

    // The lists are in registration order, so stable sorts keep it among equals.
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->_fixedPriority < b->_fixedPriority;
    };
    // Lower numbers come first in both groups, so -5 precedes -1 and 1 precedes 2.
    std::stable_sort(negative.begin(), negative.end(), byPriority);
    std::stable_sort(positive.begin(), positive.end(), byPriority);
    ListenerList ordered;
    ordered.reserve(negative.size() + sceneGraph.size() + positive.size());
    ordered.insert(ordered.end(), negative.begin(), negative.end());
    ordered.insert(ordered.end(), sceneGraph.begin(), sceneGraph.end());
    ordered.insert(ordered.end(), positive.begin(), positive.end());
    return ordered;
}

// Visits a node's children with negative local z, then the node, then the other children. With
// children at -1, 0 and 3 the order is -1, the node, 0, 3.
void EventDispatcher::collectInVisitOrder(const Node* node, const std::string& key, ListenerList& out) const {
    const Vector<Node*>& children = node->getChildren();
    size_t i = 0;
    // Stops at the first child whose local z is not negative, so it relies on the negative ones
    // standing at the front of the list. `i` carries over to the second loop, so no child is
    // visited twice.
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) {
        collectInVisitOrder(children.at(i), key, out);
    }
    // The cast only makes the pointer fit the map's key type; the node is not changed through it.
    auto found = _nodeListeners.find(const_cast<Node*>(node));
    if (found != _nodeListeners.end()) {
        for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
            // A node's list mixes listeners of different keys, such as touch and keyboard, so it
            // is filtered here.
            if ((*it)->_key == key) {
                out.push_back(*it);
            }
        }
    }
    for (; i < children.size(); ++i) {
        collectInVisitOrder(children.at(i), key, out);
    }
}

// --- dispatch -----------------------------------------------------------------------------------------

bool EventDispatcher::callable(const EventListener* listener, uint64_t mark) {
    // Checked again right before a call, as earlier callbacks of the same dispatch may have
    // changed these states. With a mark of 7, a listener added by a callback gets number 7 or
    // higher and has to wait for the next event.
    return listener->_registered && !listener->_paused && listener->_enabled &&
           listener->_registrationOrder < mark;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (event == nullptr) {
        return;
    }
    if (!_enabled) {
        // Still forget ended touches, so that no listener keeps a claim on a touch object about to go.
        if (event->getType() == Event::Type::TOUCH) {
            auto* touchEvent = static_cast<EventTouch*>(event);
            if (touchEvent->getEventCode() == EventTouch::EventCode::ENDED ||
                touchEvent->getEventCode() == EventTouch::EventCode::CANCELLED) {
                forgetTouches(touchEvent->getTouches());
            }
        }
        return;
    }
    // Clears the result of an earlier dispatch, so the same event object can be sent again.
    event->_stopped = false;
    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        event->_currentTarget = nullptr;
        return;
    }
    // Touch events have already left above. What is not a keyboard event is treated as a custom
    // one, so the cast requires an `EventCustom`.
    std::string key = event->getType() == Event::Type::KEYBOARD
                          ? std::string(KEYBOARD_KEY)
                          : customKey(static_cast<EventCustom*>(event)->getEventName());
    const uint64_t mark = _nextRegistrationOrder;
    // The guard holds the listeners until the dispatch ends, so one that a callback removes can
    // still be examined by `callable`.
    const RetainListGuard<EventListener> listeners(collectInOrder(key));
    for (EventListener* listener : listeners.items()) {
        if (!callable(listener, mark) || !listener->_onEvent) {
            continue;
        }
        // Null for fixed-priority listeners, which have no node.
        event->_currentTarget = listener->_node;
        listener->_onEvent(event);
        if (event->isStopped()) {
            break;
        }
    }
    // The target has a meaning only during a callback, so it is reset both after a full run and
    // after a stop.
    event->_currentTarget = nullptr;
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* data) {
    // The event lives on the stack, so a callback must not keep a pointer to it after returning.
    EventCustom event(eventName);
    event.setUserData(data);
    dispatchEvent(&event);
}

// A touch event goes through two passes: first each touch alone to the one-by-one listeners, then the
// touches none of them swallowed, together, to the all-at-once listeners.
void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    using Code = EventTouch::EventCode;
    const Code code = event->getEventCode();
    const uint64_t mark = _nextRegistrationOrder;
    // Began goes to the listeners that may claim the touch; the later phases need only those
    // already holding a claim. A move with no claimer therefore skips ordering the one-by-one
    // listeners.
    const RetainListGuard<EventListener> oneByOne(collectInOrder(ONE_BY_ONE_KEY, code != Code::BEGAN));
    // Taken before the first pass runs, so both passes use the listeners as they stood when the
    // event arrived, whatever the one-by-one callbacks change.
    const RetainListGuard<EventListener> allAtOnce(collectInOrder(ALL_AT_ONCE_KEY));
    // Copied up front, so the clean-up below covers the touches that came in even if a handler
    // changes the event's list.
    const std::vector<Touch*> touches = event->getTouches();
    std::vector<Touch*> unswallowed;
    if (dispatchOneByOne(event, oneByOne.items(), mark, unswallowed) && !unswallowed.empty()) {
        dispatchAllAtOnce(event, allAtOnce.items(), mark, unswallowed);
    }
    // Runs even when the event was stopped. Claims left with listeners that were not reached, or
    // that were paused or disabled, are cleared here.
    if (code == Code::ENDED || code == Code::CANCELLED) {
        forgetTouches(touches);
    }
}

bool EventDispatcher::dispatchOneByOne(EventTouch* event, const ListenerList& listeners, uint64_t mark,
                                       std::vector<Touch*>& unswallowed) {
    const std::vector<Touch*> touches = event->getTouches();  // a handler may change the event's list
    for (Touch* touch : touches) {
        bool swallowed = false;
        for (EventListener* base : listeners) {
            auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
            if (!callable(listener, mark)) {
                continue;
            }
            event->_currentTarget = listener->_node;
            swallowed = offerTouch(listener, touch, event);
            // A stop ends the whole event: the remaining touches are not offered, and the false
            // result also cancels the all-at-once pass.
            if (event->isStopped()) {
                return false;
            }
            // Swallowing ends the search for this touch only. With touches t1 and t2 and a
            // listener that swallows just t1, `unswallowed` ends up holding t2.
            if (swallowed) {
                break;
            }
        }
        if (!swallowed) {
            unswallowed.push_back(touch);
        }
    }
    return true;
}

bool EventDispatcher::offerTouch(EventListenerTouchOneByOne* listener, Touch* touch, EventTouch* event) {
    using Code = EventTouch::EventCode;
    const Code code = event->getEventCode();
    if (code == Code::BEGAN) {
        // A copy of the callback is called, so the code being run stays alive if the callback
        // replaces the listener's own.
        auto began = listener->onTouchBegan;
        bool claimed = began && began(touch, event);
        // If the callback removed the listener, `unregister` has already cleared its claims, and
        // adding one now would leave it behind on an unregistered listener.
        if (claimed && listener->isRegistered()) {
            listener->_claimedTouches.push_back(touch);
        }
        // Claiming and swallowing are separate: a listener that claims without swallowing gets the
        // later phases, while the listeners after it are still offered the touch.
        return claimed && listener->isSwallowTouches();
    }
    auto& claims = listener->_claimedTouches;
    auto claim = std::find(claims.begin(), claims.end(), touch);
    if (claim == claims.end()) {
        return false;
    }
    std::function<void(Touch*, Event*)> handler;
    if (code == Code::MOVED) {
        handler = listener->onTouchMoved;
    } else {
        // The claim goes before the handler runs. The handler may remove the listener, which
        // clears the list and would make `claim` invalid.
        claims.erase(claim);
        handler = code == Code::ENDED ? listener->onTouchEnded : listener->onTouchCancelled;
    }
    if (handler) {
        handler(touch, event);
    }
    // A claimed touch is swallowed in the later phases even when there is no handler for the
    // phase, so its moves do not reach listeners further down.
    return listener->isSwallowTouches();
}

void EventDispatcher::dispatchAllAtOnce(EventTouch* event, const ListenerList& listeners, uint64_t mark,
                                        const std::vector<Touch*>& touches) {
    using Code = EventTouch::EventCode;
    for (EventListener* base : listeners) {
        auto* listener = static_cast<EventListenerTouchAllAtOnce*>(base);
        if (!callable(listener, mark)) {
            continue;
        }
        // Held as a copy, like the one-by-one callbacks, so a handler may replace itself while it
        // runs.
        std::function<void(const std::vector<Touch*>&, Event*)> handler;
        switch (event->getEventCode()) {
            case Code::BEGAN:
                handler = listener->onTouchesBegan;
                break;
            case Code::MOVED:
                handler = listener->onTouchesMoved;
                break;
            case Code::ENDED:
                handler = listener->onTouchesEnded;
                break;
            case Code::CANCELLED:
                handler = listener->onTouchesCancelled;
                break;
        }
        if (!handler) {
            continue;
        }
        event->_currentTarget = listener->_node;
        // The handler gets the unswallowed touches as its argument. The event's own list is not
        // narrowed to match, so the two can differ.
        handler(touches, event);
        if (event->isStopped()) {
            break;
        }
    }
}

void EventDispatcher::forgetTouches(const std::vector<Touch*>& touches) {
    auto found = _listenersByKey.find(ONE_BY_ONE_KEY);
    if (found == _listenersByKey.end()) {
        return;
    }
    // Goes through the registered listeners, not a snapshot, so paused and disabled ones are
    // covered. Claims are compared by address, so a leftover one could match a later touch object
    // placed at the same address.
    for (EventListener* base : found->second) {
        auto& claims = static_cast<EventListenerTouchOneByOne*>(base)->_claimedTouches;
        for (Touch* touch : touches) {
            claims.erase(std::remove(claims.begin(), claims.end(), touch), claims.end());
        }
    }
}

}  // namespace engine

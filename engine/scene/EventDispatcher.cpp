// Event dispatch. Each dispatch takes a retained snapshot of the listeners that take part, in priority
// order, and skips, at call time, those removed, paused, disabled or registered after the snapshot; so a
// callback may add or remove listeners or destroy nodes freely. Scene-graph order is computed from the
// tree on every dispatch, from the listeners' nodes only (the cost follows the listeners, not the scene).
#include "engine/scene/EventDispatcher.h"

#include <algorithm>
#include <tuple>

#include "engine/base/Check.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventCustom.h"
#include "engine/scene/EventListenerCustom.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/EventTouch.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

const char* const kOneByOneKey = "touch-one-by-one";
const char* const kAllAtOnceKey = "touch-all-at-once";
const char* const kKeyboardKey = "keyboard";
const char* const kCustomPrefix = "custom:";

std::string customKey(const std::string& eventName) {
    return kCustomPrefix + eventName;
}

// One step of a node's place in the draw order: the class puts negative-z children (0) before the node
// itself (1) and the other children (2); siblings then compare by local z and order of arrival.
using DrawStep = std::tuple<int, int, unsigned>;

// The draw position of `node` within its tree, as the steps from the root down, ended by the node itself.
// Comparing two such paths lexicographically gives their visit order.
std::vector<DrawStep> drawPath(const Node* node) {
    std::vector<DrawStep> path;
    path.emplace_back(1, 0, 0u);
    for (const Node* n = node; n->getParent() != nullptr; n = n->getParent()) {
        int z = n->getLocalZOrder();
        path.emplace_back(z < 0 ? 0 : 2, z, n->getOrderOfArrival());
    }
    std::reverse(path.begin(), path.end());
    return path;
}

struct SceneGraphEntry {
    EventListener* listener;
    float globalZ;
    size_t pathIndex;
};

}  // namespace

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

std::string EventDispatcher::keyFor(const EventListener* listener) {
    switch (listener->getType()) {
        case EventListener::Type::TOUCH_ONE_BY_ONE:
            return kOneByOneKey;
        case EventListener::Type::TOUCH_ALL_AT_ONCE:
            return kAllAtOnceKey;
        case EventListener::Type::KEYBOARD:
            return kKeyboardKey;
        case EventListener::Type::CUSTOM:
            return customKey(static_cast<const EventListenerCustom*>(listener)->getEventName());
    }
    return {};
}

// --- registration -------------------------------------------------------------------------------------

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    ENGINE_CHECK(listener != nullptr, "Cannot add a null event listener.");
    ENGINE_CHECK(node != nullptr, "Cannot bind an event listener to a null node.");
    registerListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    ENGINE_CHECK(listener != nullptr, "Cannot add a null event listener.");
    ENGINE_CHECK(
        fixedPriority != 0,
        "Cannot add an event listener with fixed priority 0; that place belongs to the scene graph.");
    registerListener(listener, nullptr, fixedPriority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    if (listener == nullptr) {
        return nullptr;
    }
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

bool EventDispatcher::registerListener(EventListener* listener, Node* node, int fixedPriority) {
    ENGINE_CHECK_RETURN(listener->checkAvailable(), false,
                        "Cannot add an event listener that lacks the callbacks its type needs.");
    ENGINE_CHECK_RETURN(!listener->_registered, false,
                        "Cannot add an event listener that is already registered; clone it instead.");
    listener->retain();
    listener->_registered = true;
    listener->_node = node;
    listener->_fixedPriority = fixedPriority;
    listener->_paused = node != nullptr && !node->isRunning();
    listener->_registrationOrder = _nextRegistrationOrder++;
    _listenersByKey[keyFor(listener)].push_back(listener);
    if (node != nullptr) {
        _nodeListeners[node].push_back(listener);
    }
    return true;
}

void EventDispatcher::unregister(EventListener* listener) {
    if (!listener->_registered) {
        return;
    }
    listener->_registered = false;
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
        static_cast<EventListenerTouchOneByOne*>(listener)->_claimedTouches.clear();
    }
    auto eraseFrom = [listener](ListenerList& list) {
        list.erase(std::remove(list.begin(), list.end(), listener), list.end());
    };
    auto byKey = _listenersByKey.find(keyFor(listener));
    if (byKey != _listenersByKey.end()) {
        eraseFrom(byKey->second);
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
        ListenerList listeners = found->second;
        for (EventListener* listener : listeners) {
            unregister(listener);
        }
    }
    if (recursive) {
        Vector<Node*> children = node->getChildren();
        for (Node* child : children) {
            removeEventListenersForTarget(child, true);
        }
    }
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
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
    ListenerList listeners = found->second;
    for (EventListener* listener : listeners) {
        unregister(listener);
    }
}

void EventDispatcher::removeAllEventListeners() {
    ListenerList all;
    for (auto& entry : _listenersByKey) {
        all.insert(all.end(), entry.second.begin(), entry.second.end());
    }
    for (EventListener* listener : all) {
        unregister(listener);
    }
}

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

EventDispatcher::ListenerList EventDispatcher::collectInOrder(const std::string& key) const {
    ListenerList ordered;
    auto found = _listenersByKey.find(key);
    if (found == _listenersByKey.end()) {
        return ordered;
    }
    ListenerList negative;
    ListenerList positive;
    std::vector<SceneGraphEntry> sceneGraph;
    std::vector<std::vector<DrawStep>> paths;
    std::unordered_map<const Node*, size_t> pathOfNode;
    const Scene* running = Director::getInstance()->getRunningScene();

    for (EventListener* listener : found->second) {
        Node* node = listener->_node;
        if (node == nullptr) {
            (listener->_fixedPriority < 0 ? negative : positive).push_back(listener);
            continue;
        }
        if (listener->_paused || running == nullptr || node->getScene() != running) {
            continue;
        }
        auto known = pathOfNode.find(node);
        size_t pathIndex;
        if (known != pathOfNode.end()) {
            pathIndex = known->second;
        } else {
            pathIndex = paths.size();
            paths.push_back(drawPath(node));
            pathOfNode.emplace(node, pathIndex);
        }
        sceneGraph.push_back({listener, node->getGlobalZOrder(), pathIndex});
    }

    // The lists are in registration order, so stable sorts keep it among equals.
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->_fixedPriority < b->_fixedPriority;
    };
    std::stable_sort(negative.begin(), negative.end(), byPriority);
    std::stable_sort(positive.begin(), positive.end(), byPriority);
    // Front-most first: higher global z first, then later in the visit order first.
    std::stable_sort(sceneGraph.begin(), sceneGraph.end(),
                     [&paths](const SceneGraphEntry& a, const SceneGraphEntry& b) {
                         if (a.globalZ != b.globalZ) {
                             return a.globalZ > b.globalZ;
                         }
                         return paths[b.pathIndex] < paths[a.pathIndex];
                     });

    ordered.reserve(negative.size() + sceneGraph.size() + positive.size());
    ordered.insert(ordered.end(), negative.begin(), negative.end());
    for (const SceneGraphEntry& entry : sceneGraph) {
        ordered.push_back(entry.listener);
    }
    ordered.insert(ordered.end(), positive.begin(), positive.end());
    for (EventListener* listener : ordered) {
        listener->retain();
    }
    return ordered;
}

void EventDispatcher::releaseAll(ListenerList& listeners) {
    for (EventListener* listener : listeners) {
        listener->release();
    }
    listeners.clear();
}

// --- dispatch -----------------------------------------------------------------------------------------

bool EventDispatcher::callable(const EventListener* listener, uint64_t mark) {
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
    event->_stopped = false;
    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        event->_currentTarget = nullptr;
        return;
    }
    std::string key = event->getType() == Event::Type::KEYBOARD
                          ? std::string(kKeyboardKey)
                          : customKey(static_cast<EventCustom*>(event)->getEventName());
    const uint64_t mark = _nextRegistrationOrder;
    ListenerList listeners = collectInOrder(key);
    for (EventListener* listener : listeners) {
        if (!callable(listener, mark) || !listener->_onEvent) {
            continue;
        }
        event->_currentTarget = listener->_node;
        listener->_onEvent(event);
        if (event->isStopped()) {
            break;
        }
    }
    event->_currentTarget = nullptr;
    releaseAll(listeners);
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* data) {
    EventCustom event(eventName);
    event.setUserData(data);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    using Code = EventTouch::EventCode;
    const Code code = event->getEventCode();
    const uint64_t mark = _nextRegistrationOrder;
    ListenerList oneByOne = collectInOrder(kOneByOneKey);
    ListenerList allAtOnce = collectInOrder(kAllAtOnceKey);
    const std::vector<Touch*> touches = event->getTouches();
    std::vector<Touch*> unswallowed;
    bool stopped = false;

    for (Touch* touch : touches) {
        if (stopped) {
            break;
        }
        bool swallowed = false;
        for (EventListener* base : oneByOne) {
            auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
            if (!callable(listener, mark)) {
                continue;
            }
            event->_currentTarget = listener->_node;
            if (code == Code::BEGAN) {
                auto began = listener->onTouchBegan;
                bool claimed = began && began(touch, event);
                if (claimed && listener->isRegistered()) {
                    listener->_claimedTouches.push_back(touch);
                }
                swallowed = claimed && listener->isSwallowTouches();
            } else {
                auto& claims = listener->_claimedTouches;
                auto claim = std::find(claims.begin(), claims.end(), touch);
                if (claim == claims.end()) {
                    continue;
                }
                std::function<void(Touch*, Event*)> handler;
                if (code == Code::MOVED) {
                    handler = listener->onTouchMoved;
                } else {
                    claims.erase(claim);
                    handler = code == Code::ENDED ? listener->onTouchEnded : listener->onTouchCancelled;
                }
                if (handler) {
                    handler(touch, event);
                }
                swallowed = listener->isSwallowTouches();
            }
            if (event->isStopped()) {
                stopped = true;
                break;
            }
            if (swallowed) {
                break;
            }
        }
        if (!swallowed) {
            unswallowed.push_back(touch);
        }
    }

    if (!stopped && !unswallowed.empty()) {
        for (EventListener* base : allAtOnce) {
            auto* listener = static_cast<EventListenerTouchAllAtOnce*>(base);
            if (!callable(listener, mark)) {
                continue;
            }
            std::function<void(const std::vector<Touch*>&, Event*)> handler;
            switch (code) {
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
            handler(unswallowed, event);
            if (event->isStopped()) {
                break;
            }
        }
    }

    if (code == Code::ENDED || code == Code::CANCELLED) {
        forgetTouches(touches);
    }
    releaseAll(oneByOne);
    releaseAll(allAtOnce);
}

void EventDispatcher::forgetTouches(const std::vector<Touch*>& touches) {
    auto found = _listenersByKey.find(kOneByOneKey);
    if (found == _listenersByKey.end()) {
        return;
    }
    for (EventListener* base : found->second) {
        auto& claims = static_cast<EventListenerTouchOneByOne*>(base)->_claimedTouches;
        for (Touch* touch : touches) {
            claims.erase(std::remove(claims.begin(), claims.end(), touch), claims.end());
        }
    }
}

}  // namespace engine

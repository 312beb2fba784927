// The scene-graph node. Engine thread only. Children are walked through retained snapshots wherever a
// callback may run (enter, exit, clean-up, visit), so callbacks may change the tree; nodes that left the
// walked parent meanwhile are skipped. Actions, schedules and listeners are reached through the director.
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Check.h"
#include "engine/base/Log.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/ChildSnapshot.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {

// Keeps a tree of nodes and moves state through it in different ways. Geometry setters only mark a
// node dirty; its matrix is rebuilt when next asked for, and visit() multiplies matrices on the
// way down. Opacity and colour are instead pushed to the descendants at once. insertChild() and
// detachChild() link and unlink children and send enter and exit notices when the parent is
// running. Order changes only set a flag, and sortAllChildren() sorts by local z and then by the
// arrival number handed out here before order matters.
unsigned nextOrderOfArrival() {
    static unsigned counter = 0;
    return ++counter;
}

// Null when there is no director or it has no scheduler, for example when a node dies late in
// shutdown. Callers have to test the result; the same holds for the two helpers below.
Scheduler* scheduler() {
    Director* director = Director::existingInstance();
    return director ? director->getScheduler() : nullptr;
}
ActionManager* actionManager() {
    Director* director = Director::existingInstance();
    return director ? director->getActionManager() : nullptr;
}
EventDispatcher* eventDispatcher() {
    Director* director = Director::existingInstance();
    return director ? director->getEventDispatcher() : nullptr;
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    // A node can die without clean-up (never added, or removed without it): nothing may keep calling it.
    if (Scheduler* s = scheduler()) {
        s->unscheduleAllForTarget(this);
    }
    if (EventDispatcher* d = eventDispatcher()) {
        d->removeEventListenersForTarget(this);
    }
    // A child held by another owner outlives this node, so its parent pointer must be cleared or
    // it would dangle.
    for (Node* child : _children) {
        child->_parent = nullptr;
    }
    if (!_children.empty()) {
        treeChanged();
    }
    _children.clear();
    clearRetained(_userObject);
    clearRetained(_programStateObject);
    _programState = nullptr;
}

bool Node::init() {
    return true;
}

// --- geometry --------------------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    // Comes before the equality test: setting the position the node already has must still end
    // normalized mode, or the next resize of the parent would move the node again.
    _usingNormalizedPosition = false;
    if (_position == position) {
        return;
    }
    _position = position;
    markTransformDirty();
}

void Node::setNormalizedPosition(const Vec2& position) {
    _normalizedPosition = position;
    _usingNormalizedPosition = true;
    // Does nothing without a parent; insertChild() applies the stored fraction once there is one.
    applyNormalizedPosition();
}

void Node::applyNormalizedPosition() {
    if (!_usingNormalizedPosition || !_parent) {
        return;
    }
    const Size& size = _parent->getContentSize();
    // A normalized position of (0.5, 0.25) in a 200 x 100 parent gives (100, 25).
    Vec2 position(_normalizedPosition.x * size.width, _normalizedPosition.y * size.height);
    // visit() comes through here each time, so an unchanged result must not mark the node dirty.
    if (position != _position) {
        _position = position;
        markTransformDirty();
    }
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (_anchorPoint == anchor) {
        return;
    }
    _anchorPoint = anchor;
    // The anchor is cached in points and depends on the content size as well, so setContentSize()
    // recomputes it too. Anchor (0.5, 0.5) on a 200 x 100 node gives (100, 50).
    _anchorPointInPoints = Vec2(anchor.x * _contentSize.width, anchor.y * _contentSize.height);
    markTransformDirty();
    // The size hook also runs for a new anchor, after the cached point is up to date.
    onContentSizeChanged();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (_ignoreAnchorPointForPosition == ignore) {
        return;
    }
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (_contentSize == size) {
        return;
    }
    _contentSize = size;
    _anchorPointInPoints = Vec2(_anchorPoint.x * size.width, _anchorPoint.y * size.height);
    markTransformDirty();
    // Direct children with a normalized position depend on this size; for the others the call
    // returns at once.
    for (Node* child : _children) {
        child->applyNormalizedPosition();
    }
    onContentSizeChanged();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    if (_scaleX == scaleX) {
        return;
    }
    _scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    if (_scaleY == scaleY) {
        return;
    }
    _scaleY = scaleY;
    markTransformDirty();
}

float Node::getScale() const {
    ENGINE_ASSERT(_scaleX == _scaleY, "Node::getScale needs equal x and y scales; answering the x scale");
    return _scaleX;
}

void Node::setRotation(float degrees) {
    // Both angles must match to skip the work: after setRotationSkewX(30) alone, setRotation(30)
    // still has to turn the other axis.
    if (_rotationX == degrees && _rotationY == degrees) {
        return;
    }
    _rotationX = _rotationY = degrees;
    markTransformDirty();
}

void Node::setRotationSkewX(float degrees) {
    if (_rotationX == degrees) {
        return;
    }
    _rotationX = degrees;
    markTransformDirty();
}

void Node::setRotationSkewY(float degrees) {
    if (_rotationY == degrees) {
        return;
    }
    _rotationY = degrees;
    markTransformDirty();
}

// Skew enters the matrix as a tangent, so angles near 90 degrees give enormous values.
void Node::setSkewX(float degrees) {
    if (_skewX == degrees) {
        return;
    }
    _skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    if (_skewY == degrees) {
        return;
    }
    _skewY = degrees;
    markTransformDirty();
}

// --- appearance ------------------------------------------------------------------------------------------

void Node::setVisible(bool visible) {
    if (_visible == visible) {
        return;
    }
    _visible = visible;
}

// The visible flag is not passed down to children, so a node can be visible itself and still be
// hidden by an ancestor; this walks up to find out.
bool Node::isVisibleWithAncestors() const {
    for (const Node* node = this; node; node = node->_parent) {
        if (!node->_visible) {
            return false;
        }
    }
    return true;
}

void Node::setOpacity(uint8_t opacity) {
    // The node's own opacity is kept apart from the displayed one, so the product can be formed
    // again whenever an ancestor changes.
    _realOpacity = opacity;
    updateCascadeOpacity();
}

void Node::updateCascadeOpacity() {
    uint8_t parentOpacity = 255;
    // A node without a parent, or under one that does not cascade, is treated as if the parent
    // were fully opaque.
    if (_parent && _parent->isCascadeOpacityEnabled()) {
        parentOpacity = _parent->getDisplayedOpacity();
    }
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is formed as an int, so 255 * 255 does not overflow, and the division rounds
    // down: 128 under 128 gives 16384 / 255 = 64.
    _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255);
    // Descent stops at the first node that does not cascade; what lies below it does not depend on
    // the opacity above.
    if (_cascadeOpacity) {
        for (Node* child : _children) {
            child->updateDisplayedOpacity(_displayedOpacity);
        }
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacity == enabled) {
        return;
    }
    _cascadeOpacity = enabled;
    if (enabled) {
        updateCascadeOpacity();
    } else {
        // Takes this node's share out of the children again. Its own displayed opacity stays,
        // since that depends on its parent.
        for (Node* child : _children) {
            child->updateDisplayedOpacity(255);
        }
    }
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    updateCascadeColor();
}

void Node::updateCascadeColor() {
    Color3B parentColor = Color3B::WHITE;
    if (_parent && _parent->isCascadeColorEnabled()) {
        parentColor = _parent->getDisplayedColor();
    }
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Each channel is scaled like opacity: 200 under 100 gives 20000 / 255 = 78. A white parent
    // leaves the colour unchanged.
    _displayedColor = Color3B(static_cast<uint8_t>(_realColor.r * parentColor.r / 255),
                              static_cast<uint8_t>(_realColor.g * parentColor.g / 255),
                              static_cast<uint8_t>(_realColor.b * parentColor.b / 255));
    if (_cascadeColor) {
        for (Node* child : _children) {
            child->updateDisplayedColor(_displayedColor);
        }
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColor == enabled) {
        return;
    }
    _cascadeColor = enabled;
    if (enabled) {
        updateCascadeColor();
    } else {
        // White is the neutral parent colour, so the children return to their own colours.
        for (Node* child : _children) {
            child->updateDisplayedColor(Color3B::WHITE);
        }
    }
}

void Node::setUserObject(Ref* object) {
    setRetained(_userObject, object);
}

// --- z-order ---------------------------------------------------------------------------------------------

void Node::setLocalZOrder(int z) {
    if (_localZOrder == z) {
        return;
    }
    if (_parent) {
        // Goes through the parent, which has to learn that its order is stale. Without a parent
        // the value is just stored; addChild(child) without a z uses it later.
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

// Global z plays no part in the order of siblings, so no sort is requested here.
void Node::setGlobalZOrder(float z) {
    if (_globalZOrder == z) {
        return;
    }
    _globalZOrder = z;
    treeChanged();
}

// --- children --------------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // A null child is passed on with z 0, so that insertChild() reports it.
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    ENGINE_CHECK(child, "Node::addChild was given no child.");
    // insertChild() will refuse a child that has a parent, so such a child keeps its old tag.
    // Setting the tag before insertion lets onEnter() see it.
    if (!child->_parent) {
        child->setTag(tag);
    }
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    ENGINE_CHECK(child, "Node::addChild was given no child.");
    if (!child->_parent) {
        child->setName(name);
    }
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    ENGINE_CHECK(child, "Node::addChild was given no child.");
    ENGINE_CHECK(!child->_parent, "Node::addChild refused a child that already has a parent.");
    // The walk starts at this node, so it catches adding a node to itself as well as to a
    // descendant. A loop would make the walks up the parents, such as getScene(), run forever.
    for (const Node* ancestor = this; ancestor; ancestor = ancestor->_parent) {
        ENGINE_CHECK(ancestor != child, "Node::addChild refused to add a node under itself.");
    }
    _children.pushBack(child);
    _reorderChildDirty = true;
    treeChanged();
    child->_localZOrder = z;
    child->_orderOfArrival = nextOrderOfArrival();
    child->_parent = this;
    // The local matrix may be the same, but the place in the world is not; the mark makes the next
    // visit report a change.
    child->markTransformDirty();
    // Needs `_parent` set above, because the position is computed from the parent's size.
    child->applyNormalizedPosition();
    if (_cascadeOpacity) {
        child->updateDisplayedOpacity(_displayedOpacity);
    }
    if (_cascadeColor) {
        child->updateDisplayedColor(_displayedColor);
    }
    // Comes last, so onEnter() finds the child fully linked, with its order, opacity and colour in
    // place.
    if (_running) {
        child->onEnter();
        // onEnter() may have moved the child, so the parent is tested again. While this node's own
        // transition is still running, the child gets the notice later, together with its
        // siblings.
        if (_transitionFinished && child->_parent == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

// Sorts first, so callers see drawing order. The reference is to the live list, so adding or
// removing children while looping over it is not allowed.
const Vector<Node*>& Node::getChildren() const {
    sortAllChildren();
    return _children;
}

// Looks at direct children only. If several share a tag, the first in drawing order is answered.
Node* Node::getChildByTag(int tag) const {
    ENGINE_CHECK_RETURN(tag != INVALID_TAG, nullptr, "Node::getChildByTag was given the invalid tag.");
    sortAllChildren();
    for (Node* child : _children) {
        if (child->_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    ENGINE_CHECK_RETURN(!name.empty(), nullptr, "Node::getChildByName was given an empty name.");
    sortAllChildren();
    for (Node* child : _children) {
        if (child->_name == name) {
            return child;
        }
    }
    return nullptr;
}

// Searches depth first, starting with this node: a match below the first child is found before the
// second child is looked at. Unlike getChildByName(), it does not refuse an empty name.
Node* Node::findByName(const std::string& name) {
    if (_name == name) {
        return this;
    }
    sortAllChildren();
    for (Node* child : _children) {
        if (Node* found = child->findByName(name)) {
            return found;
        }
    }
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    // A null child or a child of another node is ignored silently, so removing twice does no harm.
    if (!child || child->_parent != this) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        log("Node::removeChildByTag found no child with tag %d.", tag);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    } else {
        log("Node::removeChildByName found no child named '%s'.", name.c_str());
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    RetainGuard keep(child);  // the notices below may drop the last other reference
    // The exit notices and the clean-up run while the child is still linked, so their handlers can
    // still reach the parent and the scene.
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without clean-up, actions, schedules and listeners stay registered, paused by onExit(), and
    // continue when the node enters again.
    if (cleanup) {
        child->cleanup();
    }
    if (child->_parent == this) {  // a notice may have moved it already
        child->_parent = nullptr;
        child->markTransformDirty();
        if (_cascadeOpacity) {
            // The child no longer has a parent to dim it, so its displayed opacity is its own
            // again.
            child->updateDisplayedOpacity(255);
        }
        if (_cascadeColor) {
            child->updateDisplayedColor(Color3B::WHITE);
        }
        _children.eraseObject(child);
        treeChanged();
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Works on the children present now; those added by a callback during the removal stay.
    ChildSnapshot snapshot(_children);
    for (Node* child : snapshot.items()) {
        if (child->_parent == this) {
            detachChild(child, cleanup);
        }
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) {
        _parent->removeChild(this, cleanup);
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    ENGINE_CHECK(child && child->_parent == this,
                 "Node::reorderChild was given a node that is not its child.");
    child->_localZOrder = localZOrder;
    // A new arrival number puts the child behind siblings with the same z. With A and B both at 0,
    // reordering A to 0 makes it draw after B. setLocalZOrder() returns early in that case and
    // keeps the order.
    child->_orderOfArrival = nextOrderOfArrival();
    _reorderChildDirty = true;
    treeChanged();
}

// Const because readers call it; it changes only the stored order and the flag.
void Node::sortAllChildren() const {
    if (!_reorderChildDirty) {
        return;
    }
    std::sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) {
            return a->_localZOrder < b->_localZOrder;
        }
        // Breaks ties by arrival, which std::sort would not keep by itself. Children (z 0, arrival
        // 5), (z -1, arrival 9) and (z 0, arrival 2) end up with arrivals 9, 2, 5.
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _reorderChildDirty = false;
}

// --- life cycle ------------------------------------------------------------------------------------------

void Node::onEnter() {
    _transitionFinished = false;
    // Set before the children are told: a child added by one of their callbacks then enters
    // through insertChild(), and as it is not in the snapshot it does not enter twice. Overrides
    // must call this base method, or the node does not count as running and its children are not
    // entered.
    _running = true;
    resume();
    ChildSnapshot snapshot(_children);
    for (Node* child : snapshot.items()) {
        if (child->_parent == this) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    _transitionFinished = true;
    ChildSnapshot snapshot(_children);
    for (Node* child : snapshot.items()) {
        if (child->_parent == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

// Changes no state of its own; the node keeps running until onExit().
void Node::onExitTransitionDidStart() {
    ChildSnapshot snapshot(_children);
    for (Node* child : snapshot.items()) {
        if (child->_parent == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit() {
    _transitionFinished = false;
    // Cleared before the children are told, so a child added during their callbacks is not entered
    // into a node that is leaving.
    _running = false;
    // Only pauses; dropping actions and schedules is left to cleanup(), so a node can leave and
    // come back.
    pause();
    ChildSnapshot snapshot(_children);
    for (Node* child : snapshot.items()) {
        if (child->_parent == this) {
            child->onExit();
        }
    }
}

// Works through the whole subtree, whether or not the nodes are running.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (EventDispatcher* d = eventDispatcher()) {
        d->removeEventListenersForTarget(this);
    }
    ChildSnapshot snapshot(_children);
    for (Node* child : snapshot.items()) {
        if (child->_parent == this) {
            child->cleanup();
        }
    }
}

Scene* Node::getScene() const {
    const Node* top = this;
    while (top->_parent) {
        top = top->_parent;
    }
    // The cast gives null when the topmost node is not a scene, as in a tree that has not been
    // added to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(top));
}

// Affects this node alone. Children continue unless they are paused themselves, as onExit() does
// for each of them.
void Node::pause() {
    if (Scheduler* s = scheduler()) {
        s->pauseTarget(this);
    }
    if (ActionManager* m = actionManager()) {
        m->pauseTarget(this);
    }
    if (EventDispatcher* d = eventDispatcher()) {
        d->pauseEventListenersForTarget(this);
    }
}

void Node::resume() {
    if (Scheduler* s = scheduler()) {
        s->resumeTarget(this);
    }
    if (ActionManager* m = actionManager()) {
        m->resumeTarget(this);
    }
    if (EventDispatcher* d = eventDispatcher()) {
        d->resumeEventListenersForTarget(this);
    }
}

// --- actions ---------------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    ENGINE_CHECK_RETURN(action, nullptr, "Node::runAction was given no action.");
    ActionManager* m = Director::getInstance()->getActionManager();
    ENGINE_CHECK_RETURN(m, nullptr, "Node::runAction was called while the engine shuts down; ignored.");
    // Started paused when the node is not running; resume() in onEnter() then sets it going.
    m->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() {
    if (ActionManager* m = actionManager()) {
        m->removeAllActionsFromTarget(this);
    }
}

void Node::stopAction(Action* action) {
    if (ActionManager* m = actionManager()) {
        m->removeAction(action);
    }
}

void Node::stopActionByTag(int tag) {
    if (ActionManager* m = actionManager()) {
        m->removeActionByTag(tag, this);
    }
}

void Node::stopAllActionsByTag(int tag) {
    if (ActionManager* m = actionManager()) {
        m->removeAllActionsByTag(tag, this);
    }
}

Action* Node::getActionByTag(int tag) const {
    ActionManager* m = actionManager();
    return m ? m->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    ActionManager* m = actionManager();
    return m ? m->getNumberOfRunningActionsInTarget(this) : 0;
}

// --- scheduling ------------------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    Scheduler* s = Director::getInstance()->getScheduler();
    ENGINE_CHECK(s, "Node::scheduleUpdate was called while the engine shuts down; ignored.");
    // Paused until the node enters, like an action.
    s->scheduleUpdate(this, priority, !_running);
}

void Node::unscheduleUpdate() {
    if (Scheduler* s = scheduler()) {
        s->unscheduleUpdate(this);
    }
}

// Called once scheduleUpdate() is in force; does nothing unless overridden.
void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    Scheduler* s = Director::getInstance()->getScheduler();
    ENGINE_CHECK(s, "Node::schedule was called while the engine shuts down; ignored.");
    // The other overloads and scheduleOnce() all end here, so a callback added before the node
    // enters waits in each case.
    s->schedule(callback, this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    // Asks for no repeats, so the wait goes into the delay and the interval has nothing to space
    // out.
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    if (Scheduler* s = scheduler()) {
        s->unschedule(key, this);
    }
}

bool Node::isScheduled(const std::string& key) const {
    Scheduler* s = scheduler();
    return s && s->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    if (Scheduler* s = scheduler()) {
        s->unscheduleAllForTarget(this);
    }
}

// --- transforms ------------------------------------------------------------------------------------------

void Node::markTransformDirty() {
    // Two flags, because different readers clear them: getNodeToParentTransform() the first,
    // visit() the second. With one flag, a getBoundingBox() call between two frames would hide the
    // move from the next visit.
    _transformDirty = true;
    _transformChangedSinceVisit = true;
}

const AffineTransform& Node::getNodeToParentTransform() const {
    // The reference answered is to the cached matrix, which the next rebuild overwrites; copy it
    // to keep it.
    if (!_transformDirty) {
        return _transform;
    }
    Vec2 p = _position;
    if (_ignoreAnchorPointForPosition) {
        // Cancels the anchor shift below, so an unscaled, unrotated node has its lower left corner
        // at the position. Scale and rotation still work around the anchor: a 200 x 100 node at
        // (0, 0) with a centred anchor and scale 2 gets the translation (100, 50) - (200, 100) =
        // (-100, -50).
        p += _anchorPointInPoints;
    }
    // R * S: the x axis is turned by rotation skew y, the y axis by rotation skew x. Without rotation the
    // product is the scale alone, which is what the sines and cosines of 0 give.
    AffineTransform t;
    t.a = _scaleX;
    t.d = _scaleY;
    if (_rotationX != 0.0f || _rotationY != 0.0f) {
        // Clockwise degrees turn into counter-clockwise radians for the usual rotation matrix.
        const float rx = -degreesToRadians(_rotationX);
        const float ry = -degreesToRadians(_rotationY);
        // With both rotations at 90 and scale 1, a = 0, b = -1, c = 1 and d = 0: the x axis points
        // down, a clockwise quarter turn. Different angles shear the node.
        t.a = std::cos(ry) * _scaleX;
        t.b = std::sin(ry) * _scaleX;
        t.c = -std::sin(rx) * _scaleY;
        t.d = std::cos(rx) * _scaleY;
    }
    if (_skewX != 0.0f || _skewY != 0.0f) {
        AffineTransform skew;
        skew.b = std::tan(degreesToRadians(_skewY));
        skew.c = std::tan(degreesToRadians(_skewX));
        // Skew is the right-hand factor, so it acts on node points before scale and rotation. A
        // skew x of 45 degrees moves (0, 10) to (10, 10).
        t = t.concat(skew);
    }
    // translate(p) * t * translate(-anchor)
    Vec2 shift = t.applyToVector(-_anchorPointInPoints);
    // Taken once scale, rotation and skew are all in `t`, so the anchor point lands on `p`
    // whatever they are.
    t.tx = p.x + shift.x;
    t.ty = p.y + shift.y;
    if (_useAdditionalTransform) {
        // Applied on the left, so it acts in the parent's space after the node has been placed.
        t = _additionalTransform.concat(t);
    }
    _transform = t;
    _transformDirty = false;
    return _transform;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().invert();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent) {
        // Each parent goes on the left, so the node's own matrix acts first and the root's last.
        // Nothing is cached for the world matrix; the cost grows with the depth.
        t = p->getNodeToParentTransform().concat(t);
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    // A matrix with a zero scale has no inverse, so conversions from the world need non-zero
    // scales on this node and all its ancestors.
    return getNodeToWorldTransform().invert();
}

void Node::setAdditionalTransform(const AffineTransform* transform) {
    if (transform) {
        // The matrix is copied, so the caller's need not outlive the call. Null switches the extra
        // transform off.
        _additionalTransform = *transform;
        _useAdditionalTransform = true;
    } else {
        _additionalTransform = AffineTransform::IDENTITY;
        _useAdditionalTransform = false;
    }
    markTransformDirty();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measures from the anchor instead of the lower left corner: for a 200 x 100 node with a
    // centred anchor, node point (100, 50) becomes (0, 0).
    return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's space and covers this node's content size only, not its children.
    return getNodeToParentTransform().apply(Rect(0, 0, _contentSize.width, _contentSize.height));
}

// --- drawing ---------------------------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    // Children are skipped as well. The node's own change mark stays set, so the first visit after
    // it is shown again still reports the move.
    if (!_visible) {
        return;
    }
    RetainGuard keep(this);  // a hook or a draw may remove this node from its parent
    if (_onBeforeVisit) {
        _onBeforeVisit(this);
    }
    if (_usingNormalizedPosition) {
        // Must come before the flags are computed, because it may mark the node as moved.
        applyNormalizedPosition();
    }
    // Inherited flags are kept: when an ancestor moved, this node's world place changed even if
    // its own matrix did not.
    uint32_t flags = parentFlags | (_transformChangedSinceVisit ? FLAGS_TRANSFORM_DIRTY : 0u);
    // Cleared before drawing, so a change made by a draw or by a child's visit counts for the next
    // frame.
    _transformChangedSinceVisit = false;
    AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    if (_children.empty()) {
        // Most nodes are leaves: nothing to sort or to hold.
        draw(renderer, world, flags);
        return;
    }
    sortAllChildren();
    ChildSnapshot snapshot(_children);
    const std::vector<Node*>& children = snapshot.items();
    size_t i = 0;
    // Sorted order puts negative z first. With children at -1, 0 and 3, the one at -1 is visited,
    // then this node draws, then those at 0 and 3 follow; `i` carries over to the second loop.
    for (; i < children.size() && children[i]->_localZOrder < 0; ++i) {
        if (children[i]->_parent == this) {
            children[i]->visit(renderer, world, flags);
        }
    }
    draw(renderer, world, flags);
    for (; i < children.size(); ++i) {
        if (children[i]->_parent == this) {
            children[i]->visit(renderer, world, flags);
        }
    }
}

// A plain node has nothing to show; it only groups and places its children.
void Node::draw(Renderer*, const AffineTransform&, uint32_t) {}

void Node::setProgramStateObject(ProgramState* state, Ref* object) {
    // Only `object` is retained. `state` is kept as a plain pointer, so it has to stay valid for
    // as long as it is set here.
    setRetained(_programStateObject, object);
    _programState = state;
}

}  // namespace engine

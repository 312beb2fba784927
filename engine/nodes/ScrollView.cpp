// The plain scroll view: container placement and bounds, drags from the touch listener, the per-frame glide
// and relaxation, and scissor clipping around the children's visit. Offsets are the container's position in
// the scroll view's space; touch points are converted into that space, so a scaled view drags correctly.
#include "engine/nodes/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Check.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ActionsComposite.h"
#include "engine/scene/ActionsInstant.h"
#include "engine/scene/ActionsInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/Touch.h"

namespace engine {
namespace {

// Keeps a node alive for a scope: a callback may drop the last other reference to it.

}  // namespace

// Moves one container child behind a fixed view rectangle. A drag shifts the container directly, a
// fast release hands the last move to update() as a glide, and a container left outside the bounds
// is brought back by a short animation. moveContainer() reports each change through
// notifyIfMoved(); animations set the position without it, so update() checks again every frame.
// stopScrolling() ends glide and animation before another movement takes over. The touch listener
// is kept for the view's whole life but registered only while the view is running with touches
// enabled.
ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        log("ScrollView: initialisation failed; no scroll view was made.");
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ScrollView::init() {
    return initWithViewSize(Size::ZERO);
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Node::init()) {
        return false;
    }
    // Guards against a second initialisation making another listener.
    if (!_touchListener) {
        _touchListener = EventListenerTouchOneByOne::create();
        // This reference keeps the listener alive while it is not registered; the destructor
        // releases it.
        _touchListener->retain();
        // Touches pass on to other listeners, so buttons inside the content still get them.
        _touchListener->setSwallowTouches(false);
        bindHoldingTouchHandlers(_touchListener, this, &ScrollView::onTouchBegan, &ScrollView::onTouchMoved,
                                 &ScrollView::onTouchEnded, &ScrollView::onTouchCancelled);
    }
    // The closures read the renderer and the rectangle when the commands run, not here; visit()
    // fills both in before queueing them.
    _beginClip.func = [this] { _clipRenderer->pushScissor(_clipRect); };
    _endClip.func = [this] { _clipRenderer->popScissor(); };
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    _viewSize = Size(std::max(0.0f, viewSize.width), std::max(0.0f, viewSize.height));
    if (!container) {
        container = Node::create();
        if (!container) {
            return false;
        }
    }
    if (container->getParent()) {
        log("ScrollView: the container given already has a parent; it cannot be the scrolled child.");
        return false;
    }
    setContainer(container);
    // setContainer() can refuse the node without a return value, so the member tells whether it
    // was taken.
    return _container != nullptr;
}

ScrollView::~ScrollView() {
    if (_touchListener) {
        if (_listenerRegistered) {
            // A view may outlive the director, in which case there is no dispatcher left to
            // unregister from.
            if (Director* director = Director::existingInstance()) {
                director->getEventDispatcher()->removeEventListener(_touchListener);
            }
        }
        _touchListener->release();
    }
}

// --- container, sizes, bounds ----------------------------------------------------------------------------

void ScrollView::setContainer(Node* container) {
    ENGINE_CHECK(container, "ScrollView::setContainer was given no container; the old one stays.");
    if (container == _container) {
        return;
    }
    ENGINE_CHECK(container->getParent() == nullptr,
                 "ScrollView::setContainer was given a node that already has a parent; the old one stays.");
    // The offset animation runs on the old container, so it has to be stopped while `_container`
    // still points there.
    stopScrolling();
    {
        const RetainGuard hold(container);  // removing the old container must not free a new one it holds
        if (_container) {
            Node* old = _container;
            // Cleared before the removal, so code run by it does not find the outgoing node as the
            // current container. The qualified calls here go past this class's own overrides.
            _container = nullptr;
            Node::removeChild(old, true);
        }
        // With the anchor at the bottom left, the container's position is its lower left corner,
        // which is what the bounds arithmetic assumes.
        container->setIgnoreAnchorPointForPosition(false);
        container->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        _container = container;
        Node::addChild(container);
    }
    // Qualified because this class's setContentSize() would write the size back to the container
    // and could move it.
    Node::setContentSize(container->getContentSize());
    const Vec2 placed = settle(container->getPosition());
    container->setPosition(placed);
    notifyIfMoved();
}

void ScrollView::setViewSize(const Size& size) {
    _viewSize = Size(std::max(0.0f, size.width), std::max(0.0f, size.height));
    // With bouncing on, an offset that the new size puts out of bounds stays until something
    // relaxes it.
    if (!_bounceable) {
        moveContainer(clampToBounds(getContentOffset()));
    }
}

void ScrollView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (!_container) {
        return;
    }
    _container->setContentSize(size);
    if (!_bounceable) {
        moveContainer(clampToBounds(getContentOffset()));
    }
}

const Size& ScrollView::getContentSize() const {
    // The container's size wins, so a resize made directly on the container shows up here.
    return _container ? _container->getContentSize() : Node::getContentSize();
}

void ScrollView::setBounceable(bool bounceable) {
    _bounceable = bounceable;
    // Without bouncing the content may not rest outside the bounds, so it is moved back at once
    // instead of by animation.
    if (!bounceable && isOutOfBounds()) {
        stopScrolling();
        moveContainer(clampToBounds(getContentOffset()));
    }
}

// The lowest offset is where the content's far edge meets the view's far edge: a view 100 wide
// over content 300 wide gives -200, or -500 at scale 2. Content 60 wide would give +40, which is
// cut to 0, so small content stays at the bottom left.
Vec2 ScrollView::minContainerOffset() const {
    if (!_container) {
        return Vec2::ZERO;
    }
    const Size& content = _container->getContentSize();
    return Vec2(std::min(0.0f, _viewSize.width - content.width * _container->getScaleX()),
                std::min(0.0f, _viewSize.height - content.height * _container->getScaleY()));
}

Vec2 ScrollView::maxContainerOffset() const {
    return Vec2::ZERO;
}

Vec2 ScrollView::clampToBounds(const Vec2& offset) const {
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    // std::clamp needs low <= high; the minimum being capped at 0 guarantees it.
    return Vec2(std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y));
}

Vec2 ScrollView::settle(const Vec2& offset) const {
    return _bounceable ? offset : clampToBounds(offset);
}

bool ScrollView::isOutOfBounds() const {
    // The exact comparison works because clamping returns an in-range value unchanged.
    return _container && clampToBounds(getContentOffset()) != getContentOffset();
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && child == _container) {
        stopScrolling();
        // Forgotten before the removal, which may free the node; the other methods then treat the
        // view as empty.
        _container = nullptr;
    }
    Node::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    stopScrolling();
    _container = nullptr;
    Node::removeAllChildrenWithCleanup(cleanup);
}

// --- offsets ---------------------------------------------------------------------------------------------

Vec2 ScrollView::getContentOffset() const {
    return _container ? _container->getPosition() : Vec2::ZERO;
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, ANIMATION_TIME);
        return;
    }
    ENGINE_CHECK(_container, "ScrollView::setContentOffset was called on a view without a container.");
    stopScrolling();
    moveContainer(settle(offset));
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    ENGINE_CHECK(_container,
                 "ScrollView::setContentOffsetInDuration was called on a view without a container.");
    stopScrolling();
    // With bouncing on, a target outside the bounds is taken as given, and nothing here pulls it
    // back.
    const Vec2 target = settle(offset);
    // Written as a negation so that a NaN duration also takes the immediate path.
    if (!(duration > 0.0f)) {
        moveContainer(target);
        return;
    }
    // The closing place makes the end exact whatever the rounding of the interpolation.
    Action* move = Sequence::create({MoveTo::create(duration, target), Place::create(target)});
    ENGINE_CHECK(move, "ScrollView: the offset animation could not be made; the offset is set at once.");
    // The tag lets stopScrolling() remove just this action and leave others on the container
    // running.
    move->setTag(OFFSET_ACTION_TAG);
    _container->runAction(move);
}

void ScrollView::moveContainer(const Vec2& offset) {
    if (!_container) {
        return;
    }
    _container->setPosition(offset);
    notifyIfMoved();
}

void ScrollView::notifyIfMoved() {
    const Vec2 offset = getContentOffset();
    if (offset == _reportedOffset) {
        return;
    }
    // Stored before the callback runs, so a callback that moves the content again is compared with
    // this offset, and one that moves nothing does not cause a second report.
    _reportedOffset = offset;
    if (_scrollCallback) {
        RetainGuard hold(this);
        ScrollCallback callback = _scrollCallback;  // the callback may replace itself
        callback(this);
    }
}

void ScrollView::stopScrolling() {
    _gliding = false;
    _glide = Vec2::ZERO;
    if (_container) {
        _container->stopActionByTag(OFFSET_ACTION_TAG);
    }
}

void ScrollView::relaxIfNeeded() {
    if (isOutOfBounds()) {
        // With bounds -200 to 0, an offset of 30 glides back to 0 and one of -230 to -200. The
        // call also ends any glide.
        setContentOffsetInDuration(clampToBounds(getContentOffset()), RELAX_TIME);
    }
}

// --- touches ---------------------------------------------------------------------------------------------

void ScrollView::setTouchEnabled(bool enabled) {
    if (_touchEnabled == enabled) {
        return;
    }
    _touchEnabled = enabled;
    if (enabled) {
        registerListener();
    } else {
        unregisterListener();
    }
}

// May be called at any time: it does nothing unless touches are enabled, the view is running and
// the listener is not yet registered. Enabling touches before the view is on stage therefore takes
// effect in onEnter().
void ScrollView::registerListener() {
    if (_listenerRegistered || !_touchEnabled || !_running || !_touchListener) {
        return;
    }
    Director* director = Director::existingInstance();
    if (!director || !director->getEventDispatcher()) {
        return;
    }
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
    _listenerRegistered = true;
}

void ScrollView::unregisterListener() {
    if (_listenerRegistered) {
        if (Director* director = Director::existingInstance()) {
            if (EventDispatcher* dispatcher = director->getEventDispatcher()) {
                dispatcher->removeEventListener(_touchListener);
            }
        }
        _listenerRegistered = false;
    }
    // Without the listener no end or cancel will arrive for the finger, so the drag is closed
    // here; otherwise `_dragging` would block every later touch.
    if (_dragging) {
        _dragging = false;
        _touchId = -1;
        relaxIfNeeded();
    }
}

Vec2 ScrollView::maskToDirection(const Vec2& delta) const {
    switch (_direction) {
        case HORIZONTAL:
            return Vec2(delta.x, 0.0f);
        case VERTICAL:
            return Vec2(0.0f, delta.y);
        case BOTH:
            return delta;
        case NONE:
            break;
    }
    return Vec2::ZERO;
}

bool ScrollView::onTouchBegan(Touch* touch, Event* /*event*/) {
    // One finger drags at a time; a second one is turned away while the first is held.
    if (!_container || _direction == NONE || _dragging || !isVisibleWithAncestors()) {
        return false;
    }
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!Rect(0, 0, _viewSize.width, _viewSize.height).containsPoint(local)) {
        return false;
    }
    stopScrolling();  // the finger takes hold of the content
    _touchId = touch->getId();
    _dragging = true;
    _touchMoved = false;
    // Cleared so that a tap cannot glide with the speed of an earlier drag.
    _lastMove = Vec2::ZERO;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* /*event*/) {
    if (!_dragging || touch->getId() != _touchId || !_container) {
        return;
    }
    // Both points are converted before subtracting, so the view's scale cancels out: at scale 2, a
    // finger moving 20 shifts the content by 10.
    const Vec2 delta = maskToDirection(convertToNodeSpace(touch->getLocation()) -
                                       convertToNodeSpace(touch->getPreviousLocation()));
    // Returning here keeps `_lastMove`, so a release at the last reported point still glides with
    // the speed of the move before it.
    if (delta == Vec2::ZERO) {
        return;
    }
    _touchMoved = true;
    _lastMove = delta;
    moveContainer(settle(getContentOffset() + delta));
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    if (!_dragging || touch->getId() != _touchId) {
        return;
    }
    onTouchMoved(touch, event);  // the release point may lie past the last move
    _dragging = false;
    _touchId = -1;
    // The last move is a distance per touch event and is reused as a distance per frame. One fast
    // axis is enough to start the glide; content already out of bounds relaxes instead.
    const bool fast = std::fabs(_lastMove.x) >= GLIDE_STOP || std::fabs(_lastMove.y) >= GLIDE_STOP;
    if (_touchMoved && fast && !isOutOfBounds()) {
        _gliding = true;
        _glide = _lastMove;
    } else {
        relaxIfNeeded();
    }
}

void ScrollView::onTouchCancelled(Touch* touch, Event* /*event*/) {
    if (!_dragging || touch->getId() != _touchId) {
        return;
    }
    _dragging = false;
    _touchId = -1;
    relaxIfNeeded();
}

// --- life cycle and frame --------------------------------------------------------------------------------

void ScrollView::onEnter() {
    Node::onEnter();
    scheduleUpdate();
    // Comes after Node::onEnter() because registerListener() gives up on a node that is not
    // running.
    registerListener();
}

void ScrollView::onExit() {
    unregisterListener();
    Node::onExit();
}

void ScrollView::cleanup() {
    Node::cleanup();  // drops the listener from the dispatcher and the update from the scheduler
    // Matches the flag to the dropped listener, so the next onEnter() registers it again.
    _listenerRegistered = false;
    _dragging = false;
    _touchId = -1;
    _gliding = false;
}

// The glide advances by frame, not by elapsed time. With bouncing it may cross a bound once, after
// which the test below ends it and relaxes.
void ScrollView::update(float /*dt*/) {
    if (_gliding && _container) {
        Vec2 next = getContentOffset() + _glide;
        if (!_bounceable) {
            const Vec2 clamped = clampToBounds(next);
            // Each axis stops alone: at x = -195 with a glide of -10 and a minimum of -200, x
            // lands on -200 and loses its speed while y keeps moving.
            if (clamped.x != next.x) {
                _glide.x = 0.0f;
            }
            if (clamped.y != next.y) {
                _glide.y = 0.0f;
            }
            next = clamped;
        }
        moveContainer(next);
        _glide = _glide * GLIDE_DECAY;
        if ((std::fabs(_glide.x) < GLIDE_STOP && std::fabs(_glide.y) < GLIDE_STOP) || isOutOfBounds()) {
            _gliding = false;
            relaxIfNeeded();
        }
    }
    // Catches movement that did not go through moveContainer(), such as the offset animation.
    notifyIfMoved();
}

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    if (!_clipping || !renderer || !_visible) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // Node::visit() applies the same transform for the children, but the clip rectangle is needed
    // before that call.
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    _clipRect = world.apply(Rect(0, 0, _viewSize.width, _viewSize.height));
    // Kept in members because the queued clip commands use them after this method has returned.
    _clipRenderer = renderer;
    _beginClip.init(_globalZOrder);
    _endClip.init(_globalZOrder);
    renderer->addCommand(&_beginClip);
    Node::visit(renderer, parentTransform, parentFlags);
    // Queued after the children to undo the first command; each pushed scissor needs its pop, or
    // the clipping would spread to later drawing.
    renderer->addCommand(&_endClip);
}

}  // namespace engine

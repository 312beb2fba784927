// Scroll view: bounds, drags, the timed scroll curve and the events.
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Touch.h"

namespace engine {
namespace ui {

// Moves an inner container behind a clipping view and reports the moves. Touches on the view
// itself and touches passed up from child widgets meet in handlePress, handleMove and
// handleRelease. Scrolls over time are set up by startAutoScroll and advanced by update. Drags and
// timed scrolls both place the container through scrollContainerTo, which sends the scroll events.
// The y axis points up, so the top of the content shows at the container's lowest y and the bottom
// at y = 0.
bool ScrollView::init() {
    if (!Layout::init()) {
        return false;
    }
    setClippingEnabled(true);
    _inner = Layout::create();
    _inner->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // Node::addChild is named outright because this class's own addChild forwards to _inner, which
    // would then be added to itself.
    Node::addChild(_inner, 1);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // The container does not exist until init has created it, so an earlier size change must pass
    // it by.
    if (_inner) {
        setInnerContainerSize(_inner->getContentSize());
    }
}

void ScrollView::setInnerContainerSize(const Size& size) {
    // The gap between the view's top and the container's top is kept, so a list stays at its top.
    float gap = _contentSize.height - (_inner->getPositionY() + _inner->getContentSize().height);
    Size clamped(std::max(size.width, _contentSize.width), std::max(size.height, _contentSize.height));
    _inner->setContentSize(clamped);
    // With a view 100 high and a container 300 high at y = -200 the gap is 0; growing the
    // container to 500 gives y = 100 - 0 - 500 = -400, which still shows the top.
    Vec2 position(_inner->getPositionX(), _contentSize.height - gap - clamped.height);
    _inner->setPosition(clampToBounds(position));
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    if (position == _inner->getPosition()) {
        return;
    }
    _inner->setPosition(position);
    dispatchEvent(EventType::CONTAINER_MOVED);
}

// A container 500 high in a view 100 high can go down to y = -400. The cap at 0 keeps the lower
// bound from passing the upper one, which std::clamp in clampToBounds requires.
Vec2 ScrollView::minPosition() const {
    const Size& inner = _inner->getContentSize();
    return Vec2(std::min(0.0f, _contentSize.width - inner.width),
                std::min(0.0f, _contentSize.height - inner.height));
}

Vec2 ScrollView::clampToBounds(const Vec2& position) const {
    Vec2 low = minPosition();
    return Vec2(std::clamp(position.x, low.x, 0.0f), std::clamp(position.y, low.y, 0.0f));
}

void ScrollView::dispatchEvent(EventType type) {
    if (_eventCallback) {
        // The call goes through a copy, so a listener that replaces the callback while it runs
        // does not destroy the function being executed.
        EventCallback callback = _eventCallback;
        callback(this, type);
    }
}

void ScrollView::scrollContainerTo(const Vec2& position) {
    if (position == _inner->getPosition()) {
        return;
    }
    RetainGuard hold(this);  // a scroll event may drop the last reference to the view
    _inner->setPosition(position);
    dispatchEvent(EventType::SCROLLING);
    dispatchEvent(EventType::CONTAINER_MOVED);
    Vec2 low = minPosition();
    bool vertical = _direction == Direction::VERTICAL || _direction == Direction::BOTH;
    bool horizontal = _direction == Direction::HORIZONTAL || _direction == Direction::BOTH;
    // Exact comparison works because clamped targets carry the bound's own value. A container
    // pulled beyond a bound matches neither end. When the content is no larger than the view both
    // ends are at 0, and landing there reports both.
    if (vertical && position.y == low.y) {
        dispatchEvent(EventType::SCROLL_TO_TOP);
    }
    if (vertical && position.y == 0.0f) {
        dispatchEvent(EventType::SCROLL_TO_BOTTOM);
    }
    if (horizontal && position.x == 0.0f) {
        dispatchEvent(EventType::SCROLL_TO_LEFT);
    }
    if (horizontal && position.x == low.x) {
        dispatchEvent(EventType::SCROLL_TO_RIGHT);
    }
}

// --- timed scrolls -------------------------------------------------------------------------------------

void ScrollView::startAutoScroll(const Vec2& target, float time, bool attenuated) {
    Vec2 clamped = clampToBounds(target);
    // Written as a negation so that NaN also takes the jump. A jump cancels a running scroll and
    // sends no AUTOSCROLL_ENDED.
    if (!(time > 0.0f)) {
        _autoScrolling = false;
        scrollContainerTo(clamped);
        return;
    }
    _autoScrolling = true;
    _autoAttenuated = attenuated;
    _autoElapsed = 0;
    _autoDuration = double(time);
    // The start is the container's present place, even out of bounds; only the target is clamped.
    // That is what lets handleRelease use this method for the bounce back.
    _autoStartX = double(_inner->getPositionX());
    _autoStartY = double(_inner->getPositionY());
    _autoTargetX = double(clamped.x);
    _autoTargetY = double(clamped.y);
}

void ScrollView::update(float dt) {
    if (!_autoScrolling) {
        return;
    }
    _autoElapsed += double(dt);
    double u = std::min(1.0, _autoElapsed / _autoDuration);
    // Summed frame times can fall a hair short of the duration; a remainder under a microsecond
    // counts as arrived instead of costing one more frame.
    if (_autoDuration - _autoElapsed < 1e-6) {
        u = 1.0;
    }
    // Halfway through the time (u = 0.5) an attenuated scroll has covered 1 - 0.125 = 0.875 of the
    // way.
    double f = _autoAttenuated ? 1.0 - std::pow(1.0 - u, 3.0) : u;
    Vec2 position(float(_autoStartX + (_autoTargetX - _autoStartX) * f),
                  float(_autoStartY + (_autoTargetY - _autoStartY) * f));
    if (u >= 1.0) {
        // The stored target replaces the interpolated value, so rounding cannot spoil the exact
        // end checks in scrollContainerTo.
        position = Vec2(float(_autoTargetX), float(_autoTargetY));
        _autoScrolling = false;
    }
    RetainGuard hold(this);
    scrollContainerTo(position);
    // The flag was cleared before the move's events went out. If a listener started a new timed
    // scroll from one of them, the flag is set again and no end is reported for the old one.
    if (!_autoScrolling) {
        dispatchEvent(EventType::AUTOSCROLL_ENDED);
    }
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    float span = _inner->getContentSize().height - _contentSize.height;
    // With a span of 400, 25 percent gives y = -400 + 100 = -300: percent counts from the top,
    // which is the lowest y.
    float y = -span + span * std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    startAutoScroll(Vec2(_inner->getPositionX(), y), time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    double span = double(_inner->getContentSize().width) - double(_contentSize.width);
    // Horizontally 0 percent is x = 0, so the sign runs the other way: 25 percent of a span of 400
    // gives x = -100.
    double x = -span * double(std::clamp(percent, 0.0f, 100.0f)) / 100.0;
    startAutoScroll(Vec2(float(x), _inner->getPositionY()), time, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated) {
    double spanX = double(_inner->getContentSize().width) - double(_contentSize.width);
    double spanY = double(_inner->getContentSize().height) - double(_contentSize.height);
    double x = -spanX * double(std::clamp(percent.x, 0.0f, 100.0f)) / 100.0;
    double y = -spanY + spanY * double(std::clamp(percent.y, 0.0f, 100.0f)) / 100.0;
    startAutoScroll(Vec2(float(x), float(y)), time, attenuated);
}

void ScrollView::scrollToTop(float time, bool attenuated) {
    startAutoScroll(Vec2(_inner->getPositionX(), minPosition().y), time, attenuated);
}
void ScrollView::scrollToBottom(float time, bool attenuated) {
    startAutoScroll(Vec2(_inner->getPositionX(), 0.0f), time, attenuated);
}
void ScrollView::scrollToLeft(float time, bool attenuated) {
    startAutoScroll(Vec2(0.0f, _inner->getPositionY()), time, attenuated);
}
void ScrollView::scrollToRight(float time, bool attenuated) {
    startAutoScroll(Vec2(minPosition().x, _inner->getPositionY()), time, attenuated);
}
void ScrollView::jumpToTop() {
    // A time of 0 makes startAutoScroll place the container at once; the other jumps work the same
    // way.
    scrollToTop(0, false);
}
void ScrollView::jumpToBottom() {
    scrollToBottom(0, false);
}
void ScrollView::jumpToLeft() {
    scrollToLeft(0, false);
}
void ScrollView::jumpToRight() {
    scrollToRight(0, false);
}
void ScrollView::jumpToPercentVertical(float percent) {
    scrollToPercentVertical(percent, 0, false);
}
void ScrollView::jumpToPercentHorizontal(float percent) {
    scrollToPercentHorizontal(percent, 0, false);
}
void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    scrollToPercentBothDirection(percent, 0, false);
}

// --- children ------------------------------------------------------------------------------------------

void ScrollView::addChild(Node* child) {
    _inner->addChild(child);
}
void ScrollView::addChild(Node* child, int localZOrder) {
    _inner->addChild(child, localZOrder);
}
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    _inner->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    _inner->addChild(child, localZOrder, name);
}
void ScrollView::removeChild(Node* child, bool cleanup) {
    // Children added through this class have the container as parent, while the container itself
    // belongs to the view, so the parent decides which removal applies.
    if (child && child->getParent() == _inner) {
        _inner->removeChild(child, cleanup);
    } else {
        Layout::removeChild(child, cleanup);
    }
}
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    // Only the container is emptied. It must stay itself, as the other methods use _inner without
    // a check.
    _inner->removeAllChildrenWithCleanup(cleanup);
}

// --- drags ---------------------------------------------------------------------------------------------

void ScrollView::handlePress(const Vec2& location) {
    // A press halts a running scroll where it is, without an AUTOSCROLL_ENDED event.
    _autoScrolling = false;
    _tracking = true;
    _dragging = false;
    _pressLocation = location;
    _lastDelta = Vec2::ZERO;
}

void ScrollView::handleMove(const Vec2& rawDelta) {
    Vec2 delta = rawDelta;
    if (_direction == Direction::NONE) {
        return;
    }
    if (_direction == Direction::VERTICAL) {
        delta.x = 0;
    } else if (_direction == Direction::HORIZONTAL) {
        delta.y = 0;
    }
    Vec2 target = _inner->getPosition() + delta;
    if (_bounce) {
        // Beyond a bound the container follows the finger at half speed.
        Vec2 inside = clampToBounds(target);
        target = inside + (target - inside) * 0.5f;
        Vec2 current = _inner->getPosition();
        Vec2 currentInside = clampToBounds(current);
        // A container already outside moves by half the delta from where it is. Halving its whole
        // overshoot again would stall it: at 10 beyond the bound, a further 10 would give 20 * 0.5
        // = 10, no movement, where this gives 15.
        if (current != currentInside) {
            target = current + delta * 0.5f;
        }
    } else {
        target = clampToBounds(target);
    }
    // Kept at full size, after the axis lock but before any bounce slowdown, for the glide in
    // handleRelease.
    _lastDelta = delta;
    scrollContainerTo(target);
}

void ScrollView::handleRelease(const Vec2&) {
    _tracking = false;
    bool wasDragging = _dragging;
    _dragging = false;
    Vec2 position = _inner->getPosition();
    Vec2 inside = clampToBounds(position);
    // The return into bounds comes before the glide. Otherwise a last move of 5 points glides 5 *
    // 8 = 40 points on, clamped by startAutoScroll; a last move of 1 point or less leaves the
    // container at rest.
    if (position != inside) {
        startAutoScroll(inside, BOUNCE_BACK_TIME, true);
    } else if (wasDragging && _lastDelta.length() > 1.0f) {
        startAutoScroll(position + _lastDelta * INERTIA_FACTOR, INERTIA_TIME, true);
    }
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event)) {
        return false;
    }
    handlePress(touch->getLocation());
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    // A touch on the view itself scrolls from its first move; the 10 point threshold applies only
    // to touches that began on a child.
    _dragging = true;
    handleMove(touch->getDelta());
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    handleRelease(touch->getLocation());
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    // A cancelled touch is released like an ended one, so a container pulled out of bounds still
    // springs back.
    handleRelease(touch->getLocation());
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!_touchEnabled || !_enabled) {
        Layout::interceptTouchEvent(type, sender, touch);
        return;
    }
    switch (type) {
        case TouchEventType::BEGAN:
            handlePress(touch->getLocation());
            break;
        case TouchEventType::MOVED:
            if (!_tracking) {
                break;
            }
            // Distance is measured from the press, but only the current move's delta is applied,
            // so the container does not leap by the distance travelled before the threshold.
            if (!_dragging && touch->getLocation().distance(_pressLocation) > CHILD_DRAG_THRESHOLD) {
                _dragging = true;
            }
            if (_dragging) {
                sender->setHighlighted(false);
                handleMove(touch->getDelta());
            }
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            if (_tracking) {
                handleRelease(touch->getLocation());
            }
            break;
    }
    Layout::interceptTouchEvent(type, sender, touch);
}

}  // namespace ui
}  // namespace engine

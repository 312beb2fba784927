// The scroll view: a clipping panel whose inner container (the parent of every child added to it) moves
// inside the view. Directions keep the game's numbering: 0 NONE, 1 VERTICAL, 2 HORIZONTAL, 3 BOTH. The
// container's position stays within [view - inner, 0] on each axis, except while a drag pulls it beyond
// with bounce on. Scrolling over time follows a fixed curve (see scrollTo): deterministic with the manual
// clock. Drags that begin on a child widget are taken over once they move more than 10 points (the child
// is then no longer highlighted, so its touch ends as canceled). The scroll-bar switch is kept for callers;
// no bar is drawn.
#pragma once

#include <functional>

#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

class ScrollView : public Layout {
  public:
    enum class Direction { NONE = 0, VERTICAL = 1, HORIZONTAL = 2, BOTH = 3 };
    // SCROLLING on every scrolling move; CONTAINER_MOVED on every change of the container's position (any
    // cause, jumps included); SCROLL_TO_* when a move lands on that end; AUTOSCROLL_ENDED when a scroll
    // over time has arrived.
    enum class EventType {
        SCROLL_TO_TOP = 0,
        SCROLL_TO_BOTTOM = 1,
        SCROLL_TO_LEFT = 2,
        SCROLL_TO_RIGHT = 3,
        SCROLLING = 4,
        CONTAINER_MOVED = 9,
        AUTOSCROLL_ENDED = 10
    };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;
    // A drag from a child becomes a scroll past this distance, in points.
    static constexpr float CHILD_DRAG_THRESHOLD = 10.0f;
    // Time of the return into bounds after a bounced drag, and of the glide after a release.
    static constexpr float BOUNCE_BACK_TIME = 0.3f;
    static constexpr float INERTIA_TIME = 0.5f;
    // The glide after a release travels the last move's delta this many times.
    static constexpr float INERTIA_FACTOR = 8.0f;

    ENGINE_CREATE_FUNC(ScrollView)
    bool init() override;

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setBounceEnabled(bool enabled) { _bounce = enabled; }
    bool isBounceEnabled() const { return _bounce; }
    void setScrollBarEnabled(bool enabled) { _scrollBar = enabled; }
    bool isScrollBarEnabled() const { return _scrollBar; }

    // Never smaller than the view on either axis. A vertical list keeps its top edge where it was.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return _inner->getContentSize(); }
    Layout* getInnerContainer() const { return _inner; }
    // Places the container as given (not clamped) and reports CONTAINER_MOVED.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const { return _inner->getPosition(); }

    // Scrolls over `time` seconds from where the container is to the target (clamped into bounds):
    // position = start + (target - start) * f(t / time), with f(u) = 1 - (1 - u)^3 when attenuated (fast,
    // then slowing to a stop) and f(u) = u otherwise; it lands exactly on the target. A time <= 0 jumps.
    // Vertical percent 0 is the top, 100 the bottom; horizontal 0 the left, 100 the right.
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated);
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    bool isAutoScrolling() const { return _autoScrolling; }
    void stopAutoScroll() { _autoScrolling = false; }

    // One event callback; a new one replaces the old.
    void addEventListener(EventCallback callback) { _eventCallback = std::move(callback); }

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void update(float dt) override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

  protected:
    ScrollView() = default;
    void onSizeChanged() override;
    // The container's lowest position on each axis (view - inner, never above 0).
    Vec2 minPosition() const;
    Vec2 clampToBounds(const Vec2& position) const;
    void startAutoScroll(const Vec2& target, float time, bool attenuated);
    // Moves the container to `position` as a scroll: reports SCROLLING, CONTAINER_MOVED and any end reached.
    void scrollContainerTo(const Vec2& position);
    void dispatchEvent(EventType type);
    void handlePress(const Vec2& location);
    void handleMove(const Vec2& delta);
    // The finger left: bounce back, or glide on.
    virtual void handleRelease(const Vec2& location);

    Layout* _inner = nullptr;  // child
    Direction _direction = Direction::VERTICAL;
    bool _bounce = false;
    bool _scrollBar = true;
    bool _autoScrolling = false;
    bool _autoAttenuated = false;
    double _autoElapsed = 0;
    double _autoDuration = 0;
    double _autoStartX = 0, _autoStartY = 0, _autoTargetX = 0, _autoTargetY = 0;
    bool _tracking = false;  // a touch (own or from a child) is down
    bool _dragging = false;  // it has become a scroll
    Vec2 _pressLocation;
    Vec2 _lastDelta;
    EventCallback _eventCallback;
};

}  // namespace ui
}  // namespace engine

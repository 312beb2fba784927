// A plain scroll view node (not a widget): one container child moves inside a view rectangle of the view
// size, placed at the scroll view's origin. The container's position is the content offset. Drags come
// through a non-swallowing one-by-one touch listener, so listeners above it that do not swallow see the same
// touches. The glide after a release and the relaxation after an overscroll run per frame from update(), so
// with the manual clock they are deterministic. Engine thread only.
#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/render/RenderCommand.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

class ScrollView : public Node {
  public:
    // The game's numbering.
    enum Direction { NONE = -1, HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };
    using ScrollCallback = std::function<void(ScrollView*)>;

    // After a release the container glides by the last move's delta, multiplied by this every frame.
    static constexpr float GLIDE_DECAY = 0.95f;
    // The glide stops once both of its components are below this many points per frame.
    static constexpr float GLIDE_STOP = 1.0f;
    // Seconds to relax back inside the bounds after a drag or glide went past an edge (bounce on).
    static constexpr float RELAX_TIME = 0.2f;
    // Seconds of setContentOffset(offset, true).
    static constexpr float ANIMATION_TIME = 0.15f;
    // Tag of the action that moves the container over time.
    static constexpr int OFFSET_ACTION_TAG = 0x5c011;

    // A view of `viewSize`; `container` (an empty node when null) becomes the scrolled child. Null (and a log
    // line) when initialisation fails.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    // A view of size zero with an empty container.
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);
    ~ScrollView() override;

    // Replaces the scrolled child (the old one is removed with clean-up, which stops its actions). The new
    // container is anchored at its bottom left, keeps its position as the offset (clamped when bounce is
    // off), and its size becomes the content size. Null is refused with a log line; the same one is no
    // change.
    void setContainer(Node* container);
    Node* getContainer() const { return _container; }

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return _viewSize; }
    // The container's size: setting it sets the container's, and both stay equal.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    // Off: the offset is clamped into [minContainerOffset, maxContainerOffset] at every change (and at once
    // when switched off). On: drags may pass an edge; the view relaxes back after the release.
    void setBounceable(bool bounceable);
    bool isBounceable() const { return _bounceable; }

    // The container's position. Setting it stops any glide or running offset animation. Animated: over
    // ANIMATION_TIME. Code-set offsets are clamped when bounce is off, taken as given when it is on.
    void setContentOffset(const Vec2& offset, bool animated = false);
    // Moves the container to `offset` (clamped as above) over `duration` seconds, in a straight line at
    // constant speed, ending exactly on it; a duration <= 0 jumps.
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 getContentOffset() const;
    // The bounds of the offset on each axis: max is (0, 0); min is view - content (content scaled by the
    // container's scale), never above 0, so content smaller than the view rests at offset 0.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    // Whether the touch listener takes part (on by default).
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // A claimed touch is down.
    bool isDragging() const { return _dragging; }
    // The current (or last) claimed touch has moved since it began.
    bool isTouchMoved() const { return _touchMoved; }

    // Clips what the view draws to the view rectangle (on by default).
    void setClippingToBounds(bool clipping) { _clipping = clipping; }
    bool isClippingToBounds() const { return _clipping; }

    // Called after every change of the offset, whatever moved it (drag, glide, animation, code). Changes
    // made by an action are reported in the same frame, from update().
    void setScrollCallback(ScrollCallback callback) { _scrollCallback = std::move(callback); }

    // Removing the container through these leaves the view without one (offset zero) until a new one is set.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

  protected:
    ScrollView() = default;

  private:
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);
    void registerListener();
    void unregisterListener();
    // The offset a change to `offset` lands on: clamped when bounce is off.
    Vec2 settle(const Vec2& offset) const;
    Vec2 clampToBounds(const Vec2& offset) const;
    bool isOutOfBounds() const;
    // Places the container and reports the change.
    void moveContainer(const Vec2& offset);
    void notifyIfMoved();
    void stopScrolling();
    // After a release or cancel: relax back when past an edge.
    void relaxIfNeeded();
    Vec2 maskToDirection(const Vec2& delta) const;

    Node* _container = nullptr;  // a child, so held by the children list
    Size _viewSize;
    Direction _direction = BOTH;
    bool _bounceable = true;
    bool _clipping = true;
    bool _touchEnabled = true;

    EventListenerTouchOneByOne* _touchListener = nullptr;  // retained
    bool _listenerRegistered = false;
    int _touchId = -1;  // the claimed touch, -1 none
    bool _dragging = false;
    bool _touchMoved = false;
    Vec2 _lastMove;  // the last move's delta along the allowed axes
    bool _gliding = false;
    Vec2 _glide;

    Vec2 _reportedOffset;
    ScrollCallback _scrollCallback;

    Renderer* _clipRenderer = nullptr;
    Rect _clipRect;
    CustomCommand _beginClip;
    CustomCommand _endClip;
};

}  // namespace engine

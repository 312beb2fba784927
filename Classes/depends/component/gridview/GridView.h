// The scrolling item grid of the activities: a layer of a fixed view size holding a container with every item
// node (no cell reuse), laid out in rows and columns, clipped to the view, scrolled along one axis by drags
// with inertia (the last drag step decays by 0.9 every frame) and a 0.3 s bounce back at the ends, scrolled
// to either end on request, and reporting a tap on an item by its 1-based index. A tap is a touch that began
// on an item inside the view and moved no more than 10 points in total. The layout is done lazily when the
// grid is next drawn, so positions and bounds hold once it has been drawn; a requested scroll waits three
// frames for it. An Adapter supplies, decorates and dims the items; the grid retains it. Touches are taken in
// the grid's own space, through every ancestor's transform, so a grid inside a scaled parent picks the item
// drawn under the finger and scrolls with it. Its touch listener and per-frame update belong to its time on
// the stage, so a grid removed and added again still works. Engine thread only.
#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/Vector.h"
#include "engine/render/RenderCommand.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Renderer;
class Touch;
}  // namespace engine

class Adapter;

class GridView : public engine::Layer {
  public:
    // HORIZONTAL scrolls along x with n rows (items fill each column top down, columns left to right);
    // VERTICAL scrolls along y with n columns (items fill each row left to right, rows top down).
    enum Direction { HORIZONTAL = 0, VERTICAL = 1 };
    // What the scroll function hears.
    enum ScrollState {
        DRAG_BEGAN = 0,
        AUTO_SCROLL_BEGAN = 1,
        AUTO_SCROLLING = 2,
        DRAGGING = 3,
        AUTO_SCROLL_ENDED = 4,
        FINGER_LIFTED = 5,
    };
    using ItemClickCallback = std::function<void(GridView* grid, long index)>;
    using ScrollCallback = std::function<void(ScrollState state, float contentOffset)>;

    // Null when the layer cannot be initialised.
    static GridView* create(const engine::Size& viewSize);
    ~GridView() override;

    // The view size is the grid's content size; anchor in the middle, counted for its position.
    virtual bool initWithSize(const engine::Size& viewSize);

    // n below 1 counts as 1.
    void setDirection(Direction direction, int n);
    void setVSpace(float space);
    void setOnItemClick(ItemClickCallback callback) { _itemClick = std::move(callback); }
    void setScrollCallback(ScrollCallback callback) { _scrollCallback = std::move(callback); }

    // Retains the adapter and releases the one before (an Adapter attaches itself when it is made).
    void setAdapter(Adapter* adapter);
    Adapter* getAdapter() const { return _adapter; }

    // Appends the item and adds it to the container; an item already in the grid is not added again.
    void addGridChild(engine::Node* item);
    void addGridChildren(const engine::Vector<engine::Node*>& items);
    // Takes the item out of the container and the grid; nothing for a node that is not an item.
    void removeItem(engine::Node* item);
    // The item at a 1-based index; null outside 1..count.
    engine::Node* getItemNode(long index) const;
    const engine::Vector<engine::Node*>& getItems() const { return _items; }
    // Lays the items out again at the next draw and brings every item's decoration up to date.
    void refresh();

    // The container's place along the scroll axis: 0 is the start (left or top); the far end is
    // getMaxOffset() (negative for horizontal grids).
    void setContentOffset(float offset);
    float getContentOffset() const;
    float getMaxOffset() const;
    bool isOutOfOffset() const;
    engine::Node* getContainer() const { return _container; }

    // Scrolls to the start / the end over `duration` seconds, three frames from now (a later request
    // replaces this one's values). With the flag the container first jumps to the opposite end. A duration
    // of 0 or less jumps to the target.
    void scrollToLeftAndTop(float duration, bool fromFarEnd);
    void scrollToRightAndBottom(float duration, bool fromStart);

    // On, the grid claims touches through a swallowing listener at its scene-graph priority, registered
    // while it is on the stage (now when it is, else when it enters).
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // The view in world space (the scales of the grid and its ancestors applied).
    engine::Rect getViewRect() const;
    // The first item whose rectangle holds the touch: the item's origin and its content size (its own scale
    // not applied) in the container's space, where the touch is taken through the ancestors' transform.
    // Null when none.
    engine::Node* getTouchNode(engine::Touch* touch) const;

    virtual bool touchBegin(engine::Touch* touch, engine::Event* event);
    virtual void touchMove(engine::Touch* touch, engine::Event* event);
    virtual void touchEnd(engine::Touch* touch, engine::Event* event);
    virtual void touchCancel(engine::Touch* touch, engine::Event* event);
    virtual void handleMoveLogic(engine::Touch* touch);
    virtual void handleReleaseLogic(engine::Touch* touch);

    // Registers the touch listener (when touch is on) and the per-frame update; a removal's clean-up drops
    // both. Leaving the stage withdraws the listener and lets go of a touch in progress.
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
               uint32_t parentFlags) override;

  protected:
    GridView() = default;

  private:
    float axisPosition() const;
    engine::Vec2 alongAxis(const engine::Vec2& delta) const;
    // The touch's move since its previous event, in the grid's own space (where the container moves).
    engine::Vec2 dragDelta(engine::Touch* touch) const;
    void registerTouch();
    void unregisterTouch();
    void moveContainer(const engine::Vec2& delta);
    void decelerateScrolling(float dt);
    void countAdjustDistance();
    float getAdjustDistance() const;
    void startAutoScroll(float distance, float duration);
    void autoScroll(float dt);
    // A request replacing a pending one keeps its frame count. Target 0 the start, 1 the end.
    void requestScroll(int target, float duration, bool jump);
    void scrollContentOffset();
    void scrollToLeftAndTop();
    void scrollToRightAndBottom();
    void scrollCallback(ScrollState state);
    void setTouchedItem(engine::Node* item);

    void doLayout();
    void countRowAndCol();
    float getTotalWidth() const;
    float getTotalHeight() const;
    float columnWidth(long column) const;
    float rowHeight(long row) const;
    engine::Node* itemAt(long row, long column) const;
    void horizontalLayout();
    void verticalLayout();

    float _moved = 0.0f;
    engine::Node* _touchedItem = nullptr;  // retained while the finger is on it
    ItemClickCallback _itemClick;
    engine::CustomCommand _beginClip;
    engine::CustomCommand _endClip;
    engine::Rect _clipRect;
    engine::Renderer* _clipRenderer = nullptr;
    bool _autoScrolling = false;
    bool _autoScrollReported = false;
    float _remainingDistance = 0.0f;
    float _autoScrollTarget = 0.0f;  // the container's place along the axis when the run ends
    int _pageLength = 0;
    float _autoScrollSpeed = 0.0f;
    engine::Vec2 _velocity;
    engine::Vec2 _startPosition;
    bool _inertia = true;
    bool _paging = false;
    bool _movable = true;
    bool _dragging = false;
    bool _scrollPending = false;
    int _frameCount = 0;
    float _pendingDuration = 0.0f;
    bool _pendingJump = false;
    int _pendingTarget = 0;
    ScrollCallback _scrollCallback;
    bool _layoutDirty = false;
    long _rows = 1;
    long _columns = 1;
    float _maxOffset = 0.0f;
    float _minOffset = 0.0f;
    float _marginTop = 0.0f;
    float _marginLeft = 0.0f;
    float _marginRight = 0.0f;
    float _marginBottom = 0.0f;
    float _hSpace = 0.0f;
    float _vSpace = 0.0f;
    Adapter* _adapter = nullptr;  // retained
    engine::Size _viewSize;
    engine::Layer* _container = nullptr;  // child at z-order 1, parent of every item
    engine::Vector<engine::Node*> _items;
    bool _touchEnabled = false;
    engine::EventListenerTouchOneByOne* _touchListener =
        nullptr;  // held by the dispatcher while on the stage
    Direction _direction = VERTICAL;
};

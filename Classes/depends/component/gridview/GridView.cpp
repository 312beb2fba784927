// The item grid: lazy layout at draw time, dragging with tap tracking, inertia per frame, bounce back and
// page snapping, deferred scrolls to either end, and scissor clipping to the view (intersected with any
// clip already active, by the renderer).
#include "depends/component/gridview/GridView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "depends/component/gridview/Adapter.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/Touch.h"

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

constexpr int CONTAINER_Z_ORDER = 1;
// Length of the finger's path on the screen up to which a touch still counts as a tap.
constexpr float TAP_DISTANCE = 10.0f;
// Factor applied to the velocity on each inertia tick, whatever the time between ticks.
constexpr float DECELERATION = 0.9f;
constexpr float SLOW_VELOCITY = 1.0f;
constexpr float ADJUST_SECONDS = 0.3f;
// Counted in update() calls: a scroll asked for now starts in the third update after it.
constexpr int PENDING_FRAMES = 3;
constexpr const char* DECELERATE_KEY = "GridView::decelerate";

// Items are placed by their centre; answers the item's (unscaled) size.
const Size& anchorInTheMiddle(Node* item) {
    // Both layouts compute centres, so an item's own anchor is overwritten each time it is laid
    // out.
    item->setAnchorPoint(Vec2(0.5f, 0.5f));
    item->setIgnoreAnchorPointForPosition(false);
    return item->getContentSize();
}

}  // namespace

GridView* GridView::create(const Size& viewSize) {
    auto* grid = new GridView();
    if (!grid->initWithSize(viewSize)) {
        delete grid;
        return nullptr;
    }
    grid->autorelease();
    return grid;
}

GridView::~GridView() {
    engine::clearRetained(_touchedItem);
    engine::clearRetained(_adapter);
}

bool GridView::initWithSize(const Size& viewSize) {
    if (!Layer::init()) {
        return false;
    }
    _viewSize = viewSize;
    setContentSize(viewSize);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(false);

    _container = engine::Layer::create();
    _container->setContentSize(viewSize);
    // The container hangs from its top left corner at the view's top edge. Content that grows in
    // height extends downwards, and the first row stays where it was.
    _container->setAnchorPoint(Vec2(0.0f, 1.0f));
    _container->setIgnoreAnchorPointForPosition(false);
    _container->setPosition(0.0f, viewSize.height);
    addChild(_container, CONTAINER_Z_ORDER);
    // With equal limits any movement is out of range and bounces back; doLayout() sets the real
    // limits.
    _maxOffset = _minOffset = viewSize.height;

    // These run when the renderer reaches the commands, not now, so they read the rectangle and
    // renderer that visit() stored last.
    _beginClip.func = [this] { _clipRenderer->pushScissor(_clipRect); };
    _endClip.func = [this] { _clipRenderer->popScissor(); };
    setTouchEnabled(true);
    return true;
}

void GridView::setDirection(Direction direction, int n) {
    // At least 1, because countRowAndCol() divides by this count. It means rows for a horizontal
    // grid and columns for a vertical one; the other count follows from the number of items.
    const long count = std::max(1, n);
    _direction = direction;
    if (_direction == HORIZONTAL) {
        _rows = count;
        _pageLength = static_cast<int>(_viewSize.width);
        _maxOffset = _minOffset = 0.0f;
    } else {
        _columns = count;
        _pageLength = static_cast<int>(_viewSize.height);
        _maxOffset = _minOffset = _viewSize.height;
    }
    _layoutDirty = true;
}

void GridView::setVSpace(float space) {
    _vSpace = space;
    _layoutDirty = true;
}

void GridView::setAdapter(Adapter* adapter) {
    engine::setRetained(_adapter, adapter);
}

void GridView::addGridChild(Node* item) {
    // An item already in the grid keeps its place. The new item has no position until the next
    // visible draw lays the grid out.
    if (!item || _items.contains(item)) {
        return;
    }
    _items.pushBack(item);
    _container->addChild(item);
    _layoutDirty = true;
}

void GridView::addGridChildren(const engine::Vector<Node*>& items) {
    for (Node* item : items) {
        addGridChild(item);
    }
}

void GridView::removeItem(Node* item) {
    if (!item || !_items.contains(item)) {
        return;
    }
    // A pressed item that is removed is forgotten without itemCancel(), so its release can no
    // longer become a click.
    if (item == _touchedItem) {
        setTouchedItem(nullptr);
    }
    item->removeFromParent();
    // Erased last: the list's reference keeps the item alive while it leaves its parent.
    _items.eraseObject(item);
    _layoutDirty = true;
}

Node* GridView::getItemNode(long index) const {
    if (index < 1 || index > static_cast<long>(_items.size())) {
        return nullptr;
    }
    return _items.at(static_cast<size_t>(index - 1));
}

void GridView::refresh() {
    // The adapter may change item sizes as it refreshes them, so the positions are worked out
    // again at the next draw.
    _layoutDirty = true;
    if (_adapter) {
        _adapter->refresh();
    }
}

// --- offsets ------------------------------------------------------------------------------------------

float GridView::axisPosition() const {
    // The raw container position, which _minOffset and _maxOffset also use. For a vertical grid
    // 400 high with content 1000 high it runs from 400 (top) to 1000 (bottom), while
    // getContentOffset() gives 0 to 600 for the same range.
    return _direction == HORIZONTAL ? _container->getPositionX() : _container->getPositionY();
}

Vec2 GridView::alongAxis(const Vec2& delta) const {
    return _direction == HORIZONTAL ? Vec2(delta.x, 0.0f) : Vec2(0.0f, delta.y);
}

void GridView::setContentOffset(float offset) {
    if (_direction == HORIZONTAL) {
        _container->setPosition(offset, _viewSize.height);
    } else {
        _container->setPosition(0.0f, _viewSize.height + offset);
    }
}

float GridView::getContentOffset() const {
    return _direction == HORIZONTAL ? _container->getPositionX()
                                    : _container->getPositionY() - _viewSize.height;
}

float GridView::getMaxOffset() const {
    // The offset of the far end, in the units of getContentOffset(). It is negative for a
    // horizontal grid: a view 300 wide over content 800 wide gives -500. Both forms depend on the
    // last layout.
    return _direction == HORIZONTAL ? _minOffset : _container->getContentSize().height - _viewSize.height;
}

bool GridView::isOutOfOffset() const {
    const float position = axisPosition();
    return position < _minOffset || position > _maxOffset;
}

void GridView::moveContainer(const Vec2& delta) {
    // Drags, inertia and automatic scrolls all pass through here, so clearing _movable stops them
    // all; setContentOffset() does not ask.
    if (_movable) {
        _container->setPosition(_container->getPosition() + delta);
    }
}

// --- touches ------------------------------------------------------------------------------------------

void GridView::setTouchEnabled(bool enabled) {
    // Unregistering first means that enabling twice still leaves one listener. Off the stage only
    // the flag is stored, and onEnter() registers the listener.
    unregisterTouch();
    _touchEnabled = enabled;
    if (enabled && isRunning()) {
        registerTouch();
    }
}

void GridView::registerTouch() {
    if (_touchListener) {
        return;
    }
    _touchListener = engine::EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return touchBegin(touch, event);
    };
    _touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        touchMove(touch, event);
    };
    _touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        touchEnd(touch, event);
    };
    _touchListener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        touchCancel(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _touchListener, this);
}

void GridView::unregisterTouch() {
    if (!_touchListener) {
        return;
    }
    // Only a director that already exists is asked, so that a grid torn down late does not create
    // a new one.
    if (engine::Director* director = engine::Director::existingInstance()) {
        director->getEventDispatcher()->removeEventListener(_touchListener);
    }
    _touchListener = nullptr;
}

void GridView::onEnter() {
    Layer::onEnter();
    if (_touchEnabled) {
        registerTouch();
    }
    scheduleUpdate();
}

void GridView::onExit() {
    // The touch in progress will not end here: the pressed item is let go, the drag ends where it is.
    if (_touchListener) {
        unregisterTouch();
        _dragging = false;
        if (Node* item = _touchedItem) {
            engine::RetainGuard keepItem(item);
            setTouchedItem(nullptr);
            if (_adapter) {
                _adapter->itemCancel(item);
            }
        }
    }
    Layer::onExit();
}

Rect GridView::getViewRect() const {
    Vec2 origin = convertToWorldSpace(Vec2::ZERO);
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // The size on the screen takes the scales of the grid and of every ancestor; rotation is not
    // considered.
    for (const Node* node = this; node; node = node->getParent()) {
        scaleX *= node->getScaleX();
        scaleY *= node->getScaleY();
    }
    // Under a negative scale the converted origin is the right edge. With a width of 200 and a
    // scale of -0.5 the origin moves by -100 to the left edge, and the width becomes 100. The
    // vertical axis works alike.
    if (scaleX < 0.0f) {
        origin.x += _viewSize.width * scaleX;
        scaleX = -scaleX;
    }
    if (scaleY < 0.0f) {
        origin.y += _viewSize.height * scaleY;
        scaleY = -scaleY;
    }
    return Rect(origin.x, origin.y, _viewSize.width * scaleX, _viewSize.height * scaleY);
}

Node* GridView::getTouchNode(engine::Touch* touch) const {
    const Vec2 location = touch->getLocation();
    // The first match in list order wins where items overlap. The test uses the item's unscaled
    // size, measured in its parent's space from its converted lower left corner.
    for (Node* item : _items) {
        Node* parent = item->getParent();
        if (!parent) {
            continue;
        }
        const Vec2 finger = parent->convertToNodeSpace(location);
        const Vec2 origin = parent->convertToNodeSpace(item->convertToWorldSpace(Vec2::ZERO));
        if (Rect(origin, item->getContentSize()).containsPoint(finger)) {
            return item;
        }
    }
    return nullptr;
}

Vec2 GridView::dragDelta(engine::Touch* touch) const {
    // Both points are converted to the grid's space, so the content follows the finger when the
    // grid is scaled: at half scale, 10 units on the screen move it by 20.
    return convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
}

void GridView::setTouchedItem(Node* item) {
    engine::setRetained(_touchedItem, item);
}

bool GridView::touchBegin(engine::Touch* touch, engine::Event*) {
    if (!isVisible() || !getViewRect().containsPoint(touch->getLocation())) {
        return false;
    }
    // A new touch stops an automatic scroll where it is, without an AUTO_SCROLL_ENDED report.
    _autoScrolling = false;
    setTouchedItem(getTouchNode(touch));
    _moved = 0.0f;
    _velocity = Vec2::ZERO;
    // Page snapping measures the drag from this position.
    _startPosition = _container->getPosition();
    if (_adapter && _touchedItem) {
        _adapter->itemDown(_touchedItem);
    }
    return true;
}

void GridView::touchMove(engine::Touch* touch, engine::Event*) {
    // The scroll callback and the adapter run inside this method and may drop the last outside
    // reference to the grid.
    engine::RetainGuard keep(this);
    const Vec2 delta = touch->getDelta();  // on the screen: the finger's own movement, for the tap
    // Just the latest movement is kept, so inertia starts from the speed at the end of the drag
    // and not from an average.
    _velocity = alongAxis(dragDelta(touch));
    if (getViewRect().containsPoint(touch->getLocation())) {
        handleMoveLogic(touch);
    } else {
        // A finger outside the view ends the drag and starts the bounce or page snap; coming back
        // inside reports DRAG_BEGAN again.
        handleReleaseLogic(touch);
    }
    if (_moved <= TAP_DISTANCE) {
        // Adds up the path, not the distance from the start: 6 to the right and then 5 back make
        // 11, which is over 10 and ends the tap. Once over the limit the sum stops growing, so the
        // item is cancelled once.
        _moved += delta.length();
        if (_moved > TAP_DISTANCE && _touchedItem) {
            Node* item = _touchedItem;
            // Clearing _touchedItem drops the grid's reference, so the guard keeps the item alive
            // for the adapter. It is cleared first so that code called from the adapter finds no
            // pressed item.
            engine::RetainGuard keepItem(item);
            setTouchedItem(nullptr);
            if (_adapter) {
                _adapter->itemCancel(item);
            }
        }
    }
}

void GridView::handleMoveLogic(engine::Touch* touch) {
    // The container moves before the report, so the callback receives the new offset.
    moveContainer(alongAxis(dragDelta(touch)));
    if (!_dragging) {
        _dragging = true;
        scrollCallback(DRAG_BEGAN);
    } else {
        scrollCallback(DRAGGING);
    }
}

void GridView::handleReleaseLogic(engine::Touch*) {
    _dragging = false;
    countAdjustDistance();
}

void GridView::touchEnd(engine::Touch* touch, engine::Event*) {
    engine::RetainGuard keep(this);
    // Reported before any bounce or snap is set up, so the callback sees the offset at which the
    // finger left.
    scrollCallback(FINGER_LIFTED);
    handleReleaseLogic(touch);
    _moved = 0.0f;
    if (Node* item = _touchedItem) {
        engine::RetainGuard keepItem(item);
        setTouchedItem(nullptr);
        if (_adapter) {
            _adapter->itemUp(item);
        }
        // Looked up after itemUp(), which may have removed the item; a negative index then
        // suppresses the click. The callback gets the 1-based index that getItemNode() takes.
        const long index = _items.getIndex(item);
        if (_itemClick && index >= 0) {
            // A copy is called, because the handler may replace _itemClick while it runs.
            const ItemClickCallback click = _itemClick;
            click(this, index + 1);
        }
    }
    if (_inertia) {
        // Removes a deceleration left from an earlier touch before starting this one. After a tap
        // without movement the velocity is zero, and the first tick ends it.
        unschedule(DECELERATE_KEY);
        schedule([this](float dt) { decelerateScrolling(dt); }, DECELERATE_KEY);
    }
}

void GridView::touchCancel(engine::Touch* touch, engine::Event*) {
    engine::RetainGuard keep(this);
    scrollCallback(FINGER_LIFTED);
    // A cancelled touch still bounces back or snaps to a page, but it brings neither a click nor
    // new inertia.
    handleReleaseLogic(touch);
    if (Node* item = _touchedItem) {
        engine::RetainGuard keepItem(item);
        setTouchedItem(nullptr);
        if (_adapter) {
            _adapter->itemCancel(item);
        }
    }
}

// --- scrolling by itself ------------------------------------------------------------------------------

void GridView::decelerateScrolling(float) {
    // The velocity shrinks before each move. From 2 the steps are 1.8, 1.62, 1.46, 1.31, 1.18,
    // 1.06 and 0.96, and the seventh ends the run because it is not above 1. Passing a limit ends
    // it at once.
    _velocity = _velocity * DECELERATION;
    moveContainer(_velocity);
    if ((std::fabs(_velocity.x) <= SLOW_VELOCITY && std::fabs(_velocity.y) <= SLOW_VELOCITY) ||
        isOutOfOffset()) {
        unschedule(DECELERATE_KEY);
        // Inertia has moved the container since the finger was lifted, so the bounce or snap is
        // worked out again from here.
        countAdjustDistance();
    }
}

void GridView::countAdjustDistance() {
    const float position = axisPosition();
    if (position < _minOffset || position > _maxOffset) {
        // Returning inside the limits comes before paging. With limits 400 and 1000, a position of
        // 1030 gives -30 and a position of 380 gives +20.
        startAutoScroll(position >= _minOffset ? _maxOffset - position : _minOffset - position,
                        ADJUST_SECONDS);
    } else if (_paging) {
        startAutoScroll(getAdjustDistance(), ADJUST_SECONDS);
    }
}

float GridView::getAdjustDistance() const {
    const float startAxis = _direction == HORIZONTAL ? _startPosition.x : _startPosition.y;
    const int moved = static_cast<int>(axisPosition() - startAxis);
    const int distance = std::abs(moved);
    // The part of the drag beyond whole pages; the test keeps a zero page length out of the
    // division.
    const int rest = _pageLength == 0 ? 0 : distance % _pageLength;
    if (rest == 0) {
        return 0.0f;
    }
    const int sign = moved > 0 ? 1 : -1;
    // Less than half a page goes back, half or more goes on. With pages of 300, a drag of 100
    // gives -100, 200 gives +100, -200 gives -100, and 350 gives -50, which leaves the container
    // one page from its start.
    return static_cast<float>(rest < _pageLength / 2 ? -rest * sign : (_pageLength - rest) * sign);
}

void GridView::startAutoScroll(float distance, float duration) {
    // Without a duration the container jumps at once, and no AUTO_SCROLL state is reported.
    if (duration <= 0.0f) {
        _autoScrolling = false;
        moveContainer(alongAxis(Vec2(distance, distance)));
        return;
    }
    _remainingDistance = distance;
    // The target is kept as a position as well as a distance, so the last step can correct
    // whatever else moved the container meanwhile.
    _autoScrollTarget = axisPosition() + distance;
    _autoScrollSpeed = distance / duration;
    _autoScrolling = true;
    _autoScrollReported = false;
}

void GridView::autoScroll(float dt) {
    if (!_autoScrolling) {
        return;
    }
    // The start is reported on the first tick and not when the scroll is set up. A scroll of zero
    // distance still reports AUTO_SCROLL_BEGAN and then AUTO_SCROLL_ENDED, both on that tick.
    if (!_autoScrollReported) {
        _autoScrollReported = true;
        scrollCallback(AUTO_SCROLL_BEGAN);
    }
    float step = _autoScrollSpeed * dt;
    const float remaining = _remainingDistance - step;
    // Ends when the remaining distance reaches zero or changes sign. For -30 over 0.3 s the speed
    // is -100 per second: a tick of 0.1 s leaves -20, and a following one of 0.25 s would leave
    // +5, so that one is the last.
    const bool ended = (step <= 0.0f && remaining >= 0.0f) || (step > 0.0f && remaining <= 0.0f);
    if (ended) {
        // What remained, measured from where the container is, so that it lands exactly on the target.
        _autoScrolling = false;
        step = _autoScrollTarget - axisPosition();
    }
    _remainingDistance = remaining;
    moveContainer(alongAxis(Vec2(step, step)));
    // _autoScrolling is already false on the last report, so the callback can start another
    // scroll.
    scrollCallback(ended ? AUTO_SCROLL_ENDED : AUTO_SCROLLING);
}

void GridView::scrollToLeftAndTop(float duration, bool fromFarEnd) {
    requestScroll(0, duration, fromFarEnd);
}

void GridView::scrollToRightAndBottom(float duration, bool fromStart) {
    requestScroll(1, duration, fromStart);
}

void GridView::requestScroll(int target, float duration, bool jump) {
    // A request made while another waits replaces its target, duration and jump but keeps the
    // frame count, so repeated requests cannot put the scroll off for ever.
    if (!_scrollPending) {
        _scrollPending = true;
        _frameCount = 0;
    }
    _pendingDuration = duration;
    _pendingJump = jump;
    _pendingTarget = target;
}

void GridView::update(float dt) {
    engine::RetainGuard keep(this);
    // The wait gives a draw the chance to lay out items added just before the request; the
    // distances depend on the container size that doLayout() sets.
    if (_scrollPending && ++_frameCount >= PENDING_FRAMES) {
        _scrollPending = false;
        _frameCount = 0;
        scrollContentOffset();
    }
    // Runs after the pending request, so a scroll that has just started takes its first step in
    // the same update.
    autoScroll(dt);
}

void GridView::scrollContentOffset() {
    if (_pendingTarget == 0) {
        scrollToLeftAndTop();
    } else {
        scrollToRightAndBottom();
    }
}

void GridView::scrollToLeftAndTop() {
    // The jump goes to the far end first, so that the scroll crosses the whole content.
    if (_pendingJump) {
        setContentOffset(getMaxOffset());
    }
    // Zero when the container is already at or before the start. Otherwise a horizontal position
    // of -500 gives +500, and a vertical position of 1000 in a view 400 high gives -600.
    const float distance = _direction == HORIZONTAL
                               ? std::max(0.0f, -_container->getPositionX())
                               : std::min(0.0f, _viewSize.height - _container->getPositionY());
    startAutoScroll(distance, _pendingDuration);
}

void GridView::scrollToRightAndBottom() {
    if (_pendingJump) {
        setContentOffset(0.0f);
    }
    const Size& content = _container->getContentSize();
    // The mirror case, zero at or past the end. From the start, a view 300 wide over content 800
    // wide gives -500, and a view 400 high over content 1000 high gives +600.
    const float distance =
        _direction == HORIZONTAL
            ? std::min(0.0f, (_viewSize.width - content.width) - _container->getPositionX())
            : std::max(0.0f, content.height - _container->getPositionY());
    startAutoScroll(distance, _pendingDuration);
}

void GridView::scrollCallback(ScrollState state) {
    if (_scrollCallback) {
        // Called through a copy, so the callback may replace itself while it runs.
        const ScrollCallback callback = _scrollCallback;
        callback(state, getContentOffset());
    }
}

// --- layout -------------------------------------------------------------------------------------------

Node* GridView::itemAt(long row, long column) const {
    // A horizontal grid fills column by column, a vertical one row by row. With 2 rows, row 1 of
    // column 1 is index 3; with 3 columns, it is index 4. Slots after the last item give null.
    const long index = _direction == HORIZONTAL ? _rows * column + row : _columns * row + column;
    return index < static_cast<long>(_items.size()) ? _items.at(static_cast<size_t>(index)) : nullptr;
}

void GridView::countRowAndCol() {
    const long count = static_cast<long>(_items.size());
    if (_direction == HORIZONTAL) {
        // Rounds up: 7 items in 3 rows need (7 + 2) / 3 = 3 columns. An empty grid gets 0.
        _columns = (count + _rows - 1) / _rows;
    } else {
        _rows = (count + _columns - 1) / _columns;
    }
}

float GridView::columnWidth(long column) const {
    float width = 0.0f;
    for (long row = 0; row < _rows; ++row) {
        if (Node* item = itemAt(row, column)) {
            width = std::max(width, item->getContentSize().width);
        }
    }
    return width;
}

float GridView::rowHeight(long row) const {
    float height = 0.0f;
    for (long column = 0; column < _columns; ++column) {
        if (Node* item = itemAt(row, column)) {
            height = std::max(height, item->getContentSize().height);
        }
    }
    return height;
}

float GridView::getTotalWidth() const {
    float total = _marginLeft + _marginRight;
    for (long column = 0; column < _columns; ++column) {
        // The space goes between columns only: two columns of 100 with a space of 10 and margins
        // of 5 make 220. getTotalHeight() counts rows in the same way.
        total += columnWidth(column) + (column + 1 < _columns ? _hSpace : 0.0f);
    }
    return total;
}

float GridView::getTotalHeight() const {
    float total = _marginTop + _marginBottom;
    for (long row = 0; row < _rows; ++row) {
        total += rowHeight(row) + (row + 1 < _rows ? _vSpace : 0.0f);
    }
    return total;
}

void GridView::doLayout() {
    // Comes first, because both totals loop over the row and column counts it sets.
    countRowAndCol();
    // The content is never smaller than the view, which keeps _minOffset at or below _maxOffset.
    const float width = std::max(getTotalWidth(), _viewSize.width);
    const float height = std::max(getTotalHeight(), _viewSize.height);
    // Set before the items are placed, because both layouts measure down from the container's
    // height.
    _container->setContentSize(Size(width, height));
    if (_direction == HORIZONTAL) {
        _maxOffset = 0.0f;
        _minOffset = _viewSize.width - width;
        horizontalLayout();
    } else {
        _maxOffset = height;
        _minOffset = _viewSize.height;
        verticalLayout();
    }
    _layoutDirty = false;
}

void GridView::horizontalLayout() {
    const float height = _container->getContentSize().height;
    float x = _marginLeft;
    for (long column = 0; column < _columns; ++column) {
        float y = height - _marginTop;
        float width = 0.0f;
        for (long row = 0; row < _rows; ++row) {
            Node* item = itemAt(row, column);
            if (!item) {
                continue;
            }
            const Size& size = anchorInTheMiddle(item);
            // Half the height leads to the centre, the other half and the space to the next item's
            // top. In a container 300 high with a top margin of 10 and a space of 20, items 100
            // high are centred at 240 and 120.
            y -= size.height / 2;
            item->setPosition(x + size.width / 2, y);
            engine::log("x = %f,y = %f", static_cast<double>(x + size.width / 2), static_cast<double>(y));
            y -= size.height / 2 + _vSpace;
            // The widest item sets the step to the next column; narrower ones stay at the column's
            // left edge.
            width = std::max(width, size.width);
        }
        x += _hSpace + width;
    }
}

void GridView::verticalLayout() {
    float y = _container->getContentSize().height - _marginTop;
    for (long row = 0; row < _rows; ++row) {
        float x = _marginLeft;
        float height = 0.0f;
        for (long column = 0; column < _columns; ++column) {
            Node* item = itemAt(row, column);
            if (!item) {
                continue;
            }
            const Size& size = anchorInTheMiddle(item);
            // Each item advances x by its own width, so columns line up only when the widths
            // match. With a margin of 5 and a space of 10, widths of 80 and 100 give centres at 45
            // and 145.
            x += size.width / 2;
            item->setPosition(x, y - size.height / 2);
            x += size.width / 2 + _hSpace;
            height = std::max(height, size.height);
        }
        // The tallest item sets the step to the next row, and shorter ones stay at the row's top.
        y -= _vSpace + height;
    }
}

// --- drawing ------------------------------------------------------------------------------------------

void GridView::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                     uint32_t parentFlags) {
    if (!_visible) {
        return;
    }
    // A hidden grid returns before this and stays dirty until it is drawn again. The layout must
    // precede the children's visit, or they would be drawn at their old positions.
    if (_layoutDirty) {
        doLayout();
    }
    // Without a renderer there is nowhere to queue the clipping, but the children are still
    // visited.
    if (!renderer) {
        Layer::visit(renderer, parentTransform, parentFlags);
        return;
    }
    const engine::AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    // The view's rectangle in world space, taken from the transform of this very visit.
    _clipRect = world.apply(Rect(0.0f, 0.0f, _viewSize.width, _viewSize.height));
    _clipRenderer = renderer;
    _beginClip.init(_globalZOrder);
    _endClip.init(_globalZOrder);
    // The scissor must be queued before the children's commands and removed after them. Both
    // commands are members passed by address, so the grid has to live until the renderer has run
    // them.
    renderer->addCommand(&_beginClip);
    Layer::visit(renderer, parentTransform, parentFlags);
    renderer->addCommand(&_endClip);
}

// The tool shelf: pages, the strip's touches, the page swipe against the tool drag, and the sliding.
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"

#include <algorithm>
#include <cmath>

#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/ActionsComposite.h"
#include "engine/scene/ActionsInstant.h"
#include "engine/scene/ActionsInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Touch.h"

using engine::Node;
using engine::Vec2;

// The shelf comes back autoreleased, so the caller has to add it to a parent or retain it to keep
// it.
ToolPageControl* ToolPageControl::create(float height) {
    auto* shelf = new ToolPageControl();
    if (shelf->initWithHeight(height)) {
        shelf->autorelease();
        return shelf;
    }
    delete shelf;
    return nullptr;
}

bool ToolPageControl::initWithHeight(float height) {
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    if (!initWithColor(engine::Color4B(255, 255, 0, 0), width, height)) {
        return false;
    }
    // A layer ignores its anchor by default; with this off, the shelf's position means its centre.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Cancel shares the handler of the release, so an interrupted touch also clears the router's
    // in-scroll flag and lets the pages slide to rest.
    engine::bindHoldingTouchHandlers(listener, this, &ToolPageControl::maskTouchBegin,
                                     &ToolPageControl::maskTouchMove, &ToolPageControl::maskTouchEnd,
                                     &ToolPageControl::maskTouchEnd);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
    // Changes to pages and dots just set _layoutDirty, and the layout runs once before the next
    // draw, however many tools were added in between. Until then page positions are out of date.
    setOnBeforeVisit([](Node* node) {
        auto* shelf = static_cast<ToolPageControl*>(node);
        if (shelf->_layoutDirty) {
            shelf->doLayout();
        }
    });
    return true;
}

void ToolPageControl::onEnter() {
    LayerColor::onEnter();
    scheduleUpdate();
}

// --- tools and pages --------------------------------------------------------------------------------------

size_t ToolPageControl::newPage() {
    engine::Layer* page = engine::Layer::create();
    page->setContentSize(getContentSize());
    addChild(page);
    _pages.pushBack(page);
    _pageTools.emplace_back();
    if (_dotsOn) {
        addDot();
    }
    return _pages.size() - 1;
}

// Here pages count from 0, unlike getTool. An index past the end appends a single page: with two
// pages, 7 puts the tool on a new page at index 2. A negative index means the first page.
void ToolPageControl::addTool(Tool* tool, int pageIndex) {
    if (!tool) {
        return;
    }
    size_t page = 0;
    if (_pages.empty() || pageIndex >= getPageCount()) {
        page = newPage();
    } else if (pageIndex > 0) {
        page = static_cast<size_t>(pageIndex);
    }
    placeTool(tool, page);
}

void ToolPageControl::addTool(Tool* tool) {
    if (tool) {
        placeTool(tool, newPage());
    }
}

// Every child i of the page's n gets the centre of its own n-th of the page's width, its bottom edge at the
// margin.
void ToolPageControl::placeTool(Tool* tool, size_t pageIndex) {
    Node* page = _pages.at(pageIndex);
    page->addChild(tool);
    _pageTools[pageIndex].pushBack(tool);
    const float width = page->getContentSize().width;
    const auto& children = page->getChildren();
    const float n = static_cast<float>(children.size());
    float i = 0;
    // The whole page is laid out again for each added tool. On a page 600 wide a lone tool stands
    // at 300; a second one moves it to 150 and takes 450 itself.
    for (Node* child : children) {
        child->setAnchorPoint(Vec2(0.5f, 0.0f));
        child->setIgnoreAnchorPointForPosition(false);
        child->setPosition(Vec2((2 * i + 1) * width / (2 * n), _marginBottom));
        ++i;
    }
    // Lets a touch swipe pages; with a single page canDragTool gives every drag to the tool.
    if (_pages.size() > 1) {
        _severalPages = true;
    }
    _layoutDirty = true;
}

// Page and position both count from 1; anything outside the range gives null.
Tool* ToolPageControl::getTool(int page, int position) const {
    if (page < 1 || page > getPageCount()) {
        return nullptr;
    }
    const engine::Vector<Tool*>& tools = _pageTools[static_cast<size_t>(page - 1)];
    if (position < 1 || position > static_cast<int>(tools.size())) {
        return nullptr;
    }
    return tools.at(static_cast<size_t>(position - 1));
}

Tool* ToolPageControl::getTool(int page, const std::string& tag) const {
    if (page < 1 || page > getPageCount()) {
        return nullptr;
    }
    for (Tool* tool : _pageTools[static_cast<size_t>(page - 1)]) {
        if (tool->getToolTag() == tag) {
            return tool;
        }
    }
    return nullptr;
}

// Searches from the first page on, so of two tools with the same tag the one on the earlier page
// is returned.
Tool* ToolPageControl::getTool(const std::string& tag) const {
    for (int page = 1; page <= getPageCount(); ++page) {
        if (Tool* tool = getTool(page, tag)) {
            return tool;
        }
    }
    return nullptr;
}

// The reverse of getTool(page, position): x is the page and y the position, both from 1, so the
// zero vector can only mean that the tool is not on the shelf.
Vec2 ToolPageControl::getPageIndexByTool(const Tool* tool) const {
    for (size_t page = 0; page < _pageTools.size(); ++page) {
        const long position = _pageTools[page].getIndex(const_cast<Tool*>(tool));
        if (position >= 0) {
            return Vec2(static_cast<float>(page + 1), static_cast<float>(position + 1));
        }
    }
    return Vec2::ZERO;
}

// Where page `index`, counted from 0, rests relative to the current page. With a width of 600 and
// current page 1, index 0 gives -600 and index 2 gives 600.
float ToolPageControl::getPositionXByIndex(int index) const {
    return getContentSize().width * static_cast<float>(index - _currentPage);
}

// --- layout -----------------------------------------------------------------------------------------------

void ToolPageControl::doLayout() {
    _layoutDirty = false;
    const long last = static_cast<long>(_pages.size()) - 1;
    // Pulls a page number set out of range back to the nearest page: with three pages, 98 becomes
    // 2 and -1 becomes 0. With no pages `last` is -1 and the result is 0.
    _currentPage = std::max(0L, std::min(_currentPage, last));
    const float width = getContentSize().width;
    for (size_t i = 0; i < _pages.size(); ++i) {
        Node* page = _pages.at(i);
        page->setPosition(Vec2(static_cast<float>(static_cast<long>(i) - _currentPage) * width, 0));
        page->setContentSize(getContentSize());
    }
    // scrollPages measures its limits on these two, so it does nothing until the first layout has
    // set them.
    _firstPage = _pages.empty() ? nullptr : _pages.front();
    _lastPage = _pages.empty() ? nullptr : _pages.back();
    layoutDots();
}

// --- page dots --------------------------------------------------------------------------------------------

void ToolPageControl::setIndicate(const std::string& normalImg, const std::string& selectedImg) {
    // Tried before anything is changed, so a missing picture leaves the present dots as they are.
    // Its size is then used to space all the dots.
    engine::Sprite* probe = engine::Sprite::create(normalImg);
    if (!probe) {
        engine::log("not found img:%s", normalImg.c_str());
        return;
    }
    _normalDotImg = normalImg;
    _selectedDotImg = selectedImg;
    _dotSize = probe->getContentSize();
    _dots.clear();
    // Repeated until no dot is left, since the dots share one tag.
    while (getChildByTag(DOT_TAG)) {
        removeChildByTag(DOT_TAG);
    }
    _dotsOn = true;
    for (size_t i = 0; i < _pages.size(); ++i) {
        addDot();
    }
    _layoutDirty = true;
}

void ToolPageControl::addDot() {
    engine::Sprite* dot = engine::Sprite::create(_normalDotImg);
    if (!dot) {
        engine::log("not found img:%s", _normalDotImg.c_str());
        return;
    }
    engine::Sprite* selected = engine::Sprite::create(_selectedDotImg);
    if (!selected) {
        engine::log("not found img:%s", _selectedDotImg.c_str());
        // An empty sprite stands in, so the dot still has the tagged child that selectDot shows
        // and hides.
        selected = engine::Sprite::create();
    }
    selected->setPosition(dot->getContentCentre());
    dot->addChild(selected, 0, DOT_SELECTED_TAG);
    addChild(dot, DOT_Z_ORDER, DOT_TAG);
    _dots.pushBack(dot);
    _layoutDirty = true;
}

void ToolPageControl::layoutDots() {
    if (_dots.empty()) {
        return;
    }
    const float n = static_cast<float>(_dots.size());
    const float dw = _dotSize.width;
    // Centre of the first dot, with the whole row centred on the strip. If the gap were 10, three
    // dots 20 wide would take 80; on a strip 600 wide the centres are 270, 300 and 330.
    float x = (getContentSize().width - (n * dw + (n - 1) * DOT_GAP)) / 2 + dw / 2;
    for (engine::Sprite* dot : _dots) {
        dot->setPosition(Vec2(x, _dotSize.height / 2));
        x += dw + DOT_GAP;
    }
    selectDot(_currentPage);
}

void ToolPageControl::selectDot(long page) {
    for (size_t i = 0; i < _dots.size(); ++i) {
        if (Node* selected = _dots.at(i)->getChildByTag(DOT_SELECTED_TAG)) {
            selected->setVisible(static_cast<long>(i) == page);
        }
    }
}

// --- turning pages ----------------------------------------------------------------------------------------

void ToolPageControl::setPage(long page) {
    _currentPage = page - 1;
    // A slide still running would push the pages away from where the layout puts them.
    _autoScroll = false;
    _layoutDirty = true;
}

void ToolPageControl::scrollToPage(long page, bool notify) {
    if (!hasPage(page - 1)) {
        return;
    }
    // The target becomes the current page at once, so the callback below runs at the start of the
    // slide, while the dots change at its end.
    _currentPage = page - 1;
    startSlide(SLIDE_SECONDS);
    if (notify && _pageChange) {
        _pageChange(static_cast<int>(page));
    }
}

void ToolPageControl::scrollToPage(long page, float seconds, std::function<void(long)> done) {
    if (!hasPage(page - 1) || seconds < 0) {
        return;
    }
    // Handled apart because startSlide divides by the time. `done` runs at once here, before the
    // layout has moved the pages.
    if (seconds == 0) {
        setPage(page);
        if (done) {
            done(page);
        }
        return;
    }
    _currentPage = page - 1;
    startSlide(seconds);
    if (done) {
        // `done` waits on a delay of its own, equal to the slide time, and is not tied to the last
        // step in update.
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(seconds), engine::CallFunc::create([done, page] { done(page); })}));
    }
}

void ToolPageControl::startSlide(float seconds) {
    const Node* target = _pages.at(static_cast<size_t>(_currentPage));
    // The target page has to reach x 0, so the signed way left is minus its present x, which also
    // works from the middle of a drag. A page at 600 with 0.5 s gives -600, a speed of 1200 and
    // LEFT.
    _autoScrollDistance = -target->getPositionX();
    _autoScrollSpeed = std::fabs(_autoScrollDistance) / seconds;
    _autoScrollDirection = _autoScrollDistance > 0 ? RIGHT : LEFT;
    _autoScroll = true;
}

// Each frame the pages travel speed x dt towards the target page; the last step travels what is left, so
// the slide ends on the page exactly.
void ToolPageControl::update(float dt) {
    if (!_autoScroll) {
        return;
    }
    const float step = _autoScrollSpeed * dt;
    // The remaining way keeps its sign and shrinks towards 0. With -600 left, a speed of 1200 and
    // frames of 0.25 s, the first frame moves the pages by -300; in the second -300 + 300 is not
    // below 0, so the final step covers the last -300.
    if (_autoScrollDirection == LEFT && _autoScrollDistance + step < 0) {
        _autoScrollDistance += step;
        scrollPages(-step);
        return;
    }
    if (_autoScrollDirection == RIGHT && _autoScrollDistance - step > 0) {
        _autoScrollDistance -= step;
        scrollPages(step);
        return;
    }
    scrollPages(_autoScrollDistance);
    _autoScrollDistance = 0;
    _autoScroll = false;
    selectDot(_currentPage);
}

// Every page gets the same shift, which keeps neighbours one width apart.
void ToolPageControl::movePages(float dx) {
    for (Node* page : _pages) {
        page->setPositionX(page->getPositionX() + dx);
    }
}

// A page's edges are its x less (and plus) its anchor's share of its width; the anchor does not count for a
// page's position, so with both limits at 0 the first page can be pulled to half the width and the last
// page to minus half the width.
bool ToolPageControl::scrollPages(float dx) {
    if (_pages.empty() || !_firstPage || !_lastPage) {
        return false;
    }
    if (dx < 0) {
        const float right = _lastPage->getPositionX() -
                            _lastPage->getAnchorPoint().x * _lastPage->getContentSize().width +
                            _lastPage->getContentSize().width;
        // Cuts the move so that it stops at the limit. With a width of 600, an anchor of 0.5 and a
        // limit of 0, a last page at x 0 has its right edge at 300, so a move of -400 is cut to
        // -300.
        if (right + dx <= _rightLimit) {
            movePages(_rightLimit - right);
            return false;
        }
    } else if (dx > 0) {
        const float left =
            _firstPage->getPositionX() - _firstPage->getAnchorPoint().x * _firstPage->getContentSize().width;
        if (left + dx >= _leftLimit) {
            movePages(_leftLimit - left);
            return false;
        }
    }
    movePages(dx);
    return true;
}

void ToolPageControl::handleMoveLogic(engine::Touch* touch) {
    const float dx = touch->getLocation().x - touch->getPreviousLocation().x;
    if (dx < 0) {
        _dragDirection = LEFT;
    } else if (dx > 0) {
        _dragDirection = RIGHT;
    }
    scrollPages(dx);
}

// Decides where the pages come to rest. The current page rests at x 0, so its x is how far it was
// pulled. At a width of 600, x -60 turns to the next page and -45 slides back. Without `snap`, or
// with no page on that side, the current page returns and no page change is reported.
void ToolPageControl::handleReleaseLogic(engine::Touch* /*touch*/, bool snap) {
    if (!hasPage(_currentPage)) {
        return;
    }
    const float x = _pages.at(static_cast<size_t>(_currentPage))->getPositionX();
    const float tenth = getContentSize().width / 10;
    // _currentPage counts from 0, scrollToPage from 1.
    const long page = _currentPage + 1;
    if (snap && x <= -tenth) {
        if (hasPage(_currentPage + 1)) {
            scrollToPage(page + 1, true);
        } else {
            scrollToPage(page, false);
        }
    } else if (snap && x >= tenth) {
        if (hasPage(_currentPage - 1)) {
            scrollToPage(page - 1, true);
        } else {
            scrollToPage(page, false);
        }
    } else {
        scrollToPage(page, false);
    }
}

// The angle from horizontal is at most 45 degrees exactly when |dy| <= |dx|.
bool ToolPageControl::canDragTool(const Vec2& delta) const {
    if (!_severalPages || delta.x == 0) {
        return true;
    }
    return std::fabs(delta.y) > std::fabs(delta.x);
}

// --- touches ----------------------------------------------------------------------------------------------

bool ToolPageControl::maskTouchBegin(engine::Touch* touch, engine::Event* event) {
    if (!isVisibleWithAncestors()) {
        return false;
    }
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!engine::Rect(Vec2::ZERO, getContentSize()).containsPoint(local)) {
        return false;
    }
    _toolDrag = false;
    _verticalPull = 0;
    _dragDistance = 0;
    ToolManager* router = ToolManager::getInstance();
    // Must be set before the router sees the touch: toolTouchBegin reads it to hold back a
    // refusal, which would otherwise end the tool before a swipe could be told from a drag.
    router->setToolInScroll(true);
    _toolTaken = router->toolTouchBegin(touch, event);
    // Claimed even when no tool was taken, so that a touch on an empty part of the strip can still
    // swipe pages.
    return true;
}

void ToolPageControl::maskTouchMove(engine::Touch* touch, engine::Event* event) {
    ToolManager* router = ToolManager::getInstance();
    if (!_toolTaken) {
        router->setToolInScroll(false);
        if (_severalPages) {
            handleMoveLogic(touch);
        }
        return;
    }
    const Vec2 delta = touch->getDelta();
    // The choice between drag and swipe has been made. During a swipe the router ignores the moves
    // it is sent, because toolExitUse took the tool out of use.
    if (_dragDistance > DECIDE_DISTANCE) {
        router->toolTouchMove(touch, event);
        if (_severalPages && !_toolDrag) {
            handleMoveLogic(touch);
            // Steps down the screen subtract, so it is the net upward pull that turns a swipe into
            // a tool drag.
            _verticalPull += delta.y;
            if (_verticalPull >= PULL_TO_DRAG) {
                _toolDrag = true;
                router->setToolInScroll(false);
                // Undoes the hand-back made when the swipe was chosen, so the router acts on moves
                // again; the pages then slide back to the current page without turning.
                router->toolEnterUse();
                handleReleaseLogic(touch, false);
            }
        }
        return;
    }
    _dragDistance += delta.length();
    if (_dragDistance <= DECIDE_DISTANCE) {
        // While undecided the router gets every move, so it can start the use itself, by the hold
        // or by its own drag threshold.
        router->toolTouchMove(touch, event);
        return;
    }
    // Once use has started the tool keeps the touch, whatever the direction of this step.
    if (router->isExecuteMove() || canDragTool(delta)) {
        _toolDrag = true;
        // Cleared before the move is passed on, so that a refusal in the router reaches the
        // not-use callback.
        router->setToolInScroll(false);
        router->toolTouchMove(touch, event);
    } else {
        _toolDrag = false;
        router->toolExitUse();
    }
    // After a swipe is chosen the tool is still the router's current one, so a pending hold would
    // bring it into use in the middle of the swipe. False leaves the started flag as it is.
    router->stopExecuteMoveEffect(false);
}

void ToolPageControl::maskTouchEnd(engine::Touch* touch, engine::Event* event) {
    ToolManager* router = ToolManager::getInstance();
    // Cleared in every case, so that a touch of the router's own listener never finds it left over.
    router->setToolInScroll(false);
    if (!_toolTaken) {
        handleReleaseLogic(touch, true);
        return;
    }
    // After a swipe this returns early, as the tool is out of use; the router then clears it away
    // when the next touch begins.
    router->toolTouchEnd(touch, event);
    _toolTaken = false;
    // Also true for a plain tap on a tool: the pages have not moved, so the slide has no way to go
    // and no page change is reported.
    if (!_toolDrag) {
        handleReleaseLogic(touch, true);
    }
}

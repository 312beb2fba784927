// Page view: page placement, jumps, animated turns and swipes.
#include "engine/ui/PageView.h"

#include <algorithm>

namespace engine {
namespace ui {

// Pages sit side by side in the inner container, each as large as the view, and turning a page
// moves that container left by whole page widths. Swipes and scrollToPage start an animated turn,
// which update reports through the page callback once scrolling has stopped. setCurrentPageIndex
// places the container at once and drops a pending turn without a callback. The current index is
// -1 while there are no pages.
bool PageView::init() {
    if (!ScrollView::init()) {
        return false;
    }
    setDirection(Direction::HORIZONTAL);
    setBounceEnabled(true);
    return true;
}

void PageView::addPage(Widget* page) {
    insertPage(page, int(_pages.size()));
}

void PageView::insertPage(Widget* page, int index) {
    if (!page || _pages.contains(page)) {
        return;
    }
    size_t at = size_t(std::clamp(index, 0, int(_pages.size())));
    _pages.insert(at, page);
    _inner->addChild(page);
    if (_currentPage < 0) {
        _currentPage = 0;
    }
    layoutPages();
}

void PageView::removePageAtIndex(int index) {
    if (index < 0 || size_t(index) >= _pages.size()) {
        return;
    }
    Widget* page = _pages.at(size_t(index));
    _inner->removeChild(page);
    _pages.erase(size_t(index));
    // Clamping keeps the index valid: with three pages and the last one current, removing it gives
    // min(2, 1) = 1.
    _currentPage = _pages.empty() ? -1 : std::min(_currentPage, int(_pages.size()) - 1);
    layoutPages();
    setCurrentPageIndex(_currentPage);
}

Widget* PageView::getPage(int index) const {
    return index >= 0 && size_t(index) < _pages.size() ? _pages.at(size_t(index)) : nullptr;
}

void PageView::onSizeChanged() {
    ScrollView::onSizeChanged();
    layoutPages();
    if (_currentPage >= 0) {
        setCurrentPageIndex(_currentPage);
    }
}

void PageView::layoutPages() {
    float width = _contentSize.width;
    for (size_t i = 0; i < _pages.size(); ++i) {
        Widget* page = _pages.at(i);
        page->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        page->setContentSize(_contentSize);
        page->setPosition(Vec2(width * float(i), 0));
    }
    // An empty view still gets an inner container one page wide.
    setInnerContainerSize(Size(width * float(std::max<size_t>(1, _pages.size())), _contentSize.height));
}

void PageView::setCurrentPageIndex(int index) {
    if (_pages.empty()) {
        return;
    }
    _currentPage = std::clamp(index, 0, int(_pages.size()) - 1);
    _autoScrolling = false;
    _turning = false;
    setInnerContainerPosition(Vec2(-_contentSize.width * float(_currentPage), _inner->getPositionY()));
}

void PageView::scrollToPage(int index) {
    scrollToPage(index, PAGE_TURN_TIME);
}

void PageView::scrollToPage(int index, float time) {
    if (_pages.empty()) {
        return;
    }
    _currentPage = std::clamp(index, 0, int(_pages.size()) - 1);
    // Set before scrolling starts, so that update can tell a page turn from other scrolling.
    _turning = true;
    startAutoScroll(Vec2(-_contentSize.width * float(_currentPage), _inner->getPositionY()), time, true);
    if (!_autoScrolling) {
        update(0);  // a jump still reports the turn
    }
}

void PageView::update(float dt) {
    ScrollView::update(dt);
    if (_turning && !_autoScrolling) {
        // Cleared before the callback, so a handler can start another turn without losing its
        // flag.
        _turning = false;
        if (_pageCallback) {
            // The copy and the guard keep the callable and this view alive if the handler replaces
            // the callback or releases the view.
            EventCallback callback = _pageCallback;
            RetainGuard hold(this);
            callback(this, EventType::TURNING);
        }
    }
}

void PageView::handleRelease(const Vec2& location) {
    bool wasDragging = _dragging;
    _tracking = false;
    _dragging = false;
    if (_pages.empty() || !wasDragging) {
        if (!_pages.empty()) {
            setCurrentPageIndex(_currentPage);
        }
        return;
    }
    // Without a positive threshold, a quarter of the width counts: at width 400, a travel of -120
    // turns forward, while -100 returns to the current page.
    float threshold = _threshold > 0.0f ? _threshold : _contentSize.width * 0.25f;
    float travel = location.x - _pressLocation.x;
    int target = _currentPage;
    if (travel < -threshold) {
        target = _currentPage + 1;
    } else if (travel > threshold) {
        target = _currentPage - 1;
    }
    // The target may be one past either end here; scrollToPage clamps it.
    scrollToPage(target);
}

}  // namespace ui
}  // namespace engine

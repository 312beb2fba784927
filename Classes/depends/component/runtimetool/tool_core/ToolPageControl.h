// The paged tool shelf: a strip as wide as the visible screen whose pages each hold a few tools, spread
// evenly. It claims the touches that begin inside its strip and forwards begin, move and end to the tool
// router; it alone decides, at the first move that makes the drag exceed 10 points, whether a sideways move
// swipes the pages (the tool goes back) or drags the tool out, and a swipe becomes a tool drag once the
// finger has moved 30 points upwards. Pages and positions count from 1 in the interface. Pages are laid out
// lazily, just before the shelf is drawn; they slide on the shelf's per-frame update. Engine thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Vector.h"
#include "engine/nodes/LayerColor.h"

class Tool;

namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine

class ToolPageControl : public engine::LayerColor {
  public:
    using PageCallback = std::function<void(int)>;

    static constexpr int DOT_TAG = 1000;
    static constexpr int DOT_SELECTED_TAG = 1001;
    static constexpr int DOT_Z_ORDER = 100;
    static constexpr float DOT_GAP = 20.0f;
    // Seconds of a slide to a page.
    static constexpr float SLIDE_SECONDS = 0.2f;
    // Summed drag, in points, past which a touch on a tool is decided as a tool drag or a page swipe.
    static constexpr float DECIDE_DISTANCE = 10.0f;
    // Upward pull, in points, that turns a page swipe into a tool drag.
    static constexpr float PULL_TO_DRAG = 30.0f;

    // An invisible strip of the visible width and `height`, anchored at its centre.
    static ToolPageControl* create(float height);
    bool initWithHeight(float height);

    // The y of the tools' bottom edge within a page.
    void setMarginBottom(float margin) { _marginBottom = margin; }
    float getMarginBottom() const { return _marginBottom; }
    // Receives the new page (from 1) whenever the shelf turns to another page.
    void setPageChaneCallback(PageCallback callback) { _pageChange = std::move(callback); }

    // --- tools and pages ------------------------------------------------------------------------------
    // Puts the tool on page `pageIndex` (from 0). An index beyond the last page, or a shelf without pages,
    // makes one new page at the end for it; a negative index means the first page.
    void addTool(Tool* tool, int pageIndex);
    // Puts the tool on a new page at the end.
    void addTool(Tool* tool);
    // Both from 1; null out of range.
    Tool* getTool(int page, int position) const;
    // The first tool of that page (from 1) with that tag, or null.
    Tool* getTool(int page, const std::string& tag) const;
    // The first tool with that tag on any page (pages in order, then positions), or null.
    Tool* getTool(const std::string& tag) const;
    // (page, position), both from 1; (0, 0) for a tool on no page.
    engine::Vec2 getPageIndexByTool(const Tool* tool) const;
    const engine::Vector<engine::Node*>& getPages() const { return _pages; }
    int getPageCount() const { return static_cast<int>(_pages.size()); }
    // The current page, from 1.
    int getCurPageIndex() const { return static_cast<int>(_currentPage) + 1; }
    // Shelf width times (index - current page), both from 0.
    float getPositionXByIndex(int index) const;

    // --- turning pages --------------------------------------------------------------------------------
    // The pages jump to `page` (from 1) at the next drawing, without a slide or a callback; a page out of
    // range is clamped then. A slide under way stops.
    void setPage(long page);
    // The pages slide to `page` (from 1) in 0.2 s; with `notify` the page-change callback runs at once. A
    // page out of range is ignored.
    void scrollToPage(long page, bool notify);
    // The pages slide to `page` in `seconds` and `done(page)` runs after them; with 0 seconds they jump and
    // `done` runs at once. A page out of range or a negative time is ignored.
    void scrollToPage(long page, float seconds, std::function<void(long)> done);

    // Page dots: one sprite of `normalImg` per page with `selectedImg` inside, shown for the current page.
    // Logs "not found img:%s" and changes nothing when `normalImg` cannot be loaded.
    void setIndicate(const std::string& normalImg, const std::string& selectedImg);

    // Whether a decisive move by `delta` drags the tool rather than swiping the pages: always on a single
    // page; otherwise when the move is more than 45 degrees from horizontal.
    bool canDragTool(const engine::Vec2& delta) const;

    // --- the listener's handlers ----------------------------------------------------------------------
    bool maskTouchBegin(engine::Touch* touch, engine::Event* event);
    void maskTouchMove(engine::Touch* touch, engine::Event* event);
    void maskTouchEnd(engine::Touch* touch, engine::Event* event);

    void onEnter() override;
    void update(float dt) override;

  protected:
    ToolPageControl() = default;

    // Moves every page by dx, stopping the first page's left edge at the left limit and the last page's
    // right edge at the right limit; false when it stopped there (or there is nothing to move).
    virtual bool scrollPages(float dx);
    // The pages follow the touch's horizontal move.
    virtual void handleMoveLogic(engine::Touch* touch);
    // At a release: with `snap`, a page moved by a tenth of the width or more turns to its neighbour (with
    // the callback); otherwise, or without a neighbour, the pages slide back.
    virtual void handleReleaseLogic(engine::Touch* touch, bool snap);
    // Places the pages around the current one and lays the dots out.
    virtual void doLayout();

  private:
    enum Direction { LEFT = 0, RIGHT = 1 };

    size_t newPage();
    void placeTool(Tool* tool, size_t page);
    void addDot();
    void layoutDots();
    void selectDot(long page);
    void startSlide(float seconds);
    void movePages(float dx);
    bool hasPage(long index) const { return index >= 0 && index < static_cast<long>(_pages.size()); }

    engine::Vector<engine::Sprite*> _dots;
    std::string _normalDotImg;
    std::string _selectedDotImg;
    engine::Size _dotSize;
    bool _dotsOn = false;
    bool _severalPages = false;
    float _marginBottom = 0;
    float _dragDistance = 0;
    bool _toolTaken = false;
    bool _toolDrag = false;
    engine::Vector<engine::Node*> _pages;
    std::vector<engine::Vector<Tool*>> _pageTools;
    float _verticalPull = 0;
    PageCallback _pageChange;
    bool _autoScroll = false;
    float _autoScrollDistance = 0;
    float _autoScrollSpeed = 0;
    Direction _autoScrollDirection = LEFT;
    long _currentPage = 0;
    Direction _dragDirection = LEFT;
    // The boundary pages as of the last layout (null before it).
    engine::Node* _firstPage = nullptr;
    engine::Node* _lastPage = nullptr;
    float _leftLimit = 0;
    float _rightLimit = 0;
    bool _layoutDirty = false;
};

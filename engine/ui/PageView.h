// The page view: a horizontal scroll view whose pages (panels sized to the view) sit side by side.
// setCurrentPageIndex jumps without animation or event; scrollToPage moves over PAGE_TURN_TIME (attenuated,
// the scroll view's curve), makes the index current at once and reports TURNING when it arrives. A swipe
// that travels further than the threshold (a quarter of the page width unless set) turns one page in its
// direction; a shorter one springs back; both report TURNING when the move ends.
#pragma once

#include <functional>

#include "engine/ui/ScrollView.h"

namespace engine {
namespace ui {

class PageView : public ScrollView {
  public:
    enum class EventType { TURNING = 0 };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;
    static constexpr float PAGE_TURN_TIME = 0.3f;

    ENGINE_CREATE_FUNC(PageView)
    bool init() override;

    void addPage(Widget* page);
    void insertPage(Widget* page, int index);
    void removePageAtIndex(int index);
    size_t getPageCount() const { return _pages.size(); }
    Widget* getPage(int index) const;
    const Vector<Widget*>& getPages() const { return _pages; }

    // -1 without pages.
    int getCurrentPageIndex() const { return _currentPage; }
    void setCurrentPageIndex(int index);
    void scrollToPage(int index);
    void scrollToPage(int index, float time);
    // Points a swipe must travel to turn the page; 0 means a quarter of the page width.
    void setCustomScrollThreshold(float points) { _threshold = points; }
    float getCustomScrollThreshold() const { return _threshold; }

    void addEventListener(EventCallback callback) { _pageCallback = std::move(callback); }

    void update(float dt) override;

  protected:
    PageView() = default;
    void onSizeChanged() override;
    void handleRelease(const Vec2& location) override;
    void layoutPages();

    Vector<Widget*> _pages;  // also children of the inner container
    int _currentPage = -1;
    float _threshold = 0.0f;
    bool _turning = false;
    EventCallback _pageCallback;
};

}  // namespace ui
}  // namespace engine

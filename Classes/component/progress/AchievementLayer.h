// The diamond page: a full-screen popup from "res/grade.csb" with one page per level (1..5), each holding
// the level's seven module diamonds, a hint line and, on the current level's page, a button that goes to
// the selected diamond's activity. It grows out of the tapped widget's centre in 0.25 s when it enters the
// stage and shrinks back into it before it removes itself. It reads the level model afresh each time and
// never changes it. It asks for the banner while it exists (given back when it leaves the stage). The back
// key is not handled. Engine thread only.
#pragma once

#include <string>

#include "depends/component/ui/StudioLayer.h"
#include "engine/base/Geometry.h"

namespace engine {
class LayerColor;
namespace ui {
class Button;
class PageView;
}  // namespace ui
}  // namespace engine

class AchievementLayer : public StudioLayer {
  public:
    // Diamonds per level and levels (pages).
    static constexpr int DIAMONDS = 7;
    static constexpr int LEVELS = 5;

    // A page from the layout (the game passes "res/grade.csb") growing from showPosition (world space),
    // handed to the release pool; the caller adds it on top. Null when the screen cannot be initialised.
    static AchievementLayer* create(const std::string& layout, const engine::Vec2& showPosition);
    ~AchievementLayer() override;

    // Root at scale 0 on the show position, the transparent backdrop, the current level's page, the page
    // buttons, the diamonds; the magic sound and a banner request.
    virtual bool initWithLayout(const std::string& layout, const engine::Vec2& showPosition);

    virtual engine::ui::PageView* getPageView() const { return _pageView; }
    virtual void setPageView(engine::ui::PageView* pageView) { _pageView = pageView; }
    virtual engine::Vec2 getShowPosition() const { return _showPosition; }
    virtual void setShowPosition(const engine::Vec2& position) { _showPosition = position; }
    virtual engine::LayerColor* getTransparent() const { return _backdrop; }
    virtual void setTransparent(engine::LayerColor* backdrop) { _backdrop = backdrop; }
    virtual int getSelectedDiamond() const { return _selectedDiamond; }
    virtual void setSelectedDiamond(int diamond) { _selectedDiamond = diamond; }

    // Fills the five pages from the level model and selects the current level's first open diamond.
    void updateUi();
    // The growth, then showFinished: every page visible for swiping.
    void showAchievement();
    void showFinished();
    // Only the page shown stays visible; the shrink, then hideFinished: the page removes itself.
    void hideAchievement();
    void hideFinished();
    // The custom-property text the layout gives the widget; "" for a node that is not a widget.
    std::string getWidgetUserData(engine::Node* node) const;

    void onEnter() override;
    void onExit() override;
    void onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType type) override;

  protected:
    AchievementLayer() = default;

  private:
    // The previous button shows unless on the first page, the next button unless on the last.
    void updatePageButtons();
    // The node "<prefix><level>" of the layout.
    engine::Node* find(const char* prefix, int level) const;
    // The check box "diamond_<level>_<diamond>".
    engine::ui::CheckBox* findDiamond(int level, int diamond) const;

    engine::ui::PageView* _pageView = nullptr;  // "PageView" of the layout
    engine::ui::Button* _previous = nullptr;    // "btn_previouspage"
    engine::ui::Button* _next = nullptr;        // "btn_nextpage"
    engine::Vec2 _showPosition;                 // world space
    engine::LayerColor* _backdrop = nullptr;    // child of the background layer
    int _selectedDiamond = 1;
};

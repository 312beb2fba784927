// The level badge the button bar shows on its "btn_lv": the heroine's portrait as a button, the label
// "等级%d", a radial timer filled with the current module's task progress and, on the campus map, a ring of
// seven marks, one per diamond won at the current level. It observes "noti_module_operate_finish" from
// its build until it is destroyed: each counted operation moves the timer, and the operation that finishes
// a module flies its diamond, a gift and a star in from the screen's middle (not when the badge has just
// entered the stage). A tap on the portrait opens the diamond page. Engine thread only.
#pragma once

#include "depends/component/ui/StudioLayer.h"
#include "engine/base/Geometry.h"

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

class LVLayer : public StudioLayer {
  public:
    // A badge handed to the release pool; null when it cannot be built.
    static LVLayer* create();
    // Stops observing the level model.
    ~LVLayer() override;

    // The plain screen's three layers (no layout), the node tree and the observer; the level label.
    bool init() override;
    // Sets the on-entered flag and refreshes without a fly-in.
    void onEnter() override;
    void onExit() override;

    virtual engine::ProgressTimer* getModuleTimer() const { return _moduleTimer; }
    virtual void setModuleTimer(engine::ProgressTimer* timer) { _moduleTimer = timer; }
    virtual engine::ui::Button* getRole() const { return _role; }
    virtual void setRole(engine::ui::Button* role) { _role = role; }
    virtual engine::Label* getLvLbl() const { return _lvLabel; }
    virtual void setLvLbl(engine::Label* label) { _lvLabel = label; }
    virtual engine::Sprite* getModuleBg() const { return _moduleBg; }
    virtual void setModuleBg(engine::Sprite* sprite) { _moduleBg = sprite; }
    virtual engine::Sprite* getProgressBg() const { return _progressBg; }
    virtual void setProgressBg(engine::Sprite* sprite) { _progressBg = sprite; }
    virtual bool getOnEntered() const { return _onEntered; }
    virtual void setOnEntered(bool entered) { _onEntered = entered; }

    // The label reads "等级%d" with n.
    void setLevel(int n);
    // The ring of marks when true, the timer when false.
    void setState(bool ringShown);
    // Stops the timer's actions and moves it to the percentage over 2.0 s.
    void moduleProgressTo(float percent);
    // Reloads the portrait.
    void updateHeaderImg();
    // The level model's operation notification (also run, with null, when the badge enters the stage).
    void taskNotification(engine::Ref* sender);
    // After the map applied a level-up: portrait, label, timer at 0 and the marks of the new level.
    void levelUpNotification(engine::Ref* sender);
    // The level-up popup "res/upgrade.csb" with the unicorn of the current level; nothing opens it.
    void showLevelUpAnimation();
    // One registration at most.
    void addTaskObserver();
    void removeTaskObserver();

    // An ended touch on "btn_role" opens the diamond page from the portrait's centre; the running scene
    // takes no touches for 0.5 s.
    void onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) override;

  protected:
    LVLayer() = default;

  private:
    void buildTree();
    // The diamond, the gift and the star flying in for a finished module.
    void flyIn(int module);
    // Where the flying star lands, in the badge's space: the shown star counter's star once its entry has
    // ended, else where a counter's star sits on the screen.
    engine::Vec2 starTarget() const;
    // Marks 1..count visible (the others left as they are).
    void showMarks(size_t count);

    engine::ProgressTimer* _moduleTimer = nullptr;  // child of the progress background
    engine::ui::Button* _role = nullptr;            // "btn_role"
    engine::Label* _lvLabel = nullptr;
    engine::Sprite* _moduleBg = nullptr;    // holds the marks "item_1".."item_7"
    engine::Sprite* _progressBg = nullptr;  // parent of everything else
    bool _onEntered = false;
};

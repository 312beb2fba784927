// The nail salon's hand screen (scene type 7): the princess's hand as the armature "hand" with five finger
// bones ("1" to "5") and a ring bone, a paged shelf of ring boxes and nail files on a table, a grid panel
// ("res/nail.csb") that lists rings or nail shapes for the picked tool, five finger prompts, the button bar
// (with its preview and photo) and the star counter. A ring dresses the hand's ring bones; a shape changes
// all five nails, each finger keeping its design. The five finger layers live in NailController from this
// screen's creation to its destruction, so the designs outlast the design screen that is pushed over it.
// Tool locks and rewards are the frame's (ToolLocks on the row ToolLockRow::NAIL_HAND: no coverage reward);
// the grid's own locks (video, star price with its confirming tap) are this screen's. The screen observes no
// finished task. Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "component/helper/NodeHelperTouch.h"
#include "depends/module/makeup/MakeUpLayer.h"
#include "depends/znlibrary/ads/QVRewardAdsDelegate.h"
#include "engine/base/Vector.h"
#include "scene/activity/ToolLocks.h"
#include "scene/nail/FingerLayer.h"

namespace engine {
class RenderTexture;
class Scene;
}  // namespace engine

class CoinLayer;
class UIButtonLayer;

class NailScene : public MakeUpLayer, public QVRewardAdsDelegate {
  public:
    static constexpr const char* SCENE_NAME = "NailScene";
    static constexpr const char* ARMATURE_FILE = "animation/nail/hand/hand.ExportJson";
    static constexpr const char* ARMATURE = "hand";
    static constexpr const char* BACKGROUND = "bg/nail.png";
    static constexpr const char* TOOL_TABLE = "content/nail/NailScene.csv";
    static constexpr const char* ROOT = "content/nail";
    static constexpr const char* BAR_LAYOUT = "res/btn_ui.csb";
    static constexpr const char* GRID_LAYOUT = "res/nail.csb";
    static constexpr const char* STAR_LAYOUT = "res/star.csb";
    static constexpr const char* PROMPT_LAYOUT = "res/prompt.csb";
    static constexpr const char* GRID_BACKDROP = "make_nail_popup_bg2";
    static constexpr const char* PROMPT_NAME = "nail_tips_%d";
    static constexpr const char* DONE_NAME = "btn_done";
    static constexpr const char* LOGO = "ui/photo/photos_logo.png";
    static constexpr const char* MUSIC = "sound/bg/nail.mp3";
    static constexpr const char* LEAD_IN_VOICE = "sound/model/nail_leadinline.mp3";
    static constexpr const char* DONE_SOUND = "sound/ui/done.mp3";
    static constexpr const char* ANALYTICS_EVENT = "NailDesignID";
    static constexpr const char* RING = "ring";
    static constexpr const char* SHAPE = "nail";
    static constexpr int BAR_Z = 101;
    static constexpr int GRID_POPUP_Z = 100;
    static constexpr int STAR_COUNTER_Z = 110;
    static constexpr int ROUTER_Z = 49;
    static constexpr int TABLE_Z = 50;
    static constexpr int PROMPT_Z = 100;
    static constexpr int START_PAGE = 3;
    static constexpr float GRID_SLIDE = 150;
    static constexpr float GRID_SLIDE_SECONDS = 0.15f;
    static constexpr float PREVIEW_DROP = 320;
    static constexpr float PREVIEW_SECONDS = 0.25f;
    static constexpr float PHOTO_SECONDS = 0.4f;
    // A drag over the open grid panel closes it when one step moves more than this along x or y.
    static constexpr float CLOSING_STEP = 10;

    // A scene named "NailScene" holding a new hand screen (none when it cannot be built).
    static engine::Scene* createScene();
    // A hand screen handed to the release pool; null when its base set-up fails.
    static NailScene* create();
    // The finger layers released, the armature file's information dropped, the children and then the
    // textures nothing uses.
    ~NailScene() override;

    // --- the build (the base layer runs the first four, in this order) ---------------------------------
    void initModel() override;
    void replaceModel() override;
    void initSaveBoneNames(std::vector<std::string>* names) override;
    // initUi, then the grid on the panel's backdrop and its adapter, once; the grid starts hidden.
    void initGridAndAdapter() override;
    void initArmature();
    // The button bar (preview on, UI z 101), the grid popup (z 100) and the star counter (z 110).
    void initUi();
    // The five finger prompts on the hand, looping "standby".
    void initPrompt();
    void setPromptVisible(bool visible);
    void removePrompt();

    // --- the grid panel -------------------------------------------------------------------------------
    // Opens on the picked tool's category, or slides to the category picked at the slide's middle.
    void showGrid() override;
    // Closes the panel and forgets the picked tool (only while it is open).
    void hideGrid() override;
    std::string getMakeUpRootPath() override;
    // Does nothing: showGrid fills the grid.
    void changeGridData(const std::string& category) override;
    void changeGridDataSuitble(const std::string& category);
    // Keeps the panel and the picked tool.
    void pageChange(long page) override;

    // --- the tools --------------------------------------------------------------------------------------
    void toolAdded(Tool* tool) override;
    bool touchTool(Tool* tool) override;
    void toolCanNotUse(Tool* tool) override;
    void toolBegin(Tool* tool) override;
    // A fast drag over the open panel closes it.
    void toolMove(Tool* tool) override;
    void toolEnd(Tool* tool) override;
    void toolClick(Tool* tool) override;
    // The video badge's picture and tag by the video's availability and the network.
    void updateToolRewardLock(engine::Sprite* badge);

    // --- the grid's items -------------------------------------------------------------------------------
    // A tap on grid place `index` (from 1): its video or star lock, or the item applied.
    void itemClick(GridView* grid, long index) override;
    // Every finger takes the shape (1 to 5) and every finger bone its re-rendered nail.
    void updateNailShape(long shape);

    // --- the hand ---------------------------------------------------------------------------------------
    // A finger bone's touch, on its release: that finger's prompt goes and its design screen is pushed over
    // this one (ignored while a design screen is open).
    void nailClick(NodeHelperTouch::_EventParams params);
    // A finished design: the router handed back, the nail on one finger bone or (all) on the five.
    void nailDesignCallBack(FingerLayer::FingerType type, engine::RenderTexture* texture, bool all);
    // The five nails in a row on the content layer for 0.4 s, over the bar's photo.
    void addFiveFingerSprite();

    // --- the bar, the keys and the stage ----------------------------------------------------------------
    void uiClick(engine::Ref* sender, engine::ui::TouchEventType type);
    // Never registered: the hand screen grants nothing for a finished task.
    void moduleTaskFinishCallBack(engine::Ref* sender);
    // To the map; the key is taken.
    bool onBackKeyDown() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // --- rewarded videos --------------------------------------------------------------------------------
    void onRewardAdsStateChanged() override;
    void onRewardAdsPlayed(const std::string& placement, int code, bool skipped,
                           const std::string& rewardName, int rewardIndex) override;

    ToolLocks& getToolLocks() { return _locks; }
    UIButtonLayer* getButtonLayer() const { return _buttonLayer; }
    CoinLayer* getCoinLayer() const { return _coinLayer; }
    StudioLayer* getGridPopup() const { return _gridPopup; }
    engine::Sprite* getTableSprite() const { return _tableSprite; }
    const engine::Vector<engine::Node*>& getPrompts() const { return _prompts; }
    const std::vector<std::string>& getPickedItems() const { return _pickedItems; }
    bool isGridSliding() const { return _gridSliding; }
    bool isDesignBusy() const { return _designBusy; }
    bool isDesignOpened() const { return _designOpened; }

  protected:
    NailScene();

  private:
    bool initScene();
    void makeTable();
    // The backdrop "make_nail_popup_bg2" of the grid popup; null when the layout lacks it.
    engine::Node* gridBackdrop() const;
    void playGridPopup(const char* animation);
    // The category of the picked grid tool; empty without one.
    std::string pickedCategory() const;
    void setDoneVisible(bool visible);
    // The first pick of an item in this stay: one operation and, half the time, a star.
    void countFirstPick(const std::string& category, long item);
    void applyItem(GridView* grid, long index, const std::string& category, long item);
    void requestItemVideo(const std::string& category, long item, const engine::Vec2& point);
    // The router attached again with the shelf's tools when it has no parent; its six callbacks bound here.
    void takeRouterBack();
    void registerShelfTools();

    ToolLocks _locks{ToolLockRow::NAIL_HAND};
    bool _firstEnter = true;
    UIButtonLayer* _buttonLayer = nullptr;   // child of the UI layer
    CoinLayer* _coinLayer = nullptr;         // child of the UI layer
    StudioLayer* _gridPopup = nullptr;       // child of the UI layer
    engine::Sprite* _tableSprite = nullptr;  // child of the content layer
    bool _gridSliding = false;
    std::vector<std::string> _pickedItems;
    bool _designOpened = false;
    engine::Vector<engine::Node*> _prompts;
    bool _designBusy = false;
};

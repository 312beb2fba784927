// The nail salon's design screen for one finger, pushed over the hand screen as the scene "NailDesign": the
// finger layer borrowed from NailController, a polish bottle and a glitter bottle recoloured by hue,
// saturation and brightness per chosen colour, a remover on a small table of its own, a grid panel
// ("res/nail.csb") of polish colours, glitter kinds, patterns, stickers and decorations with six pattern
// colour check boxes, the button bar (its "btn_map" is the apply-to-all button) and the star counter. The
// finish renders the nail, copies it to every finger when asked, hands it to the delegate with the tool
// router and pops the screen. Tool locks and rewards are the frame's (ToolLocks on the row
// ToolLockRow::NAIL_DESIGN). The screen observes the finished task and is its own rewarded-video listener
// from creation to destruction. Engine thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "depends/module/makeup/MakeUpLayer.h"
#include "depends/znlibrary/ads/QVRewardAdsDelegate.h"
#include "engine/base/Color.h"
#include "engine/base/Vector.h"
#include "engine/base/WeakPtr.h"
#include "engine/ui/CheckBox.h"
#include "scene/activity/ToolLocks.h"
#include "scene/nail/FingerLayer.h"

namespace engine {
class RenderTexture;
class Scene;
class Texture2D;
}  // namespace engine

class CoinLayer;
class NailLogic_1;
class UIButtonLayer;

class NailDesign : public MakeUpLayer, public QVRewardAdsDelegate {
  public:
    // One colour shift of a bottle picture: hue in degrees, saturation and brightness in percent.
    struct HSB {
        int hue = 0;
        int saturation = 0;
        int brightness = 0;
    };
    using Delegate = std::function<void(FingerLayer::FingerType type, engine::RenderTexture* nail, bool all)>;

    static constexpr const char* SCENE_NAME = "NailDesign";
    static constexpr const char* BACKGROUND = "bg/nail.png";
    static constexpr const char* TOOL_TABLE = "content/nail/NailConfig.csv";
    static constexpr const char* ROOT = "content/nail";
    static constexpr const char* BAR_LAYOUT = "res/btn_ui.csb";
    static constexpr const char* GRID_LAYOUT = "res/nail.csb";
    static constexpr const char* STAR_LAYOUT = "res/star.csb";
    static constexpr const char* ZOOM_LAYOUT = "res/zoom.csb";
    static constexpr const char* GRID_BACKDROP = "make_nail_popup_bg2";
    static constexpr const char* PURE_HSB_TABLE = "nail/pure_color/hsb.csv";
    static constexpr const char* BLING_HSB_TABLE = "nail/bling_color/hsb.csv";
    static constexpr const char* PURE_COLOUR_TABLE = "nail/pure/rgba.csv";
    static constexpr const char* CHECK_BOX_TABLE = "nail/checkboxcolors.csv";
    static constexpr const char* PURE_FOLDER = "nail/pure_color";
    static constexpr const char* BLING_FOLDER = "nail/bling_color";
    static constexpr const char* CANVAS_BRUSH = "content/nail/bling/6.png";
    static constexpr const char* FIRST_GLITTER = "content/nail/bling/1.png";
    static constexpr const char* REMOVER_TABLE = "public/table_sub.png";
    static constexpr const char* MUSIC = "sound/bg/nail.mp3";
    static constexpr const char* LEAD_IN_VOICE = "sound/model/nail_leadinline.mp3";
    static constexpr const char* PURE = "pure";
    static constexpr const char* BLING = "bling";
    static constexpr const char* PATTERN = "pattern";
    static constexpr const char* STICKER = "sticker";
    static constexpr const char* DECO = "deco";
    static constexpr const char* APPLY_ALL_NAME = "btn_applyall";
    static constexpr const char* NEXT_NAME = "btn_next";
    static constexpr const char* DONE_NAME = "btn_done";
    static constexpr const char* FINGER_TO_HAND = "fingerToHand";
    static constexpr int BAR_Z = 101;
    static constexpr int GRID_POPUP_Z = 100;
    static constexpr int STAR_COUNTER_Z = 110;
    static constexpr int ROUTER_Z = 49;
    static constexpr int TABLE_Z = 50;
    static constexpr int REMOVER_TABLE_Z = 49;
    static constexpr int START_PAGE = 3;
    static constexpr int PATTERN_BOXES = 6;
    static constexpr float GRID_SLIDE = 150;
    static constexpr float GRID_SLIDE_SECONDS = 0.15f;
    static constexpr float PREVIEW_DROP = 320;
    static constexpr float PREVIEW_SECONDS = 0.25f;
    static constexpr float CLOSING_STEP = 10;

    // The design screen of the finger, handed to the release pool; null when its base set-up fails.
    static NailDesign* create(FingerLayer::FingerType type);
    // Out of the listeners, the finger layer handed back to the controller (without clean-up), the children,
    // then the textures nothing uses.
    ~NailDesign() override;

    // --- the set-up (creation runs them once, in this order) -------------------------------------------
    bool initWithFingerType(FingerLayer::FingerType type);
    // The colour lists from the colour tables: a row per polish colour and glitter kind, and one per
    // pattern check box.
    void initColor();
    // The finger's layer taken from the controller (no clean-up: its listeners and actions survive) onto
    // this screen, with the glitter brush on its canvas.
    void initFingerLayer();
    // The bar (apply-to-all and next buttons, preview), the grid panel with its check boxes, the counter.
    void initUi();
    void initGridAndAdapter() override;
    // The remover on its table at the left edge.
    void initRemover();
    // The bottles' overlay pictures and their canvas.
    void initTools();
    void initModel() override;
    void replaceModel() override;
    void initSaveBoneNames(std::vector<std::string>* names) override;

    // --- colours ---------------------------------------------------------------------------------------
    // A new texture of the picture with the shift applied (handed to the release pool); null without one.
    engine::Texture2D* getTextureWithHSB(const std::string& path, const HSB& hsb);
    // One bottle recoloured with entry `index` (from 0) of its colour list; an entry that is not there is
    // logged and the bottle keeps its colour.
    void updateToolHSB(Tool* tool, long index);

    // --- the grid panel ----------------------------------------------------------------------------------
    // The category's items: the numbered icons named "icon"; a pattern from the second on sits on the
    // pattern backdrop under its light. Kept with the catalogue item of each place.
    engine::Vector<engine::Node*> loadIconData(const std::string& category) override;
    std::string getMakeUpRootPath() override;
    // Does nothing: the grid is filled by showGrid at the right moment of its animation.
    void changeGridData(const std::string& category) override;
    void changeGridDataSuitble(const std::string& category);
    bool changeClothes(const std::string& category, long item) override;
    void showGrid() override;
    // Closes the panel (a pattern grid in two stages) and forgets the grid tool.
    void hideGrid() override;
    void showRemoverTable();
    void hideRemoverTable();
    // The six pattern colour check boxes (only while the grid shows patterns).
    void onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType type) override;

    // --- play ----------------------------------------------------------------------------------------------
    void setDelegate(Delegate delegate) { _delegate = std::move(delegate); }
    void toolAdded(Tool* tool) override;
    bool touchTool(Tool* tool) override;
    void toolCanNotUse(Tool* tool) override;
    void toolBegin(Tool* tool) override;
    void toolMove(Tool* tool) override;
    void toolEnd(Tool* tool) override;
    void toolClick(Tool* tool) override;
    void updateToolRewardLock(engine::Sprite* badge);
    void itemClick(GridView* grid, long index) override;
    void pageChange(long page) override;
    void showPromptDeco();
    void removePromptDeco();

    // --- the finish, the bar, the keys and the stage ----------------------------------------------------
    // The router emptied and detached, the nail rendered (and copied to every finger with `all`), the
    // delegate called.
    void startRender(bool all);
    void uiClick(engine::Ref* sender, engine::ui::TouchEventType type);
    // Bound to nothing: "public_btn_applyall" and "public_btn_done" would finish like the bar's buttons.
    void buttonClick(engine::Ref* sender, engine::ui::TouchEventType type);
    void moduleTaskFinishCallBack(engine::Ref* sender);
    // Takes the key and does nothing.
    bool onBackKeyDown() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onExitTransitionDidStart() override;

    // --- rewarded videos -------------------------------------------------------------------------------
    void onRewardAdsStateChanged() override;
    void onRewardAdsPlayed(const std::string& placement, int code, bool skipped,
                           const std::string& rewardName, int rewardIndex) override;

    FingerLayer::FingerType getFingerType() const { return _fingerType; }
    FingerLayer* getFingerLayer() const { return _fingerLayer.get(); }
    UIButtonLayer* getButtonLayer() const { return _buttonLayer; }
    CoinLayer* getCoinLayer() const { return _coinLayer; }
    StudioLayer* getGridPopup() const { return _gridPopup; }
    engine::Sprite* getTableSprite() const { return _tableSprite; }
    engine::Sprite* getRemoverTable() const { return _removerTable; }
    Tool* getRemoverTool() const { return _removerTool; }
    engine::Node* getPromptDeco() const { return _promptDeco; }
    ToolLocks& getToolLocks() { return _locks; }
    const std::vector<HSB>& getPureHsb() const { return _pureHsb; }
    const std::vector<HSB>& getBlingHsb() const { return _blingHsb; }
    const std::vector<engine::Color3B>& getPureColors() const { return _pureColors; }
    const std::vector<engine::Color3B>& getPatternColors() const { return _patternColors; }
    const std::vector<std::string>& getRewardedCategories() const { return _rewardedCategories; }
    bool isGridSliding() const { return _gridSliding; }
    bool isPatternPanelShown() const { return _patternPanelShown; }
    // The zoom prompt is still to be shown in this run (process-wide; the test support sets it again).
    static bool isPromptDecoPending();
    static void setPromptDecoPending(bool pending);

  protected:
    NailDesign();

  private:
    engine::Node* gridBackdrop() const;
    void playGridPopup(const char* animation);
    // The grid tool's category; empty without one.
    std::string pickedCategory() const;
    // The grid's current category.
    std::string gridCategory() const;
    Tool* shelfTool(int page, int position) const;
    NailLogic_1* bottleLogic(int position) const;
    void placeRemoverTable(float x);
    void renameBarButton(const char* from, const char* to, const std::string& picture);
    // The finger layer off this screen without clean-up, so that its stickers keep their touch.
    void handBackFingerLayer();
    void applyItem(GridView* grid, long index, const std::string& category, long item);
    void requestItemVideo(const std::string& category, long item, const engine::Vec2& point);
    void finish(const std::string& name);

    ToolLocks _locks{ToolLockRow::NAIL_DESIGN};
    bool _firstEnter = true;
    UIButtonLayer* _buttonLayer = nullptr;  // child of the UI layer
    CoinLayer* _coinLayer = nullptr;        // child of the UI layer
    std::vector<std::string> _rewardedCategories;
    std::vector<HSB> _pureHsb;
    std::vector<HSB> _blingHsb;
    std::vector<engine::Color3B> _pureColors;
    std::vector<engine::Color3B> _patternColors;
    StudioLayer* _gridPopup = nullptr;  // child of the UI layer
    bool _gridSliding = false;
    bool _patternPanelShown = false;
    engine::Sprite* _removerTable = nullptr;  // child of the content layer
    Tool* _removerTool = nullptr;             // child of the remover table
    engine::Sprite* _tableSprite = nullptr;   // child of the content layer
    FingerLayer::FingerType _fingerType = FingerLayer::ALL_FINGERS;
    Delegate _delegate;
    engine::Node* _promptDeco = nullptr;  // child of the finger picture while shown
    engine::WeakPtr<FingerLayer> _fingerLayer;
};

// The make-up activity (scene type 3) on its frame (ActivityFrame, the row ActivityRow::MAKE_UP): the face
// model on the make-up base layer, the shelf of "content/makeup/MakeUpConfig.csv", an item grid on a
// backdrop that slides in from the right, and a remover table at the left edge for the cotton pad. Its bar
// has the preview (a photo of the background and content layers with the logo "ui/photo/photos_logo.png");
// its third button turns the shelf's page ("btn_next_operation") and becomes the done button ("btn_done")
// on the last page. The build runs, in order: the model's steps (initModel, replaceModel,
// initSaveBoneNames), initGridAndAdapter (initUi first, then the grid), the frame's steps, then the eyebrow
// preset, initAnimation and initRemover; the "logic_done" listener calls logicDone. Finishing moves on to
// the dress-up; leaving the stage keeps the painted face for it in GameData. A grid tap goes by badge (lock,
// video, star price with its confirming tap) before the item is applied; the tools' steps go by shelf page
// (MakeUpSceneSteps.cpp), and so does the page change (zoom, done-button pulse, the cotton pad's set-up).
// docs/game/makeup.md. Engine thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "depends/module/makeup/MakeUpLayer.h"
#include "scene/activity/ActivityFrame.h"

namespace engine {
class EventCustom;
class EventListenerCustom;
class Scene;
}  // namespace engine

class Logic_11_Remover;

class MakeUpScene : public ActivityFrame<MakeUpLayer> {
  public:
    static constexpr const char* MODEL_FILE = "animation/makeup/make_up.ExportJson";
    static constexpr const char* MODEL_NAME = "make_up";
    // The face close up (shelf pages 1 to 9) and further away, 50 points higher (pages 10 and on).
    static constexpr float CLOSE_SCALE = 1.15f;
    static constexpr float FAR_SCALE = 0.85f;
    static constexpr float ZOOM_RISE = 50;
    static constexpr float ZOOM_SECONDS = 0.25f;
    static constexpr float GRID_IN_SECONDS = 0.15f;
    static constexpr float GRID_OUT_SECONDS = 0.35f;
    // The grid node itself is hidden this long after a slide out starts.
    static constexpr float GRID_HIDE_DELAY = 0.5f;
    static constexpr float GRID_BOUNCE = 150;
    static constexpr const char* STEP_HINT_NAME = "tool_tips";
    static constexpr const char* VIDEO_SOUND = "sound/ui/video_unlock.mp3";
    static constexpr const char* UNLOCK_PARTICLE = "particle/unlock.plist";
    static constexpr const char* SPARKLE_PARTICLE = "particle/choose_bling.plist";
    static constexpr const char* ACCESSORY_PARTICLE = "particle/dressup_star.plist";
    static constexpr const char* VIDEO_PLACEMENT = "freeElement";
    static constexpr const char* PLAIN_EYEBROW = "makeup/eyebrow.png";
    // The cotton pad: its resting, selected and working pictures, and its drag and response point.
    static constexpr const char* REMOVER_PICTURES[3] = {"content/makeup/makeup_remover_d.png",
                                                        "content/makeup/makeup_remover_cotton_d.png",
                                                        "content/makeup/makeup_remover_cotton_s.png"};
    static constexpr const char* LOGO = "ui/photo/photos_logo.png";
    static constexpr const char* GRID_BACKDROP = "ui/makeup/make_popup_bg.png";
    static constexpr const char* GRID_BACKDROP_TOP = "ui/makeup/make_popup_bg_top.png";
    static constexpr const char* REMOVER_TABLE = "content/public/table_sub.png";
    static constexpr const char* NEXT_PICTURE = "ui/public/button/btn_next.png";
    static constexpr const char* DONE_PICTURE = "ui/public/button/btn_done.png";
    static constexpr const char* DONE_NAME = "btn_done";
    static constexpr const char* NEXT_OPERATION_NAME = "btn_next_operation";
    // The preview moves the shelf's table down by this much, and back.
    static constexpr float PREVIEW_DROP = 320;
    static constexpr float PREVIEW_SECONDS = 0.25f;

    // A scene named "MakeUpScene" holding a new make-up (none when it cannot be built).
    static engine::Scene* createScene();
    // A make-up handed to the release pool; null when its base set-up fails.
    static MakeUpScene* create();
    // Removes the "logic_done" listener.
    ~MakeUpScene() override;

    // --- the model (the face, its skins and the painted layers the snapshot keeps) ----------------------
    void initModel() override;
    void replaceModel() override;
    void initSaveBoneNames(std::vector<std::string>* names) override;
    // initUi, then the grid on its backdrop and its adapter, once; the grid starts hidden.
    void initGridAndAdapter() override;
    // The grid's slide in and out.
    void showGrid() override;
    void hideGrid() override;
    // Does nothing: showGrid fills the grid (changeGridDataSuitble), not the base layer's tool callbacks.
    void changeGridData(const std::string& category) override;
    // The grid shows the category's icons and marks the item GameData remembers for it (for "h_eyebrow",
    // the adapter's own choice).
    virtual void changeGridDataSuitble(const std::string& category);
    // The custom event "logic_done" of the make-up's tools.
    virtual void logicDone(engine::EventCustom* event);

    // A grid place was tapped: the lock, video and star-price badges first, then the blusher's pictures, the
    // voices and sparkles, the first use of the category, and the base layer applies the item.
    void itemClick(GridView* grid, long place) override;
    // GameData remembers the item first (the dress-up wears it), then the bones show it.
    bool changeClothes(const std::string& category, long item) override;

    // --- the tools (their steps by shelf page)
    // --------------------------------------------------------------
    void toolBegin(Tool* tool) override;
    void toolClick(Tool* tool) override;
    void toolMove(Tool* tool) override;
    void toolEnd(Tool* tool) override;
    // The tool among positions 1 to 7 of page 6 (page 7) takes its position as item; false when it is not
    // there. Nothing in the scene calls them.
    bool changeRougeIndex(Tool* tool);
    bool changeLipRougeIndex(Tool* tool);

    // --- the build's own steps ---------------------------------------------------------------------------
    // The eyebrow the face shows before any touch.
    virtual void presetEyebrow();
    virtual void initAnimation();
    // The cotton pad on the remover table.
    virtual void initRemover();

    // The shelf turned: no grid tool and the grid hidden, the prompt and the router's saved tool forgotten,
    // the done button named for the page, the remover table out on pages 1, 10 and 11 and in on the others.
    void pageChange(long page) override;
    // The third bar button: "btn_done" on the last page, "btn_next_operation" on the others.
    void updateDoneButton(long page);
    // The remover table slides in (when hidden) or out (when shown) in 0.15 s.
    void showRemoverTable();
    void hideRemoverTable();

    engine::Sprite* getGridBackdrop() const { return _gridBackdrop; }
    Tool* getRemoverTool() const { return _remover.get(); }
    Logic_11_Remover* getRemoverLogic() const;
    bool isGridBouncing() const { return _gridBouncing; }
    const std::map<std::string, bool>& getUsedCategories() const { return _usedCategories; }
    using MakeUpLayer::setGridTool;
    engine::Sprite* getRemoverTable() const { return _removerTable; }

  protected:
    MakeUpScene();

    void lendGrid(ToolLocks::Scene* lent) override;
    void buildSceneSteps() override;
    void listenToLogic() override;
    void decorateUi(UIButtonLayer* bar) override;
    void enteredFirst() override;
    void leavingStage() override;

  private:
    bool initScene();
    // The remover table's place: x from the left border (0 home, -width out), y 250 with the design offset.
    void placeRemoverTable(float x);
    // The grid backdrop's place: x from the right border (0 shown, -width out), y 520 with the design offset.
    void placeGridBackdrop(float x);
    // The shelf's current page (0 without a shelf) and a tool's (page, position) ((0, 0) off the shelf).
    int currentPage() const;
    void placeOf(Tool* tool, int* page, int* position) const;
    // The item-tap steps after the badges.
    void itemChosen(const std::string& category, long item);
    void showStepHint(int page);
    void removeStepHint();
    void zoomFor(long page);
    void pulseDoneButton(long page);
    void setUpRemover(long page);
    bool takesPlaceAsItem(Tool* tool, int page);

    engine::EventListenerCustom* _logicDoneListener = nullptr;  // retained
    engine::Sprite* _gridBackdrop = nullptr;                    // child of the UI layer
    engine::Sprite* _removerTable = nullptr;                    // child of the content layer
    engine::WeakPtr<Tool> _remover;                             // child of the remover table
    bool _gridBouncing = false;
    // The categories an item was applied from in this visit.
    std::map<std::string, bool> _usedCategories;
};

// The make-up activity (scene type 3) on its frame (ActivityFrame, the row ActivityRow::MAKE_UP): the face
// model on the make-up base layer, the shelf of "content/makeup/MakeUpConfig.csv", an item grid on a
// backdrop that slides in from the right, and a remover table at the left edge for the cotton pad. Its bar
// has the preview (a photo of the background and content layers with the logo "ui/photo/photos_logo.png");
// its third button turns the shelf's page ("btn_next_operation") and becomes the done button ("btn_done")
// on the last page. The build runs, in order: the model's steps (initModel, replaceModel,
// initSaveBoneNames), initGridAndAdapter (initUi first, then the grid), the frame's steps, then the eyebrow
// preset, initAnimation and initRemover; the "logic_done" listener calls logicDone. Finishing moves on to
// the dress-up; leaving the stage keeps the painted face for it in GameData. Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "depends/module/makeup/MakeUpLayer.h"
#include "scene/activity/ActivityFrame.h"

namespace engine {
class EventCustom;
class EventListenerCustom;
class Scene;
}  // namespace engine

class MakeUpScene : public ActivityFrame<MakeUpLayer> {
  public:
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
    static constexpr float REMOVER_SECONDS = 0.15f;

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
    // The grid shows the category.
    virtual void changeGridDataSuitble(const std::string& category);
    // The custom event "logic_done" of the make-up's tools.
    virtual void logicDone(engine::EventCustom* event);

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

    engine::EventListenerCustom* _logicDoneListener = nullptr;  // retained
    engine::Sprite* _gridBackdrop = nullptr;                    // child of the UI layer
    engine::Sprite* _removerTable = nullptr;                    // child of the content layer
};

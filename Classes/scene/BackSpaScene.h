// The back-massage activity (scene type 6) on its frame (ActivityFrame, the row ActivityRow::BACK_SPA): the
// model on the spa base layer and the shelf of "content/backspa/backspa.csv", which starts on its last page
// (page 10 asked, clamped) and sweeps back to page 1 at the first entry, where the hand prompt ("dragsmear")
// then shows once per run. Its bar's "btn_next" turns the page and, on the last page, opens the
// end-of-module reward, after which the spa follows. It counts operations for whatever module is current.
// The build runs, in order: the model's steps (initModel, replaceModel, preHideModel), the frame's steps
// (the table before the shelf), then the oil overlay, initUi and initAnimation. Engine thread only.
#pragma once

#include "depends/module/makeup/SpaLayer.h"
#include "scene/activity/ActivityFrame.h"

namespace engine {
class Scene;
}  // namespace engine

class BackSpaScene : public ActivityFrame<SpaLayer> {
  public:
    // A scene named "BackSpaScene" holding a new back massage (none when it cannot be built).
    static engine::Scene* createScene();
    // A back massage handed to the release pool; null when its base set-up fails.
    static BackSpaScene* create();

    // --- the model ------------------------------------------------------------------------------------
    void initModel() override;
    void replaceModel() override;
    void preHideModel() override;

    // --- the build's own steps ---------------------------------------------------------------------------
    // The oil's skeleton over the model.
    virtual void initOilOverlay();
    virtual void initAnimation();

  protected:
    BackSpaScene();
    void buildSceneSteps() override;

  private:
    bool initScene();
};

// The spa activity (scene type 2) on its frame (ActivityFrame, the row ActivityRow::SPA): the model on the
// spa base layer and the shelf of "content/spa/SpaConfig.csv". Its bar's "btn_next" turns the shelf's page
// and, on the last page, opens the end-of-module reward, after which the nail salon follows. The build
// runs, in order: the model's steps (initModel, replaceModel, preHideModel), the frame's steps, then the
// preset of the tool at (2, 1), initUi and initAnimation. It shows no hand prompt. Engine thread only.
#pragma once

#include "depends/module/makeup/SpaLayer.h"
#include "scene/activity/ActivityFrame.h"

namespace engine {
class Scene;
}  // namespace engine

class SpaScene : public ActivityFrame<SpaLayer> {
  public:
    // A scene named "SpaScene" holding a new spa (none when it cannot be built).
    static engine::Scene* createScene();
    // A spa handed to the release pool; null when its base set-up fails.
    static SpaScene* create();

    // --- the model ------------------------------------------------------------------------------------
    void initModel() override;
    void replaceModel() override;
    void preHideModel() override;

    // --- the build's own steps ---------------------------------------------------------------------------
    // The tool at (2, 1) set up before the player starts.
    virtual void presetTool();
    virtual void initAnimation();

  protected:
    SpaScene();
    void buildSceneSteps() override;

  private:
    bool initScene();
};

// The base of the activity screens where the player treats a model armature with tools from a shelf and no
// item grid (the spa and the back massage). The activity supplies the model and reacts to the tools: on
// stage five of the router's scene callbacks reach the layer (not the tap: a tap on a spa tool runs only its
// logic and its animation), and the logic events "logic_done", "logic_begin" and "logic_move" reach it from
// its initialisation until it is destroyed, on stage or not. Turning the shelf to another page clears what
// the tools of the page left behind did to the model. It also shows, hides, re-skins and fades single bones,
// painted ones (smear canvases) included; a layer without a model treats every bone as missing.
// The model and the shelf are owned by the scene graph and held weakly here. Engine thread only.
#pragma once

#include <cstdint>
#include <string>

#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "depends/component/ui/StudioLayer.h"
#include "depends/module/support/ActivitySetUp.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/EventListenerCustom.h"
#include "engine/skeleton/Armature.h"

namespace engine {
class EventCustom;
}  // namespace engine

class SpaLayer : public StudioLayer, public ActivitySetUp<SpaLayer> {
  public:
    ~SpaLayer() override;

    // initWithFile, initWithCSBFile and initWithNoFile (ActivitySetUp) build the screen, then run
    // initModel, replaceModel and preHideModel and start listening to the logic events; each answers the
    // build's result. The activities use initWithNoFile.
    using ActivitySetUp<SpaLayer>::initWithFile;
    using ActivitySetUp<SpaLayer>::initWithCSBFile;
    using ActivitySetUp<SpaLayer>::initWithNoFile;

    // --- what the activity supplies -------------------------------------------------------------------
    // Builds the model armature, puts it on the screen and stores it (setModel).
    virtual void initModel() = 0;
    // Dresses the model.
    virtual void replaceModel() = 0;
    // Hides the bones that must not show at the start.
    virtual void preHideModel() = 0;

    // --- the tools ------------------------------------------------------------------------------------
    virtual void toolAdded(Tool* tool);
    virtual bool touchTool(Tool* tool);
    virtual void toolCanNotUse(Tool* tool);
    // Use started: a tool that touchTool refuses is handed back at once.
    virtual void toolBegin(Tool* tool);
    virtual void toolMove(Tool* tool);
    virtual void toolEnd(Tool* tool);
    // The logic events; their data is the report's LogicData, valid only during the call.
    virtual void logicDone(engine::EventCustom* event);
    virtual void logicBegin(engine::EventCustom* event);
    virtual void logicMove(engine::EventCustom* event);
    // The shelf turned to a page (from 1): the logics of the tools on the page left clear their results.
    virtual void pageChange(long page);

    // Takes the key: each activity overrides it.
    bool onBackKeyDown() override;
    // On stage the router's begin, move, end, may-use and refusal callbacks call this layer.
    void onEnter() override;
    // Does nothing: the notice is not passed on.
    void onExitTransitionDidStart() override;

    // --- non-virtual operations ----------------------------------------------------------------------
    // A new shelf of the table's tools for this layer's model; the current page becomes the shelf's (1).
    ToolPageControl* loadTools(const std::string& path, float height, float marginBottom);
    // False for a bone without a display or whose display is transparent; true otherwise, and for a bone
    // the model lacks.
    bool isBoneShow(const std::string& boneName) const;
    void changeBoneSkin(const std::string& boneName, const std::string& picture);
    // The bone's display becomes transparent or opaque; its display index stays.
    void hideBone(const std::string& boneName);
    void showBone(const std::string& boneName);
    // A shown bone fades out over `seconds`: a painted bone's canvas fades and tints to black, then is
    // cleared (ready to be painted again); any other display stops its actions and ends transparent.
    void fadeBoneSkinOut(const std::string& boneName, float seconds);
    // A display that is not a painted bone stops its actions and fades in to opaque over `seconds`.
    void fadeBoneSkinIn(const std::string& boneName, float seconds);

    engine::Armature* getModel() const { return _model.get(); }
    ToolPageControl* getToolShelf() const { return _toolShelf.get(); }
    int64_t getCurrentPage() const { return _currentPage; }

  protected:
    SpaLayer() = default;

    void setModel(engine::Armature* model) { _model.reset(model); }
    void setToolShelf(ToolPageControl* shelf) { _toolShelf.reset(shelf); }

  private:
    friend class ActivitySetUp<SpaLayer>;
    // The three set-up calls and the listeners, after the screen was built.
    void setUp();
    // The display of the model's bone, or null (logging "模特未初始化..." without a model when `report`).
    engine::Node* displayOf(const std::string& boneName, bool report) const;
    void setBoneOpacity(const std::string& boneName, uint8_t opacity);

    // Retained; removed from the dispatcher when the layer is destroyed.
    engine::EventListenerCustom* _logicDoneListener = nullptr;
    engine::EventListenerCustom* _logicBeginListener = nullptr;
    engine::EventListenerCustom* _logicMoveListener = nullptr;
    engine::WeakPtr<engine::Armature> _model;
    engine::WeakPtr<ToolPageControl> _toolShelf;
    int64_t _currentPage = 1;
};

// The spa base layer: the router binding, the logic events, clearing a page's results, and single bones
// shown, hidden, re-skinned and faded.
#include "depends/module/makeup/SpaLayer.h"

#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_core/OperateLogic.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/runtimetool/tool_effect/PaintingCanvas.h"
#include "depends/component/smearnode/SmearBone.h"
#include "depends/module/support/ModelDressing.h"
#include "depends/module/support/ToolLayerBinding.h"
#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/ChildSnapshot.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerCustom.h"

namespace {

// Runs the model and its tools for a treatment screen. Set-up first calls the activity's overrides
// to build and dress the model, then registers the listeners that carry logic events to the layer;
// going on stage binds the router's callbacks. A page turn clears the results of the page left.
// Bone operations look the display up by name through the weakly held model each time, so a
// missing model or bone ends them early. Fades share one helper, which also serves armatures that
// are off stage.
bool armatureOnStage(engine::Armature* model) {
    return model && model->isRunning();
}

// Runs the action on a bone's display. Actions run only on nodes on stage, and a display is on stage only
// while its armature is: off stage the display is taken on stage by hand for the action, and off again at
// its end unless its armature has come on stage meanwhile.
void runOnDisplay(engine::Node* display, engine::Armature* model, engine::FiniteTimeAction* action) {
    if (display->isRunning()) {
        display->runAction(action);
        return;
    }
    display->onEnter();
    engine::WeakPtr<engine::Node> weakDisplay(display);
    engine::WeakPtr<engine::Armature> weakModel(model);
    auto* leave = engine::CallFunc::create([weakDisplay, weakModel] {
        engine::Node* done = weakDisplay.get();
        // The weak pointers cover a display or armature destroyed before the action ends. The exit
        // is skipped when the armature runs by then, since it would take a display off stage under
        // a running parent.
        if (done && done->isRunning() && !armatureOnStage(weakModel.get())) {
            done->onExit();
        }
    });
    display->runAction(engine::Sequence::create({action, leave}));
}

}  // namespace

SpaLayer::~SpaLayer() {
    // There may be no director any more at this point; the listener references are then still
    // given up, only the removal is skipped.
    engine::Director* director = engine::Director::existingInstance();
    engine::EventDispatcher* dispatcher = director ? director->getEventDispatcher() : nullptr;
    for (engine::EventListenerCustom** listener :
         {&_logicDoneListener, &_logicBeginListener, &_logicMoveListener}) {
        if (*listener && dispatcher) {
            dispatcher->removeEventListener(*listener);
        }
        engine::clearRetained(*listener);
    }
}

// Runs once, after the screen was built. The model must exist before it is dressed and before its
// bones are hidden, and the listeners come last, so logicDone, logicBegin and logicMove are not
// called through them while the model is being prepared.
void SpaLayer::setUp() {
    initModel();
    replaceModel();
    preHideModel();
    // The listeners capture the layer: its destructor removes them before it goes.
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    engine::setRetained(
        _logicDoneListener,
        dispatcher->addCustomEventListener(LOGIC_DONE, [this](engine::EventCustom* e) { logicDone(e); }));
    engine::setRetained(
        _logicBeginListener,
        dispatcher->addCustomEventListener(LOGIC_BEGIN, [this](engine::EventCustom* e) { logicBegin(e); }));
    engine::setRetained(
        _logicMoveListener,
        dispatcher->addCustomEventListener(LOGIC_MOVE, [this](engine::EventCustom* e) { logicMove(e); }));
}

void SpaLayer::onEnter() {
    StudioLayer::onEnter();
    // Binding on each entry takes the callbacks back from another layer that bound its own while
    // this one was off stage.
    toollayer::bindRouterCallbacks(this);
}

void SpaLayer::onExitTransitionDidStart() {}

bool SpaLayer::onBackKeyDown() {
    return true;
}

ToolPageControl* SpaLayer::loadTools(const std::string& path, float height, float marginBottom) {
    ToolPageControl* shelf = toollayer::loadTools(this, _model.get(), path, height, marginBottom);
    // Only the page number is kept here. The shelf itself must be handed to setToolShelf, as
    // pageChange finds the page to clear through it.
    _currentPage = shelf->getCurPageIndex();
    return shelf;
}

// --- tools

void SpaLayer::toolAdded(Tool*) {}

// An override's answer counts twice: the router's may-use question comes here, and toolBegin asks
// again when use starts.
bool SpaLayer::touchTool(Tool*) {
    return true;
}

void SpaLayer::toolCanNotUse(Tool*) {}

void SpaLayer::toolBegin(Tool* tool) {
    if (!touchTool(tool)) {
        ToolManager::getInstance()->toolExitUse();
    }
}

void SpaLayer::toolMove(Tool*) {}

void SpaLayer::toolEnd(Tool*) {}

void SpaLayer::logicDone(engine::EventCustom*) {}

void SpaLayer::logicBegin(engine::EventCustom*) {}

void SpaLayer::logicMove(engine::EventCustom*) {}

void SpaLayer::pageChange(long page) {
    // A notice for the page already shown must not clear the results of its tools.
    if (page == _currentPage) {
        return;
    }
    ToolPageControl* shelf = _toolShelf.get();
    const int64_t left = _currentPage;
    // Recorded before any clearing, so a nested notice for the same page returns at once, and
    // recorded even when there is no shelf to clear.
    _currentPage = page;
    // Pages count from 1 but the list from 0: leaving page 2 of 3 clears index 1, while a
    // remembered page 4 would clear nothing.
    if (!shelf || left < 1 || left > static_cast<int64_t>(shelf->getPages().size())) {
        return;
    }
    // A logic's clearing may change the scene graph: walk a snapshot of the page.
    engine::ChildSnapshot tools(shelf->getPages().at(static_cast<size_t>(left - 1))->getChildren());
    for (engine::Node* node : tools.items()) {
        auto* tool = dynamic_cast<Tool*>(node);
        // Children that are not tools, and tools without a logic, are passed over.
        if (OperateLogic* logic = tool ? tool->getLogic() : nullptr) {
            logic->clearResults();
        }
    }
}

// --- bones

engine::Node* SpaLayer::displayOf(const std::string& boneName, bool report) const {
    engine::Armature* model = _model.get();
    if (!model) {
        if (report) {
            engine::log("模特未初始化...");
        }
        return nullptr;
    }
    engine::Bone* bone = model->getBone(boneName);
    // Null covers a missing bone as well as a bone without a display, so callers need a single
    // check.
    return bone ? bone->getDisplayRenderNode() : nullptr;
}

bool SpaLayer::isBoneShow(const std::string& boneName) const {
    engine::Armature* model = _model.get();
    engine::Bone* bone = model ? model->getBone(boneName) : nullptr;
    if (!bone) {
        return true;  // a bone the model lacks (or a layer without model) counts as shown
    }
    engine::Node* display = bone->getDisplayRenderNode();
    // Only opacity 0 counts as hidden: a display halfway through a fade, at 128 for example, is
    // still shown.
    return display && display->getOpacity() != 0;
}

void SpaLayer::setBoneOpacity(const std::string& boneName, uint8_t opacity) {
    if (engine::Node* display = displayOf(boneName, true)) {
        // Writes the opacity alone; actions running on the display are not stopped.
        display->setOpacity(opacity);
    }
}

void SpaLayer::hideBone(const std::string& boneName) {
    setBoneOpacity(boneName, 0);
}

void SpaLayer::showBone(const std::string& boneName) {
    setBoneOpacity(boneName, 255);
}

void SpaLayer::changeBoneSkin(const std::string& boneName, const std::string& picture) {
    engine::Armature* model = _model.get();
    // Checked here because ModelDressing uses the armature without a null test.
    if (!model) {
        engine::log("模特未初始化...");
        return;
    }
    ModelDressing::changeBoneSkin(model, boneName, picture);
}

void SpaLayer::fadeBoneSkinOut(const std::string& boneName, float seconds) {
    if (!isBoneShow(boneName)) {
        return;
    }
    // isBoneShow answers true for a missing model or bone, so the display still has to be checked;
    // nothing is logged.
    engine::Node* display = displayOf(boneName, false);
    if (!display) {
        return;  // a missing bone: nothing to fade
    }
    if (auto* canvas = dynamic_cast<SmearBone*>(display)) {
        PaintingCanvas::fadeOut(canvas, seconds);
        return;
    }
    // An earlier fade left running would keep writing the opacity against the new one.
    display->stopAllActions();
    runOnDisplay(display, _model.get(), engine::FadeOut::create(seconds));
}

// Works without asking isBoneShow, so a display that is already visible fades in too.
void SpaLayer::fadeBoneSkinIn(const std::string& boneName, float seconds) {
    engine::Node* display = displayOf(boneName, false);
    if (!display || dynamic_cast<SmearBone*>(display)) {
        return;
    }
    display->stopAllActions();
    runOnDisplay(display, _model.get(), engine::FadeIn::create(seconds));
}

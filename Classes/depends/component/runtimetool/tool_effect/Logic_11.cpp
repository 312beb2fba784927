// The multi-bone eraser: the canvases of the listed bones, pending bones tried again at every touch-down.
#include "depends/component/runtimetool/tool_effect/Logic_11.h"

#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_core/ToolBean.h"
#include "depends/component/runtimetool/tool_effect/PaintingCanvas.h"
#include "depends/component/smearnode/SmearBone.h"
#include "depends/znlibrary/utils/StringHelper.h"
#include "engine/base/Log.h"
#include "engine/skeleton/Armature.h"

// Applies one stroke to several canvases at once. Names from the bean wait in a pending list until
// their bone shows a canvas, which then moves into the held list. Touch-down retries the names,
// sets brush and mode on all held canvases and sends the begin event; moves draw on each of them,
// and touch-end sends the done event.
void Logic_11::dataRefresh() {
    OperateLogic::dataRefresh();
    _armature.reset(PaintingCanvas::armatureOf(getData()));
    if (getData() && StringHelper::splitWithForm(getData()->boneName, &_pendingNames)) {
        addScibbleNodeByName();
    }
}

void Logic_11::addScibbleNodeByName() {
    engine::Armature* armature = _armature.get();
    // Runs backwards so that erasing entry i leaves the indexes still to be visited valid. With
    // three names i takes 2, 1, 0; with an empty list the test fails at once, before the unsigned
    // index could wrap.
    for (size_t i = _pendingNames.size(); i-- > 0;) {
        const std::string& name = _pendingNames[i];
        engine::log("bone name = %s", name.c_str());
        auto* canvas = PaintingCanvas::shownOn<SmearBone>(armature ? armature->getBone(name) : nullptr);
        if (canvas) {
            addScibbleNode(canvas);
            _pendingNames.erase(_pendingNames.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void Logic_11::addScibbleNode(SmearBone* canvas) {
    // Each refresh can list the same bones again; without this check a canvas would be held twice
    // and drawn on twice per move.
    if (canvas && !_canvases.contains(canvas)) {
        _canvases.pushBack(canvas);
    }
}

void Logic_11::touchDown(const engine::Vec2& point) {
    beginWith(SmearNode::ERASE, point);
}

void Logic_11::beginWith(SmearNode::PaintType type, const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    // Must precede setPaintOfAll, or canvases taken up just now would miss the mode for this
    // stroke.
    addScibbleNodeByName();
    setPaintOfAll(type);
    sendLogicEvent(LOGIC_BEGIN);
}

void Logic_11::setPaintOfAll(SmearNode::PaintType type) {
    const std::string brush = getData() ? getData()->brushPath : std::string();
    for (SmearBone* canvas : _canvases) {
        canvas->setPaint(brush, type);
    }
}

void Logic_11::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    for (SmearBone* canvas : _canvases) {
        canvas->draw(previous, current);
    }
}

void Logic_11::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    sendLogicEvent(LOGIC_DONE);
}

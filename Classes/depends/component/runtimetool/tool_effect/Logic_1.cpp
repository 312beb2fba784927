// The painter: the canvas found or made at touch-down, each stroke revealing the target on it.
#include "depends/component/runtimetool/tool_effect/Logic_1.h"

#include "depends/component/runtimetool/tool_core/ToolBean.h"
#include "depends/component/runtimetool/tool_effect/PaintingCanvas.h"
#include "depends/component/smearnode/SmearBone.h"
#include "engine/skeleton/Armature.h"

// Paints a picture onto a bone's canvas along the finger's path. A refresh settles which armature
// is used, a touch-down finds or makes the canvas and prepares it, and the moves that follow draw
// on it. Armature and canvas are held weakly, so each step asks again whether they still exist and
// otherwise does nothing.
void Logic_1::dataRefresh() {
    OperateLogic::dataRefresh();
    engine::Armature* armature = PaintingCanvas::armatureOf(getData());
    if (armature != _armature.get()) {
        _canvas.reset();  // a canvas of another model
    }
    _armature.reset(armature);
}

void Logic_1::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    const ToolBean* bean = getData();
    if (!bean) {
        return;
    }
    engine::Bone* bone = PaintingCanvas::boneOf(_armature.get(), bean, false);
    if (!_canvas.get()) {
        _canvas.reset(PaintingCanvas::shownOn<SmearBone>(bone));
    }
    // Target, brush and mode are set at every touch-down because the canvas may be shared: an
    // eraser such as Logic_2 leaves it in erase mode.
    if (SmearBone* canvas = _canvas.get()) {
        canvas->setTarget(bean->targetPath);
        canvas->setPaint(bean->brushPath, SmearBone::PAINT);
        addResult(canvas);
    } else if (bone) {
        _canvas.reset(PaintingCanvas::makeOn(bone, bean->targetPath, bean->brushPath));
    }
}

void Logic_1::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    if (SmearBone* canvas = _canvas.get()) {
        canvas->draw(previous, current);
    }
}

void Logic_1::clearResults() {
    getLogicResults().clear();
    PaintingCanvas::fadeOut(_canvas.get());
}

// The make-up brush: the chosen item's picture revealed stroke by stroke on the bone's shared canvas.
#include "depends/component/runtimetool/tool_effect/Logic_10.h"

#include "depends/component/runtimetool/tool_core/ToolBean.h"
#include "depends/component/runtimetool/tool_effect/PaintingCanvas.h"
#include "depends/component/smearnode/SmearBone.h"
#include "engine/skeleton/Armature.h"

// Paints the chosen item's picture on a canvas that is looked up during the refresh, not at
// touch-down. The target path is the shared state: a refresh or an index change rewrites it, and
// the next touch-down hands it to the canvas. Without a canvas, strokes draw nothing until another
// refresh finds or makes one.
void Logic_10::dataRefresh() {
    OperateLogic::dataRefresh();
    _canvas.reset();
    engine::Armature* armature = PaintingCanvas::armatureOf(getData());
    _armature.reset(armature);
    if (!armature) {
        return;
    }
    engine::Bone* bone = PaintingCanvas::boneOf(armature, getData(), true);
    if (!bone) {
        return;
    }
    refreshTargetPath();
    SmearBone* canvas = PaintingCanvas::shownOn<SmearBone>(bone);
    // The path has to be formatted before this point, since a newly made canvas receives it as its
    // first target.
    _canvas.reset(canvas ? canvas : PaintingCanvas::makeOn(bone, _targetPath, getData()->brushPath));
}

void Logic_10::updateIndex(long index) {
    // The base call comes first because the path is built from getIndex().
    Logic_MakeUp::updateIndex(index);
    refreshTargetPath();
}

std::string Logic_10::formatTargetPath(const std::string& category, long index) const {
    // Category "lip" with index 3 gives "makeup/lip/3.png".
    return "makeup/" + category + "/" + std::to_string(index) + ".png";
}

void Logic_10::refreshTargetPath() {
    _targetPath = formatTargetPath(getData() ? getData()->targetPath : std::string(), getIndex());
}

void Logic_10::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    if (SmearBone* canvas = _canvas.get()) {
        canvas->setTarget(_targetPath);
        // Only the mode is switched; the brush is not set here.
        canvas->setPaintType(SmearBone::PAINT);
        addResult(canvas);
    }
}

void Logic_10::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    if (SmearBone* canvas = _canvas.get()) {
        canvas->draw(previous, current);
    }
}

void Logic_10::clearResults() {
    getLogicResults().clear();
    PaintingCanvas::fadeOut(_canvas.get());
}

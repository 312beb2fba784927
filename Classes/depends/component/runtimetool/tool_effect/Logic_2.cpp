// The scrubbing eraser: the layer filled at set-up and the soft eraser stamped again every 0.05 s.
#include "depends/component/runtimetool/tool_effect/Logic_2.h"

#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_core/ToolBean.h"
#include "depends/component/runtimetool/tool_effect/LogicTimers.h"
#include "depends/component/runtimetool/tool_effect/PaintingCanvas.h"
#include "depends/component/smearnode/SmearBone.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/Armature.h"

namespace {

// Erases a layer by repeated soft stamps driven by a timer instead of by the moves. The refresh
// puts the layer on the bone's canvas, touch-down switches to erasing and starts the timer, moves
// only replace the stored segment, and each tick draws that segment. Touch-end stops the timer,
// which this key identifies together with the logic as target.
constexpr const char* PAINT_TIMER = "schdulePaint";

}  // namespace

Logic_2::~Logic_2() {
    logic_timers::stopAll(this);
}

void Logic_2::dataRefresh() {
    OperateLogic::dataRefresh();
    engine::Armature* armature = PaintingCanvas::armatureOf(getData());
    _armature.reset(armature);
    _canvas.reset();
    if (!armature) {
        return;
    }
    const ToolBean* bean = getData();
    engine::Bone* bone = PaintingCanvas::boneOf(armature, bean, false);
    engine::Texture2D* layer = engine::TextureCache::getInstance()->addImage(bean->targetPath);
    SmearBone* shown = PaintingCanvas::shownOn<SmearBone>(bone);
    // Without a layer picture there is nothing to fill, but a canvas already shown on the bone is
    // still kept for erasing.
    if (!layer || !bone) {
        _canvas.reset(shown);
        return;
    }
    SmearBone* canvas = shown;
    if (canvas) {
        canvas->setTarget(bean->targetPath);
    } else {
        canvas = PaintingCanvas::makeOn(bone, bean->targetPath, bean->brushPath);
    }
    if (!canvas) {
        return;
    }
    // The layer to scrub off shows from the moment the tool is set up.
    canvas->drawSelf();
    canvas->antiAliasing();
    _canvas.reset(canvas);
}

void Logic_2::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    // Another tool may have put a canvas on the bone since the refresh, so a missing one is looked
    // up again.
    if (!_canvas.get()) {
        _canvas.reset(
            PaintingCanvas::shownOn<SmearBone>(PaintingCanvas::boneOf(_armature.get(), getData(), false)));
    }
    if (SmearBone* canvas = _canvas.get()) {
        canvas->setPaint(getData()->brushPath, SmearBone::ERASE);
        // At 0.08 a stamp leaves 92 %; a finger resting for one second gets about 20 stamps,
        // leaving 0.92^20, roughly 19 %.
        canvas->setPaintHardness(ERASER_HARDNESS);
        // Both ends start at the touch point, so ticks before the first move stamp that spot and
        // not the previous stroke's segment.
        _lastPoint = _currentPoint = point;
        logic_timers::repeat(this, PAINT_TIMER, PAINT_INTERVAL, [this](float dt) { schdulePaint(dt); });
    }
    sendLogicEvent(LOGIC_BEGIN);
}

void Logic_2::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    if (_canvas.get()) {
        _lastPoint = previous;
        _currentPoint = current;
    }
}

void Logic_2::schdulePaint(float /*dt*/) {
    if (SmearBone* canvas = _canvas.get()) {
        canvas->draw(_lastPoint, _currentPoint);
    }
}

void Logic_2::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    // Stopped before the event goes out, so a listener that asks isPainting() already gets false.
    logic_timers::stop(this, PAINT_TIMER);
    sendLogicEvent(LOGIC_DONE);
}

bool Logic_2::isPainting() const {
    return logic_timers::isRunning(this, PAINT_TIMER);
}

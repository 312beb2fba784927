// The necklace painter's logic: the clipping canvas it makes, the imprint at touch-down and the strokes.
#include "depends/component/runtimetool/tool_effect/Logic_SmearClippingBone.h"

#include "depends/component/runtimetool/tool_core/ToolBean.h"
#include "depends/component/runtimetool/tool_effect/PaintingCanvas.h"
#include "depends/component/smearnode/SmearClippingBone.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/Armature.h"

// dataRefresh finds or makes the canvas on the bean's bone, and the touches then paint on it:
// touchDown renews layer and brush and leaves an imprint, touchMove draws the stroke. The layer is
// either a picture or a colour, and _colorMode records which, so that touchDown and updateIndex do
// not put the picture back over a chosen colour. The canvas is held weakly, so each method checks
// that it still exists.
Logic_SmearClippingBone::~Logic_SmearClippingBone() {
    engine::clearRetained(_powder);
}

void Logic_SmearClippingBone::dataRefresh() {
    OperateLogic::dataRefresh();
    _colorMode = false;
    // Reset before the early returns, so that no touch paints on the canvas of an earlier bean.
    _canvas.reset();
    const ToolBean* bean = getData();
    _targetPath = bean ? bean->targetPath : std::string();
    engine::Armature* armature = PaintingCanvas::armatureOf(bean);
    _armature.reset(armature);
    engine::Bone* bone = PaintingCanvas::boneOf(armature, bean, true);
    if (!bone) {
        return;
    }
    // A clipping canvas already shown on the bone is reused; only a new one gets the default
    // stencil and the antialiasing.
    SmearClippingBone* canvas = PaintingCanvas::shownOn<SmearClippingBone>(bone);
    if (!canvas) {
        canvas = SmearClippingBone::create(bone, _targetPath, DEFAULT_STENCIL);
        if (!canvas) {
            return;
        }
        canvas->antiAliasing();
    }
    _canvas.reset(canvas);
    canvas->setPaint(bean->brushPath, SmearClippingBone::PAINT);
}

void Logic_SmearClippingBone::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    SmearClippingBone* canvas = _canvas.get();
    if (!canvas || !getData()) {
        return;
    }
    if (!_colorMode) {
        canvas->setTarget(_targetPath);
    }
    // The brush is read from the bean at every touch, which is how a path given to setPaint
    // reaches the canvas.
    canvas->setPaint(getData()->brushPath, SmearClippingBone::PAINT);
    canvas->setPaintType(SmearClippingBone::PAINT);
    addResult(canvas);
    // Draws at the single point, so a touch without any move still paints.
    canvas->draw(point);
}

void Logic_SmearClippingBone::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    if (SmearClippingBone* canvas = _canvas.get()) {
        canvas->draw(previous, current);
    }
}

void Logic_SmearClippingBone::clearResults() {
    getLogicResults().clear();
    PaintingCanvas::fadeOut(_canvas.get());
}

// The index is ignored: any choice just gives the canvas its current picture again, unless a
// colour is in use.
void Logic_SmearClippingBone::updateIndex(long /*index*/) {
    SmearClippingBone* canvas = _canvas.get();
    if (canvas && !_colorMode) {
        canvas->setTarget(_targetPath);
    }
}

void Logic_SmearClippingBone::setPowder(engine::Sprite* powder) {
    engine::setRetained(_powder, powder);
}

void Logic_SmearClippingBone::setTarget(const std::string& path) {
    _colorMode = false;
    _targetPath = path;
    if (SmearClippingBone* canvas = _canvas.get()) {
        canvas->setTarget(path);
    }
}

void Logic_SmearClippingBone::setTarget(const engine::Color4B& color) {
    // _targetPath keeps the last picture, but it stays unused until setTarget with a path or
    // dataRefresh ends the colour mode.
    _colorMode = true;
    if (SmearClippingBone* canvas = _canvas.get()) {
        canvas->setTarget(color);
    }
}

void Logic_SmearClippingBone::setPaint(const std::string& path) {
    if (ToolBean* bean = getData()) {
        bean->brushPath = path;
    }
}

void Logic_SmearClippingBone::setStencil(engine::Sprite* stencil) {
    if (SmearClippingBone* canvas = _canvas.get()) {
        canvas->setStencil(stencil);
    }
}

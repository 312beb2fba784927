// The eraser over several bones: the lists read from the bean, the canvases made and filled on first touch.
#include "depends/component/runtimetool/tool_effect/Logic_SmearBones.h"

#include "depends/component/runtimetool/tool_core/ToolBean.h"
#include "depends/component/runtimetool/tool_effect/PaintingCanvas.h"
#include "depends/component/smearnode/SmearBone.h"
#include "depends/znlibrary/utils/StringHelper.h"
#include "engine/skeleton/Armature.h"

namespace {

// A braces list gives its items; any other text that is not empty is one item.
std::vector<std::string> listOf(const std::string& text) {
    std::vector<std::string> items;
    if (!StringHelper::splitWithForm(text, &items) && !text.empty()) {
        items.push_back(text);
    }
    return items;
}

}  // namespace

void Logic_SmearBones::dataRefresh() {
    OperateLogic::dataRefresh();
    _armature.reset(PaintingCanvas::armatureOf(getData()));
    // Replaced, not appended to: a bean set twice must not list every bone twice.
    _boneNames = getData() ? listOf(getData()->boneName) : std::vector<std::string>();
    _targetPaths = getData() ? listOf(getData()->targetPath) : std::vector<std::string>();
}

void Logic_SmearBones::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    drawBones();
}

const std::string& Logic_SmearBones::targetFor(size_t index) const {
    return _targetPaths.size() == _boneNames.size() ? _targetPaths[index] : _targetPaths.front();
}

void Logic_SmearBones::drawBones() {
    const ToolBean* bean = getData();
    engine::Armature* armature = _armature.get();
    if (!bean || _targetPaths.empty()) {
        return;
    }
    for (size_t i = 0; i < _boneNames.size(); ++i) {
        const std::string& name = _boneNames[i];
        const std::string& target = targetFor(i);
        if (SmearBone* made = getCanvasMade(name)) {
            erasing(made, target);
            continue;
        }
        engine::Bone* bone = armature ? armature->getBone(name) : nullptr;
        if (!bone) {
            continue;
        }
        if (auto* other = PaintingCanvas::shownOn<SmearBone>(bone)) {
            erasing(other, target);
            continue;
        }
        // A new canvas keeps painting for the rest of this touch: the layer stays whole until the next one.
        SmearBone* canvas = PaintingCanvas::makeOn(bone, target, bean->brushPath);
        if (!canvas) {
            continue;
        }
        if (_fillAtStart) {
            canvas->drawSelf();
        }
        _canvasesMade[name].reset(canvas);
    }
}

void Logic_SmearBones::erasing(SmearBone* canvas, const std::string& target) {
    canvas->setTarget(target);
    canvas->setPaint(getData()->brushPath, SmearBone::ERASE);
    addResult(canvas);
}

void Logic_SmearBones::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    for (const auto& [name, canvas] : _canvasesMade) {
        if (SmearBone* made = canvas.get()) {
            made->draw(previous, current);
        }
    }
}

void Logic_SmearBones::clearResults() {
    getLogicResults().clear();
    for (const auto& [name, canvas] : _canvasesMade) {
        PaintingCanvas::fadeOut(canvas.get());
    }
}

void Logic_SmearBones::setShouldDrawSelfAtBegin(bool /*shouldDraw*/) {
    _fillAtStart = false;
}

SmearBone* Logic_SmearBones::getCanvasMade(const std::string& boneName) const {
    auto found = _canvasesMade.find(boneName);
    return found == _canvasesMade.end() ? nullptr : found->second.get();
}

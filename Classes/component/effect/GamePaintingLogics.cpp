// The game's own painting and erasing logics on the framework's brush, painter and multi-bone eraser.
#include "component/effect/GamePaintingLogics.h"

#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_core/ToolBean.h"
#include "depends/component/smearnode/SmearBone.h"

// Supplies the brush canvas with the chosen item's picture and the bean's brush, and builds the
// picture paths. The order inside updateIndex decides when a new item shows: after the base call
// the target path is the new one, before it still the old one.
void FreshBrushLogic::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    if (SmearBone* canvas = getCanvas()) {
        canvas->setTarget(getTargetPath());
        canvas->setPaint(getData()->brushPath, SmearBone::PAINT);
        addResult(canvas);
    }
}

void FreshBrushLogic::updateIndex(long index) {
    Logic_10::updateIndex(index);
    if (SmearBone* canvas = getCanvas()) {
        canvas->setTarget(getTargetPath());
    }
}

std::string Logic_10_Type::formatTargetPath(const std::string& category, long index) const {
    // Type 2 and item 5 of category "lip" give "makeup/lip/2/5.png".
    return "makeup/" + category + "/" + std::to_string(_type) + "/" + std::to_string(index) + ".png";
}

void MyLogic_6::updateIndex(long index) {
    if (SmearBone* canvas = getCanvas()) {
        canvas->setTarget(getTargetPath());
    }
    Logic_10::updateIndex(index);
}

std::string MyLogic_6::formatTargetPath(const std::string& category, long index) const {
    return "cake/" + category + "/" + std::to_string(index) + ".png";
}

void MyLogic_11::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    // Set before the event goes out, so its listeners find the canvases in erase mode.
    setPaintOfAll(SmearNode::ERASE);
    sendLogicEvent(LOGIC_DONE);
}

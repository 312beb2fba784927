// The taker: every move in an area makes its bone transparent and reports it.
#include "depends/component/runtimetool/tool_effect/Logic_6.h"

#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "engine/skeleton/Bone.h"

void Logic_6::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    const std::string name = isInRect(previous);
    engine::Bone* bone = name == NO_RECT ? nullptr : boneNamed(name);
    if (!bone) {
        return;
    }
    if (engine::Node* display = bone->getDisplayRenderNode()) {
        display->setOpacity(0);
    }
    sendLogicEvent(LOGIC_DONE, name);
}

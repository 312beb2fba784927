// The bringer: the first move in an area makes its bone opaque and reports it once.
#include "depends/component/runtimetool/tool_effect/Logic_5.h"

#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "engine/skeleton/Bone.h"

void Logic_5::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    const std::string name = isInRect(previous);
    if (name == NO_RECT) {
        return;
    }
    if (engine::Bone* bone = boneNamed(name)) {
        if (engine::Node* display = bone->getDisplayRenderNode()) {
            display->setOpacity(255);
        }
        sendLogicEvent(LOGIC_DONE, name);
    }
    // Reported or gone: either way the area is done with.
    areas().erase(name);
}

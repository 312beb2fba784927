// The game's own hit-area logics on the framework's hit-area family.
#include "component/effect/GameHitAreaLogics.h"

#include <vector>

#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_core/ToolBean.h"
#include "depends/znlibrary/utils/StringHelper.h"
#include "engine/base/Log.h"
#include "engine/skeleton/Bone.h"

namespace {

// MyLogic_e8 steps when its counter stood above this before the move: every 17th counted move.
constexpr int E8_MOVES_BEFORE_STEP = 15;

}  // namespace

// Builds named areas from the bones listed in the tool's data, then tests moves against them, so
// dataRefresh has to come before the moves. MyLogic_3 fills and tests its areas itself, while
// MyLogic_e8 passes its own margins and step count to inherited methods.
void MyLogic_3::dataRefresh() {
    if (!takeArmature()) {
        engine::log("传入数据与逻辑处理类所需数据不符...");
        return;
    }
    std::vector<std::string> names;
    StringHelper::splitWithForm(getData()->boneName, &names);
    for (const std::string& name : names) {
        engine::log("bone name = %s", name.c_str());
        engine::Bone* bone = boneNamed(name);
        // A bone listed twice, or known from an earlier refresh, keeps its first rectangle and is
        // not measured again.
        if (bone && bone->getDisplayRenderNode() && areas().count(name) == 0) {
            areas()[name] = displayRect(bone);
        }
    }
}

void MyLogic_3::touchMove(const engine::Vec2& previous, const engine::Vec2& /*current*/) {
    const std::string name = isInRect(previous);
    if (name != NO_RECT) {
        sendLogicEvent(LOGIC_DONE, name);
    }
}

void MyLogic_e8::dataRefresh() {
    OperateLogic::dataRefresh();
    if (takeArmature() && getData()) {
        // A display of 100 by 60 at (200, 300) becomes an area from (180, 280) to (330, 390).
        collectAreas(getData()->boneName, engine::Vec2(-SHIFT, -SHIFT), engine::Size(GROWTH, GROWTH));
    }
}

void MyLogic_e8::touchMove(const engine::Vec2& previous, const engine::Vec2& /*current*/) {
    countMove(previous, E8_MOVES_BEFORE_STEP);
}

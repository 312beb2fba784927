// The stepwise fade: moves counted per area, and every 42nd lowering that bone's opacity with a burst.
#include "depends/component/runtimetool/tool_effect/Logic_8.h"

#include "component/helper/OneShotParticle.h"
#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_core/ToolBean.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/skeleton/Bone.h"

namespace {

// The counter stands above this before the move that steps: every 42nd counted move.
constexpr int MOVES_BEFORE_STEP = 40;

}  // namespace

void Logic_8::touchMove(const engine::Vec2& previous, const engine::Vec2& /*current*/) {
    countMove(previous, MOVES_BEFORE_STEP);
}

void Logic_8::countMove(const engine::Vec2& previous, int movesBefore) {
    const std::string name = isInRect(previous);
    engine::Bone* bone = name == NO_RECT ? nullptr : boneNamed(name);
    if (!bone) {
        return;
    }
    if (_moveCount++ <= movesBefore) {
        return;
    }
    _moveCount = 0;
    engine::Node* display = bone->getDisplayRenderNode();
    if (!display || display->getOpacity() <= FADE_FLOOR) {
        return;
    }
    sendLogicEvent(LOGIC_DONE, name);
    const ToolBean* bean = getData();
    engine::Node* host = getHostNode();
    if (bean && host && !bean->particle.empty()) {
        if (engine::ParticleSystem* burst = oneShotParticle(bean->particle)) {
            burst->setPosition(host->convertToNodeSpace(previous));
            host->addChild(burst);
        }
    }
    display->setOpacity(static_cast<uint8_t>(display->getOpacity() - FADE_STEP));
}

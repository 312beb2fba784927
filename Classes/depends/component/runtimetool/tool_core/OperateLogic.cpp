// The base of the tool logics: the bean, the touch steps, the results, the logic events and the particle.
#include "depends/component/runtimetool/tool_core/OperateLogic.h"

#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolBean.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

// The host holds its own reference to the particle as a child, so dropping only the logic's
// reference would leave it on the host. It is therefore taken off its parent before the reference
// is released.
OperateLogic::~OperateLogic() {
    if (_particle) {
        _particle->removeFromParent();
    }
    engine::clearRetained(_particle);
}

void OperateLogic::setData(ToolBean* bean) {
    _bean = bean;
    dataRefresh();
}

void OperateLogic::setToolAndNode(Tool* tool, engine::Node* host) {
    _tool.reset(tool);
    _host.reset(host);
}

void OperateLogic::dataRefresh() {
    if (!_bean || _bean->particle.empty()) {
        return;
    }
    // The old particle goes only once the bean is known to name a new file. If creating the new
    // one then fails, the logic is left with no particle, and the touch steps skip theirs.
    if (_particle) {
        _particle->removeFromParent();
        engine::clearRetained(_particle);
    }
    engine::ParticleSystem* particle = engine::ParticleSystemQuad::create(_bean->particle);
    if (!particle) {
        return;
    }
    engine::setRetained(_particle, particle);
    parkParticle();
    // The host is read only here and setToolAndNode attaches nothing, so the host must be set
    // before setData runs. Tool::refreshLogic keeps that order. A particle made without a host
    // stays retained but off the scene.
    if (engine::Node* host = _host.get()) {
        host->addChild(_particle, PARTICLE_Z_ORDER);
    }
}

// A second touchDown without a touchEnd in between would overwrite the only id of the running
// loop, and nothing could stop that sound afterwards. The old loop is therefore stopped first.
void OperateLogic::touchDown(const engine::Vec2& /*point*/) {
    ZNAudioUtil* audio = ZNAudioUtil::getInstance();
    if (_loopSoundId != 0) {
        audio->stopEffectBySoundId(_loopSoundId);
    }
    // Cleared even when the bean names no loop sound, so that touchEnd does not stop an id that
    // has already ended.
    _loopSoundId = 0;
    if (_bean && !_bean->soundLoop.empty()) {
        _loopSoundId = audio->playEffect(_bean->soundLoop.c_str(), true);
    }
    if (_particle) {
        _particle->setVisible(true);
        moveParticleToActionPoint();
    }
}

void OperateLogic::touchMove(const engine::Vec2& /*previous*/, const engine::Vec2& /*current*/) {
    if (_particle) {
        moveParticleToActionPoint();
    }
}

void OperateLogic::touchEnd(const engine::Vec2& /*point*/) {
    if (_loopSoundId != 0) {
        ZNAudioUtil::getInstance()->stopEffectBySoundId(_loopSoundId);
    }
    _loopSoundId = 0;
    if (_particle) {
        parkParticle();
    }
}

void OperateLogic::touchClick(const engine::Vec2& /*point*/) {
    if (_bean && !_bean->soundClick.empty()) {
        ZNAudioUtil::getInstance()->playEffect(_bean->soundClick.c_str(), false);
    }
}

void OperateLogic::addResult(engine::Node* node) {
    if (node && !_results.contains(node)) {
        _results.pushBack(node);
    }
}

void OperateLogic::clearResults() {}

void OperateLogic::sendLogicEvent(const char* name, const std::string& text) const {
    engine::Director* director = engine::Director::existingInstance();
    if (!director || !director->getEventDispatcher()) {
        return;
    }
    LogicData data;
    // Null when the tool has gone, because the reference is weak; listeners must allow for that.
    data.tool = _tool.get();
    data.text = text;
    director->getEventDispatcher()->dispatchCustomEvent(name, &data);
}

void OperateLogic::sendLogicEvent(const char* name) const {
    sendLogicEvent(name, _bean ? _bean->boneName : std::string());
}

// Like parkParticle, this uses the particle unchecked, so callers test it first.
void OperateLogic::moveParticleToActionPoint() {
    Tool* tool = _tool.get();
    if (!tool) {
        return;
    }
    engine::Vec2 world = tool->getActionPos();
    engine::Node* host = _host.get();
    // The particle is the host's child, so the world point is turned into the host's space.
    // Without a host the world point is used unchanged.
    _particle->setPosition(host ? host->convertToNodeSpace(world) : world);
}

void OperateLogic::parkParticle() {
    _particle->setVisible(false);
    _particle->setPosition(engine::Vec2(PARKED_COORDINATE, PARKED_COORDINATE));
}

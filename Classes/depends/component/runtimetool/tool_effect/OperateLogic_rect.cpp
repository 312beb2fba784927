// The hit-area base: the areas taken from the model's bones when the bean is set, and the tests against them.
#include "depends/component/runtimetool/tool_effect/OperateLogic_rect.h"

#include "depends/component/runtimetool/tool_core/ToolBean.h"
#include "engine/skeleton/Armature.h"

// Turns the bones of the bean's armature into rectangles keyed by bone name, then answers point
// queries from that map. dataRefresh has to run first, because takeArmature sets the weak
// reference through which collectAreas and the bone lookups reach the skeleton. isInRect reads
// only the stored rectangles, so it needs no live armature.
void OperateLogic_rect::dataRefresh() {
    OperateLogic::dataRefresh();
    if (takeArmature() && getData()) {
        collectAreas(getData()->boneName);
    }
}

std::string OperateLogic_rect::isInRect(const engine::Vec2& point) const {
    for (const auto& [name, rect] : _areas) {
        if (rect.containsPoint(point)) {
            return name;
        }
    }
    return NO_RECT;
}

engine::Armature* OperateLogic_rect::takeArmature() {
    const ToolBean* bean = getData();
    auto* armature = bean ? dynamic_cast<engine::Armature*>(bean->model.get()) : nullptr;
    _armature.reset(armature);
    return armature;
}

// The map is emptied before the armature is checked, so a direct call without an armature leaves
// no areas, while dataRefresh skips the call and keeps the old ones.
void OperateLogic_rect::collectAreas(const std::string& part, const engine::Vec2& shift,
                                     const engine::Size& growth) {
    _areas.clear();
    engine::Armature* armature = _armature.get();
    if (!armature) {
        return;
    }
    for (engine::Bone* bone : armature->getBones()) {
        // A plain substring test: "arm" also takes "forearm", and an empty part is found in every
        // name.
        if (bone->getName().find(part) == std::string::npos || !bone->getDisplayRenderNode()) {
            continue;
        }
        const engine::Rect rect = displayRect(bone);
        _areas[bone->getName()] = engine::Rect(rect.origin + shift, rect.size + growth);
    }
}

engine::Bone* OperateLogic_rect::boneNamed(const std::string& name) const {
    engine::Armature* armature = _armature.get();
    return armature ? armature->getBone(name) : nullptr;
}

engine::Node* OperateLogic_rect::displayOf(const std::string& name) const {
    engine::Bone* bone = boneNamed(name);
    return bone ? bone->getDisplayRenderNode() : nullptr;
}

engine::Rect OperateLogic_rect::displayRect(engine::Bone* bone) {
    engine::Node* display = bone->getDisplayRenderNode();
    if (!display) {
        return engine::Rect();
    }
    // Only the origin goes through the bone's transform: a 100 x 50 display drawn at double scale
    // still gives a 100 x 50 rectangle.
    const engine::Vec2 origin = bone->getDisplayNodeToWorldTransform().apply(engine::Vec2());
    return engine::Rect(origin, display->getContentSize());
}

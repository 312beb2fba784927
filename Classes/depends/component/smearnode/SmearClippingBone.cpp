// The necklace painter's bone canvas: stamps clipped by the stencil, and its powder mode.
#include "depends/component/smearnode/SmearClippingBone.h"

#include "depends/component/smearnode/support/GLProgramUtility.h"
#include "depends/component/smearnode/support/SmearShaders.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Action.h"

SmearClippingBone* SmearClippingBone::create(engine::Bone* bone, engine::Sprite* target,
                                             engine::Sprite* stencil) {
    // No stencil check is made here, because initWithStencil accepts a missing one; a failing base
    // set-up is the only thing that makes it return false.
    auto* canvas = new SmearClippingBone();
    return engine::finishCreate(canvas, canvas->initWithStencil(bone, target, stencil));
}

SmearClippingBone* SmearClippingBone::create(engine::Bone* bone, const std::string& targetPath,
                                             const std::string& stencilPath) {
    engine::Sprite* target = engine::Sprite::create(targetPath);
    // Only the target is required: a stencil that cannot be loaded is passed on as it is instead
    // of ending the creation.
    return target ? create(bone, target, engine::Sprite::create(stencilPath)) : nullptr;
}

bool SmearClippingBone::initWithStencil(engine::Bone* bone, engine::Sprite* target, engine::Sprite* stencil) {
    if (!initWithBone(bone, target, engine::Sprite::create())) {
        return false;
    }
    // The stencil step follows the base set-up and has no say in the result, so a canvas without a
    // stencil still counts as made.
    initStencil(stencil);
    return true;
}

void SmearClippingBone::initShader() {
    installShader("SmearClippingShaderName", SmearClippingBonePositonTextureColor_frag);
}

void SmearClippingBone::setPowderEnable(bool enable) {
    GLProgramUtility::bindUniformInt(_paint, smear_uniform::POWDER_ENABLE, enable ? 1 : 0);
}

void SmearClippingBone::draw(const engine::Vec2& from, const engine::Vec2& to) {
    // The angle is a whole number from 0 to 359. It is bound before the base draws because stamps
    // are rendered at once with the uniforms they find, so all stamps of this segment share it.
    bindRotateValue(float(engine::Chance::rand() % 360));
    SmearBone::draw(from, to);
}

void SmearClippingBone::bindRotateValue(float value) {
    GLProgramUtility::bindUniformFloat(_paint, smear_uniform::ROTATE_VALUE, value);
}

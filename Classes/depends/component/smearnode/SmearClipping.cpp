// The clipped canvas: its stamps drawn through the stencil picture.
#include "depends/component/smearnode/SmearClipping.h"

#include "depends/component/smearnode/support/SmearShaders.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Action.h"

// Builds a canvas whose painting is limited by a stencil picture. Both create forms end in
// initWithStencil, which prepares the base canvas first and the stencil only once that has
// succeeded; initShader supplies the clipping fragment shader.
SmearClipping* SmearClipping::create(engine::Sprite* target, engine::Sprite* stencil) {
    auto* canvas = new SmearClipping();
    return engine::finishCreate(canvas, canvas->initWithStencil(target, stencil));
}

SmearClipping* SmearClipping::create(const std::string& targetPath, const std::string& stencilPath) {
    engine::Sprite* target = engine::Sprite::create(targetPath);
    return target ? create(target, engine::Sprite::create(stencilPath)) : nullptr;
}

bool SmearClipping::initWithStencil(engine::Sprite* target, engine::Sprite* stencil) {
    // The base wants a brush sprite, so an empty one fills the place.
    if (!initWithTarget(target, engine::Sprite::create())) {
        return false;
    }
    initStencil(stencil);
    return true;
}

void SmearClipping::initShader() {
    installShader("SmearClippingShaderName", SmearClippingPositonTextureColor_frag);
}

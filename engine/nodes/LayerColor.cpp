// The colour layer's quad.
#include "engine/nodes/LayerColor.h"

#include "engine/nodes/Sprite.h"
#include "engine/nodes/internal/Quads.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Action.h"
#include "engine/scene/Director.h"

namespace engine {

LayerColor* LayerColor::create() {
    return create(Color4B(0, 0, 0, 0));
}

LayerColor* LayerColor::create(const Color4B& color) {
    // The size is read once here; the layer does not follow later changes of the visible size.
    const Size size = Director::getInstance()->getVisibleSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    return finishCreate(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::init() {
    const Size size = Director::getInstance()->getVisibleSize();
    return initWithColor(Color4B(0, 0, 0, 0), size.width, size.height);
}

// Splits the colour over the node's own properties: red, green and blue become its colour, alpha
// its opacity. draw() reads only the displayed values of these, so later setColor() and
// setOpacity() calls take effect without another init.
bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform, uint32_t /*flags*/) {
    if (!renderer || _contentSize.width <= 0 || _contentSize.height <= 0) {
        return;
    }
    // Alpha goes in as 255 because the opacity is passed separately. Red at opacity 128 comes out
    // as about (128, 0, 0, 128).
    const Color4B color = quads::premultiplied(Color4B(_displayedColor, 255), _displayedOpacity);
    // The corners must be set before the culling test, which looks at this quad. The texture
    // coordinates stay 0 as the command has no texture.
    quads::setRect(_quad, transform, 0, 0, _contentSize.width, _contentSize.height, 0, 0, 0, 0, color);
    if (renderer->cullsQuad(_quad)) {
        return;  // wholly outside the view it would be drawn into
    }
    _command.init(_globalZOrder, nullptr, inheritedProgramState(this), _blend, &_quad, 1);
    renderer->addCommand(&_command);
}

}  // namespace engine

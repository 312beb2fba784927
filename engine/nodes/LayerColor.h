// A layer filled with one colour: a quad over its content size, queued every draw. The colour is drawn
// premultiplied by the opacity with (ONE, ONE_MINUS_SRC_ALPHA), so it composites correctly into render
// textures as well as on the screen (the alpha channel ends up as opacity over what was there).
#pragma once

#include "engine/base/Color.h"
#include "engine/render/RenderCommand.h"
#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
  public:
    // Transparent black over the visible size.
    static LayerColor* create();
    // `color` (its alpha is the opacity) over the visible size.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

  protected:
    LayerColor() = default;

    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
    Quad _quad;
    QuadCommand _command;
};

}  // namespace engine

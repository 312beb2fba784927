// An off-screen frame buffer over a texture, with an optional depth-stencil buffer: what render textures
// draw into. The texture holds the picture bottom row first (GL's order), so a sprite showing it upright
// flips it vertically; read-backs come out upright. Engine thread only; GL objects die with the object.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class RenderTarget : public Ref {
  public:
    // A cleared (transparent black) target of `width` x `height` pixels, or null with a log line.
    static RenderTarget* create(int width, int height,
                                Texture2D::PixelFormat format = Texture2D::PixelFormat::RGBA8888,
                                bool depthStencil = false);
    ~RenderTarget() override;

    Texture2D* getTexture() const { return _texture; }
    unsigned getFramebuffer() const { return _framebuffer; }
    int getPixelsWide() const { return _texture->getPixelsWide(); }
    int getPixelsHigh() const { return _texture->getPixelsHigh(); }
    // The target's size in points: the projection spans it.
    Size getContentSize() const { return _texture->getContentSize(); }
    bool hasDepthStencil() const { return _depthStencil != 0 || _stencil != 0; }

  private:
    RenderTarget() = default;
    bool init(int width, int height, Texture2D::PixelFormat format, bool depthStencil);

    Texture2D* _texture = nullptr;
    unsigned _framebuffer = 0;
    unsigned _depthStencil = 0;
    unsigned _stencil = 0;
    LiveCounter<RenderTarget> _liveTarget;
};

}  // namespace engine

// A node that owns an off-screen texture: what is visited between begin() and end() is drawn into the
// texture at once (end() renders immediately), and the node shows the texture through its child sprite.
// Geometry: the content size is the texture's size in points and the anchor is the middle, like a sprite; the
// child sprite covers the content rect and is flipped vertically, because the texture holds the picture
// bottom row first. Nodes visited as roots draw with their own transform, origin at the bottom left of the
// texture. Engine thread only; needs the director's renderer and a current GL context.
#pragma once

#include <string>

#include "engine/render/RenderCommand.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class Image;
class RenderTarget;
class Sprite;

class RenderTexture : public Node {
  public:
    // The depth-stencil format value (GL's DEPTH24_STENCIL8); 0 means no depth or stencil buffer.
    static constexpr unsigned DEPTH24_STENCIL8 = 0x88F0;
    enum class ImageFormat { JPEG, PNG };

    // A transparent texture of `width` x `height` points; null (logged) when it cannot be made. Any
    // non-zero `depthStencilFormat` asks for a 24-bit depth and 8-bit stencil buffer.
    static RenderTexture* create(int width, int height,
                                 Texture2D::PixelFormat format = Texture2D::PixelFormat::RGBA8888,
                                 unsigned depthStencilFormat = 0);
    bool initWithWidthAndHeight(int width, int height, Texture2D::PixelFormat format,
                                unsigned depthStencilFormat);
    ~RenderTexture() override;

    // Starts drawing into the texture, keeping what it holds.
    void begin();
    // Starts drawing after clearing the colour (and the depth, and the stencil, when given).
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depthValue);
    void beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue);
    // Ends drawing; when this closes the renderer's outermost open group (no other render texture or grid
    // capture is open), the renderer renders at once, so the texture is complete when end() returns.
    void end();
    bool isBegun() const { return _begun; }
    // Visits `node` from the texture's origin (its own transform only, not its parents'). Between begin()
    // and end().
    void visitAsRoot(Node* node);

    // Clear at once (outside begin/end).
    void clear(float r, float g, float b, float a);
    void clearDepth(float depthValue);
    void clearStencil(int stencilValue);

    Sprite* getSprite() const { return _sprite; }
    Texture2D* getTexture() const;
    RenderTarget* getRenderTarget() const { return _target; }
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    // The texture read back upright (rows from the top), premultiplied. The caller owns one reference
    // (release it). Null (logged) without a renderer.
    Image* newImage() const;
    // Saves the picture now. A relative name is put in the writable folder. PNG keeps the alpha channel when
    // `isRGBA`; JPEG never has one. False (logged) when reading or writing fails.
    bool saveToFile(const std::string& filename, ImageFormat format = ImageFormat::PNG,
                    bool isRGBA = true) const;

  protected:
    RenderTexture() = default;
    void beginWith(unsigned clearFlags, const Color4F& color, float depthValue, int stencilValue);
    void clearNow(unsigned clearFlags, const Color4F& color, float depthValue, int stencilValue);

    RenderTarget* _target = nullptr;
    Sprite* _sprite = nullptr;
    RenderTargetCommand _beginCommand;
    bool _begun = false;

  private:
    LiveCounter<RenderTexture> _liveRenderTexture;
};

}  // namespace engine

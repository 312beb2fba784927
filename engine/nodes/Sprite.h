// A textured rectangle: a whole picture, a region of a texture or a sprite frame, queued as one QuadCommand.
// The quad is rebuilt only when geometry, colour or texture change; drawing a steady sprite allocates
// nothing. The sprite retains its texture. Colour and opacity modulate the texels; for premultiplied textures
// (all textures made from pictures) the RGB of the vertex colour is also multiplied by the opacity.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/RenderCommand.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// The program state a node draws with: the one forced by an enclosing clipping stencil, else the node's own,
// else the nearest ancestor's. Null means the standard position-texture-colour program.
ProgramState* inheritedProgramState(const Node* node);

// Makes every node drawn while it lives use `state` (clipping nodes force the alpha-test program on their
// stencil this way). Scopes nest; engine thread only.
class ScopedProgramStateOverride {
  public:
    explicit ScopedProgramStateOverride(ProgramState* state);
    ~ScopedProgramStateOverride();
    ScopedProgramStateOverride(const ScopedProgramStateOverride&) = delete;
    ScopedProgramStateOverride& operator=(const ScopedProgramStateOverride&) = delete;

  private:
    ProgramState* _previous;
};

class Sprite : public Node {
  public:
    // An empty sprite: no texture (drawn white where it has a rect), size 0.
    static Sprite* create();
    // The picture through the texture cache; null when it cannot be loaded.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // The frame of that name in the sprite-frame cache; null when there is none.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    ~Sprite() override;
    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // --- texture and region ---------------------------------------------------------------------------
    // Shows the whole picture (the rect is reset to it). A picture that cannot be loaded leaves the sprite
    // as it was (logged).
    void setTexture(const std::string& filename);
    // Shows the whole texture (rect reset to its size); null leaves the rect and draws white.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    // Region in points, origin at the top left of the texture; the content size becomes the rect's size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    // Copies the frame's texture, rect, rotation, offset and original size (the content size).
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    // A new frame describing what the sprite shows now (texture, rect, rotation, offset, content size).
    SpriteFrame* getSpriteFrame() const;
    // True when the sprite shows exactly that frame's texture and region.
    bool isFrameDisplayed(SpriteFrame* frame) const;
    const Vec2& getOffsetPosition() const { return _offsetPosition; }

    // --- appearance -----------------------------------------------------------------------------------
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }
    // Sticks once set; until then it follows the texture: (ONE, ONE_MINUS_SRC_ALPHA) for premultiplied
    // textures, (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) for straight ones.
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return _blend; }

    void setOpacity(uint8_t opacity) override;
    void setColor(const Color3B& color) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

    // The quad in the sprite's own space (positions in points, texture coordinates, colour).
    const Quad& getLocalQuad() const;

  protected:
    Sprite() = default;
    void onContentSizeChanged() override;
    void markQuadDirty() { _quadDirty = true; }
    void updateQuad() const;
    void updateDefaultBlend();

    Texture2D* _texture = nullptr;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _unflippedOffset;  // the frame's offset of the trimmed region
    Vec2 _offsetPosition;   // where the region's bottom-left corner sits in the content rect
    bool _flippedX = false;
    bool _flippedY = false;
    BlendFunc _blend;
    bool _blendSet = false;

    mutable Quad _localQuad;
    mutable bool _quadDirty = true;
    Quad _worldQuad;
    QuadCommand _command;

  private:
    LiveCounter<Sprite> _liveSprite;
};

}  // namespace engine

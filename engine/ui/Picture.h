// A textured (or solid) rectangle stretched over the node's content size: the picture renderer that every
// widget draws with. It is anchored at its middle, so fitTo() centres it over the widget that holds it. It
// draws one quad; a visible fraction cuts it from one side (loading bars, slider tracks) without scaling the
// picture. The texture is retained; the quad and command are members, so a steady frame allocates nothing.
#pragma once

#include <string>

#include "engine/render/RenderCommand.h"
#include "engine/scene/Node.h"

namespace engine {
class Texture2D;
class SpriteFrame;
namespace ui {

class Picture : public Node {
  public:
    ENGINE_CREATE_FUNC(Picture)
    bool init() override;
    ~Picture() override;

    // Stretches the picture over an area of `size` whose origin is its parent's: centred in it.
    void fitTo(const Size& size);

    // Loads `file` through the texture cache, or the sprite frame of that name when `fromFrame`. Answers
    // false (logged) when it cannot be had; the picture then shows nothing. An empty name clears it.
    bool setPicture(const std::string& file, bool fromFrame = false);
    void setTexture(Texture2D* texture, const Rect& rectInPixels);
    void clearPicture();
    bool hasPicture() const { return _texture != nullptr; }
    const std::string& getFile() const { return _file; }
    // The picture's own size in points (its region), zero without a picture.
    const Size& getPictureSize() const { return _pictureSize; }

    // Draws a flat rectangle of the node's colour when there is no picture (panel backgrounds).
    void setSolid(bool solid) { _solid = solid; }
    // Shows only `fraction` (0..1) of the width, kept from the left (or from the right when `fromRight`).
    void setVisibleFraction(float fraction, bool fromRight = false);
    float getVisibleFraction() const { return _fraction; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

  protected:
    Picture() = default;

  private:
    Texture2D* _texture = nullptr;
    Rect _rect;  // region of the texture, in pixels from the top left
    Size _pictureSize;
    std::string _file;
    bool _solid = false;
    float _fraction = 1.0f;
    bool _fromRight = false;
    Quad _quad;
    QuadCommand _command;
};

}  // namespace ui
}  // namespace engine

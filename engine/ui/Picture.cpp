// Picture: one quad over the content size, coloured by the displayed colour and opacity.
#include "engine/ui/Picture.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/internal/Quads.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace ui {

// Draws a region of a texture, or a flat colour, as one quad stretched over the node's content
// size. setPicture looks the texture up by file or frame name and hands it to setTexture, which
// replaces texture, region and picture size together. The setters only store state; draw works out
// the quad anew from the current size, fraction and colour, so a change needs no further call to
// take effect.
bool Picture::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

void Picture::fitTo(const Size& size) {
    setContentSize(size);
    // This relies on the middle anchor set in init: a 200 x 40 area puts the middle at (100, 20),
    // so the lower left corner falls on the parent's origin.
    setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
}

Picture::~Picture() {
    if (_texture) {
        _texture->release();
    }
}

bool Picture::setPicture(const std::string& file, bool fromFrame) {
    if (file.empty()) {
        clearPicture();
        return true;
    }
    if (fromFrame) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(file);
        if (!frame || !frame->getTexture()) {
            log("The sprite frame '%s' is not in the sprite frame cache.", file.c_str());
            clearPicture();
            return false;
        }
        setTexture(frame->getTexture(), frame->getRectInPixels());
    } else {
        Texture2D* texture = TextureCache::getInstance()->addImage(file);
        if (!texture) {
            log("The picture '%s' could not be loaded.", file.c_str());
            clearPicture();
            return false;
        }
        setTexture(texture, Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
    }
    // Stored last because setTexture clears the name; set any earlier it would be lost.
    _file = file;
    return true;
}

void Picture::setTexture(Texture2D* texture, const Rect& rectInPixels) {
    setRetained(_texture, texture);
    _rect = rectInPixels;
    _pictureSize = texture ? rectInPixels.size : Size::ZERO;
    // A texture given directly has no file name, so a name left from an earlier picture must not
    // survive.
    _file.clear();
}

void Picture::clearPicture() {
    setTexture(nullptr, Rect());
}

void Picture::setVisibleFraction(float fraction, bool fromRight) {
    _fraction = std::clamp(fraction, 0.0f, 1.0f);
    _fromRight = fromRight;
}

void Picture::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (!renderer || (!_texture && !_solid) || _fraction <= 0.0f || _contentSize.width <= 0.0f ||
        _contentSize.height <= 0.0f) {
        return;
    }
    float w = _contentSize.width;
    float h = _contentSize.height;
    // The cut is made in node units: with a width of 200 and a fraction of 0.25 the quad spans 0
    // to 50, or 150 to 200 from the right.
    float x0 = _fromRight ? w * (1.0f - _fraction) : 0.0f;
    float x1 = _fromRight ? w : w * _fraction;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (_texture) {
        float tw = float(std::max(1, _texture->getPixelsWide()));
        float th = float(std::max(1, _texture->getPixelsHigh()));
        float left = _rect.origin.x / tw;
        float right = (_rect.origin.x + _rect.size.width) / tw;
        // The texture coordinates are cut by the same share as the quad, so the picture is cropped
        // and not squeezed. A region from 0.25 to 0.75 at a fraction of 0.25 from the left ends at
        // 0.25 + 0.5 * 0.25 = 0.375.
        u0 = left + (right - left) * (x0 / w);
        u1 = left + (right - left) * (x1 / w);
        v0 = _rect.origin.y / th;
        v1 = (_rect.origin.y + _rect.size.height) / th;
    }
    // Vertex colour and blend function must both follow this flag. A solid rectangle has no
    // texture to ask and counts as premultiplied.
    const bool premultiplied = !_texture || _texture->hasPremultipliedAlpha();
    const Color4B straight(_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity);
    const Color4B color =
        premultiplied ? quads::premultiplied(Color4B(_displayedColor, 255), _displayedOpacity) : straight;
    quads::setRect(_quad, transform, x0, 0, x1 - x0, h, u0, v0, u1, v1, color);
    const BlendFunc blend =
        premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // The widget's (or an ancestor's) program state, or the one a clipping stencil forces.
    _command.init(_globalZOrder, _texture, inheritedProgramState(this), blend, &_quad, 1);
    renderer->addCommand(&_command);
}

}  // namespace ui
}  // namespace engine

// Sprite frame factories.
#include "engine/render/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

// Builds sprite frames, each pairing a texture with the region of it to show. Loading by filename
// goes through the texture cache and gives null on failure; the shorter factories end in the
// five-argument one, which refuses a null texture and fills the fields.
SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        log("Cannot make a sprite frame of %s: the picture cannot be loaded.", filename.c_str());
        return nullptr;
    }
    return createWithTexture(texture, rect);
}

// Describes a region that is neither turned nor trimmed: the offset is zero and the original size
// is the rect's own, so a 30 x 20 rect gives a 30 x 20 original.
SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    if (!texture) {
        log("Cannot make a sprite frame without a texture.");
        return nullptr;
    }
    auto* frame = new SpriteFrame();
    frame->setTexture(texture);
    frame->_rect = rect;
    frame->_rotated = rotated;
    frame->_offset = offset;
    frame->_originalSize = originalSize;
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame() {
    clearRetained(_texture);
}

void SpriteFrame::setTexture(Texture2D* texture) {
    setRetained(_texture, texture);
}

}  // namespace engine

// One frame a CacheGif keeps: the frame's delay and index in the file, and its sprite frame, retained while
// held. A plain object owned by its CacheGif.
#pragma once

#include "component/extend/gif/GifFrame.h"

namespace engine {
class SpriteFrame;
}  // namespace engine

class GifSprieFrame {
  public:
    GifSprieFrame() = default;
    GifSprieFrame(const GifSprieFrame&) = delete;
    GifSprieFrame& operator=(const GifSprieFrame&) = delete;
    // Releases the sprite frame.
    virtual ~GifSprieFrame();

    uint32_t index() const { return _frameData.index; }
    uint32_t duration() const { return _frameData.duration; }
    void setFrameData(const gif::FrameData& data) { _frameData = data; }
    engine::SpriteFrame* getSpriteFrame() const { return _spriteFrame; }
    // Retains the new frame and releases the old one.
    void setSpriteFrame(engine::SpriteFrame* frame);

  private:
    gif::FrameData _frameData{0, 0xFFFFFFFF};
    engine::SpriteFrame* _spriteFrame = nullptr;
};

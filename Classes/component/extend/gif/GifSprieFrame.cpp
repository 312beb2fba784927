// A cached GIF frame's hold on its sprite frame.
#include "component/extend/gif/GifSprieFrame.h"

#include "engine/render/SpriteFrame.h"

GifSprieFrame::~GifSprieFrame() {
    engine::clearRetained(_spriteFrame);
}

void GifSprieFrame::setSpriteFrame(engine::SpriteFrame* frame) {
    engine::setRetained(_spriteFrame, frame);
}

// A bubble maker without a pause or a limit: every move over an opaque pixel of the bone's picture leaves a
// bubble, of a random size, behind the model's layer. The picture is that of any sprite display, unscaled.
#pragma once

#include "depends/component/runtimetool/tool_effect/Logic_3.h"

class Logic_5_ext : public Logic_3 {
  public:
    ENGINE_CREATE_FUNC(Logic_5_ext)

    void dataRefresh() override { refreshPicture(Reading::FRAME_UNSCALED); }
    virtual void createBubbles(const engine::Vec2& point) { placeRandomBubble(point); }
    void readSpritePixels(engine::Sprite* sprite) { readFramePixels(sprite, engine::Vec2(1, 1)); }

  protected:
    Logic_5_ext() = default;
    void bubbleAt(const engine::Vec2& point) override { createBubbles(point); }
};

// A bubble maker without a pause: every move over an opaque pixel of the bone's picture leaves a bubble, of
// a random size, behind the model's layer, while the logic holds at most 150 (so up to 151). The picture is
// that of any sprite display, read at the bone's own scale, and so is its area.
#pragma once

#include "depends/component/runtimetool/tool_effect/Logic_3.h"

class Logic_1_ext : public Logic_3 {
  public:
    ENGINE_CREATE_FUNC(Logic_1_ext)

    // Bubbles are made while the logic holds at most this many.
    static constexpr size_t MOST_HELD = 150;

    void dataRefresh() override { refreshPicture(Reading::FRAME_SCALED); }
    virtual void createBubbles(const engine::Vec2& point) {
        if (getLogicResults().size() <= MOST_HELD) {
            placeRandomBubble(point);
        }
    }
    void readSpritePixels(engine::Sprite* sprite, float scaleX, float scaleY) {
        readFramePixels(sprite, engine::Vec2(scaleX, scaleY));
    }

  protected:
    Logic_1_ext() = default;
    void bubbleAt(const engine::Vec2& point) override { createBubbles(point); }
};

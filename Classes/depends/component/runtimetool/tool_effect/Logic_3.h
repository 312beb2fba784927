// The bubble maker: while the finger moves over the opaque pixels of one bone's picture, it leaves bubbles
// (sprites of the bean's target picture) on the host under the finger, at the previous point of each move,
// at most one every 0.02 s; each grows from 0.1 to full size in 0.3 s and is held in the results. The bone's
// picture is rendered into a render texture and read back once, when the bean is set, and taken as lying at
// one pixel per point over the display's rectangle; neither follows the model later. Sends "logic_done" at
// every touch-end. Its timers run on the scheduler with the logic as target. Engine thread only.
#pragma once

#include <string>

#include "depends/component/runtimetool/tool_core/OperateLogic.h"
#include "engine/base/Geometry.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class Logic_3 : public OperateLogic {
  public:
    ENGINE_CREATE_FUNC(Logic_3)

    // Seconds the gate stays closed after a bubble.
    static constexpr float GATE_SECONDS = 0.02f;
    // A new bubble's scale, and the seconds it takes to grow.
    static constexpr float START_SCALE = 0.1f;
    static constexpr float GROW_SECONDS = 0.3f;
    // Seconds the bubbles take to fade away when the results are cleared.
    static constexpr float FADE_SECONDS = 0.3f;
    // The bubbles of the makers without a gate: their z-order and the seconds they take to grow.
    static constexpr int RANDOM_BUBBLE_Z_ORDER = -1;
    static constexpr float RANDOM_GROW_SECONDS = 0.1f;

    ~Logic_3() override;

    // Opens the bubble gate.
    bool init() override;
    // Reads the area and the pixels of the bean's bone's picture display.
    void dataRefresh() override;
    // A move that begins on an opaque pixel makes a bubble there.
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;
    // Every bubble fades away and removes itself; the results are emptied.
    void clearResults() override;

    // A bubble at `point`, unless the gate is closed; the gate closes for 0.02 s.
    void createBubbles(const engine::Vec2& point);
    // The gate's timer: it opens again.
    void canCreateBubbles(float dt);
    // Whether `point` lies on an opaque pixel of the picture: in the area (edges included) on a pixel whose
    // alpha is above 0. The picture's bottom row and right column end at the area's edges, so points on
    // those edges are not opaque.
    bool isInRect(const engine::Vec2& point) const;
    // The whole texture of `sprite` at one pixel per texel.
    void readSpritePixels(engine::Sprite* sprite);

    const engine::Rect& getArea() const { return _area; }
    bool isBubbleGateOpen() const { return _bubbleGate; }
    const std::string& getBubblePicture() const { return _bubblePicture; }
    engine::Image* getPicturePixels() const { return _pixels; }
    int getPictureWidth() const { return _pictureWidth; }
    int getPictureHeight() const { return _pictureHeight; }

  protected:
    Logic_3() = default;

    // Makes the bubble of a move that began on an opaque pixel: this maker's createBubbles.
    virtual void bubbleAt(const engine::Vec2& point) { createBubbles(point); }
    // How the makers read the bone's picture.
    enum class Reading {
        WHOLE_TEXTURE,   // an armature skin only: its whole texture, unscaled
        FRAME_UNSCALED,  // any sprite display: its frame at its content size
        FRAME_SCALED,    // any sprite display: its frame at the bone's own scale
    };
    // The base behaviour, then the bubble picture and the bone's picture read as `reading` says. Without an
    // armature, a bone (asserted) or a display of the right kind there is no area and no picture.
    void refreshPicture(Reading reading);
    // Keeps `pixels` (owned from here on) as the picture of the area; without pixels there is no area.
    void keepPicture(engine::Image* pixels);
    // The frame `sprite` shows, drawn at `scale` into a picture of its content size times `scale`
    // (truncated), kept as the picture of the area.
    void readFramePixels(engine::Sprite* sprite, const engine::Vec2& scale);
    // A bubble of the bubble picture on the host at `point`, z-order `z`, scale 0.1, in the results; null
    // (nothing made) when the picture cannot be loaded or there is no host.
    engine::Sprite* placeBubble(const engine::Vec2& point, int z);
    // A bubble of the makers without a gate: behind the model's layer (z-order -1), growing from 0.1 in
    // 0.1 s to a random scale of 0.5 to 1.4, in steps of 0.1. Null as placeBubble.
    engine::Sprite* placeRandomBubble(const engine::Vec2& point);
    void setBubbleGate(bool open) { _bubbleGate = open; }
    // The gate opens once, `delay` seconds from now.
    void reopenGateAfter(float delay);

  private:
    bool _bubbleGate = false;
    engine::Rect _area;
    std::string _bubblePicture;
    engine::Image* _pixels = nullptr;  // owned
    int _pictureWidth = 0;
    int _pictureHeight = 0;
};

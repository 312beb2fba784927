// The game's own bubble makers and poppers, beside the framework's (Logic_3, Logic_4, Logic_2):
// - MyLogic_1: a maker whose bubbles come at every move over the bone's opaque pixels until it holds 200,
//   then at most one every 0.02 s, without limit; its picture is read at the bone's own scale.
// - MyLogic_5: a maker without any pause or limit; its picture is read unscaled.
// - MyLogic_2: the scrubbing eraser that also pops the bubbles handed to it along the 45-degree line down to
//   the left of the finger (50 points), every 0.1 s.
// - MyLogic_e4: the popper Logic_4 checking every 0.1 s.
// The makers' bubbles grow to a random scale of 0.5 to 1.4 behind the model's layer. Engine thread only.
#pragma once

#include "depends/component/runtimetool/tool_effect/Logic_3.h"
#include "depends/component/runtimetool/tool_effect/Logic_4.h"
#include "depends/component/runtimetool/tool_effect/PoppingEraser.h"
#include "engine/base/Vector.h"

class MyLogic_1 : public Logic_3 {
  public:
    ENGINE_CREATE_FUNC(MyLogic_1)

    // Held bubbles past which the gate closes for 0.02 s after each new one.
    static constexpr size_t FREE_BUBBLES = 199;

    void dataRefresh() override { refreshPicture(Reading::FRAME_SCALED); }
    virtual void createBubbles(const engine::Vec2& point);
    void readSpritePixels(engine::Sprite* sprite, float scaleX, float scaleY) {
        readFramePixels(sprite, engine::Vec2(scaleX, scaleY));
    }

  protected:
    MyLogic_1() = default;
    void bubbleAt(const engine::Vec2& point) override { createBubbles(point); }
};

class MyLogic_5 : public Logic_3 {
  public:
    ENGINE_CREATE_FUNC(MyLogic_5)

    void dataRefresh() override { refreshPicture(Reading::FRAME_UNSCALED); }
    virtual void createBubbles(const engine::Vec2& point) { placeRandomBubble(point); }
    void readSpritePixels(engine::Sprite* sprite) { readFramePixels(sprite, engine::Vec2(1, 1)); }

  protected:
    MyLogic_5() = default;
    void bubbleAt(const engine::Vec2& point) override { createBubbles(point); }
};

class MyLogic_2 : public PoppingEraser {
  public:
    ENGINE_CREATE_FUNC(MyLogic_2)

    static constexpr float CHECK_INTERVAL = 0.1f;
    static constexpr float SHRINK_SECONDS = 0.2f;
    // Seconds the bubbles fade when the results are cleared.
    static constexpr float FADE_SECONDS = 0.1f;
    // Points of the line tested per bubble.
    static constexpr int TEST_POINTS = 50;

    // The bubbles fade away and go; the canvas stays as it is.
    void clearResults() override;
    bool isCrossRect(engine::Node* node, const engine::Vec2& point) const override;
    // Appends each node of `nodes` not held yet, then empties `nodes`.
    void addNode(engine::Vector<engine::Node*>& nodes);

  protected:
    MyLogic_2() : PoppingEraser(CHECK_INTERVAL, SHRINK_SECONDS) {}
};

class MyLogic_e4 : public Logic_4 {
  public:
    ENGINE_CREATE_FUNC(MyLogic_e4)

    static constexpr float CHECK_INTERVAL = 0.1f;

    void touchDown(const engine::Vec2& point) override {
        OperateLogic::touchDown(point);
        startChecks(point, CHECK_INTERVAL);
    }

  protected:
    MyLogic_e4() = default;
};

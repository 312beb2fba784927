// Shared set-up of the bubble logics' tests (the framework's and the game's): the logics' test activity with
// a model of one bone, "back", whose 100 x 60 picture is opaque on its left half and transparent on its right
// half, at world 270..370 x 450..510 (opaque left of x = 320); the 10 x 10 bubble picture; bubbles laid out
// by hand for the poppers; strokes over the opaque half.
#pragma once

#include <string>
#include <vector>

#include "depends/component/runtimetool/tool_effect/Logic_3.h"
#include "engine/nodes/Sprite.h"
#include "tests/Classes/depends/component/runtimetool/tool_effect/LogicFixture.h"

namespace logic_test {

inline constexpr const char* BUBBLE = "bubble.png";
inline constexpr float BUBBLE_SIDE = 10;
// A point on the opaque half of the picture.
inline constexpr Vec2 OPAQUE_SPOT(291, 491);

class BubbleTest : public LogicTest {
  protected:
    void SetUp() override {
        LogicTest::SetUp();
        std::vector<Color4B> halves;
        for (int row = 0; row < 60; ++row) {
            for (int x = 0; x < 100; ++x) {
                halves.push_back(x < 50 ? GREY : Color4B(0, 0, 0, 0));
            }
        }
        write("back.png", 100, 60, halves);
        write(BUBBLE, int(BUBBLE_SIDE), int(BUBBLE_SIDE), OPAQUE_WHITE);
        bones = {{"back", Vec2(0, 0), "back.png"}};
    }

    // A bubble laid on the content layer whose anchor point (its middle) is `anchor`: its hit rectangle runs
    // from there 10 up and 10 to the right.
    engine::Sprite* bubbleAt(const Vec2& anchor) {
        engine::Sprite* bubble = engine::Sprite::create(BUBBLE);
        bubble->setPosition(anchor);
        content->addChild(bubble);
        return bubble;
    }
    // `count` bubbles whose rectangles hold `point`.
    engine::Vector<engine::Node*> pileAt(const Vec2& point, int count) {
        engine::Vector<engine::Node*> pile;
        for (int i = 0; i < count; ++i) {
            pile.pushBack(bubbleAt(point - Vec2(BUBBLE_SIDE / 2, BUBBLE_SIDE / 2)));
        }
        return pile;
    }
    // A stroke with `moves` moves that each begin on the opaque half, without a frame between them.
    void scrubOpaque(Tool* maker, int moves) { countMoves(maker, OPAQUE_SPOT, moves); }
    // The bubbles on the content layer (the only sprites there).
    int bubblesOnScreen() const {
        int count = 0;
        for (engine::Node* child : content->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            count += sprite && sprite->getContentSize().width == BUBBLE_SIDE ? 1 : 0;
        }
        return count;
    }
    // A maker on a bone drawn at scale 0.5: the 100 x 60 picture covers 295..345 x 465..495, and the maker
    // takes its area and its picture at that size.
    void expectReadAtHalfScale(const std::string& logic) {
        bones = {{"back", Vec2(0, 0), "back.png", 0.5f}};
        Tool* maker = open({logic, "back", BUBBLE});
        auto* read = logicOf<Logic_3>(maker);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->getArea(), engine::Rect(295, 465, 50, 30));
        EXPECT_EQ(read->getPictureWidth(), 50);
        EXPECT_EQ(read->getPictureHeight(), 30);
        EXPECT_TRUE(read->isInRect(Vec2(319, 480)));
        EXPECT_FALSE(read->isInRect(Vec2(321, 480)));
    }
};

}  // namespace logic_test

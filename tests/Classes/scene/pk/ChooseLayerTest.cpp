// The venue carousel on the shipped pictures and catalogue, on its own scene with the manual clock: its
// build and badges, the scale by distance from the screen's centre, the recycling of the end items in both
// directions, the opening spin with the touch switched on at 3 s (and cancelled by leaving), and the taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/CaseName.h"
#include "tests/Classes/scene/pk/ContestTest.h"

namespace {

using engine::Vec2;
using engine::testing::centreOf;

constexpr float CARD = 220;  // the venue cards' width
constexpr float STEP = 270;  // a card and the gap
constexpr float MIDDLE = 5000000;

class ChooseLayerTest : public contesttest::ContestTest {
  protected:
    // A carousel on the running scene; entered (the spin starts) unless `enter` is false.
    ChooseLayer* show(bool enter = true) {
        layer = ChooseLayer::create();
        EXPECT_NE(layer, nullptr);
        if (enter) {
            scene->addChild(layer);
        } else {
            held.pushBack(layer);
        }
        return layer;
    }
    engine::ui::Button* item(int tag) const { return layer->getItem(tag); }
    engine::ui::ScrollView* view() const { return layer->getScrollView(); }
    // The tags of the row from its left end, following the positions.
    std::vector<int> row() const {
        std::vector<int> tags;
        for (int tag = 1; tag <= 5; ++tag) {
            tags.push_back(tag);
        }
        std::sort(tags.begin(), tags.end(),
                  [this](int a, int b) { return item(a)->getPositionX() < item(b)->getPositionX(); });
        return tags;
    }
    // The row is one piece: 270 points from each item to the next, the first and last items at its ends,
    // and each next tag one more than the one before it (5 followed by 1).
    void expectWholeRow() const {
        const std::vector<int> tags = row();
        EXPECT_EQ(layer->getFirstItem()->getTag(), tags.front());
        EXPECT_EQ(layer->getLastItem()->getTag(), tags.back());
        for (size_t i = 1; i < tags.size(); ++i) {
            EXPECT_FLOAT_EQ(item(tags[i])->getPositionX() - item(tags[i - 1])->getPositionX(), STEP);
            EXPECT_EQ(tags[i], tags[i - 1] % 5 + 1);
        }
    }

    ChooseLayer* layer = nullptr;
    engine::Vector<ChooseLayer*> held;
};

TEST_F(ChooseLayerTest, TheRowIsBuiltAtTheContainersMiddleWithBadgesOnTheLockedVenues) {
    show(false);
    engine::ui::ScrollView* scroll = view();
    EXPECT_EQ(scroll->getContentSize().width, 640);
    EXPECT_EQ(scroll->getContentSize().height, 960);
    EXPECT_EQ(scroll->getDirection(), engine::ui::ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(scroll->getBackGroundColorType(), engine::ui::Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(scroll->getBackGroundColorOpacity(), 150);
    EXPECT_EQ(scroll->getInnerContainerSize().width, 10000000);
    EXPECT_EQ(scroll->getInnerContainerSize().height, 1136);
    EXPECT_FALSE(scroll->isTouchEnabled());
    EXPECT_EQ(layer->getFirstItem(), item(1));
    EXPECT_EQ(layer->getLastItem(), item(5));

    const char* const prices[] = {nullptr, "10", "15", "20", "30"};
    for (int tag = 1; tag <= 5; ++tag) {
        SCOPED_TRACE(tag);
        engine::ui::Button* venue = item(tag);
        ASSERT_NE(venue, nullptr);
        EXPECT_EQ(venue->getAnchorPoint(), Vec2(0.5f, 0));
        EXPECT_FLOAT_EQ(venue->getPositionX(), MIDDLE + CARD / 2 + STEP * float(tag - 1));
        EXPECT_FLOAT_EQ(venue->getPositionY(), 480 - 230);
        EXPECT_EQ(venue->getScale(), 1.0f) << "no scroll event yet";
        engine::Sprite* badge = nullptr;
        for (engine::Node* child : venue->getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
                sprite && child->getLocalZOrder() == 100) {
                badge = sprite;
            }
        }
        if (prices[tag - 1] == nullptr) {
            EXPECT_EQ(badge, nullptr);
            EXPECT_EQ(venue->getColor(), engine::Color3B(255, 255, 255));
            continue;
        }
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->getPosition(), Vec2(CARD - 30, 30));
        EXPECT_EQ(badge->getScale(), 2.0f);
        EXPECT_EQ(venue->getColor(), engine::Color3B(166, 166, 166));
        ASSERT_EQ(badge->getChildrenCount(), 1u);
        auto* digits = dynamic_cast<engine::LabelAtlas*>(badge->getChildren().at(0));
        ASSERT_NE(digits, nullptr);
        EXPECT_EQ(digits->getString(), prices[tag - 1]);
        EXPECT_EQ(digits->getPosition(),
                  Vec2(badge->getContentSize().width / 2, badge->getContentSize().height / 2));
    }
}

// The scale of the venue whose bottom centre is `distance` points right (or left) of the screen's middle.
struct ScaleCase {
    const char* name;
    float distance;
    float scale;
    friend void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }
};

class Scales : public ChooseLayerTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(Scales, AVenueShrinksWithItsDistanceFromTheMiddle) {
    show(false);
    // The first event after creation: the container placed so that venue 1 stands at the distance.
    const float containerX = 320 + GetParam().distance - CARD / 2 - MIDDLE;
    view()->setInnerContainerPosition(Vec2(containerX, 0));
    EXPECT_FLOAT_EQ(worldX(item(1)), 320 + GetParam().distance);
    EXPECT_NEAR(item(1)->getScale(), GetParam().scale, 1e-5);
    EXPECT_EQ(layer->getLastContainerX(), containerX);
    EXPECT_EQ(row(), (std::vector<int>{1, 2, 3, 4, 5})) << "nothing recycled";
}

INSTANTIATE_TEST_SUITE_P(Distances, Scales,
                         ::testing::Values(ScaleCase{"Centred", 0, 1.0f}, ScaleCase{"AQuarterOut", 160, 0.9f},
                                           ScaleCase{"AtTheRightEdge", 320, 0.8f},
                                           ScaleCase{"AtTheLeftEdge", -320, 0.8f},
                                           ScaleCase{"OneAndAHalfHalfWidths", 480, 0.7f},
                                           ScaleCase{"FarOut", 600, 0.7f}),
                         engine::testing::CaseName());

// The opening spin runs 3 s with deceleration to 49.95 %, moving the row right by about 5,320 points:
// items leave the right end for the left one by one (5, 4, 3, 2, 1, 5 ...), each move naming the moved
// item first and the new last item after it (1 to the front makes 5 the last), and the row stays whole.
TEST_F(ChooseLayerTest, TheOpeningSpinRecyclesTheLastItemToTheFront) {
    show();
    EXPECT_EQ(played("playEffect", ChooseLayer::OPENING_SOUND), 1u);
    EXPECT_FLOAT_EQ(view()->getInnerContainerPosition().x, -MIDDLE);
    engine.advance(1.0);
    const float after1s = view()->getInnerContainerPosition().x;
    engine.advance(1.0);
    const float after2s = view()->getInnerContainerPosition().x;
    EXPECT_GT(after1s + MIDDLE, (after2s - after1s) * 2) << "fast first, then slowing";
    engine.advance(1.1);
    EXPECT_NEAR(view()->getInnerContainerPosition().x, -(10000000 - 640) * 0.4995, 1);
    EXPECT_FALSE(view()->isAutoScrolling());
    expectWholeRow();

    const std::vector<std::string> lines = engine.logLines();
    std::vector<std::string> changes;
    for (const std::string& line : lines) {
        if (line.rfind("_udpateItemPositionAndScale : ", 0) == 0) {
            changes.push_back(line.substr(30));
        }
    }
    ASSERT_GE(changes.size(), 24u) << "5,320 points at 270 a card: 19 or 20 moves, two lines each";
    ASSERT_EQ(changes.size() % 2, 0u);
    for (size_t i = 0; i < changes.size(); i += 2) {
        int moved = 0;
        int last = 0;
        ASSERT_EQ(std::sscanf(changes[i].c_str(), "change %d to first", &moved), 1) << changes[i];
        ASSERT_EQ(std::sscanf(changes[i + 1].c_str(), "change %d to last", &last), 1) << changes[i + 1];
        EXPECT_EQ(last, moved == 1 ? 5 : moved - 1);
        if (i >= 2) {
            int before = 0;
            std::sscanf(changes[i - 2].c_str(), "change %d to first", &before);
            EXPECT_EQ(moved, before == 1 ? 5 : before - 1) << "the last items go in turn";
        }
    }
    EXPECT_NE(std::find(changes.begin(), changes.end(), "change 1 to first"), changes.end());
    // The middle venue is the largest; every scale within 0.7 .. 1.
    int largest = 0;
    for (int tag = 1; tag <= 5; ++tag) {
        EXPECT_GE(item(tag)->getScale(), 0.7f);
        EXPECT_LE(item(tag)->getScale(), 1.0f);
        if (largest == 0 || item(tag)->getScale() > item(largest)->getScale()) {
            largest = tag;
        }
    }
    EXPECT_LT(std::fabs(worldX(item(largest)) - 320), STEP / 2);
    engine.writeScreen("contest-carousel");
}

// Moving the row left opens gaps on the right: the first item goes to the end, and the new first item is the
// next tag (5 to the end makes 1 the first). An event without a move recycles nothing and only rescales.
TEST_F(ChooseLayerTest, MovingLeftRecyclesTheFirstItemToTheEnd) {
    show();
    engine.advance(3.1);
    engine.clearLog();
    const int firstBefore = layer->getFirstItem()->getTag();
    for (int i = 0; i < 30; ++i) {  // 3,000 points: 11 moves
        view()->setInnerContainerPosition(view()->getInnerContainerPosition() - Vec2(100, 0));
        expectWholeRow();
        EXPECT_LT(worldX(layer->getLastItem()), 640 + STEP) << "no gap on the right";
    }
    const size_t moves = engine.logCount("to last");
    EXPECT_GE(moves, 10u);
    EXPECT_EQ(layer->getFirstItem()->getTag(), (firstBefore - 1 + int(moves)) % 5 + 1);
    EXPECT_TRUE(engine.logContains("change 5 to last"));
    EXPECT_TRUE(engine.logContains("change 1 to first"));
    engine.clearLog();
    view()->setInnerContainerPosition(view()->getInnerContainerPosition());  // an event at the same x
    EXPECT_FALSE(engine.logContains("change"));
}

// The scroll view ignores drags until 3 s after entering; then a drag moves the row. Leaving the stage
// before 3 s cancels the pending switch: entering again counts 3 s anew.
TEST_F(ChooseLayerTest, DraggingIsSwitchedOnAt3sAndLeavingCancelsIt) {
    show();
    engine.advance(2.9);
    EXPECT_FALSE(view()->isTouchEnabled());
    engine.advance(0.15);
    EXPECT_TRUE(view()->isTouchEnabled());
    const float before = view()->getInnerContainerPosition().x;
    engine.drag(Vec2(500, 800), Vec2(200, 800), 6);
    engine.advance(1.0);
    EXPECT_LT(view()->getInnerContainerPosition().x, before - 250);
    expectWholeRow();

    show(false);
    scene->addChild(layer);
    engine.advance(1.0);
    layer->retain();
    layer->removeFromParent();
    engine.advance(3.0);
    scene->addChild(layer);
    layer->release();
    engine.advance(2.5);
    EXPECT_FALSE(view()->isTouchEnabled()) << "the first entry's switch was cancelled";
    engine.advance(0.6);
    EXPECT_TRUE(view()->isTouchEnabled());
}

// A tap that ends on a venue, locked or not, calls back with its tag, its world centre and its scale; a
// touch that ends off the venue, or with no callback set, calls nothing.
TEST_F(ChooseLayerTest, ATapOnAnyVenueCallsBackWithItsCentreAndScale) {
    struct Call {
        int tag;
        Vec2 at;
        float scale;
    };
    std::vector<Call> calls;
    show();
    engine.advance(3.1);
    engine.tap(Vec2(320, 400));  // no callback yet
    layer->selectCallback = [&calls](int tag, Vec2 at, float scale) { calls.push_back({tag, at, scale}); };
    for (int tag : {3, 1}) {  // 3 is locked, 1 is free
        for (int i = 0; i < 400 && std::fabs(320 - worldX(item(tag))) > 1; ++i) {
            const float move = std::max(-100.0f, std::min(100.0f, 320 - worldX(item(tag))));
            view()->setInnerContainerPosition(view()->getInnerContainerPosition() + Vec2(move, 0));
        }
        engine.step();
        engine.tap(centreOf(item(tag)));
        engine.step();
    }
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].tag, 3);
    EXPECT_EQ(calls[1].tag, 1);
    for (const Call& call : calls) {
        EXPECT_NEAR(call.at.x, 320, 1.5);
        EXPECT_NEAR(call.at.y, 250 + 150, 1.5) << "the card's centre, 300 high from 250";
        EXPECT_NEAR(call.scale, 1.0f, 1e-3);
    }
    // A touch that starts on the venue and ends beside it does not count.
    engine.touchBegan(centreOf(item(1)));
    engine.touchMoved(Vec2(320, 900));
    engine.touchEnded(Vec2(320, 900));
    engine.step();
    EXPECT_EQ(calls.size(), 2u);
}

}  // namespace

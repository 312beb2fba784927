// The modal pop layer over a full-screen button: which touches it takes (also after it was removed and added
// again), and its show and hide animations on the manual clock.
#include <gtest/gtest.h>

#include <vector>

#include "depends/component/ui/PopLayer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"

using engine::Color4B;
using engine::Size;
using engine::Vec2;

namespace {

// A button as large as the screen lies under the pop layer and counts the taps that reach it, so
// tapsBelow tells whether the layer let a touch through. The tests tap with the layer visible,
// hidden, off the stage and added again, then run its scale, slide and fade animations on the
// manual clock. A finished hide animation removes the layer from its parent, so tests that look at
// it afterwards hold a reference of their own.
class ModalLayer : public engine::testing::EngineTest {
  protected:
    void SetUp() override {
        scene = engine.runScene();
        auto* below = engine::ui::Button::create();
        // Turned off so that the button keeps the size set next instead of taking one from its
        // content.
        below->ignoreContentAdaptWithSize(false);
        below->setContentSize(Size(640, 960));
        below->setPosition(Vec2(320, 480));
        below->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
            // Only the end of a touch counts, so one tap adds exactly 1.
            if (type == engine::ui::TouchEventType::ENDED) {
                ++tapsBelow;
            }
        });
        scene->addChild(below);
    }

    PopLayer* addLayer(const Color4B& color = Color4B(0, 0, 0, 160)) {
        PopLayer* layer = PopLayer::create(color);
        scene->addChild(layer, 10);
        return layer;
    }

    engine::Scene* scene = nullptr;
    int tapsBelow = 0;
};

TEST_F(ModalLayer, AVisibleLayerTakesEveryTouchFromTheMomentItIsOnStage) {
    // Even a fully transparent layer takes touches. Being visible is what counts, as the hidden
    // layer further down shows.
    PopLayer* layer = addLayer(Color4B(0, 0, 0, 0));
    int ended = 0;
    layer->setTouchEndedCallback([&ended, layer](PopLayer* sender) {
        ended += sender == layer;
        return true;
    });
    engine.tap(Vec2(5, 5));
    engine.tap(Vec2(635, 955));
    EXPECT_EQ(tapsBelow, 0);
    EXPECT_EQ(ended, 2);
    EXPECT_TRUE(engine.logContains(".......................popLayer touch began......................."));

    layer->setVisible(false);
    engine.tap(Vec2(320, 480));
    EXPECT_EQ(tapsBelow, 1);
}

TEST_F(ModalLayer, ALayerRemovedAndAddedAgainStillTakesEveryTouch) {
    PopLayer* layer = addLayer();
    // The scene may hold the only lasting reference, so this one keeps the layer alive while it is
    // off the stage. It is given back once the scene owns the layer again.
    layer->retain();
    layer->removeFromParent();  // with its clean-up, as every removal in the game
    engine.tap(Vec2(320, 480));
    EXPECT_EQ(tapsBelow, 1) << "off the stage it takes nothing";
    scene->addChild(layer, 10);
    layer->release();
    engine.tap(Vec2(320, 480));
    // Still 1 from the tap made while the layer was away, so the second tap did not get through.
    EXPECT_EQ(tapsBelow, 1);
}

TEST_F(ModalLayer, ScaleShowsAndHidesAndTheHiddenLayerIsGone) {
    PopLayer* layer = addLayer();
    layer->showWithScale(0.01f);
    EXPECT_FLOAT_EQ(layer->getScaleX(), 0.0f);
    engine.step(2);
    EXPECT_FLOAT_EQ(layer->getScaleX(), 1.0f);
    EXPECT_EQ(layer->getPosition(), Vec2(320, 480));

    // Keeps the layer alive after hiding has removed it, so that its parent can still be read.
    engine::RetainGuard keep(layer);
    layer->hideWithScale(0.01f);
    engine.step(3);
    EXPECT_EQ(layer->getParent(), nullptr);
    engine.tap(Vec2(320, 480));
    EXPECT_EQ(tapsBelow, 1);
}

TEST_F(ModalLayer, ASecondSlideInBeforeTheSlideOutHasEndedDoesNothing) {
    PopLayer* layer = addLayer();
    layer->showWithMove(0.5f);
    EXPECT_EQ(layer->getPosition(), Vec2::ZERO);
    engine.advance(0.25);
    // This call comes halfway through the first slide and must change nothing. By 0.75 s the first
    // slide is over, and the layer rests one screen height up, at 960, with no action left
    // running.
    layer->showWithMove(0.5f);
    engine.advance(0.5);
    EXPECT_TRUE(layer->getPosition().fuzzyEquals(Vec2(0, 960), 0.01f));
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);

    engine::RetainGuard keep(layer);
    layer->hideWithMove(0.5f);
    engine.advance(0.6);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_FALSE(layer->isVisible());
    scene->addChild(layer);
    layer->showWithMove(0.5f);
    // The earlier slide-in was refused because no slide-out had ended in between. Now one has, so
    // the layer is put back at the start position.
    EXPECT_EQ(layer->getPosition(), Vec2::ZERO) << "a finished slide-out lets the next slide-in start";
}

TEST_F(ModalLayer, FadingInEndsAtOpacity160WhateverTheColourAndFadingOutRemovesIt) {
    // One starting alpha lies below 160 and one above, so the fade has to end at a fixed value and
    // not at the colour's own. Each wait of 0.25 s runs just past the 0.2 s animation.
    for (uint8_t alpha : {uint8_t(40), uint8_t(255)}) {
        PopLayer* layer = addLayer(Color4B(0, 0, 0, alpha));
        engine::RetainGuard keep(layer);
        layer->showWithFade(0.2f);
        engine.advance(0.25);
        EXPECT_EQ(layer->getOpacity(), 160) << int(alpha);

        layer->hideWithFade(0.2f);
        engine.advance(0.25);
        EXPECT_EQ(layer->getParent(), nullptr) << int(alpha);
    }
}

}  // namespace

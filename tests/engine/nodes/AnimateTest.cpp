// Frame animations on a running sprite, stepped by the manual clock: which frame shows when, loops, the
// zero-loop snap (forwards and reversed), playing until stopped, restoring, skipped pictures and the cache.
#include <gtest/gtest.h>

#include "engine/nodes/Animate.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/AnimationCache.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Scene.h"
#include "tests/engine/nodes/NodesTestSupport.h"

namespace engine::testing {
namespace {

// Runs frame animations on a sprite in a running scene and checks which of three frames it
// displays after the clock has moved. SetUp makes the sprite and the frames; tests wrap the frames
// in an Animation, build an Animate from it and let the sprite run that. Time passes only through
// engine.step, counted in frames, or engine.advance, counted in seconds, and shownFrame then turns
// what the sprite displays into an index. The cache test runs no action and looks only at what is
// stored under a name.
class AnimateTest : public NodesTest {
  protected:
    void SetUp() override {
        NodesTest::SetUp();
        scene = engine.runScene();
        original = solidTexture(2, 2, Color4B::WHITE);
        sprite = Sprite::createWithTexture(original);
        scene->addChild(sprite);
        for (int i = 0; i < 3; ++i) {
            // The frames share one size, colour and rectangle, so a texture of its own is what
            // sets each apart. The Vector retains them, which keeps them alive when stepping
            // drains the release pool.
            frames.pushBack(
                SpriteFrame::createWithTexture(solidTexture(2, 2, Color4B::BLACK), Rect(0, 0, 2, 2)));
        }
    }
    // The index of the frame the sprite shows, or -1.
    int shownFrame() const {
        for (size_t i = 0; i < frames.size(); ++i) {
            if (sprite->isFrameDisplayed(frames.at(i))) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    Scene* scene = nullptr;
    Texture2D* original = nullptr;
    Sprite* sprite = nullptr;
    Vector<SpriteFrame*> frames;
};

TEST_F(AnimateTest, EachFrameShowsFromItsStartTimeThroughEveryLoop) {
    Animation* animation = Animation::createWithSpriteFrames(frames, 0.1f, 2);
    Animate* animate = Animate::create(animation);
    // 3 frames x 0.1 s x 2 loops.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    sprite->runAction(animate);
    struct Moment {
        int frames;  // steps of 1/60 s since the start
        int shown;
    };
    // A frame lasts 6 steps, so step 5 still shows frame 0 and step 6 is the first with frame 1.
    // Step 18 (0.3 s) starts the second loop at frame 0 again. Step 36 is the very end, where the
    // last frame stays instead of wrapping round to frame 0.
    const Moment moments[] = {{1, 0},  {5, 0},  {6, 1},  {11, 1}, {12, 2}, {17, 2},
                              {18, 0}, {24, 1}, {30, 2}, {35, 2}, {36, 2}};
    int stepped = 0;
    for (const Moment& m : moments) {
        // The moments count from the start, so only the difference is stepped: 5 steps to get from
        // 6 to 11. The table must therefore stay in ascending order.
        engine.step(m.frames - stepped);
        stepped = m.frames;
        EXPECT_EQ(shownFrame(), m.shown) << "after " << m.frames << " frames";
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, ZeroLoopsSnapToTheLastFrameAndReversedToTheFirst) {
    Animation* animation = Animation::createWithSpriteFrames(frames, 0.2f, 0);
    Animate* animate = Animate::create(animation);
    EXPECT_EQ(animate->getDuration(), 0.0f);
    sprite->runAction(animate);
    engine.step();
    EXPECT_EQ(shownFrame(), 2);

    // The finished action and its animation went with the frame's release pool.
    bool called = false;
    Animate* reversed = Animate::create(Animation::createWithSpriteFrames(frames, 0.2f, 0))->reverse();
    // An action of no length must still let the sequence go on within the same step, which the
    // callback proves. The nullptr ends the argument list.
    sprite->runAction(Sequence::create(reversed, CallFunc::create([&] { called = true; }), nullptr));
    engine.step();
    EXPECT_EQ(shownFrame(), 0);
    EXPECT_TRUE(called);
}

TEST_F(AnimateTest, MinusOneLoopsPlaysUntilStopped) {
    Animation* animation = Animation::createWithSpriteFrames(frames, 0.15f);
    // The cast wraps -1 to the largest unsigned value, and the next check ties that to
    // LOOPS_FOREVER.
    animation->setLoops(static_cast<unsigned>(-1));
    EXPECT_EQ(animation->getLoops(), Animation::LOOPS_FOREVER);
    sprite->runAction(Animate::create(animation));
    engine.advance(100.0);  // 111 loops of 0.45 s and 0.05 s
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(shownFrame(), 0);
    // 100 s is 222 loops of 0.45 s and 0.1 s more, still within the 0.15 s of frame 0. Another 0.1
    // s makes 0.2 s, which falls in frame 1.
    engine.advance(0.1);
    EXPECT_EQ(shownFrame(), 1);
    sprite->stopAllActions();
    engine.step();
    // Stopping freezes the picture: the sprite keeps the frame it had.
    EXPECT_EQ(shownFrame(), 1);
}

TEST_F(AnimateTest, RestoreGivesBackTheFrameFromBeforeTheAnimation) {
    Animation* animation = Animation::createWithSpriteFrames(frames, 0.1f, 1);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    engine.advance(0.15);
    EXPECT_EQ(shownFrame(), 1);
    // 0.35 s in total, past the end at 0.3 s, so the restore has happened. The sprite's first
    // texture belongs to none of the three frames, hence the -1 below.
    engine.advance(0.2);
    EXPECT_EQ(sprite->getTexture(), original);
    EXPECT_EQ(shownFrame(), -1);
}

TEST_F(AnimateTest, PicturesThatCannotBeLoadedAreLeftOut) {
    Animation* animation = Animation::create();
    EXPECT_TRUE(animation->addSpriteFrameWithFile(writePicture("a.png", 2, 2, Color4B::WHITE)));
    EXPECT_FALSE(animation->addSpriteFrameWithFile("content/missing.png"));
    EXPECT_TRUE(animation->addSpriteFrameWithFile(writePicture("b.png", 3, 3, Color4B::WHITE)));
    animation->setDelayPerUnit(0.1f);
    EXPECT_EQ(animation->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.2f);
    EXPECT_TRUE(engine.logContains("Cannot add the animation frame content/missing.png"));
    sprite->runAction(Animate::create(animation));
    engine.advance(0.5);
    // The pictures differ in size so that the content size tells which one is shown: 3 x 3 is
    // b.png, the last frame.
    EXPECT_EQ(sprite->getContentSize(), Size(3, 3));
}

TEST_F(AnimateTest, TheCacheReplacesByNameAndAnswersNullForUnknownNames) {
    AnimationCache* cache = AnimationCache::getInstance();
    Animation* first = Animation::createWithSpriteFrames(frames, 0.1f);
    Animation* second = Animation::createWithSpriteFrames(frames, 0.2f);
    cache->addAnimation(first, "key_close_eye");
    cache->addAnimation(second, "key_close_eye");
    // The pool lets go of both animations here, so the lookups below rest on what the cache itself
    // keeps.
    engine.drainPool();
    EXPECT_EQ(cache->getAnimation("key_close_eye"), second);
    EXPECT_EQ(cache->getAnimationCount(), 1u);
    EXPECT_EQ(cache->getAnimation("key_none"), nullptr);
    EXPECT_TRUE(engine.logContains("There is no animation named key_none"));
}

TEST_F(AnimateTest, ANodeThatIsNotASpriteIsLeftAlone) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(Animate::create(Animation::createWithSpriteFrames(frames, 0.1f)));
    engine.step(3);
    EXPECT_TRUE(engine.logContains("not a sprite"));
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

}  // namespace
}  // namespace engine::testing

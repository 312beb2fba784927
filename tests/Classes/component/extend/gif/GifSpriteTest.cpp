// The GIF sprites on real files drawn through the engine: frames change in time, repeats count down to the
// last-frame callback, long steps are skipped, texture and sprite-frame cache keys are per sprite or shared
// as each kind promises, and files that cannot be decoded give no sprite.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "component/extend/gif/CacheGif.h"
#include "component/extend/gif/InstantGif.h"
#include "engine/platform/GLContext.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestEngine.h"
#include "tests/Classes/component/extend/gif/GifWriter.h"

namespace {

using namespace gif_test;
using engine::Color4B;

// Plays small GIF files through both sprite kinds and checks what reaches the screen and the
// engine's caches. Each test writes its file with writeGif(), makes a sprite, usually through
// make(), and places it with show() before texel() draws the scene and reads a pixel back. Time
// moves either by engine.step(), which updates the whole scene in 16 ms frames, or by calling the
// sprite's own update with a chosen step. The GL context is shared by all the tests, while the
// engine, the renderer and the caches are set up and torn down around each one.
constexpr int SIDE = 64;

// Created on the first call and kept for the rest of the run. A failed creation leaves a null
// pointer that is not tried again, so SetUp() checks for it before each test.
engine::GLContext* context() {
    static std::unique_ptr<engine::GLContext> shared = engine::GLContext::create(SIDE, SIDE);
    return shared.get();
}

// Frame and design sizes are equal, so that one scene point is one screen pixel; the arithmetic in
// texel() relies on that.
engine::testing::TestEngineOptions smallScreen() {
    engine::testing::TestEngineOptions options;
    options.frameSize = engine::Size(SIDE, SIDE);
    options.designSize = engine::Size(SIDE, SIDE);
    return options;
}

// Three 4x4 frames of 100 ms each: red, green, blue.
std::string threeColours() {
    // No delay is passed, so fill() uses its default of 10 hundredths. The whole animation lasts
    // 300 ms, and the timings in the tests below are worked out from that.
    return encode(4, 4, {fill(0, 0, 4, 4, 1), fill(0, 0, 4, 4, 2), fill(0, 0, 4, 4, 3)});
}

class GifSpriteTest : public testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here skips the test body, but GoogleTest still runs TearDown(), which
        // therefore has to work with a renderer that was never made.
        ASSERT_NE(context(), nullptr) << "no headless GL context on this machine";
        ASSERT_TRUE(context()->makeCurrent());
        renderer = std::make_unique<engine::Renderer>();
        ASSERT_TRUE(renderer->init(context()->getFramebuffer(), SIDE, SIDE));
        renderer->setScreenPointSize(engine::Size(SIDE, SIDE));
        // The director is handed a plain pointer while the fixture keeps ownership, so TearDown()
        // takes it back before the renderer is destroyed.
        engine.director()->setRenderer(renderer.get());
        scene = engine.runScene();
    }
    void TearDown() override {
        engine.director()->setRenderer(nullptr);
        // Sprites waiting in the autorelease pool remove their cache entries when they die, so the
        // pool is drained while the caches still exist.
        engine.drainPool();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::GLProgramCache::destroyInstance();
        renderer.reset();
    }

    // Binary mode keeps the GIF bytes from being translated on platforms that rewrite line ends.
    // The temporary stream closes at the end of its statement, so the file is complete when the
    // path is returned.
    std::string writeGif(const std::string& name, const std::string& bytes) {
        const std::string path = engine.writablePath() + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Shows the sprite four times its size in the middle of the screen.
    void show(GifBase* gif) {
        // Centred on 32 and 4 * 4 = 16 points wide, the sprite spans 24 to 40 on both axes. The
        // scene's reference keeps it alive until removeFromParent().
        gif->setPosition(SIDE / 2, SIDE / 2);
        gif->setScale(4);
        scene->addChild(gif);
    }

    // The screen pixel over texel (x, y) of a 4x4 sprite shown by show().
    Color4B texel(int x, int y) {
        // The clear colour is opaque black, which is what a transparent texel shows.
        renderer->drawScene(scene, engine::Color4F(0, 0, 0, 1));
        engine::Image* screen = renderer->readPixels();
        if (screen == nullptr) {
            // ASSERT macros cannot be used in a function that returns a value, so the failure is
            // recorded and a default colour returned.
            ADD_FAILURE() << "the screen could not be read";
            return Color4B();
        }
        // The added 2 aims at the middle of the 4x4 block a texel covers, away from its
        // neighbours: texel 3 is read at 24 + 12 + 2 = 38. Row 0 is the top of the picture.
        return screen->getPixel(24 + x * 4 + 2, 24 + y * 4 + 2);  // the sprite covers 24..40
    }

    // Declared before the renderer, so it is built first and destroyed last.
    engine::testing::TestEngine engine{smallScreen()};
    std::unique_ptr<engine::Renderer> renderer;
    engine::Scene* scene = nullptr;
};

// Channels run r, g, b, a here, whereas the Rgba colours of gif_test put alpha first.
const Color4B SCREEN_RED(255, 0, 0, 255), SCREEN_GREEN(0, 255, 0, 255), SCREEN_BLUE(0, 0, 255, 255);

// The casts give both branches of the conditional one common type. The result is null when the
// file cannot be turned into a sprite, so callers check it.
GifBase* make(bool cached, const std::string& path, int repeat) {
    return cached ? static_cast<GifBase*>(CacheGif::create(path, repeat))
                  : static_cast<GifBase*>(InstantGif::create(path, repeat));
}

struct RepeatCase {
    const char* name;
    bool cached;
    // How many times the animation plays; the cases use both 0 and -1 for playing without end.
    int repeat;
    int callbackAtFrame;  // the engine frame (16 ms each) of the callback; 0: never
};

class GifRepeat : public GifSpriteTest, public testing::WithParamInterface<RepeatCase> {};

TEST_P(GifRepeat, PlaysInTimeAndCallsBackWhenTheRepeatsRunOut) {
    const RepeatCase& c = GetParam();
    GifBase* gif = make(c.cached, writeGif("anim.gif", threeColours()), c.repeat);
    ASSERT_NE(gif, nullptr);
    std::vector<int> calls;
    int frame = 0;
    // The callback holds references to locals of this test, so the engine must not be stepped once
    // the body has returned.
    gif->setLastFrameCallBack([&](GifBase* sprite) {
        EXPECT_EQ(sprite, gif);
        calls.push_back(frame);
    });
    show(gif);
    EXPECT_EQ(texel(0, 0), SCREEN_RED);
    auto runTo = [&](int last) {
        while (frame < last) {
            // Raised before the step, so a callback made during the step records that step's own
            // number, counted from 1.
            ++frame;
            engine.step();
        }
    };
    runTo(6);  // 96 ms
    EXPECT_EQ(texel(1, 1), SCREEN_RED);
    runTo(7);  // 112 ms
    EXPECT_EQ(texel(1, 1), SCREEN_GREEN);
    runTo(13);  // 208 ms: the last frame
    EXPECT_EQ(texel(3, 3), SCREEN_BLUE);
    runTo(19);  // 304 ms: wrapped to the first frame, unless the repeats ran out
    // With a single play the sprite stays on blue from frame 13. Otherwise 304 ms is 4 ms into the
    // next round, which is red again.
    EXPECT_EQ(texel(2, 2), c.callbackAtFrame == 13 ? SCREEN_BLUE : SCREEN_RED);
    // 3200 ms is more than ten rounds, enough for a callback that wrongly repeats to show up as a
    // second entry.
    runTo(200);
    if (c.callbackAtFrame == 0) {
        EXPECT_TRUE(calls.empty());
    } else {
        EXPECT_EQ(calls, std::vector<int>{c.callbackAtFrame});
        EXPECT_EQ(texel(2, 2), SCREEN_BLUE);  // the update stopped on the last frame
    }
}

// The callback comes when the last picture appears, not when its delay ends. Played once, that is
// the first step past 200 ms: 12 * 16 = 192 is too early, 13 * 16 = 208 is not. Played twice, it
// is the first step past 300 + 200 = 500 ms, which is 32 * 16 = 512.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GifRepeat,
    testing::Values(RepeatCase{"InstantOnce", false, 1, 13}, RepeatCase{"InstantTwice", false, 2, 32},
                    RepeatCase{"InstantForEver", false, 0, 0}, RepeatCase{"CacheOnce", true, 1, 13},
                    RepeatCase{"CacheTwice", true, 2, 32}, RepeatCase{"CacheForEver", true, -1, 0}),
    [](const testing::TestParamInfo<RepeatCase>& p) { return std::string(p.param.name); });

TEST_F(GifSpriteTest, AStepLongerThanASecondChangesNothing) {
    const std::string path = writeGif("anim.gif", threeColours());
    for (bool cached : {false, true}) {
        GifBase* gif = make(cached, path, 0);
        ASSERT_NE(gif, nullptr);
        show(gif);
        gif->update(0.05f);
        const int before = gif->getCurrentFrameIndex();
        gif->update(1.5f);
        EXPECT_EQ(gif->getCurrentFrameIndex(), before) << cached;
        // Only the 50 and 100 ms steps count, and 150 ms lies in the second frame.
        gif->update(0.1f);  // 150 ms in all
        EXPECT_EQ(gif->getCurrentFrameIndex(), 1) << cached;
        gif->removeFromParent();
    }
}

TEST_F(GifSpriteTest, StepsLongerThanTheWholeAnimationKeepItPlaying) {
    // Half-second steps over a 300 ms animation land at 200, 100, 0 and 200 ms into it.
    const std::string path = writeGif("anim.gif", threeColours());
    for (bool cached : {false, true}) {
        GifBase* gif = make(cached, path, 0);
        ASSERT_NE(gif, nullptr);
        show(gif);
        std::vector<int> shown;
        for (int step = 0; step < 4; ++step) {
            gif->update(0.5f);
            shown.push_back(gif->getCurrentFrameIndex());
        }
        // A time exactly on a boundary still belongs to the earlier frame: 200 ms shows frame 1
        // and 100 ms shows frame 0.
        EXPECT_EQ(shown, (std::vector<int>{1, 0, 0, 1})) << cached;
        gif->removeFromParent();
    }
}

TEST_F(GifSpriteTest, ASingleFrameNeverAnimatesNorCallsBack) {
    const std::string path = writeGif("still.gif", encode(4, 4, {fill(0, 0, 4, 4, 2)}));
    for (bool cached : {false, true}) {
        // One play is asked for, so a sprite that counted repeats for a still picture would call
        // back during the 1920 ms stepped below.
        GifBase* gif = make(cached, path, 1);
        ASSERT_NE(gif, nullptr);
        bool called = false;
        gif->setLastFrameCallBack([&](GifBase*) { called = true; });
        show(gif);
        engine.step(120);
        EXPECT_FALSE(called) << cached;
        EXPECT_EQ(texel(1, 2), SCREEN_GREEN) << cached;
        gif->removeFromParent();
    }
}

TEST_F(GifSpriteTest, TransparentPixelsOfTheFirstFrameShowWhatLiesBehind) {
    FramePlan first = fill(0, 0, 4, 4, 0);
    // Pixels are stored row by row, four to a row, so 0 and 1 lie in the top row and 4 and 5 in
    // the one under it.
    for (int i : {0, 1, 4, 5}) {
        first.pixels[i] = 1;  // the top-left 2x2 red, the rest transparent
    }
    // The index is written in the graphic control block, which encode() emits only for a delay of
    // 0 or more; fill()'s default delay provides that.
    first.transparentIndex = 0;
    const std::string path = writeGif("clear.gif", encode(4, 4, {first}));
    for (bool cached : {false, true}) {
        GifBase* gif = make(cached, path, 1);
        ASSERT_NE(gif, nullptr);
        show(gif);
        EXPECT_EQ(texel(0, 0), SCREEN_RED) << cached;
        EXPECT_EQ(texel(3, 3), Color4B(0, 0, 0, 255)) << cached;  // the clear colour
        gif->removeFromParent();
    }
}

TEST_F(GifSpriteTest, InstantSpritesOfOneFileKeepTheirOwnTexture) {
    const std::string path = writeGif("anim.gif", threeColours());
    auto* first = InstantGif::create(path);
    auto* second = InstantGif::create(path);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getInstanceNumber(), first->getInstanceNumber() + 1);
    const std::string firstKey = first->getGifFrameName(0);
    // Asked for frame 2 while the sprite still shows frame 0, the name leads to the current
    // texture all the same: the key depends on the instance, not on the frame.
    const std::string secondKey = second->getGifFrameName(2);
    EXPECT_EQ(firstKey, path + "_instant_" + std::to_string(first->getInstanceNumber()));
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    EXPECT_EQ(cache->getTextureForKey(firstKey), first->getTexture());
    EXPECT_EQ(cache->getTextureForKey(secondKey), second->getTexture());
    EXPECT_NE(first->getTexture(), second->getTexture());

    show(first);
    first->update(0.15f);  // a frame change replaces the texture under the same key
    EXPECT_EQ(cache->getTextureForKey(firstKey), first->getTexture());
    EXPECT_EQ(texel(0, 0), SCREEN_GREEN);

    // This sprite is in no scene, so without the extra reference draining the pool would destroy
    // it along with the first.
    second->retain();
    first->removeFromParent();
    engine.drainPool();  // the first sprite is gone
    EXPECT_EQ(cache->getTextureForKey(firstKey), nullptr);
    EXPECT_EQ(cache->getTextureForKey(secondKey), second->getTexture());
    // Drops the last reference, so the sprite is destroyed at once. The key is a copied string and
    // can still be looked up afterwards.
    second->release();
    EXPECT_EQ(cache->getTextureForKey(secondKey), nullptr);
}

TEST_F(GifSpriteTest, CachedSpritesOfOneFileShareFramesUntilTheLastIsGone) {
    const std::string path = writeGif("anim.gif", threeColours());
    auto* first = CacheGif::create(path);
    auto* second = CacheGif::create(path);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getTotaolFrames(), 3);
    EXPECT_EQ(first->getTotalDuration(), 300);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    auto framesHeld = [&] {
        int held = 0;
        for (int i = 0; i < 3; ++i) {
            held += frames->hasSpriteFrame(path + "_" + std::to_string(i)) ? 1 : 0;
        }
        return held;
    };
    EXPECT_EQ(framesHeld(), 3);
    EXPECT_EQ(textures->getTextureForKey(path + "_1"),
              frames->getSpriteFrameByName(path + "_1")->getTexture());

    // After the drain each sprite is held by this one reference alone, which lets the test choose
    // when each of them dies.
    first->retain();
    second->retain();
    engine.drainPool();  // as a frame passes
    second->release();   // the second sprite is gone; the first still plays the shared frames
    EXPECT_EQ(framesHeld(), 3);
    EXPECT_NE(textures->getTextureForKey(path + "_2"), nullptr);
    show(first);
    first->update(0.25f);
    EXPECT_EQ(texel(3, 0), SCREEN_BLUE);

    // The scene and the retain above each hold a reference, and both must go before the shared
    // frames are dropped.
    first->removeFromParent();
    first->release();
    EXPECT_EQ(framesHeld(), 0);
    EXPECT_EQ(textures->getTextureForKey(path + "_0"), nullptr);
    EXPECT_EQ(textures->getTextureForKey(path + "_2"), nullptr);
}

TEST_F(GifSpriteTest, AVeryLongCachedGifHoldsItsTotalAtTheIntLimitAndStillPlays) {
    // 3300 frames of the longest delay (655.35 s) last longer than a signed 32-bit count of milliseconds.
    std::vector<FramePlan> plans;
    // 3300 * 655,350 ms is 2,162,655,000, above the limit of 2,147,483,647, so a plain int sum
    // would overflow. The colours cycle through palette entries 1 to 3.
    for (int i = 0; i < 3300; ++i) {
        plans.push_back(fill(0, 0, 1, 1, static_cast<uint8_t>(1 + i % 3), 65535));
    }
    auto* gif = CacheGif::create(writeGif("long.gif", encode(1, 1, plans)), 0);
    ASSERT_NE(gif, nullptr);
    EXPECT_EQ(gif->getTotaolFrames(), 3300);
    EXPECT_EQ(gif->getTotalDuration(), INT32_MAX);
    // This call takes milliseconds. The first frame lasts 655,350 of them, so one more reaches the
    // second.
    gif->updateGif(655351);
    EXPECT_EQ(gif->getCurrentFrameIndex(), 1);
    // The caches remove by walking all their entries, once per frame here: empty them before the sprite goes.
    gif->retain();
    engine.drainPool();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    gif->release();
}

TEST_F(GifSpriteTest, ACachedGifWhoseFramesWouldTakeTooMuchMemoryGivesNoSprite) {
    // Five one-pixel frames on a 4096 x 4096 canvas: each would be cached as a 64 MB texture.
    std::vector<FramePlan> plans;
    for (int i = 0; i < 5; ++i) {
        plans.push_back(fill(i, 0, 1, 1, 1));
    }
    const std::string path = writeGif("wide.gif", encode(4096, 4096, plans));
    engine.clearLog();
    EXPECT_EQ(CacheGif::create(path, 1), nullptr);
    // 4096 * 4096 pixels of 4 bytes are 64 MB, and five such frames make 320 MB, although the file
    // itself holds only five pixels.
    EXPECT_TRUE(engine.logContains("its 5 frames of 4096 by 4096 pixels would take 320 MB"));
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), 0u);
}

TEST_F(GifSpriteTest, FilesThatCannotBeDecodedGiveNoSprite) {
    const std::string whole = threeColours();
    const std::string truncated = writeGif("cut.gif", whole.substr(0, whole.size() / 2 - 4));  // in frame 1
    // The signature is right but no valid screen description follows, so matching the first six
    // bytes is not enough.
    const std::string foreign = writeGif("text.gif", "GIF89a but nothing else");
    const size_t texturesBefore = engine::TextureCache::getInstance()->getTextureCount();
    for (bool cached : {false, true}) {
        for (const std::string& path : {truncated, foreign, engine.writablePath() + "missing.gif"}) {
            // Both kinds try the same paths, so a line left by the first kind would satisfy the
            // check for the second.
            engine.clearLog();
            EXPECT_EQ(make(cached, path, 1), nullptr) << path;
            EXPECT_TRUE(engine.logContains("Cannot make a GIF sprite of " + path)) << path;
        }
    }
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), texturesBefore);
}

}  // namespace

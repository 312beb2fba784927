// The texture cache on a fresh engine: loads by path and key, drops what nothing else holds, and loads
// asynchronously (decoded on workers, finished on the engine thread in a later frame; at once when the
// texture is cached or the file is missing). Sprite frames and atlases ride on the same cache.
#include "engine/render/TextureCache.h"

#include <chrono>
#include <thread>

#include "RenderTestSupport.h"
#include "engine/base/WeakPtr.h"
#include "engine/platform/EngineThread.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

// The tests load real files: writePicture encodes a PNG into the engine's writable folder, and the
// cache is then asked for it by full path, which is also its key. Synchronous loads are checked
// straight away. Asynchronous ones need frames to be stepped before their callbacks run, either a
// fixed number or through stepUntil. Callbacks capture the test's locals by reference, so a test
// that ends with a load open has to make sure that its callback is dropped.
class TextureCacheTest : public testing::RenderTest {
  protected:
    // Writes a w x h PNG of one colour with our own encoder.
    std::string writePicture(const std::string& name, int w = 4, int h = 4,
                             const Color4B& c = Color4B::WHITE) {
        // Four bytes a pixel in RGBA order, all of one colour; a 3x5 picture takes 60 bytes.
        std::vector<uint8_t> pixels;
        for (int i = 0; i < w * h; ++i) {
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
        Image image;
        EXPECT_TRUE(image.initWithRawData(pixels.data(), pixels.size(), w, h));
        const std::string path = folder + name;
        EXPECT_TRUE(image.saveToFile(path, false));
        return path;
    }

    // Steps frames until `done` or about five seconds of real time.
    template <class Predicate>
    int stepUntil(Predicate done) {
        // The condition is tested before the first frame, so the answer is 0 if it already holds.
        // Running out of time is not reported, so callers check the condition again afterwards.
        int frames = 0;
        for (auto start = std::chrono::steady_clock::now();
             !done() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5); ++frames) {
            // The short sleep gives the decoding threads time to work, instead of spinning through
            // frames while nothing has arrived.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine.step();
        }
        return frames;
    }

    // The base class is constructed before this member is initialised, so the engine is already
    // there to be asked for its folder.
    const std::string folder = engine.writablePath();
};

TEST_F(TextureCacheTest, LoadsOncePerPathAndAnswersNullForMissingOrBrokenPictures) {
    TextureCache* cache = TextureCache::getInstance();
    // Width and height differ, so a swap of the two would show in the content size.
    const std::string path = writePicture("a.png", 3, 5);
    Texture2D* texture = cache->addImage(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), Size(3, 5));
    EXPECT_EQ(cache->addImage(path), texture);
    EXPECT_EQ(cache->getTextureForKey(path), texture);

    EXPECT_EQ(cache->addImage(folder + "missing.png"), nullptr);
    EXPECT_TRUE(engine.logContains("missing.png"));
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("not a picture", folder + "broken.png"));
    EXPECT_EQ(cache->addImage(folder + "broken.png"), nullptr);
    // Neither failed load leaves an entry behind; the one texture counted is a.png.
    EXPECT_EQ(cache->getTextureCount(), 1u);

    // A name with a NUL inside finds no file, so no name of that form loads the picture again under a key
    // of its own.
    for (const char* tail : {"", "x", "y"}) {
        // The NUL is added as a string of length 1, because appending a literal would stop at it.
        // An API that takes C strings would see just the original path and open the same file for
        // all three names, while the cache would see three new keys.
        EXPECT_EQ(cache->addImage(path + std::string(1, '\0') + tail), nullptr) << tail;
    }
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_TRUE(engine.logContains("holds a NUL byte"));
}

TEST_F(TextureCacheTest, RemoveUnusedTexturesFreesOnlyWhatTheCacheAloneHolds) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* kept = cache->addImage(writePicture("kept.png"));
    Texture2D* dropped = cache->addImage(writePicture("dropped.png"));
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(dropped, nullptr);
    // This reference stands for a user of the texture; dropped.png gets none.
    kept->retain();
    // The checks use differences from this count, so textures that live elsewhere in the engine do
    // not matter.
    const long before = liveCount<Texture2D>();
    // The pointer in dropped is dead after this call, so the check below looks the texture up by
    // path.
    cache->removeUnusedTextures();
    EXPECT_EQ(liveCount<Texture2D>(), before - 1);
    EXPECT_EQ(cache->getTextureForKey(folder + "kept.png"), kept);
    EXPECT_EQ(cache->getTextureForKey(folder + "dropped.png"), nullptr);
    // Gives back the reference taken above. The next sweep then frees this texture too, which
    // makes two fewer than at the start.
    kept->release();  // now only the cache holds it
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
    EXPECT_EQ(liveCount<Texture2D>(), before - 2);
}

TEST_F(TextureCacheTest, ImagesUnderKeysAndRemoval) {
    TextureCache* cache = TextureCache::getInstance();
    Image image;
    const uint8_t pixel[4] = {255, 0, 0, 255};
    ASSERT_TRUE(image.initWithRawData(pixel, 4, 1, 1));
    Texture2D* texture = cache->addImage(&image, "gif_frame_0");
    ASSERT_NE(texture, nullptr);
    // A key already in use answers with the texture it has; no second one is made from the image.
    EXPECT_EQ(cache->addImage(&image, "gif_frame_0"), texture);
    EXPECT_EQ(cache->getTextureForKey("gif_frame_0"), texture);
    cache->removeTextureForKey("gif_frame_0");
    EXPECT_EQ(cache->getTextureForKey("gif_frame_0"), nullptr);

    // This one is removed by pointer, unlike the removal by key above.
    Texture2D* other = cache->addImage(writePicture("b.png"));
    cache->removeTexture(other);
    EXPECT_EQ(cache->getTextureCount(), 0u);
    cache->addImage(writePicture("c.png"));
    cache->removeAllTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AsyncLoadCompletesOnTheEngineThreadInALaterFrame) {
    TextureCache* cache = TextureCache::getInstance();
    const std::string path = writePicture("async.png", 8, 2);
    const std::thread::id engineThread = std::this_thread::get_id();
    int calls = 0;
    Texture2D* first = nullptr;
    Texture2D* second = nullptr;
    std::thread::id callbackThread;
    cache->addImageAsync(path, [&](Texture2D* t) {
        ++calls;
        first = t;
        callbackThread = std::this_thread::get_id();
    });
    // A second request for the same path while the first is still open. It joins that load, which
    // is why one load is pending below and not two.
    cache->addImageAsync(path, [&](Texture2D* t) {
        ++calls;
        second = t;
    });
    // No callback runs inside addImageAsync when the picture still has to be decoded, so the
    // caller can finish its own setup first.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(cache->getPendingAsyncCount(), 1u);
    const int frames = stepUntil([&] { return calls == 2; });
    ASSERT_EQ(calls, 2);
    // At least one frame had to be stepped, so the answers came from the frame loop and not from
    // the request.
    EXPECT_GE(frames, 1);
    EXPECT_EQ(callbackThread, engineThread);
    ASSERT_NE(first, nullptr);
    // Both callers share one texture, the same one the cache holds under the path.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, cache->getTextureForKey(path));
    EXPECT_EQ(first->getContentSize(), Size(8, 2));
    EXPECT_EQ(cache->getPendingAsyncCount(), 0u);
}

// However long the decoding takes, the frame after the wait completes every load asked for before it.
TEST_F(TextureCacheTest, AfterWaitingForTheDecodesTheNextFrameCompletesEveryAsyncLoad) {
    TextureCache* cache = TextureCache::getInstance();
    int arrived = 0;
    // Six different files make six separate loads; requests for one path would be joined into one.
    for (int i = 0; i < 6; ++i) {
        cache->addImageAsync(writePicture("wait" + std::to_string(i) + ".png", 64, 64),
                             [&arrived](Texture2D* texture) { arrived += texture != nullptr ? 1 : 0; });
    }
    // Blocks until the decoding is done but runs no callbacks. That is why a single step
    // afterwards is enough, with no timing involved.
    cache->waitForDecodes();
    EXPECT_EQ(arrived, 0) << "the results wait for the engine thread";
    engine.step();
    EXPECT_EQ(arrived, 6);
    EXPECT_EQ(cache->getPendingAsyncCount(), 0u);
    cache->waitForDecodes();  // nothing left: returns at once
}

TEST_F(TextureCacheTest, EveryWaiterGetsALiveTextureWhenAnEarlierOneDropsUnusedTextures) {
    TextureCache* cache = TextureCache::getInstance();
    const std::string path = writePicture("shared.png", 8, 2);
    int calls = 0;
    bool aliveForSecond = false;
    Size secondSize;
    // A weak pointer sees whether the texture is still alive without keeping it so. A counted
    // reference here would keep it out of the sweep and hide the case under test.
    WeakPtr<Texture2D> seen;
    cache->addImageAsync(path, [&](Texture2D* t) {
        ++calls;
        seen.reset(t);
        // At this moment no caller has retained the texture. Unless the cache counts it as in use
        // until the last callback has run, this sweep frees it and the second callback gets a dead
        // pointer.
        cache->removeUnusedTextures();  // as a GIF sprite's destructor does
    });
    cache->addImageAsync(path, [&](Texture2D* t) {
        ++calls;
        // The weak pointer gives null once its object is destroyed, so equality means that the
        // texture first handed out is still alive.
        aliveForSecond = seen.get() == t;
        secondSize = t->getContentSize();
    });
    stepUntil([&] { return calls == 2; });
    ASSERT_EQ(calls, 2);
    EXPECT_TRUE(aliveForSecond);
    EXPECT_EQ(secondSize, Size(8, 2));
    EXPECT_EQ(cache->getTextureForKey(path), seen.get()) << "a texture still being handed out is in use";
}

TEST_F(TextureCacheTest, AnAsyncLoadAskedForOffTheEngineThreadIsRefusedWithALogLine) {
    TextureCache* cache = TextureCache::getInstance();
    const std::string path = writePicture("elsewhere.png");
    bool called = false;
    // The join makes sure that the call has returned before anything is checked, so the log line
    // and the flag are read without a race.
    std::thread([&] { cache->addImageAsync(path, [&](Texture2D*) { called = true; }); }).join();
    EXPECT_TRUE(engine.logContains("TextureCache::addImageAsync was called off the engine thread"));
    EXPECT_EQ(cache->getPendingAsyncCount(), 0u);
    // A few frames in which a load that was queued after all could still arrive. The refused
    // callback is not run at all, not even with null.
    engine.step(3);
    EXPECT_FALSE(called);
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AsyncLoadAnswersAtOnceWhenCachedOrMissing) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* cached = cache->addImage(writePicture("cached.png"));
    Texture2D* answered = nullptr;
    bool called = false;
    cache->addImageAsync(folder + "cached.png", [&](Texture2D* t) {
        called = true;
        answered = t;
    });
    // Checked without stepping a frame: the callback ran before addImageAsync returned.
    EXPECT_TRUE(called);
    EXPECT_EQ(answered, cached);

    called = false;
    // Starts from a texture that is not null, so the null found below must have come from the
    // callback.
    answered = cached;
    cache->addImageAsync(folder + "missing.png", [&](Texture2D* t) {
        called = true;
        answered = t;
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(answered, nullptr);
}

TEST_F(TextureCacheTest, AsyncLoadOfABrokenPictureAnswersNullLater) {
    // The file exists and begins with the PNG signature, so it is not turned away as missing and
    // the failure comes when it is decoded.
    ASSERT_TRUE(
        FileUtils::getInstance()->writeStringToFile("\x89PNG\r\n\x1a\n broken", folder + "broken.png"));
    bool called = false;
    // A marker that is not null and is never dereferenced. It tells an answer of null from no
    // answer.
    Texture2D* answered = reinterpret_cast<Texture2D*>(1);
    TextureCache::getInstance()->addImageAsync(folder + "broken.png", [&](Texture2D* t) {
        called = true;
        answered = t;
    });
    EXPECT_FALSE(called);
    stepUntil([&] { return called; });
    EXPECT_TRUE(called);
    EXPECT_EQ(answered, nullptr);
}

TEST_F(TextureCacheTest, DestroyingTheCacheWithALoadInFlightIsSafe) {
    bool called = false;
    TextureCache::getInstance()->addImageAsync(writePicture("late.png", 64, 64),
                                               [&](Texture2D*) { called = true; });
    // Destroys the cache while the load may still be with a worker. The callback goes with the
    // cache, so a result that arrives in the frames below answers no one.
    TextureCache::destroyInstance();
    engine.step(3);
    EXPECT_FALSE(called);
}

TEST_F(TextureCacheTest, AWorkerThatFinishesAfterTheDirectorIsGoneMakesNoDirector) {
    // The director goes before the load starts, so the worker surely finishes after it: a director's
    // destruction drops what was posted earlier, which would hide the worker's result.
    const std::string path = writePicture("orphan.png", 64, 64);
    Director::destroyInstance();
    bool called = false;
    // Asks for the cache with no director in place; neither this nor the load may create one.
    TextureCache::getInstance()->addImageAsync(path, [&](Texture2D*) { called = true; });
    // The worker posts its result to the engine-thread queue, which outlives the director.
    TextureCache::getInstance()->waitForDecodes();
    TextureCache::destroyInstance();
    // The decoded result is waiting and has not run. This shows that the worker did finish, so the
    // checks below are not passing for lack of a result.
    EXPECT_EQ(EngineThread::pendingCount(), 1u);
    EXPECT_EQ(Director::existingInstance(), nullptr);
    // The posted result finds no cache and answers no one.
    EngineThread::runPending();
    EXPECT_FALSE(called);
    EXPECT_EQ(Director::existingInstance(), nullptr);
}

TEST_F(TextureCacheTest, AtlasFramesAreReadAndRemovedWithTheirTexture) {
    writePicture("atlas.png", 64, 32);
    ValueMap frames;
    ValueMap plain;
    // A frame is written as {{x,y},{width,height}}. Size, source size and offset all differ here,
    // so mixing up two of the fields would show.
    plain["frame"] = Value("{{2,4},{30,20}}");
    plain["offset"] = Value("{1,-1}");
    plain["rotated"] = Value(false);
    plain["sourceSize"] = Value("{34,24}");
    ValueMap turned;
    turned["frame"] = Value("{{32,0},{10,16}}");
    turned["offset"] = Value("{0,0}");
    turned["rotated"] = Value(true);
    turned["sourceSize"] = Value("{10,16}");
    frames["button.png"] = Value(plain);
    frames["star.png"] = Value(turned);
    ValueMap metadata;
    metadata["format"] = Value(2);
    // Given without a folder. It is looked up beside the plist, so the texture ends up under
    // folder + "atlas.png".
    metadata["textureFileName"] = Value("atlas.png");
    ValueMap atlas;
    atlas["frames"] = Value(frames);
    atlas["metadata"] = Value(metadata);
    ASSERT_TRUE(FileUtils::getInstance()->writeValueMapToFile(atlas, folder + "atlas.plist"));

    SpriteFrameCache* frameCache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frameCache->addSpriteFramesWithFile(folder + "atlas.plist"));
    SpriteFrame* button = frameCache->getSpriteFrameByName("button.png");
    SpriteFrame* star = frameCache->getSpriteFrameByName("star.png");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(button->getRect(), Rect(2, 4, 30, 20));
    EXPECT_EQ(button->getOffset(), Vec2(1, -1));
    EXPECT_EQ(button->getOriginalSize(), Size(34, 24));
    EXPECT_FALSE(button->isRotated());
    EXPECT_TRUE(star->isRotated());
    Texture2D* texture = button->getTexture();
    EXPECT_EQ(texture, TextureCache::getInstance()->getTextureForKey(folder + "atlas.png"));

    EXPECT_EQ(frameCache->getSpriteFrameByName("nothing.png"), nullptr);
    EXPECT_TRUE(engine.logContains("nothing.png"));

    // A frame on a texture of its own. It has to survive the removal below, which picks frames by
    // their texture and does not empty the cache.
    SpriteFrame* own = SpriteFrame::createWithTexture(
        TextureCache::getInstance()->addImage(writePicture("o.png")), Rect(0, 0, 2, 2));
    frameCache->addSpriteFrame(own, "own");
    frameCache->removeSpriteFramesFromTexture(texture);
    EXPECT_FALSE(frameCache->hasSpriteFrame("button.png"));
    EXPECT_FALSE(frameCache->hasSpriteFrame("star.png"));
    EXPECT_TRUE(frameCache->hasSpriteFrame("own"));
    // With its frames gone (and the pool drained) the atlas texture is unused.
    engine.drainPool();
    TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(folder + "atlas.png"), nullptr);
}

TEST_F(TextureCacheTest, AtlasesThatCannotBeReadAreRefused) {
    SpriteFrameCache* frameCache = SpriteFrameCache::getInstance();
    EXPECT_FALSE(frameCache->addSpriteFramesWithFile(folder + "none.plist"));
    ValueMap noFrames;
    // The plist is readable and has metadata, so the one thing it lacks is the frames entry.
    noFrames["metadata"] = Value(ValueMap());
    ASSERT_TRUE(FileUtils::getInstance()->writeValueMapToFile(noFrames, folder + "empty.plist"));
    // The picture beside the plist exists, so a missing texture cannot be the reason for the
    // refusal.
    writePicture("empty.png");
    EXPECT_FALSE(frameCache->addSpriteFramesWithFile(folder + "empty.plist"));
    EXPECT_TRUE(engine.logContains("no frames dictionary"));
    // Neither refused atlas left any frames behind.
    EXPECT_EQ(frameCache->getSpriteFrameCount(), 0u);
}

}  // namespace
}  // namespace engine

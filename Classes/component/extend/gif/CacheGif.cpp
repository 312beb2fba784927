// Frames are cached in file order; the time picks the first frame whose running sum of delays reaches it.
// On destruction a frame's texture leaves the caches only when no other sprite holds its sprite frame.
#include "component/extend/gif/CacheGif.h"

#include <algorithm>
#include <cstdint>

#include "component/extend/gif/GIFMovie.h"
#include "component/extend/gif/GifSprieFrame.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

// Turns a GIF file into a sprite that plays from cached textures. init reads every frame through a
// temporary GIFMovie, stores each as a named sprite frame in the engine's shared cache, shows the
// first and deletes the movie. After that updateGif only adds up time and swaps sprite frames. The
// names come from the path and the frame index, so sprites of one file share their frames, and the
// destructor goes by reference counts to decide whether a frame may leave the caches.
CacheGif* CacheGif::create(const std::string& path, int repeat) {
    auto* gif = new CacheGif();
    if (!gif->init(path, repeat)) {
        // Drops the creation reference, so the destructor runs and also clears up frames cached
        // before the failure.
        gif->release();
        return nullptr;
    }
    gif->autorelease();
    return gif;
}

CacheGif::~CacheGif() {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (GifSprieFrame* cached : _frames) {
        engine::SpriteFrame* frame = cached->getSpriteFrame();
        if (frame != nullptr) {
            const std::string name = getGifFrameName(static_cast<int>(cached->index()));
            const unsigned count = frame->getReferenceCount();
            // A count of 2 is accepted only when the cache is shown to be one of the holders, by
            // finding this very frame under its name. One more holder, such as a second sprite of
            // the same file, keeps the frame and its texture in place.
            const bool onlyCacheAndUs =
                count == 2 && frames->hasSpriteFrame(name) && frames->getSpriteFrameByName(name) == frame;
            if (count == 1 || onlyCacheAndUs) {
                engine::Texture2D* texture = frame->getTexture();
                if (texture != nullptr) {
                    texture->retain();  // the sprite-frame cache may hold the last other reference
                    textures->removeTexture(texture);
                    frames->removeSpriteFramesFromTexture(texture);
                    texture->release();
                }
            }
        }
        // Comes after the checks above, because they count this object's own hold on the sprite
        // frame.
        delete cached;
    }
    _frames.clear();
    removeAllChildren();
    textures->removeUnusedTextures();
}

bool CacheGif::init(const std::string& path, int repeat) {
    setRepeat(repeat);
    // Set before the size check and the caching, as both use it: the one in its log line, the
    // other in the frame names.
    _name = path;
    GIFMovie* movie = GIFMovie::create(path);
    if (movie != nullptr && !fitsTheCache(*movie)) {
        delete movie;
        return false;
    }
    // The order matters: front() is reached only after initGifData has answered true, which means
    // that at least one frame is cached.
    bool ok =
        movie != nullptr && initGifData(movie) && initWithSpriteFrame(_frames.front()->getSpriteFrame());
    delete movie;
    if (!ok) {
        engine::log("Cannot make a GIF sprite of %s: no frame of the file could be cached.", path.c_str());
        return false;
    }
    // A single frame has nothing to advance to, so it needs no updates.
    if (_frames.size() > 1) {
        scheduleUpdate();
    }
    return true;
}

bool CacheGif::fitsTheCache(GIFMovie& movie) const {
    // Each frame becomes a texture of the whole canvas, however small its own rectangle.
    const uint64_t canvas = static_cast<uint64_t>(std::max(movie.width(), 0)) *
                            static_cast<uint64_t>(std::max(movie.height(), 0)) * 4u;
    // 100 frames of 500 by 400 pixels take 500 * 400 * 4 * 100 = 80,000,000 bytes, logged as 76
    // MB. Negative sizes or counts are held at 0 first, since the cast to unsigned would make them
    // huge.
    const uint64_t total = canvas * static_cast<uint64_t>(std::max(movie.getGifCount(), 0));
    if (total <= MAX_CACHED_BYTES) {
        return true;
    }
    engine::log(
        "Cannot make a GIF sprite of %s: its %d frames of %d by %d pixels would take %llu MB, more than "
        "the %llu MB a cached GIF may take.",
        _name.c_str(), movie.getGifCount(), movie.width(), movie.height(),
        static_cast<unsigned long long>(total >> 20),
        static_cast<unsigned long long>(MAX_CACHED_BYTES >> 20));
    return false;
}

bool CacheGif::initGifData(GIFMovie* movie) {
    const int count = movie->getGifCount();
    for (int i = 0; i < count; ++i) {
        GifFrame frame = movie->getGifFrameByIndex(static_cast<uint32_t>(i));
        if (frame.bitmap != nullptr && frame.bitmap->isValid()) {
            addGifSpriteFrame(frame);
        }
    }
    return !_frames.empty();
}

void CacheGif::addGifSpriteFrame(const GifFrame& frame) {
    if (frame.frameData.index == 0xFFFFFFFFu) {
        return;
    }
    // A frame whose index is already cached is dropped, so its delay is not added to the total
    // twice.
    for (const GifSprieFrame* cached : _frames) {
        if (cached->index() == frame.frameData.index) {
            return;
        }
    }
    engine::SpriteFrame* spriteFrame =
        getGifSpriteFrame(frame.bitmap, static_cast<int>(frame.frameData.index));
    if (spriteFrame == nullptr) {
        engine::log("The GIF %s leaves out its frame %u: it could not become a sprite frame.", _name.c_str(),
                    frame.frameData.index);
        return;
    }
    auto* cached = new GifSprieFrame();
    cached->setFrameData(frame.frameData);
    cached->setSpriteFrame(spriteFrame);
    _frames.push_back(cached);
    // Held at the int limit: a long file of long delays must not overflow the signed total.
    const int64_t total = static_cast<int64_t>(_totalDuration) + frame.frameData.duration;
    _totalDuration = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

std::string CacheGif::getGifFrameName(int index) {
    return _name + "_" + std::to_string(index);
}

engine::SpriteFrame* CacheGif::getGifSpriteFrame(Bitmap* bitmap, int index) {
    const std::string name = getGifFrameName(index);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // A frame already cached under this name is used as it is and the bitmap is not looked at, so
    // a second sprite of the same path makes no new textures.
    if (cache->hasSpriteFrame(name)) {
        return cache->getSpriteFrameByName(name);
    }
    engine::Texture2D* texture = createTexture(bitmap, index, true);
    if (texture == nullptr) {
        return nullptr;
    }
    const engine::Size& size = texture->getContentSize();
    engine::SpriteFrame* frame =
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, size.width, size.height));
    if (frame != nullptr) {
        cache->addSpriteFrame(frame, name);
    }
    return frame;
}

// With three frames of 100 ms the running sums are 100, 200 and 300. At 250 ms the third is shown,
// at exactly 100 still the first, and 350 wraps to 50 and shows the first again. Exactly 300 is
// not wrapped and picks the last frame. A frame with a delay of 0 behind another does not raise
// the sum, so it is passed over.
void CacheGif::updateGif(uint32_t ms) {
    _elapsed += ms;
    // Wrapped by the remainder, as the decoder's own time is: taking the total off once would leave a step
    // longer than the whole animation past its end, and at a low enough frame rate never bring it back.
    if (_totalDuration > 0 && _elapsed > static_cast<uint32_t>(_totalDuration)) {
        _elapsed %= static_cast<uint32_t>(_totalDuration);
    }
    uint64_t sum = 0;
    GifSprieFrame* shown = nullptr;
    for (GifSprieFrame* cached : _frames) {
        sum += cached->duration();
        if (sum >= _elapsed) {
            shown = cached;
            break;
        }
    }
    // No frame is found when every delay is 0 and time has passed; the picture then stays. Leaving
    // early for an unchanged frame also means that repeats are counted once per arrival at a
    // frame, not on each update while it is shown.
    if (shown == nullptr || static_cast<int32_t>(shown->index()) == _currentFrameIndex) {
        return;
    }
    setSpriteFrame(shown->getSpriteFrame());
    _currentFrameIndex = static_cast<int32_t>(shown->index());
    countRepeatAtLastFrame();
}

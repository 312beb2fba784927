// A GIF sprite that composes every frame once when it is made, keeps each as a sprite frame in the engine's
// sprite-frame cache (name "<path>_<index>", shared by every CacheGif of the same file) and drops the
// decoder; afterwards it only switches sprite frames. A frame that cannot become a sprite frame is left out,
// so the sprite never shows a missing one. Engine thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "component/extend/gif/GifBase.h"

class GifSprieFrame;
struct GifFrame;

namespace engine {
class SpriteFrame;
}  // namespace engine

class CacheGif : public GifBase {
  public:
    // The most the cached frames of one file may take (each frame is a texture of the whole canvas, RGBA8);
    // a file past it gives no sprite (logged), before any frame is made.
    static constexpr uint64_t MAX_CACHED_BYTES = 256u * 1024u * 1024u;

    // A sprite of the GIF at `path` handed to the release pool, or null when the file cannot be decoded or
    // no frame can be cached.
    static CacheGif* create(const std::string& path, int repeat = 1);

    // Drops the textures and sprite frames that no other sprite of the same file still uses.
    ~CacheGif() override;

    std::string getGifFrameName(int index) override;
    int getCurrentFrameIndex() override { return _currentFrameIndex; }
    int getTotaolFrames() override { return static_cast<int>(_frames.size()); }
    void updateGif(uint32_t ms) override;

    // The cached sprite frame of that name, or one made from the canvas and added to the sprite-frame
    // cache; null when no texture can be made.
    virtual engine::SpriteFrame* getGifSpriteFrame(Bitmap* bitmap, int index);

    // Sum of the cached frames' delays, in milliseconds, held at INT32_MAX.
    int32_t getTotalDuration() const { return _totalDuration; }

  protected:
    CacheGif() = default;
    using engine::Sprite::init;
    virtual bool init(const std::string& path, int repeat);
    bool initGifData(GIFMovie* movie);
    // False (logged) when caching every frame of the movie would take more than MAX_CACHED_BYTES.
    bool fitsTheCache(GIFMovie& movie) const;
    void addGifSpriteFrame(const GifFrame& frame);

  private:
    int32_t _totalDuration = 0;
    uint32_t _elapsed = 0;
    int32_t _currentFrameIndex = -1;
    std::vector<GifSprieFrame*> _frames;
};

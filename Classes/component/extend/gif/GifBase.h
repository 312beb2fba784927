// Base of the GIF sprites: a sprite of the engine that advances by its per-frame update (steps longer than
// one second are skipped), counts a repeat each time its last frame is shown and calls the last-frame
// callback when the count reaches 0 (a count of 0 or less never does, so it loops for ever). Frame textures
// go into the engine's texture cache under names the derived kinds choose. Engine thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/nodes/Sprite.h"

class Bitmap;
class GIFMovie;

namespace engine {
class Texture2D;
}  // namespace engine

class GifBase : public engine::Sprite {
  public:
    using LastFrameCallBack = std::function<void(GifBase*)>;

    // Cache key of frame `index`; the GIF's path here.
    virtual std::string getGifFrameName(int index);
    // The frame shown now and the number of frames (the decoder's, when there is one; -1 and 0 without).
    virtual int getCurrentFrameIndex();
    virtual int getTotaolFrames();
    // Moves the animation on by `ms` milliseconds.
    virtual void updateGif(uint32_t ms) = 0;
    // A texture of the canvas under getGifFrameName(index): the cached one when `useCache` and the key is
    // taken; otherwise made anew (replacing any texture under the key). Null for a missing or empty canvas,
    // index -1, or a texture that cannot be made.
    virtual engine::Texture2D* createTexture(Bitmap* bitmap, int index, bool useCache);

    // Plain accessors: setting the movie deletes nothing.
    virtual GIFMovie* getGifMovie() const { return _movie; }
    virtual void setGifMovie(GIFMovie* movie) { _movie = movie; }
    virtual int getRepeat() const { return _repeat; }
    virtual void setRepeat(int repeat) { _repeat = repeat; }
    virtual LastFrameCallBack getLastFrameCallBack() const { return _lastFrameCallBack; }
    virtual void setLastFrameCallBack(const LastFrameCallBack& callback) { _lastFrameCallBack = callback; }

    bool isLastFrame() { return getTotaolFrames() == getCurrentFrameIndex() + 1; }
    // Calls the last-frame callback with this sprite, when one is set.
    void excuteCallBack();

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

  protected:
    GifBase() = default;
    // One repeat is used up at the last frame; at 0 the update stops and the callback runs.
    void countRepeatAtLastFrame();

    std::string _name;
    GIFMovie* _movie = nullptr;
    int _repeat = 1;
    LastFrameCallBack _lastFrameCallBack;
};

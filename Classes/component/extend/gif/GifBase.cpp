// Shared parts of the GIF sprites: the per-frame step, the repeat count and frame textures.
#include "component/extend/gif/GifBase.h"

#include "component/extend/gif/GIFMovie.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

std::string GifBase::getGifFrameName(int /*index*/) {
    return _name;
}

int GifBase::getCurrentFrameIndex() {
    return _movie != nullptr ? _movie->getCurrentIndex() : -1;
}

int GifBase::getTotaolFrames() {
    return _movie != nullptr ? _movie->getGifCount() : 0;
}

// The index only forms the key and rejects -1; the pixels are whatever the canvas holds now. The
// cache is asked before the canvas is checked, so a hit needs no canvas.
engine::Texture2D* GifBase::createTexture(Bitmap* bitmap, int index, bool useCache) {
    const std::string key = getGifFrameName(index);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    if (useCache) {
        if (engine::Texture2D* cached = cache->getTextureForKey(key)) {
            return cached;
        }
    }
    if (bitmap == nullptr || !bitmap->isValid() || index == -1) {
        return nullptr;
    }
    auto* image = new engine::Image();
    engine::Texture2D* texture = nullptr;
    const size_t length = static_cast<size_t>(bitmap->getPixelLenth()) * sizeof(Rgba);
    if (image->initWithRawData(reinterpret_cast<const uint8_t*>(bitmap->getRGBA()), length,
                               static_cast<int>(bitmap->m_width), static_cast<int>(bitmap->m_hight), 8,
                               false)) {
        // The key is freed first so the new image takes it; InstantGif reuses one key for all its
        // frames.
        cache->removeTextureForKey(key);
        texture = cache->addImage(image, key);
    } else {
        engine::log("The GIF frame %s could not become an image.", key.c_str());
    }
    // Gives up the reference from new. The texture is returned without a retain for the caller.
    image->release();
    return texture;
}

void GifBase::excuteCallBack() {
    if (_lastFrameCallBack) {
        // A copy, so the callback may replace itself.
        LastFrameCallBack callback = _lastFrameCallBack;
        callback(this);
    }
}

// Meant to be called once per frame change, as each call at the last frame uses up a repeat. With
// _repeat 2, the first pass leaves 1 and the second reaches 0 and ends the animation.
void GifBase::countRepeatAtLastFrame() {
    if (!isLastFrame()) {
        return;
    }
    if (_repeat <= 0) {
        return;  // counts of 0 or less loop for ever (and never wrap round to 0)
    }
    --_repeat;
    if (_repeat == 0) {
        // Stopped before the callback, so a callback that schedules the update again is not
        // undone.
        unscheduleUpdate();
        excuteCallBack();
    }
}

void GifBase::update(float dt) {
    // Long steps are dropped whole, not caught up; a negative one has no valid unsigned value.
    // Exactly 1.0 passes as 1000 ms.
    if (dt > 1.0f || dt < 0.0f) {
        return;
    }
    updateGif(static_cast<uint32_t>(dt * 1000.0f));
}

void GifBase::onEnter() {
    engine::Sprite::onEnter();
}

void GifBase::onExit() {
    engine::Sprite::onExit();
}

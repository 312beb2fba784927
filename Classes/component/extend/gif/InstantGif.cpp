// The decoder composes only the frames from the last drawn one up to the current one, so a frame change
// costs the frames in between plus one texture.
#include "component/extend/gif/InstantGif.h"

#include "component/extend/gif/GIFMovie.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace {
// Numbers of the InstantGif sprites made so far in the process (engine thread only).
uint32_t s_instanceCounter = 0;
}  // namespace

InstantGif* InstantGif::create(const std::string& path, int repeat) {
    auto* gif = new InstantGif();
    if (!gif->init(path, repeat)) {
        gif->release();
        return nullptr;
    }
    gif->autorelease();
    return gif;
}

InstantGif::InstantGif() {
    ++s_instanceCounter;
    if (s_instanceCounter == 0xFFFFFFFFu) {
        s_instanceCounter = 0;
    }
    _instanceNumber = s_instanceCounter;
}

InstantGif::~InstantGif() {
    delete _movie;
    _movie = nullptr;
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    cache->removeTextureForKey(getGifFrameName(0));
    removeAllChildren();
    cache->removeUnusedTextures();
}

bool InstantGif::init(const std::string& path, int repeat) {
    setRepeat(repeat);
    _name = path;
    _movie = GIFMovie::create(path);
    if (_movie == nullptr || _movie->getGifCount() <= 0) {
        engine::log("Cannot make a GIF sprite of %s: the file holds no frame that can be read.",
                    path.c_str());
        return false;
    }
    _movie->setTime(0);
    engine::Texture2D* texture = createTexture(_movie->bitmap(), 0, false);
    if (texture == nullptr) {
        engine::log("Cannot make a GIF sprite of %s: its first frame cannot become a texture.", path.c_str());
        return false;
    }
    if (!initWithTexture(texture, engine::Rect(engine::Vec2::ZERO, texture->getContentSize()), false)) {
        return false;
    }
    if (_movie->getGifCount() > 1) {
        scheduleUpdate();
    }
    return true;
}

std::string InstantGif::getGifFrameName(int /*index*/) {
    return _name + "_instant_" + std::to_string(_instanceNumber);
}

void InstantGif::updateGif(uint32_t ms) {
    if (_movie == nullptr || !_movie->appendTime(ms)) {
        return;
    }
    if (engine::Texture2D* texture = createTexture(_movie->bitmap(), 0, false)) {
        setTexture(texture);
    }
    countRepeatAtLastFrame();
}

// Bone display sprites (see Skin.h).
#include "engine/skeleton/Skin.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

// Builds the sprites that armature bones show, from a picture, a cached sprite frame or display
// data. New sprites pass through finish, which puts an initialised one in the release pool and
// deletes a failed one, so a caller gets an autoreleased skin or null. The display data path tries
// its sources through the other factories, falls back to an empty skin, then applies placement and
// colour with setSkinData.
Skin* Skin::finish(Skin* skin, bool initialised) {
    if (initialised) {
        skin->autorelease();
        return skin;
    }
    delete skin;
    return nullptr;
}

Skin* Skin::create() {
    Skin* skin = new Skin();
    return finish(skin, skin->init());
}

Skin* Skin::create(const std::string& picture) {
    Skin* skin = create();
    if (!skin) {
        return nullptr;
    }
    // Failure shows as a texture pointer that is still the one init left. The rejected skin is not
    // deleted here because finish already gave it to the release pool.
    Texture2D* before = skin->getTexture();
    skin->setTexture(picture);
    if (skin->getTexture() == before) {
        log("Cannot make a bone skin from the picture %s.", picture.c_str());
        return nullptr;
    }
    return skin;
}

Skin* Skin::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    if (!frames->hasSpriteFrame(frameName)) {
        log("Cannot make a bone skin from the sprite frame %s: there is no such frame.", frameName.c_str());
        return nullptr;
    }
    SpriteFrame* frame = frames->getSpriteFrameByName(frameName);
    Skin* skin = new Skin();
    return finish(skin, skin->initWithSpriteFrame(frame));
}

Skin* Skin::createWithDisplayData(const DisplayData& data, const std::string& folder) {
    Skin* skin = nullptr;
    FileUtils* files = FileUtils::getInstance();
    if (!data.image.empty()) {
        if (SpriteFrameCache::getInstance()->hasSpriteFrame(data.image)) {
            skin = createWithSpriteFrameName(data.image);
        } else if (!folder.empty() && files->isFileExist(folder + data.image)) {
            skin = create(folder + data.image);
        } else if (files->isFileExist(data.image)) {
            skin = create(data.image);
        }
    }
    // Reached for an empty image name, for no match, and for a match whose factory returned null.
    if (!skin) {
        if (!data.image.empty()) {
            log("The bone display %s is neither a sprite frame nor a picture; the display is empty.",
                data.image.c_str());
        }
        skin = create();
    }
    if (skin) {
        skin->setSkinData(data.skinData);
    }
    return skin;
}

void Skin::setSkinData(const BaseData& data) {
    _skinData = data;
    setPosition(Vec2(data.x, data.y));
    setScale(data.scaleX, data.scaleY);
    // Rotation is in degrees and the skews in radians: rotation 30 with both skews 0.5236 gives
    // about 60 for X and 0 for Y.
    setRotationSkewX(data.rotation + radiansToDegrees(data.skewX));
    setRotationSkewY(data.rotation - radiansToDegrees(data.skewY));
    // Without colour info the sprite keeps the colour and opacity it already has.
    if (data.isUseColorInfo) {
        setColor(Color3B(uint8_t(data.r), uint8_t(data.g), uint8_t(data.b)));
        setOpacity(uint8_t(data.a));
    }
}

}  // namespace engine

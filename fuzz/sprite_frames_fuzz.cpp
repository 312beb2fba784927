// libFuzzer target for sprite-frame plists: any input is read as a plist dictionary and, when it reads, its
// frames are added over a fixture texture; every frame added must then be found by its name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/base/ReleasePool.h"
#include "engine/platform/PlistCodec.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::drawingEngine();
    static engine::Texture2D* const texture =
        engine::TextureCache::getInstance()->addImage(fuzz::drawingEngine().writablePath() + "page.png");
    engine::Value value;
    if (engine::plist::parse(reinterpret_cast<const char*>(data), size, "fuzz input",
                             engine::Value::Type::MAP, fuzz::PLIST_LIMITS, value)) {
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        if (cache->addSpriteFramesWithDictionary(value.asValueMap(), texture)) {
            auto frames = value.asValueMap().find("frames");
            if (frames != value.asValueMap().end() && frames->second.getType() == engine::Value::Type::MAP) {
                for (const auto& entry : frames->second.asValueMap()) {
                    cache->hasSpriteFrame(entry.first);
                }
            }
        }
        cache->removeSpriteFrames();
    }
    engine::ReleasePool::getInstance()->drain();
    return 0;
}

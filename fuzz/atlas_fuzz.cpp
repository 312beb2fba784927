// libFuzzer target for the atlas reader: any text is read as an atlas or refused; its pages are looked up
// beside the pack's test skeleton (whose atlas is the seed), so that reading goes on to the regions, each of
// which must then be found by its name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/base/ReleasePool.h"
#include "engine/skeleton/Atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::drawingEngine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<engine::Atlas> atlas = engine::Atlas::createFromText(
        text, engine::FileUtils::getInstance()->getAssetRoot() + "animation/", "fuzz input");
    if (atlas != nullptr) {
        for (const auto& region : atlas->getRegions()) {
            if (atlas->findRegion(region->name) == nullptr) {
                std::abort();
            }
        }
    }
    atlas.reset();
    engine::ReleasePool::getInstance()->drain();
    return 0;
}

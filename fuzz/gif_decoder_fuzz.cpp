// libFuzzer target for the GIF decoder: any bytes are opened from memory, every frame is composed, and the
// movie is driven across its duration, so reads past the input, bad frame rectangles and colour maps, and
// disposal between mismatched frames show up under the address sanitizer. Built only with BUILD_FUZZERS=ON.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "component/extend/gif/GIFMovie.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        engine::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;

    std::unique_ptr<GIFMovie> movie(GIFMovie::createWithData(data, size, "fuzz input"));
    if (movie == nullptr) {
        return 0;
    }
    const int count = movie->getGifCount();
    for (int i = 0; i < count && i < 64; ++i) {
        movie->getGifFrameByIndex(static_cast<uint32_t>(i));
    }
    // Forward in steps, then back to the start, so composition both continues and restarts.
    const uint32_t duration = movie->duration();
    const uint32_t step = duration / 8 + 1;
    for (uint32_t t = 0, n = 0; n < 10; t += step, ++n) {
        movie->setTime(t);
        movie->bitmap();
    }
    movie->setTime(0);
    movie->bitmap();
    return 0;
}

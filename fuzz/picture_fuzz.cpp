// libFuzzer target for the picture decoders (PNG and JPEG, chosen by the bytes): any input is decoded or
// refused, never read past; a picture that decodes is encoded again and must read back: exactly as PNG
// (lossless, straight alpha), at the same size as JPEG.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    engine::Image image;
    if (!image.initWithImageData(data, size)) {
        return 0;
    }
    // Re-encoding copies the picture a few times: only pictures of a few megapixels are checked.
    if (static_cast<size_t>(image.getWidth()) * static_cast<size_t>(image.getHeight()) > 4u * 1024u * 1024u) {
        return 0;
    }
    std::vector<uint8_t> png;
    if (!image.encodePNG(png, true)) {
        std::abort();
    }
    engine::Image fromPng;
    if (!fromPng.initWithImageData(png.data(), png.size()) || fromPng.getWidth() != image.getWidth() ||
        fromPng.getHeight() != image.getHeight() ||
        std::vector<uint8_t>(fromPng.getData(), fromPng.getData() + fromPng.getDataLen()) !=
            std::vector<uint8_t>(image.getData(), image.getData() + image.getDataLen())) {
        std::abort();
    }
    std::vector<uint8_t> jpeg;
    engine::Image fromJpeg;
    if (!image.encodeJPEG(jpeg) || !fromJpeg.initWithImageData(jpeg.data(), jpeg.size()) ||
        fromJpeg.getWidth() != image.getWidth() || fromJpeg.getHeight() != image.getHeight() ||
        fromJpeg.hasAlpha()) {
        std::abort();
    }
    return 0;
}

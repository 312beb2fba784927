// A decoded picture: RGBA8 pixels, rows from the top, straight (not premultiplied) alpha unless it was read
// back from a frame buffer. Decodes PNG (libpng) and JPEG (libjpeg) from memory and saves both. Decoding is
// safe on any thread (the texture cache decodes on workers); damaged or oversized input is refused, not
// trusted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"

namespace engine {

class Image : public Ref {
  public:
    enum class Format { UNKNOWN, PNG, JPG, RAW };

    // Largest accepted picture: per side and in total bytes of RGBA8.
    static constexpr int MAX_SIDE = 16384;
    static constexpr size_t MAX_BYTES = 256u * 1024u * 1024u;
    // The JPEG decoder's own memory besides the pixels (a progressive picture keeps all its coefficients),
    // and the most scans it reads: past either the picture is refused with a log line.
    static constexpr size_t MAX_DECODER_BYTES = 128u * 1024u * 1024u;
    static constexpr int MAX_JPEG_SCANS = 100;

    Image();
    ~Image() override;

    // Reads and decodes a PNG or JPEG file (the kind is found from the bytes, not the name).
    bool initWithImageFile(const std::string& path);
    bool initWithImageData(const uint8_t* data, size_t length);
    // Copies raw RGBA8 rows from the top; only 8 bits per component are supported.
    bool initWithRawData(const uint8_t* data, size_t length, int width, int height, int bitsPerComponent = 8,
                         bool premultipliedAlpha = false);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    const uint8_t* getData() const { return _pixels.data(); }
    uint8_t* getData() { return _pixels.data(); }
    size_t getDataLen() const { return _pixels.size(); }
    bool hasData() const { return !_pixels.empty(); }
    Format getFileType() const { return _format; }
    bool hasPremultipliedAlpha() const { return _premultiplied; }
    // True when some pixel is not fully opaque (JPEG pictures never are).
    bool hasAlpha() const;

    // Pixel at column x of row y (rows from the top); transparent black outside the picture.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& color);

    // Saves by the name's ending: ".png" keeps the alpha channel unless `isToRGB`, ".jpg"/".jpeg" never has
    // one. A premultiplied image is written with straight alpha into PNG, composited over black into JPEG.
    bool saveToFile(const std::string& path, bool isToRGB = true) const;
    // The encoded bytes, for callers that store them elsewhere.
    bool encodePNG(std::vector<uint8_t>& out, bool withAlpha) const;
    bool encodeJPEG(std::vector<uint8_t>& out, int quality = 90) const;

  private:
    void reset();

    std::vector<uint8_t> _pixels;
    int _width = 0;
    int _height = 0;
    Format _format = Format::UNKNOWN;
    bool _premultiplied = false;
    LiveCounter<Image> _liveImage;
};

}  // namespace engine

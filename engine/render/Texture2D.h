// A GL texture with its size, filtering, wrap and mipmaps. Textures made from pictures hold premultiplied
// alpha (the colours are multiplied by alpha on creation), which the default blend (ONE, ONE_MINUS_SRC_ALPHA)
// expects. Engine thread only (needs the current GL context); the GL texture is deleted with the object.
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Image;

class Texture2D : public Ref {
  public:
    enum class PixelFormat { RGBA8888 };

    // The GL filter and wrap values by name, for code that includes no GL header.
    static constexpr unsigned NEAREST = 0x2600;
    static constexpr unsigned LINEAR = 0x2601;
    static constexpr unsigned NEAREST_MIPMAP_NEAREST = 0x2700;
    static constexpr unsigned LINEAR_MIPMAP_NEAREST = 0x2701;
    static constexpr unsigned NEAREST_MIPMAP_LINEAR = 0x2702;
    static constexpr unsigned LINEAR_MIPMAP_LINEAR = 0x2703;
    static constexpr unsigned REPEAT = 0x2901;
    static constexpr unsigned CLAMP_TO_EDGE = 0x812F;

    // GL filter and wrap values (the named ones above).
    struct TexParams {
        unsigned minFilter;
        unsigned magFilter;
        unsigned wrapS;
        unsigned wrapT;
    };

    Texture2D();
    ~Texture2D() override;

    // Uploads the image, premultiplying its colours unless it already is premultiplied.
    bool initWithImage(const Image* image);
    // Uploads raw RGBA8 rows as they are (null data makes an uninitialised texture, as render targets need).
    // `premultipliedAlpha` records what the data holds.
    bool initWithData(const void* data, size_t length, PixelFormat format, int pixelsWide, int pixelsHigh,
                      bool premultipliedAlpha = true);

    unsigned getName() const { return _name; }
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    // Size in points (pixels at a content scale of 1).
    const Size& getContentSize() const { return _contentSize; }
    Size getContentSizeInPixels() const { return Size(float(_pixelsWide), float(_pixelsHigh)); }
    PixelFormat getPixelFormat() const { return _format; }
    bool hasPremultipliedAlpha() const { return _premultiplied; }
    bool hasMipmaps() const { return _hasMipmaps; }

    // Power-of-two textures only: otherwise logs "Mipmap texture only works in POT textures" and answers
    // false.
    bool generateMipmap();
    // A mipmap minification filter on a texture without mipmaps falls back to its plain form (GL would sample
    // black); repeat on a non-power-of-two texture falls back to clamp for the same reason. Both are logged.
    void setTexParameters(const TexParams& params);
    const TexParams& getTexParameters() const { return _params; }
    // Linear filtering (linear-mipmap-nearest minification when there are mipmaps).
    void setAntiAliasTexParameters();
    // Nearest filtering (nearest-mipmap-nearest minification when there are mipmaps).
    void setAliasTexParameters();
    bool isAntiAliased() const;

  private:
    void release_gl();
    void applyParameters();

    unsigned _name = 0;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    Size _contentSize;
    PixelFormat _format = PixelFormat::RGBA8888;
    bool _premultiplied = false;
    bool _hasMipmaps = false;
    TexParams _params{LINEAR, LINEAR, CLAMP_TO_EDGE, CLAMP_TO_EDGE};
    LiveCounter<Texture2D> _liveTexture;
};

}  // namespace engine

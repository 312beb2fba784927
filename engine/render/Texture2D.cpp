// Texture upload and parameters. Premultiplication rounds to nearest: c * a / 255.
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

// Uploads RGBA pixels into one GL texture and remembers its size, mipmap state and sampling
// parameters. Pictures are premultiplied when needed and then take the raw-data path, which
// replaces the earlier texture and resets the parameters to linear and clamp. Later parameter
// changes are corrected against the remembered size and mipmap flag before they reach GL, so
// mipmaps have to be generated before a mipmap filter is asked for. The binding steps here all use
// texture unit 0 and call Renderer::invalidateState first.
static_assert(Texture2D::NEAREST == GL_NEAREST && Texture2D::LINEAR == GL_LINEAR &&
                  Texture2D::NEAREST_MIPMAP_NEAREST == GL_NEAREST_MIPMAP_NEAREST &&
                  Texture2D::LINEAR_MIPMAP_NEAREST == GL_LINEAR_MIPMAP_NEAREST &&
                  Texture2D::NEAREST_MIPMAP_LINEAR == GL_NEAREST_MIPMAP_LINEAR &&
                  Texture2D::LINEAR_MIPMAP_LINEAR == GL_LINEAR_MIPMAP_LINEAR &&
                  Texture2D::REPEAT == GL_REPEAT && Texture2D::CLAMP_TO_EDGE == GL_CLAMP_TO_EDGE,
              "the named filter and wrap values are GL's");

namespace {

// A power of two has one bit set, which n & (n - 1) clears: 8 & 7 is 0, but 12 & 11 is 8. The n >
// 0 test rejects 0, the side of a texture not yet filled, which the bit test alone would accept.
bool isPowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

bool needsMipmaps(unsigned filter) {
    return filter == GL_NEAREST_MIPMAP_NEAREST || filter == GL_LINEAR_MIPMAP_NEAREST ||
           filter == GL_NEAREST_MIPMAP_LINEAR || filter == GL_LINEAR_MIPMAP_LINEAR;
}

// Meant for filters that needsMipmaps accepts: everything but the two nearest mipmap filters
// becomes GL_LINEAR, even a plain GL_NEAREST.
unsigned withoutMipmaps(unsigned filter) {
    return (filter == GL_NEAREST_MIPMAP_NEAREST || filter == GL_NEAREST_MIPMAP_LINEAR) ? GL_NEAREST
                                                                                       : GL_LINEAR;
}

}  // namespace

Texture2D::Texture2D() = default;

Texture2D::~Texture2D() {
    release_gl();
}

// Zeroing _name makes a second call do nothing, so both initWithData and the destructor can call
// it without checking.
void Texture2D::release_gl() {
    if (_name) {
        const GLuint name = _name;
        glDeleteTextures(1, &name);
        Renderer::invalidateState();  // the name may come back for another texture
        _name = 0;
    }
}

bool Texture2D::initWithImage(const Image* image) {
    if (!image || !image->hasData()) {
        log("Cannot make a texture from an empty image.");
        return false;
    }
    if (image->hasPremultipliedAlpha()) {
        return initWithData(image->getData(), image->getDataLen(), PixelFormat::RGBA8888, image->getWidth(),
                            image->getHeight(), true);
    }
    // The colours are scaled in a copy, so the caller's image keeps its straight alpha.
    std::vector<uint8_t> premultiplied(image->getData(), image->getData() + image->getDataLen());
    // Testing i + 3 rather than size() - 3 keeps an empty buffer from wrapping around to a huge
    // unsigned bound.
    for (size_t i = 0; i + 3 < premultiplied.size(); i += 4) {
        const unsigned a = premultiplied[i + 3];
        if (a != 255) {
            for (size_t c = 0; c < 3; ++c) {
                // Adding 127 before the division rounds to nearest: colour 10 at alpha 100 gives
                // 1127 / 255 = 4, where plain 1000 / 255 would cut 3.92 down to 3. Opaque pixels
                // skip this because it would return them unchanged.
                premultiplied[i + c] = static_cast<uint8_t>((premultiplied[i + c] * a + 127) / 255);
            }
        }
    }
    return initWithData(premultiplied.data(), premultiplied.size(), PixelFormat::RGBA8888, image->getWidth(),
                        image->getHeight(), true);
}

// The size and length checks come before release_gl, so a refused call leaves the earlier texture
// in place. After a GL error the earlier one is already gone and _name is 0.
bool Texture2D::initWithData(const void* data, size_t length, PixelFormat format, int pixelsWide,
                             int pixelsHigh, bool premultipliedAlpha) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > maxSize || pixelsHigh > maxSize) {
        log("Cannot make a texture of %dx%d: the size must be between 1 and %d per side.", pixelsWide,
            pixelsHigh, maxSize);
        return false;
    }
    const size_t needed = static_cast<size_t>(pixelsWide) * static_cast<size_t>(pixelsHigh) * 4;
    // Null data has no length to check; GL then allocates the storage without filling it. For real
    // data, 100x50 pixels need 20000 bytes.
    if (data && length < needed) {
        log("Cannot make a texture of %dx%d: %zu bytes given, %zu needed.", pixelsWide, pixelsHigh, length,
            needed);
        return false;
    }
    release_gl();
    GLuint name = 0;
    glGenTextures(1, &name);
    _name = name;
    Renderer::invalidateState();  // unit 0's binding changes
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are tightly packed, whatever alignment other code set before.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixelsWide, pixelsHigh, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        log("Cannot make a texture of %dx%d: GL error 0x%04X.", pixelsWide, pixelsHigh, error);
        release_gl();
        return false;
    }
    _pixelsWide = pixelsWide;
    _pixelsHigh = pixelsHigh;
    _contentSize = Size(float(pixelsWide), float(pixelsHigh));
    _format = format;
    _premultiplied = premultipliedAlpha;
    // The upload fills level 0 only, so a flag left from an earlier texture would let a mipmap
    // filter through.
    _hasMipmaps = false;
    // GL's own default minification filter expects mipmaps, so a fresh texture would be incomplete
    // until these values are applied.
    _params = TexParams{GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE};
    applyParameters();
    return true;
}

bool Texture2D::generateMipmap() {
    if (!isPowerOfTwo(_pixelsWide) || !isPowerOfTwo(_pixelsHigh)) {
        log("Mipmap texture only works in POT textures");
        return false;
    }
    if (!_name) {
        log("Cannot make mipmaps for a texture that holds no picture.");
        return false;
    }
    Renderer::invalidateState();  // unit 0's binding changes
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _name);
    glGenerateMipmap(GL_TEXTURE_2D);
    // The filter is left as it was; the new levels are used only after a mipmap filter is set.
    _hasMipmaps = true;
    return true;
}

// Keeps the corrected values, so getTexParameters reports what is in use rather than what was
// asked for.
void Texture2D::setTexParameters(const TexParams& params) {
    _params = params;
    if (needsMipmaps(_params.minFilter) && !_hasMipmaps) {
        log("Texture %u has no mipmaps: using a plain minification filter instead of a mipmap filter.",
            _name);
        _params.minFilter = withoutMipmaps(_params.minFilter);
    }
    const bool pot = isPowerOfTwo(_pixelsWide) && isPowerOfTwo(_pixelsHigh);
    // One repeating axis is enough to clamp both: a 100x64 texture with repeat on wrapT alone ends
    // up clamped on S and T.
    if (!pot && (_params.wrapS != GL_CLAMP_TO_EDGE || _params.wrapT != GL_CLAMP_TO_EDGE)) {
        log("Texture %u is %dx%d, not a power of two: it can only clamp to its edges.", _name, _pixelsWide,
            _pixelsHigh);
        _params.wrapS = GL_CLAMP_TO_EDGE;
        _params.wrapT = GL_CLAMP_TO_EDGE;
    }
    applyParameters();
}

// Without a GL texture the values stay in _params only, and the next successful initWithData
// replaces them with its defaults.
void Texture2D::applyParameters() {
    if (!_name) {
        return;
    }
    Renderer::invalidateState();  // unit 0's binding changes
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(_params.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(_params.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(_params.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(_params.wrapT));
}

void Texture2D::setAntiAliasTexParameters() {
    setTexParameters({_hasMipmaps ? GLenum(GL_LINEAR_MIPMAP_NEAREST) : GLenum(GL_LINEAR), GL_LINEAR,
                      _params.wrapS, _params.wrapT});
}

void Texture2D::setAliasTexParameters() {
    setTexParameters({_hasMipmaps ? GLenum(GL_NEAREST_MIPMAP_NEAREST) : GLenum(GL_NEAREST), GL_NEAREST,
                      _params.wrapS, _params.wrapT});
}

// Looks at magnification only, so the minification filter does not affect the answer.
bool Texture2D::isAntiAliased() const {
    return _params.magFilter == GL_LINEAR;
}

}  // namespace engine

// Label layout (UTF-8 decoding, greedy line wrapping at spaces and between CJK characters, alignment) and
// its texture: the fill coverage in the top rows, the outline coverage (when there is one) below a gap of
// two empty rows, both as premultiplied white so the vertex colour gives each its colour.
#include "engine/nodes/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/FontFace.h"
#include "engine/nodes/QuadGeometry.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/AssetFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

constexpr int PLANE_GAP = 2;  // empty rows between the fill and outline planes, so filtering never bleeds

std::string& systemFontPath() {
    static std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return path;
}

// Decodes UTF-8, skipping bytes that do not start a well-formed sequence (overlong forms, surrogates and
// values past U+10FFFF included).
std::vector<char32_t> decodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        int length = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
            minimum = 0x10000;
        } else {
            ++i;
            continue;
        }
        bool ok = i + size_t(length) <= n;
        for (int k = 1; ok && k < length; ++k) {
            const unsigned char next = s[i + size_t(k)];
            ok = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!ok || code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            ++i;
            continue;
        }
        out.push_back(code);
        i += size_t(length);
    }
    return out;
}

// Characters that may start or end a line anywhere (CJK ideographs, kana, hangul, full-width forms).
bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

void blit(const GlyphBitmap& glyph, int left, int top, std::vector<uint8_t>& plane, int width, int height) {
    for (int y = 0; y < glyph.height; ++y) {
        const int py = top + y;
        if (py < 0 || py >= height) {
            continue;
        }
        for (int x = 0; x < glyph.width; ++x) {
            const int px = left + x;
            if (px < 0 || px >= width) {
                continue;
            }
            uint8_t& dst = plane[size_t(py) * size_t(width) + size_t(px)];
            dst = std::max(dst, glyph.coverage[size_t(y) * size_t(glyph.width) + size_t(x)]);
        }
    }
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* label = Label::create();
    if (!label) {
        return nullptr;
    }
    label->_text = text;
    label->_dimensions = dimensions;
    label->_hAlignment = hAlignment;
    label->_vAlignment = vAlignment;
    TTFConfig config;
    config.fontFilePath = fontFilePath;
    config.fontSize = fontSize;
    label->setTTFConfig(config);
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    const std::string font = resolveAssetPath(fontName).empty() ? systemFontPath() : fontName;
    return createWithTTF(text, font, fontSize, dimensions, hAlignment, vAlignment);
}

void Label::setSystemFontPath(const std::string& path) {
    systemFontPath() = path;
}

const std::string& Label::getSystemFontPath() {
    return systemFontPath();
}

Label::Label() = default;

Label::~Label() {
    clearRetained(_texture);
}

bool Label::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Label::setTTFConfig(const TTFConfig& config) {
    _config = config;
    _config.outlineSize = std::max(0, config.outlineSize);
    std::string error;
    _font = FontFace::load(config.fontFilePath, &error);
    if (!_font) {
        log("Label: the font \"%s\" cannot be used (%s); the label shows no text.",
            config.fontFilePath.c_str(), error.c_str());
    }
    relayout();
    return _font != nullptr;
}

void Label::setString(const std::string& text) {
    if (text == _text) {
        return;
    }
    _text = text;
    relayout();
}

void Label::setTextColor(const Color4B& color) {
    _textColor = color;
}

void Label::enableOutline(const Color4B& outlineColor, int outlineSize) {
    _outlineColor = outlineColor;
    outlineSize = std::max(0, outlineSize);
    if (outlineSize != _config.outlineSize) {
        _config.outlineSize = outlineSize;
        relayout();
    }
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment != _hAlignment) {
        _hAlignment = alignment;
        relayout();
    }
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    _vAlignment = alignment;  // moves the quad only
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    setVerticalAlignment(v);
    setHorizontalAlignment(h);
}

void Label::setDimensions(float width, float height) {
    const Size size(std::max(0.0f, width), std::max(0.0f, height));
    if (size != _dimensions) {
        _dimensions = size;
        relayout();
    }
}

void Label::setLineHeight(float height) {
    const float value = std::max(0.0f, height);
    if (value != _lineHeightOverride) {
        _lineHeightOverride = value;
        relayout();
    }
}

float Label::getLineHeight() const {
    return _lineHeightOverride > 0.0f ? _lineHeightOverride : _fontLineHeight;
}

void Label::relayout() {
    _glyphs.clear();
    _lineWidths.clear();
    _lineCount = 0;
    _bitmapWidth = 0;
    _bitmapHeight = 0;
    _textureDirty = true;
    _tooLargeLogged = false;

    const std::vector<char32_t> codes = decodeUtf8(_text);
    float textWidth = 0.0f;
    float textHeight = 0.0f;
    const int outline = _config.outlineSize;
    if (_font && !codes.empty()) {
        const int pixelSize = std::clamp(int(std::lround(_config.fontSize)), FontFace::MIN_PIXEL_SIZE,
                                         FontFace::MAX_PIXEL_SIZE);
        const FontFace::Metrics metrics = _font->getMetrics(pixelSize);
        _ascender = metrics.ascender;
        _fontLineHeight = metrics.lineHeight;
        const float maxWidth =
            _dimensions.width > 0.0f ? std::max(1.0f, _dimensions.width - 2.0f * outline) : 0.0f;

        size_t line = 0;
        size_t lineStart = 0;
        size_t breakAt = 0;  // first glyph of the text after the last break opportunity (0: none)
        float pen = 0.0f;
        char32_t previous = 0;
        auto lineWidth = [this](size_t from, size_t to) {
            float width = 0.0f;
            for (size_t k = from; k < to; ++k) {
                if (_glyphs[k].fill->width == 0) {
                    continue;  // spaces do not widen a line
                }
                width = std::max(width, _glyphs[k].x + _glyphs[k].fill->advance);
            }
            return width;
        };
        for (char32_t c : codes) {
            if (c == '\n') {
                _lineWidths.push_back(lineWidth(lineStart, _glyphs.size()));
                ++line;
                lineStart = _glyphs.size();
                breakAt = 0;
                pen = 0.0f;
                previous = 0;
                continue;
            }
            const GlyphBitmap* fill = c == '\r' ? nullptr : _font->getGlyph(c, pixelSize, 0);
            if (!fill) {
                continue;  // the font has no glyph for it
            }
            const GlyphBitmap* stroke = outline > 0 ? _font->getGlyph(c, pixelSize, outline) : nullptr;
            float x = pen + (previous ? _font->getKerning(previous, c, pixelSize) : 0.0f);
            if (maxWidth > 0.0f && c != ' ' && x + fill->advance > maxWidth + 0.01f &&
                _glyphs.size() > lineStart) {
                const size_t moveFrom = breakAt > lineStart ? breakAt : _glyphs.size();
                _lineWidths.push_back(lineWidth(lineStart, moveFrom));
                ++line;
                lineStart = moveFrom;
                breakAt = 0;
                pen = 0.0f;
                previous = 0;
                if (moveFrom < _glyphs.size()) {
                    const float shift = _glyphs[moveFrom].x;
                    for (size_t k = moveFrom; k < _glyphs.size(); ++k) {
                        _glyphs[k].x -= shift;
                        _glyphs[k].line = line;
                    }
                    pen = _glyphs.back().x + _glyphs.back().fill->advance;
                }
                x = pen;
            }
            if (breaksAnywhere(c) && _glyphs.size() > lineStart) {
                breakAt = _glyphs.size();
            }
            _glyphs.push_back(PlacedGlyph{fill, stroke, x, line});
            pen = x + fill->advance;
            previous = c;
            if (c == ' ' || breaksAnywhere(c)) {
                breakAt = _glyphs.size();
            }
        }
        _lineWidths.push_back(lineWidth(lineStart, _glyphs.size()));
        _lineCount = line + 1;
        for (float w : _lineWidths) {
            textWidth = std::max(textWidth, w);
        }
        textHeight = metrics.ascender - metrics.descender + float(_lineCount - 1) * getLineHeight();
        _bitmapWidth = int(std::ceil(textWidth)) + 2 * outline;
        _bitmapHeight = int(std::ceil(textHeight)) + 2 * outline;
    }
    setContentSize(Size(_dimensions.width > 0.0f ? _dimensions.width : float(_bitmapWidth),
                        _dimensions.height > 0.0f ? _dimensions.height : float(_bitmapHeight)));
}

void Label::rebuildTexture() {
    _textureDirty = false;
    clearRetained(_texture);
    if (_glyphs.empty() || _bitmapWidth <= 0 || _bitmapHeight <= 0) {
        return;
    }
    const int outline = _config.outlineSize;
    const int width = _bitmapWidth;
    const int planeHeight = _bitmapHeight;
    const int height = outline > 0 ? 2 * planeHeight + PLANE_GAP : planeHeight;
    if (width > MAX_TEXTURE_SIDE || height > MAX_TEXTURE_SIDE) {
        if (!_tooLargeLogged) {
            log("Label: the text needs a %d x %d texture, more than %d per side; it is not drawn.", width,
                height, MAX_TEXTURE_SIDE);
            _tooLargeLogged = true;
        }
        return;
    }
    std::vector<uint8_t> fillPlane(size_t(width) * size_t(planeHeight), 0);
    std::vector<uint8_t> outlinePlane(outline > 0 ? fillPlane.size() : 0, 0);
    const float blockWidth = float(width - 2 * outline);
    for (const PlacedGlyph& glyph : _glyphs) {
        const float lineWidth = _lineWidths[glyph.line];
        float lineOffset = 0.0f;
        if (_hAlignment == TextHAlignment::CENTER) {
            lineOffset = std::floor((blockWidth - lineWidth) * 0.5f);
        } else if (_hAlignment == TextHAlignment::RIGHT) {
            lineOffset = blockWidth - lineWidth;
        }
        const int penX = int(std::lround(float(outline) + lineOffset + glyph.x));
        const int baseline =
            int(std::lround(float(outline) + _ascender + float(glyph.line) * getLineHeight()));
        blit(*glyph.fill, penX + glyph.fill->left, baseline - glyph.fill->top, fillPlane, width, planeHeight);
        if (glyph.outline) {
            blit(*glyph.outline, penX + glyph.outline->left, baseline - glyph.outline->top, outlinePlane,
                 width, planeHeight);
        }
    }
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 0);
    auto writePlane = [&](const std::vector<uint8_t>& plane, int firstRow) {
        for (int y = 0; y < planeHeight; ++y) {
            for (int x = 0; x < width; ++x) {
                const uint8_t a = plane[size_t(y) * size_t(width) + size_t(x)];
                uint8_t* p = &rgba[(size_t(firstRow + y) * size_t(width) + size_t(x)) * 4];
                p[0] = p[1] = p[2] = p[3] = a;
            }
        }
    };
    writePlane(fillPlane, 0);
    if (outline > 0) {
        writePlane(outlinePlane, planeHeight + PLANE_GAP);
    }
    auto* texture = new Texture2D();
    if (texture->initWithData(rgba.data(), rgba.size(), Texture2D::PixelFormat::RGBA8888, width, height,
                              true)) {
        _texture = texture;
    } else {
        log("Label: the texture of the text \"%s\" could not be made.", _text.c_str());
        texture->release();
    }
}

Texture2D* Label::getTexture() {
    if (_textureDirty) {
        rebuildTexture();
    }
    return _texture;
}

void Label::draw(Renderer* renderer, const AffineTransform& transform, uint32_t /*flags*/) {
    Texture2D* texture = getTexture();
    if (!texture || !renderer) {
        return;
    }
    const float w = float(_bitmapWidth);
    const float h = float(_bitmapHeight);
    float x = 0.0f;
    if (_hAlignment == TextHAlignment::CENTER) {
        x = std::floor((_contentSize.width - w) * 0.5f);
    } else if (_hAlignment == TextHAlignment::RIGHT) {
        x = _contentSize.width - w;
    }
    float y = _contentSize.height - h;
    if (_vAlignment == TextVAlignment::CENTER) {
        y = std::floor((_contentSize.height - h) * 0.5f);
    } else if (_vAlignment == TextVAlignment::BOTTOM) {
        y = 0.0f;
    }
    const float textureHeight = float(texture->getPixelsHigh());
    const float planeV = h / textureHeight;
    const Color4B fill(static_cast<uint8_t>(_textColor.r * _displayedColor.r / 255),
                       static_cast<uint8_t>(_textColor.g * _displayedColor.g / 255),
                       static_cast<uint8_t>(_textColor.b * _displayedColor.b / 255), _textColor.a);
    size_t count = 0;
    if (_config.outlineSize > 0) {
        const float v0 = (h + float(PLANE_GAP)) / textureHeight;
        quads::setRect(_quads[count++], transform, x, y, w, h, 0.0f, v0, 1.0f, v0 + planeV,
                       quads::premultiplied(_outlineColor, _displayedOpacity));
    }
    quads::setRect(_quads[count++], transform, x, y, w, h, 0.0f, 0.0f, 1.0f, planeV,
                   quads::premultiplied(fill, _displayedOpacity));
    _command.init(_globalZOrder, texture, inheritedProgramState(this), BlendFunc::ALPHA_PREMULTIPLIED, _quads,
                  count);
    renderer->addCommand(&_command);
}

}  // namespace engine

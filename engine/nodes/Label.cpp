// Label layout (UTF-8 decoding, a font per character, line breaking, alignment) and its texture: the fill
// coverage in the top rows, the outline coverage (when there is one) below a gap of two empty rows, both as
// premultiplied white so the vertex colour gives each its colour.
#include "engine/nodes/Label.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/nodes/FontFace.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/internal/Quads.h"
#include "engine/render/AssetFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// Lays a UTF-8 string out into a single texture and draws it as one quad, or two with an outline.
// A change of text, font, outline size, horizontal alignment, dimensions or line height runs
// relayout, which decodes the text, finds a font for each character, breaks lines and sets the
// content size. relayout only marks the texture dirty; getTexture, which draw calls, rebuilds it
// from the placed glyphs. Colours and vertical alignment are applied to the quads, so they need no
// new texture. The system and fallback font paths are shared by all labels and read when a label
// loads its fonts.
constexpr int PLANE_GAP = 2;  // empty rows between the fill and outline planes, so filtering never bleeds

const char* const ZEN_HEI = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
const char* const DEJAVU_SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string& systemFontPath() {
    static std::string path = ZEN_HEI;
    return path;
}

std::vector<std::string> defaultFallbackFontPaths() {
    return {ZEN_HEI, DEJAVU_SANS};
}

std::vector<std::string>& fallbackFontPaths() {
    static std::vector<std::string> paths = defaultFallbackFontPaths();
    return paths;
}

// Characters no font had, already logged (engine thread only).
std::unordered_set<char32_t>& reportedMissing() {
    static std::unordered_set<char32_t> reported;
    return reported;
}

bool firstReportOfMissing(char32_t code) {
    // insert tells whether the character was new, so it is logged once for all labels, until
    // resetFontSettings clears the set.
    return reportedMissing().insert(code).second;
}

int pixelSizeOf(float fontSize) {
    // Rounded first, then clamped: 20.4 gives 20, and 0.2 rounds to 0 and becomes 1.
    return std::clamp(int(std::lround(fontSize)), FontFace::MIN_PIXEL_SIZE, FontFace::MAX_PIXEL_SIZE);
}

int clampOutline(int size) {
    return std::clamp(size, 0, Label::MAX_OUTLINE_SIZE);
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
        // The smallest value that needs this many bytes; anything below it is an overlong form.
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
        // Once ok is false the loop stops, so it reads neither past the end nor beyond the first
        // wrong byte.
        bool ok = i + size_t(length) <= n;
        for (int k = 1; ok && k < length; ++k) {
            const unsigned char next = s[i + size_t(k)];
            ok = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: E4 BD A0 goes 0x4, 0x13D, 0x4F60.
            code = (code << 6) | (next & 0x3F);
        }
        if (!ok || code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            // Only the first byte is dropped, so text after a broken sequence survives: E4 41
            // still yields the letter A.
            ++i;
            continue;
        }
        out.push_back(code);
        i += size_t(length);
    }
    return out;
}

void blit(const GlyphBitmap& glyph, int left, int top, std::vector<uint8_t>& plane, int width, int height) {
    for (int y = 0; y < glyph.height; ++y) {
        const int py = top + y;
        // Ink can reach outside the plane, so rows and columns beyond its edges are clipped.
        if (py < 0 || py >= height) {
            continue;
        }
        for (int x = 0; x < glyph.width; ++x) {
            const int px = left + x;
            if (px < 0 || px >= width) {
                continue;
            }
            uint8_t& dst = plane[size_t(py) * size_t(width) + size_t(px)];
            // The stronger coverage wins where glyph boxes overlap, so the empty corner of one
            // glyph does not erase its neighbour.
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
    // Fields are set directly, so the text is laid out once, by setTTFConfig below. Its result is
    // not passed on: the label is returned even if its font could not be used.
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
    // A name that resolves to no file is replaced by the system font here, so loadFonts does not
    // log it as unusable.
    const std::string font = resolveAssetPath(fontName).empty() ? systemFontPath() : fontName;
    return createWithTTF(text, font, fontSize, dimensions, hAlignment, vAlignment);
}

void Label::setSystemFontPath(const std::string& path) {
    // Labels that already loaded their fonts keep them until their next setTTFConfig.
    systemFontPath() = path;
}

const std::string& Label::getSystemFontPath() {
    return systemFontPath();
}

void Label::setFallbackFontPaths(std::vector<std::string> paths) {
    fallbackFontPaths() = std::move(paths);
}

const std::vector<std::string>& Label::getFallbackFontPaths() {
    return fallbackFontPaths();
}

void Label::resetFontSettings() {
    systemFontPath() = ZEN_HEI;
    fallbackFontPaths() = defaultFallbackFontPaths();
    reportedMissing().clear();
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
    _config.outlineSize = clampOutline(config.outlineSize);
    // The placed glyphs point into bitmaps owned by the faces in _fonts, so replacing the fonts
    // must be followed by a relayout before anything draws. False means the label's own font
    // failed, even if another stands in.
    const bool usable = loadFonts();
    relayout();
    return usable;
}

bool Label::loadFonts() {
    _fonts.clear();
    std::string error;
    FontSlot first;
    first.path = _config.fontFilePath;
    first.face = FontFace::load(_config.fontFilePath, &error);
    // Marks the slot as settled, so fontAt does not load it again even if its face ends up null.
    first.tried = true;
    const bool ownUsable = first.face != nullptr;
    if (!ownUsable) {
        log("Label: the font \"%s\" cannot be used (%s); the default font %s is drawn at the same size.",
            _config.fontFilePath.c_str(), error.c_str(), systemFontPath().c_str());
        first.path = systemFontPath();
        first.face = FontFace::load(systemFontPath());
    }
    _fonts.push_back(std::move(first));
    for (const std::string& path : fallbackFontPaths()) {
        FontSlot slot;
        // Only the path is noted; fontAt loads the face when a character needs it.
        slot.path = path;
        _fonts.push_back(std::move(slot));
    }
    if (!_fonts.front().face) {
        // Neither the label's font nor the default: the first fallback that loads comes first.
        for (size_t i = 1; i < _fonts.size(); ++i) {
            if (fontAt(i)) {
                // relayout takes its starting metrics from the front slot, so a usable face has to
                // sit there. The empty slot moves to position i and, already tried, is passed over
                // from then on.
                std::swap(_fonts.front(), _fonts[i]);
                break;
            }
        }
    }
    return ownUsable;
}

FontFace* Label::fontAt(size_t index) {
    FontSlot& slot = _fonts[index];
    if (!slot.tried) {
        // Set before loading, so a font that fails is not opened again for every character.
        slot.tried = true;
        slot.face = FontFace::load(slot.path);
        // load shares faces by file identity, so equal pointers mean the same file even under
        // another path. With the label itself on ZEN_HEI, the default fallback list starts with
        // that same file and its slot is emptied.
        for (size_t earlier = 0; slot.face && earlier < index; ++earlier) {
            if (_fonts[earlier].face == slot.face) {
                slot.face.reset();  // the same file again: it has nothing the earlier slot lacks
            }
        }
    }
    return slot.face.get();
}

void Label::setString(const std::string& text) {
    if (text == _text) {
        return;
    }
    _text = text;
    relayout();
}

void Label::setTextColor(const Color4B& color) {
    // The colour goes into the quad's vertices in draw, so no layout is needed.
    _textColor = color;
}

void Label::enableOutline(const Color4B& outlineColor, int outlineSize) {
    _outlineColor = outlineColor;
    outlineSize = clampOutline(outlineSize);
    // The size changes the glyph bitmaps and the margins; a new colour alone costs nothing here.
    if (outlineSize != _config.outlineSize) {
        _config.outlineSize = outlineSize;
        relayout();
    }
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment != _hAlignment) {
        _hAlignment = alignment;
        // Lines are shifted against each other inside the texture, so this needs a rebuild.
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
    // Negative values become 0, which leaves that side to be measured from the text.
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
    // An override of 0 means none; the fonts' own height is the one measured by the last layout.
    return _lineHeightOverride > 0.0f ? _lineHeightOverride : _fontLineHeight;
}

void Label::relayout() {
    // Results are reset first, so empty text or a missing font leaves no lines and a zero bitmap
    // size, and nothing is drawn.
    _lines.clear();
    _glyphCount = 0;
    _bitmapWidth = 0;
    _bitmapHeight = 0;
    _textureDirty = true;
    _tooLargeLogged = false;

    const std::vector<char32_t> codes = decodeUtf8(_text);
    if (hasFont() && !codes.empty()) {
        const int pixelSize = pixelSizeOf(_config.fontSize);
        const int outline = _config.outlineSize;
        std::vector<bool> used(_fonts.size(), false);
        const std::vector<ShapedChar> chars = shape(codes, pixelSize, used);
        // The outline takes room on both sides: a width of 200 with outline 2 leaves 196. The
        // floor of 1 keeps a very narrow label apart from 0, which is passed when no width is set.
        const float maxWidth =
            _dimensions.width > 0.0f ? std::max(1.0f, _dimensions.width - 2.0f * float(outline)) : 0.0f;
        _lines = breakLines(chars, maxWidth);

        // The block's vertical metrics span every font the text uses (the label's own when it uses none).
        FontFace::Metrics metrics = _fonts.front().face->getMetrics(pixelSize);
        bool first = true;
        for (size_t i = 0; i < _fonts.size(); ++i) {
            if (!used[i]) {
                continue;
            }
            const FontFace::Metrics m = _fonts[i].face->getMetrics(pixelSize);
            // The first used font replaces the starting metrics, so the label's own font does not
            // count when none of its glyphs appear.
            if (first) {
                metrics = m;
                first = false;
            }
            metrics.ascender = std::max(metrics.ascender, m.ascender);
            // Descenders are negative, so the minimum is the deepest one.
            metrics.descender = std::min(metrics.descender, m.descender);
            metrics.lineHeight = std::max(metrics.lineHeight, m.lineHeight);
        }
        _ascender = metrics.ascender;
        // Must be set before the text height below, because getLineHeight falls back on it.
        _fontLineHeight = metrics.lineHeight;
        float textWidth = 0.0f;
        for (const TextLine& line : _lines) {
            textWidth = std::max(textWidth, line.width);
            _glyphCount += line.glyphs.size();
        }
        // The first line spans ascender to descender and each further one adds a line height: 19
        // and -5 with three lines at 24 give 24 + 48 = 72.
        const float textHeight =
            metrics.ascender - metrics.descender + float(_lines.size() - 1) * getLineHeight();
        // Rounded up so a partial pixel keeps its column, plus the outline margin on each side:
        // 100.3 with outline 2 gives 105.
        _bitmapWidth = int(std::ceil(textWidth)) + 2 * outline;
        _bitmapHeight = int(std::ceil(textHeight)) + 2 * outline;
    }
    // A fixed dimension wins over the measured one, so the bitmap can be smaller or larger than
    // the content box; draw places it there.
    setContentSize(Size(_dimensions.width > 0.0f ? _dimensions.width : float(_bitmapWidth),
                        _dimensions.height > 0.0f ? _dimensions.height : float(_bitmapHeight)));
}

// Takes, for each character, the first font in slot order that maps it and collects its bitmaps,
// kerning and break flags. Slots are loaded on the way, so a fallback file is opened only once the
// fonts before it lack a character. Fonts that supplied a glyph are marked in usedFonts, which
// must be as long as _fonts.
std::vector<ShapedChar> Label::shape(const std::vector<char32_t>& codes, int pixelSize,
                                     std::vector<bool>& usedFonts) {
    const int outline = _config.outlineSize;
    std::vector<ShapedChar> chars;
    chars.reserve(codes.size());
    char32_t previous = 0;
    size_t previousFont = 0;
    for (char32_t code : codes) {
        if (code == '\n') {
            ShapedChar lineBreak;
            lineBreak.newline = true;
            chars.push_back(lineBreak);
            // No kerning carries over from the end of one line to the start of the next.
            previous = 0;
            continue;
        }
        if (code == '\r') {
            // Dropped, so a CR LF pair makes a single line break.
            continue;
        }
        size_t font = 0;
        FontFace* face = nullptr;
        for (; font < _fonts.size(); ++font) {
            face = fontAt(font);
            if (face && face->hasGlyph(code)) {
                break;
            }
        }
        // If the loop ran out, face is just whatever the last slot gave, so the index decides
        // whether it may be used. A glyph that could not be rasterised also comes back null and is
        // handled as missing.
        const GlyphBitmap* fill = font < _fonts.size() ? face->getGlyph(code, pixelSize, 0) : nullptr;
        if (!fill) {
            if (firstReportOfMissing(code)) {
                log("Label: no font has the character U+%04X; it is not drawn.", unsigned(code));
            }
            continue;  // takes no room; kerning goes on across it
        }
        usedFonts[font] = true;
        ShapedChar c;
        c.fill = fill;
        c.outline = outline > 0 ? face->getGlyph(code, pixelSize, outline) : nullptr;
        // Kerning is looked up inside one font, so a pair that spans two fonts gets none.
        if (previous != 0 && previousFont == font) {
            c.kerning = face->getKerning(previous, code, pixelSize);
        }
        c.space = code == ' ';
        c.breaksAnywhere = breaksAnywhere(code);
        chars.push_back(c);
        previous = code;
        previousFont = font;
    }
    return chars;
}

void Label::rebuildTexture() {
    // Cleared before any work, so a texture that is too large or cannot be made is not attempted
    // again each frame, only after the next relayout.
    _textureDirty = false;
    clearRetained(_texture);
    if (_glyphCount == 0 || _bitmapWidth <= 0 || _bitmapHeight <= 0) {
        return;
    }
    const int outline = _config.outlineSize;
    const int width = _bitmapWidth;
    const int planeHeight = _bitmapHeight;
    // Both planes have the same size: a plane of 40 rows needs 2 * 40 + 2 = 82 with an outline.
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
    for (size_t line = 0; line < _lines.size(); ++line) {
        float lineOffset = 0.0f;
        if (_hAlignment == TextHAlignment::CENTER) {
            // Rounded down to whole pixels: a line of 75.5 in a block of 100 starts at 12, not
            // 12.25.
            lineOffset = std::floor((blockWidth - _lines[line].width) * 0.5f);
        } else if (_hAlignment == TextHAlignment::RIGHT) {
            lineOffset = blockWidth - _lines[line].width;
        }
        // Counted in rows from the top: outline 2, ascender 19 and line height 24 put the second
        // baseline at 2 + 19 + 24 = 45.
        const int baseline = int(std::lround(float(outline) + _ascender + float(line) * getLineHeight()));
        for (const PlacedGlyph& glyph : _lines[line].glyphs) {
            // Fill and outline share this pen position and baseline, which keeps the planes
            // aligned. The outline bitmap's own left and top already include its growth, and the
            // margin gives it room.
            const int penX = int(std::lround(float(outline) + lineOffset + glyph.x));
            blit(*glyph.fill, penX + glyph.fill->left, baseline - glyph.fill->top, fillPlane, width,
                 planeHeight);
            if (glyph.outline) {
                blit(*glyph.outline, penX + glyph.outline->left, baseline - glyph.outline->top, outlinePlane,
                     width, planeHeight);
            }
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
        // The first outline row has to agree with v0 in draw.
        writePlane(outlinePlane, planeHeight + PLANE_GAP);
    }
    auto* texture = new Texture2D();
    if (texture->initWithData(rgba.data(), rgba.size(), Texture2D::PixelFormat::RGBA8888, width, height,
                              true)) {
        // Takes over the reference that new gave, so there is no extra retain; the failure branch
        // releases it instead.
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
    // Lines were already aligned within the block when the texture was built; this aligns the
    // block within the content box. A block of 75 centred in 200 starts at 62.
    float x = 0.0f;
    if (_hAlignment == TextHAlignment::CENTER) {
        x = std::floor((_contentSize.width - w) * 0.5f);
    } else if (_hAlignment == TextHAlignment::RIGHT) {
        x = _contentSize.width - w;
    }
    // y runs upwards from the bottom of the box, so top alignment is the full difference in
    // height.
    float y = _contentSize.height - h;
    if (_vAlignment == TextVAlignment::CENTER) {
        y = std::floor((_contentSize.height - h) * 0.5f);
    } else if (_vAlignment == TextVAlignment::BOTTOM) {
        y = 0.0f;
    }
    const float textureHeight = float(texture->getPixelsHigh());
    // The share of the texture one plane covers: 40 of 82 rows is about 0.49, and 1 without an
    // outline.
    const float planeV = h / textureHeight;
    // The node's displayed colour tints the fill but not the outline; the displayed opacity is
    // applied to both when premultiplying.
    const Color4B fill(static_cast<uint8_t>(_textColor.r * _displayedColor.r / 255),
                       static_cast<uint8_t>(_textColor.g * _displayedColor.g / 255),
                       static_cast<uint8_t>(_textColor.b * _displayedColor.b / 255), _textColor.a);
    size_t count = 0;
    // The outline quad goes in first so the fill is drawn over it. With planes of 40 rows its v0
    // is 42 / 82.
    if (_config.outlineSize > 0) {
        const float v0 = (h + float(PLANE_GAP)) / textureHeight;
        quads::setRect(_quads[count++], transform, x, y, w, h, 0.0f, v0, 1.0f, v0 + planeV,
                       quads::premultiplied(_outlineColor, _displayedOpacity));
    }
    quads::setRect(_quads[count++], transform, x, y, w, h, 0.0f, 0.0f, 1.0f, planeV,
                   quads::premultiplied(fill, _displayedOpacity));
    _command.init(_globalZOrder, texture, inheritedProgramState(this), BlendFunc::ALPHA_PREMULTIPLIED, _quads,
                  count);
    // The renderer is handed the command's address, so the command is a member and not a local
    // that would be gone when the queue is rendered.
    renderer->addCommand(&_command);
}

}  // namespace engine

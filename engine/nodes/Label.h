// A text label drawn from TrueType fonts (FreeType): UTF-8 text, a box with line wrapping and alignment,
// line height, text colour and an outline. Each character comes from the first of the label's fonts that has
// it: its own font, then the fallback fonts, each loaded when a character first needs it. A font that is
// missing or unreadable is replaced by the default (system) font at the same size, with one log line; a
// character no font has is logged once per process.
// The laid-out text is rasterised into one texture per label (fill coverage, plus the outline's below it),
// rebuilt only when the text, font, size, outline width, box, line height or horizontal alignment change;
// colours and opacity only change vertex colours.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/LineBreaker.h"
#include "engine/render/RenderCommand.h"
#include "engine/scene/Node.h"

namespace engine {

class FontFace;
class Texture2D;

enum class TextHAlignment { LEFT = 0, CENTER = 1, RIGHT = 2 };
enum class TextVAlignment { TOP = 0, CENTER = 1, BOTTOM = 2 };

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.0f;
    // Outline width in pixels; 0 for none, at most Label::MAX_OUTLINE_SIZE.
    int outlineSize = 0;
};

class Label : public Node {
  public:
    // Largest texture side a label draws; text that would need more is laid out but not drawn (logged).
    static constexpr int MAX_TEXTURE_SIDE = 4096;
    // Outline widths are clamped to 0..MAX_OUTLINE_SIZE pixels.
    static constexpr int MAX_OUTLINE_SIZE = 64;

    // `dimensions` is the box: a width > 0 wraps lines at it, a height > 0 fixes the height (text that does
    // not fit overflows the box, placed by the vertical alignment). Zero sides follow the text.
    static Label* createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    // `fontName` is used when it names a font file that exists; otherwise the system font path.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    // The default font: system-font labels use it, and labels whose own font cannot be used draw with it (the
    // host sets the device's; the default is WenQuanYi Zen Hei, which covers Latin and Chinese).
    static void setSystemFontPath(const std::string& path);
    static const std::string& getSystemFontPath();
    // Fonts asked, in order, for the characters a label's own font lacks (the default: WenQuanYi Zen Hei,
    // then DejaVu Sans). Paths that cannot be loaded are skipped. Labels made afterwards use the new list.
    static void setFallbackFontPaths(std::vector<std::string> paths);
    static const std::vector<std::string>& getFallbackFontPaths();
    // Back to the default fonts, and every missing character is reported again once: as at program start.
    // The game never calls it; the test support does before each test.
    static void resetFontSettings();

    ENGINE_CREATE_FUNC(Label)
    bool init() override;
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // Characters drawn (those some font has, without line breaks).
    size_t getGlyphCount() const { return _glyphCount; }
    // Number of laid-out lines (0 for an empty label).
    size_t getLineCount() const { return _lines.size(); }

    // Font, size and outline width at once. False (logged) when the font cannot be used: the label then draws
    // with the default font at the same size. The config keeps the font asked for.
    bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return _config; }
    // False only when neither the label's font, the default font nor any fallback font can be loaded.
    bool hasFont() const { return !_fonts.empty() && _fonts.front().face != nullptr; }

    // The fill colour (straight alpha). The node colour (setColor) multiplies it; the outline keeps its own.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    // An outline of `outlineSize` pixels around every glyph (at most MAX_OUTLINE_SIZE); a size <= 0 removes
    // it.
    void enableOutline(const Color4B& outlineColor, int outlineSize = 1);
    void disableOutline() { enableOutline(_outlineColor, 0); }
    const Color4B& getOutlineColor() const { return _outlineColor; }

    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    void setAlignment(TextHAlignment h, TextVAlignment v);

    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    void setMaxLineWidth(float width) { setDimensions(width, _dimensions.height); }
    // Baseline-to-baseline distance; <= 0 restores the font's own.
    void setLineHeight(float height);
    float getLineHeight() const;

    // The label's texture (built now if needed); null when there is nothing to draw.
    Texture2D* getTexture();
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

  protected:
    Label();

  private:
    // One of the label's fonts: the first is loaded at once, the fallbacks when a character first needs them.
    struct FontSlot {
        std::string path;
        std::shared_ptr<FontFace> face;
        bool tried = false;
    };

    // Fills _fonts; false when the label's own font cannot be used.
    bool loadFonts();
    // The face of slot `index`, loading a fallback on first use; null when it cannot be loaded or is the
    // face of an earlier slot.
    FontFace* fontAt(size_t index);
    void relayout();
    // The characters with their glyphs, each from the first font that has it; marks the fonts used.
    std::vector<ShapedChar> shape(const std::vector<char32_t>& codes, int pixelSize,
                                  std::vector<bool>& usedFonts);
    void rebuildTexture();

    std::string _text;
    TTFConfig _config;
    // The label's own font (or the default in its place) first, then the fallback fonts as the list stood
    // when the font was set.
    std::vector<FontSlot> _fonts;
    Color4B _textColor = Color4B::WHITE;
    Color4B _outlineColor = Color4B::BLACK;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    Size _dimensions;
    float _lineHeightOverride = 0.0f;

    // Layout (recomputed eagerly so the content size is always right).
    std::vector<TextLine> _lines;
    size_t _glyphCount = 0;
    float _ascender = 0.0f;
    float _fontLineHeight = 0.0f;
    int _bitmapWidth = 0;  // pixels of the text block, outline margin included
    int _bitmapHeight = 0;

    // Drawing (built lazily).
    Texture2D* _texture = nullptr;
    bool _textureDirty = false;
    bool _tooLargeLogged = false;
    Quad _quads[2];
    QuadCommand _command;
};

}  // namespace engine

// A text label drawn from a TrueType font (FreeType): UTF-8 text, a box with line wrapping and alignment,
// line height, text colour and an outline. The laid-out text is rasterised into one texture per label (fill
// coverage, plus the outline's below it), rebuilt only when the text, font, size, outline width, box, line
// height or horizontal alignment change; colours and opacity only change vertex colours.
// A font that is missing or unreadable logs one line and leaves the label empty (no glyphs, still a node).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/RenderCommand.h"
#include "engine/scene/Node.h"

namespace engine {

class FontFace;
class Texture2D;
struct GlyphBitmap;

enum class TextHAlignment { LEFT = 0, CENTER = 1, RIGHT = 2 };
enum class TextVAlignment { TOP = 0, CENTER = 1, BOTTOM = 2 };

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.0f;
    // Outline width in pixels; 0 for none.
    int outlineSize = 0;
};

class Label : public Node {
  public:
    // Largest texture side a label draws; text that would need more is laid out but not drawn (logged).
    static constexpr int MAX_TEXTURE_SIDE = 4096;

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
    // The font file of system-font labels (the host sets the device's; the default is DejaVu Sans).
    static void setSystemFontPath(const std::string& path);
    static const std::string& getSystemFontPath();

    ENGINE_CREATE_FUNC(Label)
    bool init() override;
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // Characters drawn (those the font has, without line breaks).
    size_t getGlyphCount() const { return _glyphs.size(); }
    // Number of laid-out lines (0 for an empty label).
    size_t getLineCount() const { return _lineCount; }

    // Font, size and outline width at once; logs and empties the label when the font cannot be loaded.
    bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return _config; }
    // False when the label has no usable font.
    bool hasFont() const { return _font != nullptr; }

    // The fill colour (straight alpha). The node colour (setColor) multiplies it; the outline keeps its own.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    // An outline of `outlineSize` pixels around every glyph; a size <= 0 removes it.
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
    struct PlacedGlyph {
        const GlyphBitmap* fill = nullptr;
        const GlyphBitmap* outline = nullptr;
        float x = 0.0f;  // pen position on its line
        size_t line = 0;
    };

    void relayout();
    void rebuildTexture();

    std::string _text;
    TTFConfig _config;
    std::shared_ptr<FontFace> _font;
    Color4B _textColor = Color4B::WHITE;
    Color4B _outlineColor = Color4B::BLACK;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    Size _dimensions;
    float _lineHeightOverride = 0.0f;

    // Layout (recomputed eagerly so the content size is always right).
    std::vector<PlacedGlyph> _glyphs;
    std::vector<float> _lineWidths;
    size_t _lineCount = 0;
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

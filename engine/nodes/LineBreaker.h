// Greedy line breaking for labels: characters already shaped (their glyphs picked from the label's fonts,
// kerning known) are placed on lines no wider than a limit, breaking after a space, around characters that
// break anywhere (CJK), else before the character that overflows. Pure layout: no fonts are read, no GL.
#pragma once

#include <vector>

namespace engine {

struct GlyphBitmap;

// One character ready to place. A line break has no glyphs.
struct ShapedChar {
    const GlyphBitmap* fill = nullptr;
    const GlyphBitmap* outline = nullptr;
    // Kerning towards the character before it (0 when that one comes from another font).
    float kerning = 0.0f;
    bool space = false;
    bool breaksAnywhere = false;
    bool newline = false;
};

// One glyph on its line: its bitmaps and its pen position from the line's start.
struct PlacedGlyph {
    const GlyphBitmap* fill = nullptr;
    const GlyphBitmap* outline = nullptr;
    float x = 0.0f;
};

// One laid-out line: its glyphs left to right and its width (the right edge of its last inked glyph's
// advance; spaces do not widen a line).
struct TextLine {
    std::vector<PlacedGlyph> glyphs;
    float width = 0.0f;
};

// Whether a line may start or end anywhere around `code` (CJK ideographs, kana, hangul, full-width forms).
bool breaksAnywhere(char32_t code);

// The lines of `chars`. `maxWidth` > 0 wraps; 0 breaks only at line breaks. Always at least one line.
std::vector<TextLine> breakLines(const std::vector<ShapedChar>& chars, float maxWidth);

}  // namespace engine

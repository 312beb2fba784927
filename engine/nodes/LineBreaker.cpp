// The label's line breaker (see LineBreaker.h). A wrap moves the glyphs after the line's last break
// opportunity to a new line, shifted to its start; with no opportunity the overflowing character starts the
// new line alone.
#include "engine/nodes/LineBreaker.h"

#include <algorithm>

#include "engine/nodes/FontFace.h"

namespace engine {
namespace {

// Slack for rounding when a glyph ends exactly at the limit.
constexpr float FIT_SLACK = 0.01f;

float widthOf(const std::vector<PlacedGlyph>& glyphs) {
    float width = 0.0f;
    for (const PlacedGlyph& glyph : glyphs) {
        if (glyph.fill->width > 0) {
            width = std::max(width, glyph.x + glyph.fill->advance);
        }
    }
    return width;
}

}  // namespace

bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

std::vector<TextLine> breakLines(const std::vector<ShapedChar>& chars, float maxWidth) {
    std::vector<TextLine> lines(1);
    size_t breakAt = 0;  // glyphs of the current line before its last break opportunity (0: none)
    float pen = 0.0f;
    for (const ShapedChar& c : chars) {
        if (c.newline) {
            lines.emplace_back();
            breakAt = 0;
            pen = 0.0f;
            continue;
        }
        std::vector<PlacedGlyph>* line = &lines.back().glyphs;
        float x = line->empty() ? 0.0f : pen + c.kerning;
        if (maxWidth > 0.0f && !c.space && !line->empty() && x + c.fill->advance > maxWidth + FIT_SLACK) {
            const size_t moveFrom = breakAt > 0 ? breakAt : line->size();
            TextLine next;
            next.glyphs.assign(line->begin() + static_cast<std::ptrdiff_t>(moveFrom), line->end());
            line->resize(moveFrom);
            pen = 0.0f;
            if (!next.glyphs.empty()) {
                const float shift = next.glyphs.front().x;
                for (PlacedGlyph& glyph : next.glyphs) {
                    glyph.x -= shift;
                }
                pen = next.glyphs.back().x + next.glyphs.back().fill->advance;
            }
            lines.push_back(std::move(next));
            line = &lines.back().glyphs;
            breakAt = 0;
            x = line->empty() ? 0.0f : pen + c.kerning;
        }
        if (c.breaksAnywhere && !line->empty()) {
            breakAt = line->size();
        }
        line->push_back(PlacedGlyph{c.fill, c.outline, x});
        pen = x + c.fill->advance;
        if (c.space || c.breaksAnywhere) {
            breakAt = line->size();
        }
    }
    for (TextLine& line : lines) {
        line.width = widthOf(line.glyphs);
    }
    return lines;
}

}  // namespace engine

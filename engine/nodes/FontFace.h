// A TrueType font loaded through FreeType, shared by the identity of its file (the same file under any name
// is one face, for every size and outline), that rasterises glyphs at a pixel size, with or without an
// outline, and keeps what it rasterised. FreeType reads the face from the file's mapped pages, so a font
// costs the pages it reads, not its size, and is read once. Engine thread only. Glyph pointers stay valid
// until purgeCache(); labels re-fetch them on every layout, so they never keep one across a purge.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class MappedFile;

// One rasterised glyph: 8-bit coverage rows from the top, placed relative to the pen on the baseline.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // from the pen to the bitmap's left edge
    int top = 0;   // from the baseline up to the bitmap's top edge
    float advance = 0.0f;
    std::vector<uint8_t> coverage;
};

class FontFace {
  public:
    struct Metrics {
        float ascender = 0.0f;    // above the baseline
        float descender = 0.0f;   // below the baseline (negative)
        float lineHeight = 0.0f;  // baseline to baseline
    };

    // Font sizes are whole pixels in this range.
    static constexpr int MIN_PIXEL_SIZE = 1;
    static constexpr int MAX_PIXEL_SIZE = 512;

    // The face of the font file `name` (resolved through the file utilities), loaded on first use of that
    // file. Null when the file is missing or is not a font; `error` (when given) then says which.
    static std::shared_ptr<FontFace> load(const std::string& name, std::string* error = nullptr);
    // Faces loaded and not purged (for tests and measurements).
    static size_t getLoadedCount();
    // Drops every loaded face and its glyphs (faces in use by labels stay alive until they let go).
    static void purgeCache();

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& getPath() const { return _path; }
    Metrics getMetrics(int pixelSize);
    // Whether the font maps `code` to a glyph (no rasterising).
    bool hasGlyph(char32_t code) const;
    // The glyph of `code` with the outline grown by `outline` pixels (0: the plain glyph). Null when the font
    // has no glyph for it.
    const GlyphBitmap* getGlyph(char32_t code, int pixelSize, int outline);
    // Horizontal kerning between two characters, in pixels (0 when the font has none).
    float getKerning(char32_t left, char32_t right, int pixelSize);

  private:
    FontFace() = default;
    bool open(const std::string& path, std::shared_ptr<const MappedFile> file, std::string* error);
    bool setPixelSize(int pixelSize);
    bool rasterise(unsigned glyphIndex, int outline, GlyphBitmap& out);

    std::string _path;
    std::shared_ptr<const MappedFile> _file;  // FreeType reads the face from these bytes while it lives
    void* _face = nullptr;                    // FT_Face
    void* _stroker = nullptr;                 // FT_Stroker, made on first outline
    int _currentSize = 0;
    // Null entries remember characters the font has no glyph for.
    std::unordered_map<uint64_t, std::unique_ptr<GlyphBitmap>> _glyphs;
};

}  // namespace engine

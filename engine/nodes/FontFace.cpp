// FreeType faces by file identity and their rasterised glyphs. The FreeType library handle lives for the
// whole process (faces are closed before it would be); each face reads from its file's mapped bytes, held as
// long as the face; outlines are stroked with FT_Stroker around the glyph's outline, so an outlined glyph
// covers the plain one grown by the outline width.
#include "engine/nodes/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cstring>

#include "engine/platform/MappedFile.h"
#include "engine/render/AssetFile.h"

namespace engine {
namespace {

// Opens each font file once as a shared FreeType face and turns characters into cached coverage
// bitmaps. load resolves a name to a path, looks its file identity up in a process-wide map and,
// on a miss, maps the file and has open build a face over the bytes. Each face keeps its own glyph
// map, so getGlyph rasterises only what it has not met before. The pixel size is state on the
// FreeType face, so metrics, kerning and rasterising select it through setPixelSize before they
// read anything.
FT_Library library() {
    static FT_Library handle = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) {
            // The static keeps this null, so a failed start is not tried again and open reports it
            // for every font.
            made = nullptr;
        }
        return made;
    }();
    return handle;
}

std::unordered_map<FileIdentity, std::shared_ptr<FontFace>, FileIdentityHash>& faces() {
    static std::unordered_map<FileIdentity, std::shared_ptr<FontFace>, FileIdentityHash> cache;
    return cache;
}

uint64_t glyphKey(uint32_t glyphIndex, int pixelSize, int outline) {
    // Glyph index in the upper 32 bits, then 16 bits of pixel size and 16 of outline: index 5 at
    // 24 pixels with outline 2 gives 0x500180002.
    return (uint64_t(glyphIndex) << 32) | (uint64_t(uint32_t(pixelSize) & 0xFFFFu) << 16) |
           (uint64_t(uint32_t(outline) & 0xFFFFu));
}

void copyBitmap(const FT_Bitmap& bitmap, int left, int top, float advance, GlyphBitmap& out) {
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = left;
    out.top = top;
    out.advance = advance;
    out.coverage.assign(size_t(out.width) * size_t(out.height), 0);
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || !bitmap.buffer) {
        return;  // an empty glyph (a space) or a mode we did not ask for: no coverage
    }
    for (int y = 0; y < out.height; ++y) {
        // The pitch is the byte step between FreeType's rows and can differ from the width, so
        // rows are copied one by one into tightly packed coverage.
        const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
        std::memcpy(out.coverage.data() + size_t(y) * size_t(out.width), row, size_t(out.width));
    }
}

}  // namespace

std::shared_ptr<FontFace> FontFace::load(const std::string& name, std::string* error) {
    const std::string path = resolveAssetPath(name);
    if (path.empty()) {
        if (error) {
            *error = "no such file";
        }
        return nullptr;
    }
    const FileIdentity identity = FileIdentity::of(path);
    auto found = faces().find(identity);
    // An identity that is not valid never counts as a match; the file is then opened afresh.
    if (identity.isValid() && found != faces().end()) {
        return found->second;
    }
    std::shared_ptr<const MappedFile> file = MappedFile::open(path);
    if (!file || file->size() == 0) {
        if (error) {
            *error = "the file cannot be read";
        }
        return nullptr;
    }
    std::shared_ptr<FontFace> face(new FontFace());
    if (!face->open(path, file, error)) {
        return nullptr;
    }
    // Stored only after open succeeded, so a failed load is tried again next time. The key comes
    // from the mapped file, whose bytes the face reads.
    faces()[file->getIdentity()] = face;
    return face;
}

void FontFace::purgeCache() {
    // A face still held elsewhere is no longer found here, so the next load of its file opens a
    // second one.
    faces().clear();
}

size_t FontFace::getLoadedCount() {
    return faces().size();
}

// Both handles are released in the body, before the member _file lets go of the bytes FreeType
// reads. Either is null if it was never made.
FontFace::~FontFace() {
    if (_stroker) {
        FT_Stroker_Done(static_cast<FT_Stroker>(_stroker));
    }
    if (_face) {
        FT_Done_Face(static_cast<FT_Face>(_face));
    }
}

bool FontFace::open(const std::string& path, std::shared_ptr<const MappedFile> file, std::string* error) {
    if (!library()) {
        if (error) {
            *error = "FreeType could not be started";
        }
        return false;
    }
    _path = path;
    // Kept before the face is made, because FT_New_Memory_Face does not copy the bytes.
    _file = std::move(file);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library(), _file->data(), static_cast<FT_Long>(_file->size()), 0, &face) != 0) {
        if (error) {
            *error = "the file is not a font FreeType can read";
        }
        return false;
    }
    if (!FT_IS_SCALABLE(face) || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        // _face is not set yet, so the destructor would not close this face.
        FT_Done_Face(face);
        if (error) {
            *error = "the font is not a scalable font with a Unicode character map";
        }
        return false;
    }
    _face = face;
    return true;
}

bool FontFace::setPixelSize(int pixelSize) {
    pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    // _currentSize starts at 0, below the smallest size, so the first call always reaches
    // FreeType. A failure leaves it unchanged.
    if (pixelSize == _currentSize) {
        return true;
    }
    if (FT_Set_Pixel_Sizes(static_cast<FT_Face>(_face), 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        return false;
    }
    _currentSize = pixelSize;
    return true;
}

FontFace::Metrics FontFace::getMetrics(int pixelSize) {
    Metrics metrics;
    if (!setPixelSize(pixelSize)) {
        return metrics;
    }
    const FT_Size_Metrics& m = static_cast<FT_Face>(_face)->size->metrics;
    // FreeType gives these in 1/64 pixel: 1216 becomes 19.0.
    metrics.ascender = static_cast<float>(m.ascender) / 64.0f;
    metrics.descender = static_cast<float>(m.descender) / 64.0f;
    metrics.lineHeight = static_cast<float>(m.height) / 64.0f;
    return metrics;
}

bool FontFace::hasGlyph(char32_t code) const {
    // FreeType returns index 0 for a character the font does not map.
    return FT_Get_Char_Index(static_cast<FT_Face>(_face), static_cast<FT_ULong>(code)) != 0;
}

const GlyphBitmap* FontFace::getGlyph(char32_t code, int pixelSize, int outline) {
    FT_Face face = static_cast<FT_Face>(_face);
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
    // Clamped before the key is built, so sizes 0 and 1 share one entry. The key holds the glyph
    // index, so characters mapped to the same glyph share a bitmap too.
    pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    outline = std::max(0, outline);
    const uint64_t key = glyphKey(index, pixelSize, outline);
    auto found = _glyphs.find(key);
    if (found != _glyphs.end()) {
        return found->second.get();
    }
    std::unique_ptr<GlyphBitmap> glyph;
    if (index != 0 && setPixelSize(pixelSize)) {
        glyph = std::make_unique<GlyphBitmap>();
        if (!rasterise(index, outline, *glyph)) {
            glyph.reset();
        }
    }
    // A null result is stored as well, so a failure is not repeated. The map owns bitmaps by
    // pointer, which keeps their addresses when it grows.
    return _glyphs.emplace(key, std::move(glyph)).first->second.get();
}

bool FontFace::rasterise(unsigned glyphIndex, int outline, GlyphBitmap& out) {
    FT_Face face = static_cast<FT_Face>(_face);
    // The stroker needs vector outlines, so embedded bitmaps are refused for an outlined glyph.
    if (FT_Load_Glyph(face, glyphIndex, outline > 0 ? FT_LOAD_NO_BITMAP : FT_LOAD_DEFAULT) != 0) {
        return false;
    }
    // Taken before any stroking, so an outlined glyph moves the pen as far as the plain one.
    const float advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    if (outline == 0) {
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
            return false;
        }
        copyBitmap(face->glyph->bitmap, face->glyph->bitmap_left, face->glyph->bitmap_top, advance, out);
        return true;
    }
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return false;
    }
    if (!_stroker) {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(library(), &stroker) != 0) {
            return false;
        }
        _stroker = stroker;
    }
    FT_Stroker stroker = static_cast<FT_Stroker>(_stroker);
    // The radius is in 1/64 pixel: an outline of 2 is passed as 128.
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outline) * 64, FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) {
        return false;
    }
    // Each call replaces the glyph and destroys its source when it succeeds, and leaves the
    // pointer alone when it fails, so the single FT_Done_Glyph below frees whichever is left.
    bool ok = FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1) == 0 &&
              FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0;
    if (ok) {
        FT_BitmapGlyph bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
        copyBitmap(bitmapGlyph->bitmap, bitmapGlyph->left, bitmapGlyph->top, advance, out);
    }
    FT_Done_Glyph(glyph);
    return ok;
}

float FontFace::getKerning(char32_t left, char32_t right, int pixelSize) {
    FT_Face face = static_cast<FT_Face>(_face);
    if (!FT_HAS_KERNING(face) || !setPixelSize(pixelSize)) {
        return 0.0f;
    }
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                       FT_KERNING_DEFAULT, &delta) != 0) {
        return 0.0f;
    }
    // Also in 1/64 pixel: -64 pulls the pair one pixel closer.
    return static_cast<float>(delta.x) / 64.0f;
}

}  // namespace engine

// Writes the fuzz seeds that are binary files, made by our own encoders, so that none is committed:
// pictures (PNG with and without alpha, baseline and progressive JPEG) and a small TrueType font of three
// glyphs. Usage: make_fuzz_seeds <folder>; the seeds go to <folder>/picture and <folder>/font.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/testing/ProgressiveJpeg.h"

namespace {

using Bytes = std::vector<uint8_t>;

void put16(Bytes& out, unsigned value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

void put32(Bytes& out, uint32_t value) {
    put16(out, value >> 16);
    put16(out, value & 0xFFFF);
}

// A simple glyph: one closed contour of on-curve points, coordinates in font units.
Bytes glyph(const std::vector<std::pair<int, int>>& points) {
    Bytes out;
    int xMin = points[0].first, xMax = xMin, yMin = points[0].second, yMax = yMin;
    for (const auto& [x, y] : points) {
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
        yMin = std::min(yMin, y);
        yMax = std::max(yMax, y);
    }
    put16(out, 1);  // one contour
    for (int v : {xMin, yMin, xMax, yMax}) {
        put16(out, static_cast<unsigned>(v) & 0xFFFF);
    }
    put16(out, static_cast<unsigned>(points.size() - 1));  // its last point
    put16(out, 0);                                         // no instructions
    out.insert(out.end(), points.size(), 0x01);            // on curve, full 16-bit deltas
    for (int axis = 0; axis < 2; ++axis) {
        int previous = 0;
        for (const auto& point : points) {
            const int value = axis == 0 ? point.first : point.second;
            put16(out, static_cast<unsigned>(value - previous) & 0xFFFF);
            previous = value;
        }
    }
    if (out.size() % 2 != 0) {
        out.push_back(0);
    }
    return out;
}

// The glyphs .notdef (empty), "A" (a square) and "V" (a triangle), a character map for A and V, and a kerning
// pair A V.
Bytes threeGlyphFont() {
    const Bytes square = glyph({{50, 0}, {50, 700}, {550, 700}, {550, 0}});
    const Bytes triangle = glyph({{50, 700}, {300, 0}, {550, 700}});
    std::vector<std::pair<std::string, Bytes>> tables;

    Bytes cmap;
    put16(cmap, 0);
    put16(cmap, 1);
    put16(cmap, 3);  // Windows, Unicode BMP
    put16(cmap, 1);
    put32(cmap, 12);
    const unsigned starts[] = {0x41, 0x56, 0xFFFF};
    const unsigned deltas[] = {(1u - 0x41u) & 0xFFFF, (2u - 0x56u) & 0xFFFF, 1};
    put16(cmap, 4);
    put16(cmap, 40);
    put16(cmap, 0);
    for (unsigned v : {6u, 4u, 1u, 2u}) {  // segments times 2, search range, entry selector, range shift
        put16(cmap, v);
    }
    for (unsigned v : starts) {
        put16(cmap, v);  // end codes
    }
    put16(cmap, 0);
    for (unsigned v : starts) {
        put16(cmap, v);
    }
    for (unsigned v : deltas) {
        put16(cmap, v);
    }
    for (int i = 0; i < 3; ++i) {
        put16(cmap, 0);
    }
    tables.emplace_back("cmap", cmap);

    Bytes glyf = square;
    glyf.insert(glyf.end(), triangle.begin(), triangle.end());
    tables.emplace_back("glyf", glyf);

    Bytes head;
    put32(head, 0x00010000);
    put32(head, 0x00010000);
    put32(head, 0);
    put32(head, 0x5F0F3CF5);
    put16(head, 0x000B);
    put16(head, 1000);
    for (int i = 0; i < 16; ++i) {
        head.push_back(0);  // created and modified
    }
    for (unsigned v :
         {0u, 0u, 600u, 700u, 0u, 8u, 2u, 0u, 0u}) {  // box, style, smallest size, hint, loca, data
        put16(head, v);
    }
    tables.emplace_back("head", head);

    Bytes hhea;
    put32(hhea, 0x00010000);
    for (unsigned v : {800u, 0xFF38u, 0u, 600u, 0u, 0u, 550u, 1u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 3u}) {
        put16(hhea, v);
    }
    tables.emplace_back("hhea", hhea);

    Bytes hmtx;
    for (unsigned v : {500u, 0u, 600u, 50u, 600u, 50u}) {
        put16(hmtx, v);
    }
    tables.emplace_back("hmtx", hmtx);

    Bytes kern;
    for (unsigned v : {0u, 1u, 0u, 20u, 0x0001u, 1u, 6u, 0u, 0u, 1u, 2u, 0xFFB0u}) {
        put16(kern, v);
    }
    tables.emplace_back("kern", kern);

    Bytes loca;
    for (size_t offset : {size_t{0}, size_t{0}, square.size(), glyf.size()}) {
        put16(loca, static_cast<unsigned>(offset / 2));
    }
    tables.emplace_back("loca", loca);

    Bytes maxp;
    put32(maxp, 0x00010000);
    for (unsigned v : {3u, 4u, 1u, 0u, 0u, 2u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u}) {
        put16(maxp, v);
    }
    tables.emplace_back("maxp", maxp);

    // The offset table, the table records (sorted by tag, as above), then the tables on 4-byte bounds.
    Bytes font;
    put32(font, 0x00010000);
    for (unsigned v : {static_cast<unsigned>(tables.size()), 128u, 3u, 0u}) {
        put16(font, v);
    }
    uint32_t offset = static_cast<uint32_t>(12 + 16 * tables.size());
    Bytes body;
    for (const auto& [tag, data] : tables) {
        uint32_t sum = 0;
        Bytes padded = data;
        padded.resize((data.size() + 3) / 4 * 4, 0);
        for (size_t i = 0; i < padded.size(); i += 4) {
            sum += (uint32_t(padded[i]) << 24) | (uint32_t(padded[i + 1]) << 16) |
                   (uint32_t(padded[i + 2]) << 8) | padded[i + 3];
        }
        font.insert(font.end(), tag.begin(), tag.end());
        put32(font, sum);
        put32(font, offset);
        put32(font, static_cast<uint32_t>(data.size()));
        body.insert(body.end(), padded.begin(), padded.end());
        offset += static_cast<uint32_t>(padded.size());
    }
    font.insert(font.end(), body.begin(), body.end());
    return font;
}

bool write(const std::string& path, const Bytes& bytes) {
    if (!engine::FileUtils::writeBytesAtomically(bytes.data(), bytes.size(), path)) {
        std::fprintf(stderr, "make_fuzz_seeds: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <folder>\n");
        return 2;
    }
    const std::string root = std::string(argv[1]) + "/";
    std::filesystem::create_directories(root + "picture");
    std::filesystem::create_directories(root + "font");

    // 8 x 6 with every kind of alpha and a gradient of colours.
    Bytes pixels;
    for (int i = 0; i < 8 * 6; ++i) {
        pixels.insert(pixels.end(),
                      {static_cast<uint8_t>(i * 5), static_cast<uint8_t>(255 - i * 5),
                       static_cast<uint8_t>(i * 37), static_cast<uint8_t>(i % 4 == 0 ? 0 : i * 5)});
    }
    engine::Image image;
    image.initWithRawData(pixels.data(), pixels.size(), 8, 6);
    Bytes rgba, rgb, jpeg;
    bool ok = image.encodePNG(rgba, true) && image.encodePNG(rgb, false) && image.encodeJPEG(jpeg, 75);
    ok = ok && write(root + "picture/rgba.png", rgba) && write(root + "picture/rgb.png", rgb) &&
         write(root + "picture/baseline.jpg", jpeg) &&
         write(root + "picture/progressive.jpg", engine::testing::progressiveJpeg({24, 16, 3, 2})) &&
         write(root + "picture/grey_progressive.jpg", engine::testing::progressiveJpeg({16, 8, 1, 1})) &&
         write(root + "font/three_glyphs.ttf", threeGlyphFont());
    return ok ? 0 : 1;
}

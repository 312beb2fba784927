// libFuzzer target for fonts: any bytes, as a font file, are loaded through FreeType or refused; a face that
// loads gives its metrics, glyphs (plain and outlined, at two sizes) and kerning without reading past its
// bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/nodes/FontFace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    const std::string path = fuzz::scratchFolder() + "font.ttf";
    fuzz::writeInput(path, data, size);
    std::shared_ptr<engine::FontFace> face = engine::FontFace::load(path);
    if (face != nullptr) {
        for (int pixelSize : {12, 48}) {
            face->getMetrics(pixelSize);
            for (char32_t code : {U'A', U'g', U' ', U'\u516c', U'\U0001F600'}) {
                if (face->hasGlyph(code)) {
                    face->getGlyph(code, pixelSize, 0);
                    face->getGlyph(code, pixelSize, 2);
                }
            }
            face->getKerning(U'A', U'V', pixelSize);
        }
    }
    face.reset();
    engine::FontFace::purgeCache();  // the next input is read afresh from the same path
    return 0;
}

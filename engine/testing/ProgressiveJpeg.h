// Progressive JPEG files written byte by byte, for tests and fuzz seeds that need shapes our encoder does not
// make: every block is flat grey (each DC difference and each AC band codes as the one-bit symbol 0), so a
// file of any size is mostly zero bytes, and a scan can be repeated at will. Header only.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::testing {

struct ProgressiveJpeg {
    int width = 8;
    int height = 8;
    int components = 1;  // 1 (grey) or 3, each sampled 1x1
    // AC scans of the first component after the DC scan (each codes all 63 bands as an end of block).
    int acScans = 0;
};

inline std::vector<uint8_t> progressiveJpeg(const ProgressiveJpeg& shape) {
    std::vector<uint8_t> out = {0xFF, 0xD8};
    auto segment = [&out](uint8_t marker, const std::vector<uint8_t>& body) {
        const size_t length = body.size() + 2;
        out.insert(out.end(),
                   {0xFF, marker, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)});
        out.insert(out.end(), body.begin(), body.end());
    };
    std::vector<uint8_t> quant = {0x00};
    quant.resize(65, 1);
    segment(0xDB, quant);
    std::vector<uint8_t> frame = {8,
                                  static_cast<uint8_t>(shape.height >> 8),
                                  static_cast<uint8_t>(shape.height),
                                  static_cast<uint8_t>(shape.width >> 8),
                                  static_cast<uint8_t>(shape.width),
                                  static_cast<uint8_t>(shape.components)};
    for (int c = 1; c <= shape.components; ++c) {
        frame.insert(frame.end(), {static_cast<uint8_t>(c), 0x11, 0x00});
    }
    segment(0xC2, frame);
    // One code of one bit ("0") for the symbol 0, in the DC table 0 and the AC table 0.
    for (uint8_t table : {0x00, 0x10}) {
        std::vector<uint8_t> huffman = {table, 1};
        huffman.resize(17, 0);
        huffman.push_back(0x00);
        segment(0xC4, huffman);
    }
    const size_t blocks =
        static_cast<size_t>((shape.width + 7) / 8) * static_cast<size_t>((shape.height + 7) / 8);
    auto scanData = [&out](size_t bits) {
        out.insert(out.end(), bits / 8, 0x00);
        if (bits % 8 != 0) {
            out.push_back(static_cast<uint8_t>(0xFF >> (bits % 8)));  // padded with one bits
        }
    };
    std::vector<uint8_t> dcScan = {static_cast<uint8_t>(shape.components)};
    for (int c = 1; c <= shape.components; ++c) {
        dcScan.insert(dcScan.end(), {static_cast<uint8_t>(c), 0x00});
    }
    dcScan.insert(dcScan.end(), {0, 0, 0x00});
    segment(0xDA, dcScan);
    scanData(blocks * static_cast<size_t>(shape.components));
    for (int i = 0; i < shape.acScans; ++i) {
        segment(0xDA, {1, 1, 0x00, 1, 63, 0x00});
        scanData(blocks);
    }
    out.insert(out.end(), {0xFF, 0xD9});
    return out;
}

}  // namespace engine::testing

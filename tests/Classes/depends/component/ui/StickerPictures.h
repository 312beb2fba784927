// Pictures the sticker tests draw with, written as PNG files into the test engine's writable folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/Image.h"
#include "engine/testing/TestEngine.h"

namespace sticker_pictures {

// A w by h picture whose pixel (x, y), counted from the top left, is `colourAt(x, y)`; answers its path.
inline std::string write(const engine::testing::TestEngine& engine, const std::string& name, int w, int h,
                         const std::function<engine::Color4B(int, int)>& colourAt) {
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const engine::Color4B c = colourAt(x, y);
            bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
        }
    }
    engine::Image image;
    EXPECT_TRUE(image.initWithRawData(bytes.data(), bytes.size(), w, h));
    const std::string path = engine.writablePath() + name;
    EXPECT_TRUE(image.saveToFile(path, false));
    return path;
}

inline std::string solid(const engine::testing::TestEngine& engine, const std::string& name, int w, int h,
                         const engine::Color4B& colour) {
    return write(engine, name, w, h, [colour](int, int) { return colour; });
}

}  // namespace sticker_pictures

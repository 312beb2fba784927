// Test helper: writes small GIF files with giflib's encoder (a 4-colour palette, per-frame rectangles,
// delays, disposal and transparent index), so the decoder and the sprites are tested on real files. Header
// only.
#pragma once

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "component/extend/gif/Bitmap.h"

namespace gif_test {

// Palette of 4: 0 black, 1 red, 2 green, 3 blue.
inline const Rgba BLACK(255, 0, 0, 0), RED(255, 255, 0, 0), GREEN(255, 0, 255, 0), BLUE(255, 0, 0, 255);

struct FramePlan {
    int left, top, width, height;
    std::vector<uint8_t> pixels;  // width * height palette indexes
    int delay = -1;               // hundredths; -1: no graphic control block
    int disposal = 0;
    int transparentIndex = -1;
};

inline int writeToString(GifFileType* gif, const GifByteType* bytes, int count) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), count);
    return count;
}

inline std::string encode(int width, int height, const std::vector<FramePlan>& frames, int background = 0) {
    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, writeToString, &error);
    EGifSetGifVersion(gif, true);
    GifColorType colors[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colors);
    EXPECT_EQ(EGifPutScreenDesc(gif, width, height, 8, background, map), GIF_OK);
    for (const FramePlan& plan : frames) {
        if (plan.delay >= 0) {
            GraphicsControlBlock gcb{plan.disposal, false, plan.delay, plan.transparentIndex};
            GifByteType block[4];
            size_t length = EGifGCBToExtension(&gcb, block);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block);
        }
        EXPECT_EQ(EGifPutImageDesc(gif, plan.left, plan.top, plan.width, plan.height, false, nullptr),
                  GIF_OK);
        std::vector<GifPixelType> row(static_cast<size_t>(plan.width));
        for (int y = 0; y < plan.height; ++y) {
            std::memcpy(row.data(), plan.pixels.data() + y * plan.width, row.size());
            EGifPutLine(gif, row.data(), plan.width);
        }
    }
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
    GifFreeMapObject(map);
    return out;
}

inline FramePlan fill(int left, int top, int width, int height, uint8_t index, int delay = 10) {
    FramePlan plan{left, top, width, height, std::vector<uint8_t>(width * height, index), delay};
    return plan;
}

}  // namespace gif_test

// What the GIF decoder hands out for one frame: its own canvas (not owned) and the frame's delay and index.
// The empty frame has no canvas and duration and index 0xFFFFFFFF.
#pragma once

#include <cstdint>

class Bitmap;

namespace gif {

struct FrameData {
    FrameData() = default;
    FrameData(uint32_t pduration, uint32_t pindex) : duration(pduration), index(pindex) {}
    uint32_t duration = 0xFFFFFFFF;  // milliseconds
    uint32_t index = 0xFFFFFFFF;     // position in the file
};

}  // namespace gif

struct GifFrame {
    Bitmap* bitmap = nullptr;
    gif::FrameData frameData;
};

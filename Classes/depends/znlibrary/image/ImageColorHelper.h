// Recolouring of RGBA8 images in place by hue, saturation and brightness, in signed 32-bit integer
// arithmetic with truncating division, so a colour comes out the same on every device. Static operations
// only; the image's own thread.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Image;
}  // namespace engine

class ImageColorHelper {
  public:
    // Shifts every pixel's hue by `hue` degrees and its saturation and brightness by percents (-100..100)
    // and answers the same image. All three 0: the image untouched (its pixels are not read). An image
    // without pixel data: null, with the log line "Create PixelData error!". Pure black pixels never change;
    // greys change only by brightness.
    static engine::Image* imageWithHSB(engine::Image* image, int hue, int saturation, int brightness);

    // The pixel under `point` (x along a row, y rows from the top; the integer parts pick the pixel).
    // A point outside the image, or an image without data, answers transparent black with a log line.
    static engine::Color4B readImageRGBA(const engine::Image* image, const engine::Vec2& point);
};

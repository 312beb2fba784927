// Pictures for tests: textures and picture files made from pixels, and what a read-back picture holds.
// Engine thread only, like the textures they make.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace testing {

// A texture from straight-alpha pixels (rows from the top), handed to the release pool. Through an image it
// is premultiplied on upload like any picture; `fromImage` false uploads the bytes as they are.
Texture2D* makeTexture(int width, int height, const std::vector<Color4B>& pixels, bool fromImage = true);
Texture2D* solidTexture(int width, int height, const Color4B& color);

// Writes the pixels (rows from the top) as a picture file (PNG with alpha, or JPEG by the path's ending);
// false when it cannot be written.
bool writePicture(const std::string& path, int width, int height, const std::vector<Color4B>& pixels);
bool writePicture(const std::string& path, int width, int height, const Color4B& color);

// "(r,g,b,a)", for failure messages.
std::string describe(const Color4B& color);
// Whether every channel of the two colours is within `tolerance`.
bool near(const Color4B& actual, const Color4B& expected, int tolerance = 1);

// The pixel at (x, y) of a read-back picture (rows from the top), counting y from the bottom as points do;
// transparent outside the picture. The point form drops the fractions of its coordinates.
Color4B pixelAt(const Image* image, int x, int y);
Color4B pixelAt(const Image* image, const Vec2& point);

// Bounds of the pixels whose alpha exceeds `threshold`, in points with the origin at the bottom left; an
// empty rect (size 0) when there are none.
Rect inkBounds(const Image* image, int threshold = 32);

// The pixels for which `predicate(colour)` holds.
template <class Predicate>
int countPixels(const Image* image, Predicate predicate) {
    int count = 0;
    for (int row = 0; row < image->getHeight(); ++row) {
        for (int x = 0; x < image->getWidth(); ++x) {
            if (predicate(image->getPixel(x, row))) {
                ++count;
            }
        }
    }
    return count;
}

}  // namespace testing
}  // namespace engine

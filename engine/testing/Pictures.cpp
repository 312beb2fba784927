// Textures and picture files made from pixels for tests, and measures of read-back pictures.
#include "engine/testing/Pictures.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace testing {
namespace {

// Turns lists of colours into textures and picture files for tests, and measures pictures read
// back. Both makers flatten their colours through bytesOf, four bytes a pixel in red, green, blue,
// alpha order, keeping the order of the list. The measuring functions convert between rows counted
// from the top and a y counted from the bottom, so results can be compared with points.
std::vector<uint8_t> bytesOf(const std::vector<Color4B>& pixels) {
    std::vector<uint8_t> bytes;
    bytes.reserve(pixels.size() * 4);
    for (const Color4B& c : pixels) {
        bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
    }
    return bytes;
}

}  // namespace

Texture2D* makeTexture(int width, int height, const std::vector<Color4B>& pixels, bool fromImage) {
    const std::vector<uint8_t> bytes = bytesOf(pixels);
    auto* texture = new Texture2D();
    if (fromImage) {
        auto* image = new Image();
        image->initWithRawData(bytes.data(), bytes.size(), width, height);
        texture->initWithImage(image);
        // Drops the reference held since new; this function has no further use for the image.
        image->release();
    } else {
        texture->initWithData(bytes.data(), bytes.size(), Texture2D::PixelFormat::RGBA8888, width, height);
    }
    // The caller does not own the texture and must retain it to keep it beyond the pool's next
    // clearing.
    texture->autorelease();
    return texture;
}

Texture2D* solidTexture(int width, int height, const Color4B& color) {
    return makeTexture(width, height, std::vector<Color4B>(static_cast<size_t>(width * height), color));
}

bool writePicture(const std::string& path, int width, int height, const std::vector<Color4B>& pixels) {
    const std::vector<uint8_t> bytes = bytesOf(pixels);
    Image image;
    // The && skips saving when the image does not accept the pixels, so no file is written from a
    // failed image.
    return image.initWithRawData(bytes.data(), bytes.size(), width, height) && image.saveToFile(path, false);
}

bool writePicture(const std::string& path, int width, int height, const Color4B& color) {
    return writePicture(path, width, height,
                        std::vector<Color4B>(static_cast<size_t>(width * height), color));
}

std::string describe(const Color4B& color) {
    return "(" + std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b) +
           "," + std::to_string(color.a) + ")";
}

bool near(const Color4B& actual, const Color4B& expected, int tolerance) {
    // The channels are promoted to int before subtracting, so 3 - 5 is -2 and does not wrap round.
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
}

Color4B pixelAt(const Image* image, int x, int y) {
    // Flips y: in a picture 10 high, y 0 reads row 9 and y 9 reads row 0.
    return image->getPixel(x, image->getHeight() - 1 - y);
}

Color4B pixelAt(const Image* image, const Vec2& point) {
    return pixelAt(image, static_cast<int>(point.x), static_cast<int>(point.y));
}

Rect inkBounds(const Image* image, int threshold) {
    // The minimums start past the far edges and the maximums at -1, so the first pixel found sets
    // all four, and a maxX still at -1 means none was found.
    int minX = image->getWidth(), minY = image->getHeight(), maxX = -1, maxY = -1;
    for (int row = 0; row < image->getHeight(); ++row) {
        for (int x = 0; x < image->getWidth(); ++x) {
            // The comparison is strict: with a threshold of 32, alpha 32 does not count and 33
            // does.
            if (image->getPixel(x, row).a > threshold) {
                const int y = image->getHeight() - 1 - row;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        return Rect();
    }
    // Both ends are inclusive, hence the + 1: columns 2 to 4 give a width of 3, and a single pixel
    // gives a 1 by 1 rect.
    return Rect(float(minX), float(minY), float(maxX - minX + 1), float(maxY - minY + 1));
}

}  // namespace testing
}  // namespace engine

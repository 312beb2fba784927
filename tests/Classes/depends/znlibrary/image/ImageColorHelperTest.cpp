// Recolouring by hue, saturation and brightness on a table of colours worked out by hand from the integer
// rules, and pixel reads that refuse points outside the image.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "depends/znlibrary/image/ImageColorHelper.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace {

using engine::Color4B;

// The caller owns the reference that comes back and must release it. The size check is an EXPECT
// because a googletest ASSERT can only stand in a function returning void.
engine::Image* onePixel(Color4B color) {
    auto* image = new engine::Image();
    const uint8_t bytes[4] = {color.r, color.g, color.b, color.a};
    EXPECT_TRUE(image->initWithRawData(bytes, 4, 1, 1));
    return image;
}

struct HSBCase {
    const char* name;
    Color4B in;
    int hue, saturation, brightness;
    Color4B out;
};

// googletest prints a parameter through this operator, so a failing row is reported by its name
// instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const HSBCase& c) {
    return os << c.name;
}

class HSBTable : public testing::TestWithParam<HSBCase> {};

TEST_P(HSBTable, RecoloursThePixel) {
    const HSBCase& c = GetParam();
    engine::Image* image = onePixel(c.in);
    // The answer is the very pointer passed in: the pixels are rewritten in place, so reading the
    // image afterwards shows the result.
    EXPECT_EQ(ImageColorHelper::imageWithHSB(image, c.hue, c.saturation, c.brightness), image);
    const uint8_t* p = image->getData();
    // The channels are cast to int for the message because uint8_t streams as a character.
    EXPECT_EQ(Color4B(p[0], p[1], p[2], p[3]), c.out)
        << int(p[0]) << "," << int(p[1]) << "," << int(p[2]) << "," << int(p[3]);
    image->release();
}

// L is the mean of the largest and smallest channel: (200 + 50) / 2 = 125 for {200, 100, 50}.
// Raising the saturation by 50 stretches each channel's distance from 125: 75, -25 and -75 become
// 125, -41 and -125, which gives {250, 84, 0}. The row names become test names, so they must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Colours, HSBTable,
    testing::Values(
        HSBCase{"RedPlus120IsGreen", {255, 0, 0, 255}, 120, 0, 0, {0, 255, 0, 255}},
        HSBCase{"RedMinus120IsBlue", {255, 0, 0, 255}, -120, 0, 0, {0, 0, 255, 255}},
        // The middle channel is rebuilt with the lightness correction: one short of yellow.
        HSBCase{"RedPlus60", {255, 0, 0, 255}, 60, 0, 0, {254, 255, 0, 255}},
        // Blue's angle 240 plus 120 lands on 360, which stays and reads as the red sector.
        HSBCase{"LandingOn360IsRed", {0, 0, 255, 255}, 120, 0, 0, {255, 0, 0, 255}},
        HSBCase{"SaturationMinus100IsTheGreyOfL", {200, 100, 50, 255}, 0, -100, 0, {125, 125, 125, 255}},
        HSBCase{"SaturationPlus50", {200, 100, 50, 255}, 0, 50, 0, {250, 84, 0, 255}},
        HSBCase{"GreyIgnoresHueAndSaturation", {100, 100, 100, 255}, 90, 50, 0, {100, 100, 100, 255}},
        HSBCase{"GreyDarkens", {100, 100, 100, 255}, 0, 0, -50, {51, 51, 51, 255}},
        HSBCase{"Brightness100IsWhite", {30, 90, 200, 255}, 0, 0, 100, {255, 255, 255, 255}},
        // Positive brightness is weighted by alpha; the alpha byte itself never changes.
        HSBCase{"Brightness100OnTransparentIsBlack", {255, 0, 0, 0}, 0, 0, 100, {0, 0, 0, 0}},
        HSBCase{"BlackNeverChanges", {0, 0, 0, 255}, 45, 100, 100, {0, 0, 0, 255}},
        HSBCase{"NothingAsked", {12, 34, 56, 78}, 0, 0, 0, {12, 34, 56, 78}}),
    [](const testing::TestParamInfo<HSBCase>& p) { return std::string(p.param.name); });

// The table uses single pixels and would not notice a loop that stops early. Here any of the six
// pixels left out stays red and is named by its x and y.
TEST(ImageColorHelper, EveryPixelOfEveryRowIsRecoloured) {
    auto* image = new engine::Image();
    std::vector<uint8_t> bytes(3 * 2 * 4, 0);  // 3 by 2, all red
    for (size_t i = 0; i < bytes.size(); i += 4) {
        bytes[i] = 255;
        bytes[i + 3] = 255;
    }
    ASSERT_TRUE(image->initWithRawData(bytes.data(), bytes.size(), 3, 2));
    ImageColorHelper::imageWithHSB(image, 120, 0, 0);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(image->getPixel(x, y), Color4B(0, 255, 0, 255)) << x << "," << y;
        }
    }
    image->release();
}

// A request of three zeros is answered before the pixels are looked at, so even an empty image
// comes back unchanged and nothing is logged. Any non-zero value needs pixels: without them the
// answer is null, with one log line for the empty image and one for the null pointer.
TEST(ImageColorHelper, AnImageWithoutPixelsIsRefusedUnlessNothingIsAsked) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    auto* empty = new engine::Image();
    EXPECT_EQ(ImageColorHelper::imageWithHSB(empty, 0, 0, 0), empty);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(ImageColorHelper::imageWithHSB(empty, 10, 0, 0), nullptr);
    EXPECT_EQ(ImageColorHelper::imageWithHSB(nullptr, 0, 5, 0), nullptr);
    // The sink writes into the local vector by reference, so it is removed before that vector goes
    // out of scope.
    engine::setLogSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"Create PixelData error!", "Create PixelData error!"}));
    empty->release();
}

TEST(ImageColorHelper, ReadsPixelsInsideAndRefusesPointsOutside) {
    auto* image = new engine::Image();
    // Pixel (x, y) starts at byte (y * 2 + x) * 4, so (0, 1) starts at byte 8 and reads 9, 10, 11,
    // 12. The point (1.9, 0.2) is cut down to (1, 0), byte 4; rounding would give column 2, which
    // is outside.
    const uint8_t bytes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};  // 2 by 2
    ASSERT_TRUE(image->initWithRawData(bytes, sizeof(bytes), 2, 2));
    EXPECT_EQ(ImageColorHelper::readImageRGBA(image, {1.9f, 0.2f}), Color4B(5, 6, 7, 8));
    EXPECT_EQ(ImageColorHelper::readImageRGBA(image, {0, 1}), Color4B(9, 10, 11, 12));

    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    // The value 2 is the first one past the edge. -0.5 would become 0 if it were cut to an integer
    // before the range check, so the check has to see the float. NaN compares false with
    // everything, so a test for "below 0 or at least the width" alone would let it through.
    const engine::Vec2 outside[] = {{2, 0}, {0, 2}, {-0.5f, 0}, {0, -0.5f}, {1e9f, 1e9f}, {NAN, 0}};
    for (const engine::Vec2& p : outside) {
        EXPECT_EQ(ImageColorHelper::readImageRGBA(image, p), Color4B(0, 0, 0, 0)) << p.x << "," << p.y;
    }
    auto* empty = new engine::Image();
    EXPECT_EQ(ImageColorHelper::readImageRGBA(empty, {0, 0}), Color4B(0, 0, 0, 0));
    EXPECT_EQ(ImageColorHelper::readImageRGBA(nullptr, {0, 0}), Color4B(0, 0, 0, 0));
    engine::setLogSink(nullptr);
    // Six points outside, one empty image and one null image make eight refusals, each with its
    // log line.
    EXPECT_EQ(lines.size(), 8u);
    empty->release();
    image->release();
}

}  // namespace

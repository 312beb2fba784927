// Reading pictures back in points: rows from the top, y counted from the bottom.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/Image.h"
#include "engine/testing/Pictures.h"

namespace engine {
namespace testing {
namespace {

// A picture two wide and three high whose rows, from the top, are red, green and blue; the left column is
// opaque and the right one half transparent, so a swapped x shows too.
TEST(TestKitPictures, PixelAtCountsRowsFromTheBottomAndIsTransparentOutside) {
    const std::vector<uint8_t> bytes = {
        255, 0,   0,   255, 255, 0,   0,   128,  // top row: red
        0,   255, 0,   255, 0,   255, 0,   128,  // green
        0,   0,   255, 255, 0,   0,   255, 128,  // bottom row: blue
    };
    Image image;
    ASSERT_TRUE(image.initWithRawData(bytes.data(), bytes.size(), 2, 3));

    EXPECT_EQ(pixelAt(&image, 0, 0), Color4B(0, 0, 255, 255)) << "the bottom row";
    EXPECT_EQ(pixelAt(&image, 1, 0), Color4B(0, 0, 255, 128));
    EXPECT_EQ(pixelAt(&image, 0, 1), Color4B(0, 255, 0, 255));
    EXPECT_EQ(pixelAt(&image, 0, 2), Color4B(255, 0, 0, 255)) << "the top row";
    EXPECT_EQ(pixelAt(&image, Vec2(1.9f, 2.9f)), Color4B(255, 0, 0, 128)) << "fractions dropped";
    for (const Vec2& outside : {Vec2(0, 3), Vec2(0, -1), Vec2(2, 0), Vec2(-1, 0)}) {
        EXPECT_EQ(pixelAt(&image, outside), Color4B(0, 0, 0, 0)) << outside.x << "," << outside.y;
    }
}

}  // namespace
}  // namespace testing
}  // namespace engine

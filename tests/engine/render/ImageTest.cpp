// Pictures: PNG and JPEG round trips through our own encoder, raw data, and the decoders refusing damaged,
// truncated and oversized files without crashing.
#include "engine/render/Image.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/testing/ProgressiveJpeg.h"

namespace engine {
namespace {

// CRC-32 as PNG chunks use it, worked bit by bit from the low end. The register starts at all ones
// and is inverted at the end, so an empty input gives 0.
uint32_t crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Overwrites `width` bytes in place, highest first, and does not grow the vector, so at + width
// must lie within it. With width 2 the value 60000 (0xEA60) becomes EA, 60; bits above the width
// are dropped.
void putBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int width = 4) {
    for (int i = 0; i < width; ++i) {
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * (width - 1 - i)));
    }
}

class ImageTest : public ::testing::Test {
  protected:
    // The sink writes to `lines` through `this`, so TearDown must take it away before the fixture
    // dies. Process id and fixture address keep the folders of test processes running side by side
    // apart.
    void SetUp() override {
        setLogSink([this](const std::string& line) { lines.push_back(line); });
        folder = std::filesystem::temp_directory_path() / ("image-test-" + std::to_string(::getpid()) + "-" +
                                                           std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(folder);
    }
    // Draining the pool lets go of the pictures sample() handed to it; a test may use such a
    // pointer up to its end.
    void TearDown() override {
        setLogSink(nullptr);
        ReleasePool::getInstance()->drain();
        std::filesystem::remove_all(folder);
    }

    // 3x2 with every kind of alpha.
    static Image* sample() {
        // The third pixel holds blue 255 under alpha 0, so an exact round trip also shows that
        // colour beneath full transparency survives.
        const uint8_t pixels[] = {255, 0,  0,  255, 0,   255, 0,  128, 0, 0, 255, 0,
                                  10,  20, 30, 40,  200, 100, 50, 255, 1, 2, 3,   254};
        auto* image = new Image();
        EXPECT_TRUE(image->initWithRawData(pixels, sizeof(pixels), 3, 2));
        image->autorelease();
        return image;
    }

    std::vector<uint8_t> encodedPng() {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(sample()->encodePNG(bytes, true));
        return bytes;
    }
    // The bytes run 0, 7, 14 and on, modulo 256, so the picture is busy; a flat one would leave
    // little scan data to cut in the truncation cases.
    std::vector<uint8_t> encodedJpeg(int w = 64, int h = 64) {
        std::vector<uint8_t> pixels(static_cast<size_t>(w * h * 4));
        for (size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = static_cast<uint8_t>(i * 7);
        }
        Image image;
        EXPECT_TRUE(image.initWithRawData(pixels.data(), pixels.size(), w, h));
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(image.encodeJPEG(bytes));
        return bytes;
    }

    std::filesystem::path folder;
    std::vector<std::string> lines;
};

TEST_F(ImageTest, PngWithAlphaRoundTripsExactly) {
    Image* original = sample();
    const std::string path = (folder / "a.png").string();
    ASSERT_TRUE(original->saveToFile(path, false));
    Image loaded;
    ASSERT_TRUE(loaded.initWithImageFile(path));
    EXPECT_EQ(loaded.getFileType(), Image::Format::PNG);
    ASSERT_EQ(loaded.getWidth(), 3);
    ASSERT_EQ(loaded.getHeight(), 2);
    EXPECT_FALSE(loaded.hasPremultipliedAlpha());
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(loaded.getPixel(x, y), original->getPixel(x, y)) << x << "," << y;
        }
    }
}

TEST_F(ImageTest, PngSavedAsRgbDropsAlphaAndLoadsOpaque) {
    const std::string path = (folder / "rgb.png").string();
    ASSERT_TRUE(sample()->saveToFile(path));
    Image loaded;
    ASSERT_TRUE(loaded.initWithImageFile(path));
    // The sample holds (0, 255, 0, 128) here. Green stays 255, so alpha is discarded and not
    // multiplied into the colour, which would give 128.
    EXPECT_EQ(loaded.getPixel(1, 0), Color4B(0, 255, 0, 255));
    EXPECT_FALSE(loaded.hasAlpha());
}

TEST_F(ImageTest, PremultipliedPixelsAreSavedToPngWithStraightAlpha) {
    const uint8_t premultiplied[] = {100, 50, 25, 128};
    Image image;
    ASSERT_TRUE(image.initWithRawData(premultiplied, 4, 1, 1, 8, true));
    const std::string path = (folder / "p.png").string();
    ASSERT_TRUE(image.saveToFile(path, false));
    Image loaded;
    ASSERT_TRUE(loaded.initWithImageFile(path));
    const Color4B p = loaded.getPixel(0, 0);
    // Straight colour is premultiplied * 255 / alpha: 100 * 255 / 128 = 199.2, 50 gives 99.6 and
    // 25 gives 49.8. The tolerance of 1 allows either rounding; alpha itself must be exact.
    EXPECT_NEAR(p.r, 199, 1);
    EXPECT_NEAR(p.g, 100, 1);
    EXPECT_NEAR(p.b, 50, 1);
    EXPECT_EQ(p.a, 128);
}

TEST_F(ImageTest, JpegRoundTripIsCloseAndOpaque) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // One colour with alpha from 0 to 210 along the row. At x = 4 alpha is 120, so a
            // colour still near (180, 90, 40) there shows that alpha did not darken it.
            pixels.insert(pixels.end(), {180, 90, 40, static_cast<uint8_t>(x * 30)});
        }
    }
    Image image;
    ASSERT_TRUE(image.initWithRawData(pixels.data(), pixels.size(), 8, 8));
    const std::string path = (folder / "photo.jpg").string();
    ASSERT_TRUE(image.saveToFile(path, false));  // JPEG never keeps alpha
    Image loaded;
    ASSERT_TRUE(loaded.initWithImageFile(path));
    EXPECT_EQ(loaded.getFileType(), Image::Format::JPG);
    EXPECT_FALSE(loaded.hasAlpha());
    const Color4B p = loaded.getPixel(4, 4);
    EXPECT_NEAR(p.r, 180, 6);
    EXPECT_NEAR(p.g, 90, 6);
    EXPECT_NEAR(p.b, 40, 6);
}

TEST_F(ImageTest, DamagedPicturesAreRefusedWithALogLine) {
    std::vector<uint8_t> png = encodedPng();
    std::vector<uint8_t> jpeg = encodedJpeg();
    // IHDR: length at 8, type at 12, width at 16, height at 20, CRC at 29.
    auto pngWithSize = [&](uint32_t w, uint32_t h) {
        std::vector<uint8_t> bytes = png;
        putBigEndian(bytes, 16, w);
        putBigEndian(bytes, 20, h);
        // The CRC covers the four type bytes and the 13 data bytes, 17 in all. Recomputing it lets
        // the header pass that check, so it is the size that gets refused.
        putBigEndian(bytes, 29, crc32(bytes.data() + 12, 17));
        return bytes;
    };
    auto jpegWithSize = [&](uint16_t w, uint16_t h) {
        std::vector<uint8_t> bytes = jpeg;
        // Finds the first frame header, baseline (FF C0) or progressive (FF C2). Two length bytes
        // and one precision byte follow the marker, so height is at +5 and width at +7; the i + 9
        // bound keeps both writes inside. Without a match the bytes come back unchanged.
        for (size_t i = 2; i + 9 < bytes.size(); ++i) {
            if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
                putBigEndian(bytes, i + 5, h, 2);
                putBigEndian(bytes, i + 7, w, 2);
                break;
            }
        }
        return bytes;
    };
    std::vector<uint8_t> pngBadHeader = png;
    pngBadHeader[17] ^= 0x40;  // width changed, CRC left stale
    std::vector<uint8_t> jpegGarbage(jpeg.begin(), jpeg.begin() + 4);
    jpegGarbage.resize(200, 0x5A);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // 100000 x 2 is small in total but too long on one side, while 16000 x 16000 is 256 million
    // pixels with shorter sides. 60000 x 60000 at 4 bytes is 14.4 billion, more than 32 bits can
    // hold. The scan case loses the end marker and the 22 bytes before it.
    const Case cases[] = {
        {"empty", {}},
        {"neither kind", {'G', 'I', 'F', '8', '9', 'a', 0, 0}},
        {"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"png truncated", std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
        {"png header crc wrong", pngBadHeader},
        {"png side over the cap", pngWithSize(100000, 2)},
        {"png total over the cap", pngWithSize(16000, 16000)},
        {"png zero width", pngWithSize(0, 2)},
        {"jpeg truncated",
         std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2))},
        {"jpeg scan data cut short", std::vector<uint8_t>(jpeg.begin(), jpeg.end() - 24)},
        {"jpeg garbage after the marker", jpegGarbage},
        {"jpeg total over the cap", jpegWithSize(60000, 60000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A line left from the previous case would satisfy the log check below, so each case
        // starts with none.
        lines.clear();
        Image image;
        EXPECT_FALSE(image.initWithImageData(c.bytes.data(), c.bytes.size()));
        EXPECT_FALSE(image.hasData());
        EXPECT_EQ(image.getWidth(), 0);
        EXPECT_FALSE(lines.empty());
    }
}

TEST_F(ImageTest, AProgressivePictureIsRefusedPastTheScanAndMemoryBounds) {
    struct Case {
        const char* name;
        testing::ProgressiveJpeg shape;
        const char* refusal;  // null when the picture is read
    };
    // The first pair straddles the limit: 99 scans on top of the first make the 100 allowed, 100
    // make one too many. At two bytes a coefficient and full resolution in three components, 2048
    // x 2048 needs 24 MB and 16384 x 4096 needs 384 MB.
    const Case cases[] = {
        {"as many scans as allowed", {64, 64, 1, Image::MAX_JPEG_SCANS - 1}, nullptr},
        {"one scan more", {64, 64, 1, Image::MAX_JPEG_SCANS}, "more than 100 scans"},
        {"coefficients within the decoder's memory", {2048, 2048, 3, 0}, nullptr},
        {"coefficients past the decoder's memory", {16384, 4096, 3, 0}, "more than 128 MB of memory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        const std::vector<uint8_t> bytes = testing::progressiveJpeg(c.shape);
        Image image;
        EXPECT_EQ(image.initWithImageData(bytes.data(), bytes.size()), c.refusal == nullptr);
        if (c.refusal != nullptr) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(c.refusal), std::string::npos) << lines[0];
        } else {
            // Mid grey is what JPEG yields where all coefficients are zero, since samples are
            // stored shifted down by 128.
            EXPECT_EQ(image.getPixel(0, 0), Color4B(128, 128, 128, 255));
        }
    }
}

// Bytes between a picture's last segment and its end marker leave its data whole: read, as if they were not
// there; a picture cut short is not whole: refused. The same for both kinds.
TEST_F(ImageTest, StrayBytesBeforeTheEndAreSkippedAndACutPictureIsRefusedInBothKinds) {
    const std::pair<const char*, std::vector<uint8_t>> kinds[] = {
        {"baseline", encodedJpeg()}, {"progressive", testing::progressiveJpeg({64, 64, 3, 2})}};
    for (const auto& [kind, whole] : kinds) {
        SCOPED_TRACE(kind);
        Image reference;
        ASSERT_TRUE(reference.initWithImageData(whole.data(), whole.size()));
        std::vector<uint8_t> stray = whole;
        // The last two bytes are the end marker FF D9, so the eight zeros go just before it.
        stray.insert(stray.end() - 2, 8, 0x00);
        Image image;
        ASSERT_TRUE(image.initWithImageData(stray.data(), stray.size()));
        EXPECT_EQ(std::vector<uint8_t>(image.getData(), image.getData() + image.getDataLen()),
                  std::vector<uint8_t>(reference.getData(), reference.getData() + reference.getDataLen()));
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2));
        EXPECT_FALSE(image.initWithImageData(cut.data(), cut.size()));
    }
}

TEST_F(ImageTest, RawDataMustCoverTheSizeAndUseEightBits) {
    const uint8_t four[16] = {};
    Image image;
    // Four refusals and four log lines: 3 x 2 needs 24 bytes and has 16, then 16 bits a channel,
    // no data, and zero width. The same 16 bytes then suffice for 2 x 2, so a refusal does not
    // spoil the object for a later load.
    EXPECT_FALSE(image.initWithRawData(four, sizeof(four), 3, 2));
    EXPECT_FALSE(image.initWithRawData(four, sizeof(four), 2, 2, 16));
    EXPECT_FALSE(image.initWithRawData(nullptr, 0, 1, 1));
    EXPECT_FALSE(image.initWithRawData(four, sizeof(four), 0, 4));
    EXPECT_EQ(lines.size(), 4u);
    ASSERT_TRUE(image.initWithRawData(four, sizeof(four), 2, 2));
    EXPECT_EQ(image.getPixel(2, 0), Color4B(0, 0, 0, 0));  // outside
    image.setPixel(1, 1, Color4B(9, 8, 7, 6));
    // (row 1 * width 2 + column 1) * 4 = 12, the red byte of the last pixel.
    EXPECT_EQ(image.getData()[12], 9);  // row 1, column 1
}

TEST_F(ImageTest, AnEmptyFileIsSaidToBeEmpty) {
    const std::string path = (folder / "empty.png").string();
    std::ofstream(path).close();
    Image image;
    EXPECT_FALSE(image.initWithImageFile(path));
    // Comparing the whole vector demands this exact wording and no second line.
    EXPECT_EQ(lines, std::vector<std::string>{"Cannot load the picture " + path + ": the file is empty."});
}

TEST_F(ImageTest, MissingFilesAndUnknownEndingsFail) {
    Image image;
    EXPECT_FALSE(image.initWithImageFile((folder / "nothing.png").string()));
    EXPECT_FALSE(sample()->saveToFile((folder / "a.bmp").string()));
    EXPECT_FALSE(Image().saveToFile((folder / "empty.png").string()));
    EXPECT_GE(lines.size(), 3u);
}

}  // namespace
}  // namespace engine

// The GIF decoder on synthetic files written with giflib's encoder: delays, composition with transparency,
// disposal and clipping, movie time, and truncated or oversized files refused without reading past their end.
#include <gif_lib.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "component/extend/gif/GIFMovie.h"
#include "engine/testing/TempAssets.h"
#include "tests/Classes/component/extend/gif/GifWriter.h"

namespace {

using namespace gif_test;

class GIFMovieTest : public engine::testing::TempAssets {
  protected:
    std::unique_ptr<GIFMovie> open(const std::string& bytes) {
        writeAsset("anim.gif", bytes);
        return std::unique_ptr<GIFMovie>(GIFMovie::create("anim.gif"));
    }
};

TEST_F(GIFMovieTest, DelaysAreAtLeastFiftyMilliseconds) {
    // Delays in hundredths: 0, 4, 5, 30, none.
    std::vector<FramePlan> frames = {fill(0, 0, 2, 2, 1, 0), fill(0, 0, 2, 2, 1, 4), fill(0, 0, 2, 2, 1, 5),
                                     fill(0, 0, 2, 2, 1, 30), fill(0, 0, 2, 2, 1, -1)};
    auto movie = open(encode(2, 2, frames));
    ASSERT_NE(movie, nullptr);
    ASSERT_EQ(movie->getGifCount(), 5);
    const uint32_t expected[] = {50, 50, 50, 300, 50};
    for (uint32_t i = 0; i < 5; ++i) {
        GifFrame frame = movie->getGifFrameByIndex(i);
        EXPECT_EQ(frame.frameData.duration, expected[i]) << i;
        EXPECT_EQ(frame.frameData.index, i);
    }
    EXPECT_EQ(movie->duration(), 500u);
    EXPECT_EQ(movie->width(), 2);
    EXPECT_EQ(movie->getGifFrameByIndex(5).bitmap, nullptr);
    EXPECT_EQ(movie->getGifFrameByIndex(5).frameData.index, 0xFFFFFFFFu);
}

TEST_F(GIFMovieTest, TimePicksTheFrameAndWrapsPastTheDuration) {
    auto movie = open(encode(1, 1, {fill(0, 0, 1, 1, 1, 50), fill(0, 0, 1, 1, 2, 50)}));
    ASSERT_NE(movie, nullptr);
    ASSERT_EQ(movie->duration(), 1000u);
    ASSERT_NE(movie->bitmap(), nullptr);  // time 0: frame 0
    EXPECT_EQ(*movie->bitmap()->getAddr(0, 0), RED);
    EXPECT_TRUE(movie->setTime(700));
    EXPECT_EQ(movie->getCurrentIndex(), 1);
    EXPECT_EQ(*movie->bitmap()->getAddr(0, 0), GREEN);
    EXPECT_TRUE(movie->setTime(1500));  // wraps to 500: frame 0 again
    EXPECT_EQ(movie->getCurrentIndex(), 0);
    EXPECT_EQ(*movie->bitmap()->getAddr(0, 0), RED);
    EXPECT_FALSE(movie->setTime(500));  // the same time changes nothing
    EXPECT_TRUE(movie->setTime(1000));  // the duration itself does not wrap
    EXPECT_EQ(movie->getCurrentIndex(), 1);
    EXPECT_FALSE(movie->appendTime(0));
}

// Frame 0 covers the 4x4 canvas in red; frame 1 is what each case puts in the middle 2x2 (or elsewhere), then
// frame 2 a single blue pixel at (0, 0), and frame 2's canvas is compared.
struct ComposeCase {
    const char* name;
    std::vector<FramePlan> frames;
    std::vector<std::pair<std::pair<uint32_t, uint32_t>, Rgba>> pixels;  // (x, y) -> colour
};

class GIFCompose : public GIFMovieTest, public testing::WithParamInterface<ComposeCase> {};

TEST_P(GIFCompose, ComposesTheLastFrame) {
    auto movie = open(encode(4, 4, GetParam().frames));
    ASSERT_NE(movie, nullptr);
    GifFrame frame = movie->getGifFrameByIndex(static_cast<uint32_t>(movie->getGifCount() - 1));
    ASSERT_NE(frame.bitmap, nullptr);
    for (const auto& [point, colour] : GetParam().pixels) {
        EXPECT_EQ(*frame.bitmap->getAddr(point.first, point.second), colour)
            << "pixel " << point.first << "," << point.second;
    }
}

FramePlan withDisposal(FramePlan plan, int disposal) {
    plan.disposal = disposal;
    return plan;
}

FramePlan withTransparent(FramePlan plan, int index) {
    plan.transparentIndex = index;
    return plan;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GIFCompose,
    testing::Values(
        ComposeCase{"transparent_pixels_keep_the_canvas",
                    {fill(0, 0, 4, 4, 1), withTransparent({1, 1, 2, 2, {2, 0, 0, 2}, 10}, 0)},
                    {{{1, 1}, GREEN}, {{2, 1}, RED}, {{2, 2}, GREEN}, {{0, 0}, RED}}},
        ComposeCase{"disposal_2_clears_to_the_background",
                    {fill(0, 0, 4, 4, 1), withDisposal(fill(1, 1, 2, 2, 2), 2), fill(0, 0, 1, 1, 3)},
                    {{{0, 0}, BLUE}, {{1, 1}, BLACK}, {{2, 2}, BLACK}, {{3, 3}, RED}}},
        ComposeCase{"disposal_2_covered_by_an_opaque_frame_is_not_cleared",
                    {fill(0, 0, 4, 4, 1), withDisposal(fill(1, 1, 2, 2, 2), 2), fill(0, 0, 4, 4, 3)},
                    {{{1, 1}, BLUE}, {{3, 3}, BLUE}}},
        ComposeCase{"disposal_3_restores_the_previous_canvas",
                    {fill(0, 0, 4, 4, 1), withDisposal(fill(1, 1, 2, 2, 2), 3), fill(0, 0, 1, 1, 3)},
                    {{{0, 0}, BLUE}, {{1, 1}, RED}, {{2, 2}, RED}}},
        ComposeCase{"a_frame_past_the_canvas_is_clipped",
                    {fill(0, 0, 4, 4, 1), fill(3, 3, 3, 3, 2)},
                    {{{3, 3}, GREEN}, {{2, 2}, RED}, {{3, 2}, RED}}},
        ComposeCase{"a_transparent_first_frame_starts_from_clear",
                    {withTransparent(fill(0, 0, 4, 4, 0), 0), fill(0, 0, 1, 1, 3)},
                    {{{0, 0}, BLUE}, {{1, 1}, Rgba()}}}),
    [](const testing::TestParamInfo<ComposeCase>& param) { return std::string(param.param.name); });

TEST_F(GIFMovieTest, TruncatedOrForeignFilesAreRefusedWithALogLine) {
    std::string whole = encode(4, 4, {fill(0, 0, 4, 4, 1), fill(1, 1, 2, 2, 2)});
    for (size_t cut : {size_t{3}, size_t{13}, whole.size() / 2, whole.size() - 2}) {
        logged.clear();
        EXPECT_EQ(open(whole.substr(0, cut)), nullptr) << cut;
        EXPECT_FALSE(logged.empty()) << cut;
    }
    EXPECT_EQ(open("not a picture at all"), nullptr);
    logged.clear();
    EXPECT_EQ(open(""), nullptr);
    EXPECT_TRUE(loggedLine("The GIF anim.gif could not be read: the file is empty."));
    EXPECT_NE(open(whole), nullptr);
}

// The canvas of frame `index`, composed.
std::vector<Rgba> composed(GIFMovie& movie, int index) {
    GifFrame frame = movie.getGifFrameByIndex(static_cast<uint32_t>(index));
    if (frame.bitmap == nullptr) {
        return {};
    }
    return std::vector<Rgba>(frame.bitmap->m_data,
                             frame.bitmap->m_data + frame.bitmap->m_width * frame.bitmap->m_hight);
}

TEST_F(GIFMovieTest, EveryCutOfAFileIsReadOnlyWithinItsBytesAndShowsOnlyWholeFrames) {
    // Each prefix sits in a buffer of exactly its size, so a read past the end shows under the sanitizers.
    const std::string whole = encode(4, 4, {fill(0, 0, 4, 4, 1), withDisposal(fill(1, 1, 2, 2, 2), 2)});
    std::unique_ptr<GIFMovie> reference(
        GIFMovie::createWithData(reinterpret_cast<const uint8_t*>(whole.data()), whole.size()));
    ASSERT_NE(reference, nullptr);
    ASSERT_EQ(reference->getGifCount(), 2);
    std::vector<size_t> decoded;
    for (size_t cut = 1; cut < whole.size(); ++cut) {
        std::unique_ptr<uint8_t[]> bytes(new uint8_t[cut]);
        std::memcpy(bytes.get(), whole.data(), cut);
        std::unique_ptr<GIFMovie> movie(GIFMovie::createWithData(bytes.get(), cut));
        bytes.reset();  // a decoder keeps no pointer into the bytes
        if (movie != nullptr) {
            decoded.push_back(cut);
            // A cut file reads only frames whose data is whole, each as the whole file shows it.
            for (int i = 0; i < movie->getGifCount(); ++i) {
                EXPECT_EQ(composed(*movie, i), composed(*reference, i)) << "cut " << cut << " frame " << i;
            }
        }
    }
    // The file without its closing byte, and the cuts right after a whole frame (and its control block).
    ASSERT_FALSE(decoded.empty());
    EXPECT_EQ(decoded.back(), whole.size() - 1);
    EXPECT_LE(decoded.size(), 4u);
}

TEST_F(GIFMovieTest, AHugeLogicalScreenIsRefusedWhenComposing) {
    auto movie = open(encode(65535, 65535, {fill(0, 0, 1, 1, 1)}));
    ASSERT_NE(movie, nullptr);
    logged.clear();
    EXPECT_EQ(movie->bitmap(), nullptr);
    EXPECT_FALSE(logged.empty());
}

TEST(Bitmap, EraseScalesColourByAlphaOverTwoFiftySix) {
    Bitmap bitmap;
    bitmap.m_width = 2;
    bitmap.m_hight = 1;
    ASSERT_TRUE(bitmap.allocateBitmap());
    bitmap.eraseColor(Rgba(128, 255, 100, 0));
    EXPECT_EQ(*bitmap.getAddr(1, 0), Rgba(128, 127, 50, 0));
    bitmap.eraseColor(GREEN);
    EXPECT_EQ(*bitmap.getAddr(0, 0), GREEN);
    std::unique_ptr<Bitmap> debug(Bitmap::getDebugBitmap());
    EXPECT_EQ(*debug->getAddr(5, 19), RED);
    EXPECT_EQ(*debug->getAddr(5, 20), GREEN);
    EXPECT_EQ(*debug->getAddr(63, 63), BLUE);
}

}  // namespace

// The byte buffer: ownership passes in and out without copies, copies are independent, empty means null.
#include "engine/base/Data.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include <gtest/gtest.h>

namespace engine {
namespace {

Data bytesOf(const char* text) {
    Data data;
    data.copy(reinterpret_cast<const uint8_t*>(text), std::strlen(text));
    return data;
}

TEST(DataTest, ACopyOwnsItsOwnBytes) {
    Data original = bytesOf("abc");
    Data copied = original;
    copied.getBytes()[0] = 'z';
    EXPECT_EQ(original, bytesOf("abc"));
    EXPECT_EQ(copied, bytesOf("zbc"));
    copied = original;
    EXPECT_EQ(copied, original);
    EXPECT_NE(copied.getBytes(), original.getBytes());
}

TEST(DataTest, MovingHandsOverTheBufferAndLeavesTheSourceNull) {
    Data source = bytesOf("abc");
    const uint8_t* bytes = source.getBytes();
    Data moved = std::move(source);
    EXPECT_EQ(moved.getBytes(), bytes);
    EXPECT_TRUE(
        source.isNull());  // NOLINT(bugprone-use-after-move): a moved-from buffer is empty by contract
    Data target = bytesOf("old");
    target = std::move(moved);
    EXPECT_EQ(target.getBytes(), bytes);
}

TEST(DataTest, FastSetAndTakeBufferPassOwnershipWithoutCopies) {
    auto* raw = static_cast<uint8_t*>(std::malloc(4));
    std::memcpy(raw, "wxyz", 4);
    Data data = bytesOf("replaced");
    data.fastSet(raw, 4);
    EXPECT_EQ(data.getBytes(), raw);
    EXPECT_EQ(data.getSize(), 4u);
    data.fastSet(raw, 2);  // the same buffer again: only the size changes, nothing is freed
    EXPECT_EQ(data, bytesOf("wx"));

    size_t size = 0;
    uint8_t* taken = data.takeBuffer(&size);
    EXPECT_EQ(taken, raw);
    EXPECT_EQ(size, 2u);
    EXPECT_TRUE(data.isNull());
    std::free(taken);
}

TEST(DataTest, NoBytesIsNull) {
    Data empty;
    EXPECT_TRUE(empty.isNull());
    EXPECT_EQ(empty.getSize(), 0u);
    const uint8_t byte = 1;
    empty.copy(&byte, 0);
    EXPECT_TRUE(empty.isNull());
    auto* zero = static_cast<uint8_t*>(std::malloc(1));
    empty.fastSet(zero, 0);  // freed, not kept
    EXPECT_TRUE(empty.isNull());
    EXPECT_EQ(empty, Data());
    EXPECT_EQ(empty.takeBuffer(nullptr), nullptr);
}

}  // namespace
}  // namespace engine

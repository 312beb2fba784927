// Canvas memory and fills.
#include "component/extend/gif/Bitmap.h"

#include <new>

#include "engine/base/Log.h"

// Allocates, fills, swaps and frees the pixel buffer of a GIF canvas. The caller sets the width
// and height first, and they must keep matching the buffer afterwards, since eraseColor counts
// pixels from them and getAddr uses the width as its row step. For that reason swap trades the
// sizes along with the buffers. resetBitmap frees the buffer but keeps the sizes, and has to run
// before a canvas can be allocated again.
Bitmap::~Bitmap() {
    resetBitmap();
}

bool Bitmap::allocateBitmap() {
    // Widened before multiplying: in 32 bits 65536 by 65536 would wrap to 0 and slip under the
    // cap.
    uint64_t pixels = static_cast<uint64_t>(m_width) * m_hight;
    ENGINE_ASSERT(m_data == nullptr && pixels > 0, "m_data == NULL && m_width * m_hight > 0");
    if (m_data != nullptr || pixels == 0) {
        return false;
    }
    if (pixels > MAX_PIXELS) {
        engine::log("A GIF canvas of %u by %u pixels is larger than the %llu pixels allowed.", m_width,
                    m_hight, static_cast<unsigned long long>(MAX_PIXELS));
        return false;
    }
    m_data = new (std::nothrow) Rgba[pixels];
    if (m_data == nullptr) {
        engine::log("There was not enough memory for a GIF canvas of %u by %u pixels.", m_width, m_hight);
        return false;
    }
    return true;
}

void Bitmap::resetBitmap() {
    delete[] m_data;
    m_data = nullptr;
}

void Bitmap::eraseColor(Rgba color) {
    if (color.a != 255) {
        // With alpha 128 a red of 200 becomes 200 * 128 >> 8 = 100; alpha 0 turns all three to 0.
        color.r = static_cast<uint8_t>((color.r * color.a) >> 8);
        color.g = static_cast<uint8_t>((color.g * color.a) >> 8);
        color.b = static_cast<uint8_t>((color.b * color.a) >> 8);
    }
    if (m_data == nullptr) {
        return;
    }
    uint64_t pixels = static_cast<uint64_t>(m_width) * m_hight;
    for (uint64_t i = 0; i < pixels; ++i) {
        m_data[i] = color;
    }
}

void Bitmap::swap(Bitmap* other) {
    if (other == nullptr) {
        return;
    }
    TSwap(m_width, other->m_width);
    TSwap(m_hight, other->m_hight);
    TSwap(m_data, other->m_data);
}

Bitmap* Bitmap::getDebugBitmap() {
    Bitmap* bitmap = new Bitmap();
    bitmap->m_width = 64;
    bitmap->m_hight = 64;
    bitmap->allocateBitmap();
    for (uint32_t y = 0; y < 64; ++y) {
        Rgba color = y < 20 ? Rgba(255, 255, 0, 0) : y < 40 ? Rgba(255, 0, 255, 0) : Rgba(255, 0, 0, 255);
        for (uint32_t x = 0; x < 64; ++x) {
            *bitmap->getAddr(x, y) = color;
        }
    }
    return bitmap;
}

// The RGBA canvas GIF frames are composed into, and its pixel type. Pixels are r, g, b, a bytes, rows from
// the top, the byte order the engine's images take. A canvas owns its buffer; sizes are capped so that a
// hostile logical screen (up to 65535 by 65535) is refused instead of exhausting memory.
#pragma once

#include <cstdint>

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    Rgba() = default;
    // Alpha first, as the decoder's colour arguments are ordered.
    Rgba(uint8_t pa, uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb), a(pa) {}
    void setColor(uint8_t pa, uint8_t pr, uint8_t pg, uint8_t pb) { *this = Rgba(pa, pr, pg, pb); }
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Rgba& o) const { return !(*this == o); }
};

// Exchanges two values of any type.
template <class T>
void TSwap(T& a, T& b) {
    T t = a;
    a = b;
    b = t;
}

class Bitmap {
  public:
    // The largest canvas allocated, in pixels (64 MiB of RGBA).
    static constexpr uint64_t MAX_PIXELS = 16u * 1024u * 1024u;

    Bitmap() = default;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    virtual ~Bitmap();

    // Allocates m_width x m_hight pixels (contents undefined). Needs no buffer yet and a non-zero size
    // (asserted); false, with a log line, when the size is over the cap or memory is short.
    bool allocateBitmap();
    void resetBitmap();
    bool hasData() const { return m_data != nullptr; }
    bool isValid() const { return m_width > 0 && m_hight > 0 && m_data != nullptr; }
    uint32_t getPixelLenth() const { return m_width * m_hight; }
    Rgba* getRGBA() const { return m_data; }
    Rgba* getAddr(uint32_t x, uint32_t y) const { return m_data + x + static_cast<uint64_t>(y) * m_width; }
    // Sets every pixel to `color`, its r, g and b first scaled by alpha / 256 when it is not opaque.
    void eraseColor(Rgba color);
    // Exchanges buffers and sizes with `other`.
    void swap(Bitmap* other);

    // A new 64 by 64 canvas (the caller owns it): rows 0-19 red, 20-39 green, 40-63 blue.
    static Bitmap* getDebugBitmap();

    uint32_t m_width = 0;
    uint32_t m_hight = 0;
    Rgba* m_data = nullptr;
};

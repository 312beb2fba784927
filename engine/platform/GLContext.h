// The OpenGL ES 2 context and the off-screen frame buffer that stands for the screen.
// Headless: EGL on Mesa's surfaceless platform (with a pbuffer display as a fallback). The context is current
// on the thread that created it; every GL call of the engine happens on that thread. Not a Ref: the host or
// the test kit owns it and keeps it alive while anything draws.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// The drawing surface an application asks for: bits per colour channel and of the depth and stencil
// buffers. The default is what the engine draws with: RGBA 8888, depth 24, stencil 8.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

class GLContext {
  public:
    // A context whose screen frame buffer has the colour format nearest to `attrs` (8888, 888, 565, 4444 or
    // 5551; 8-bit channels need OES_rgb8_rgba8, else 4444 or 565), a depth buffer of 24 bits (16 when asked
    // for 16 or less, or without OES_depth24) or none when 0, and an 8-bit stencil or none when 0. The
    // getters report what GL made. Answers null (with one log line) when no context can be made.
    static std::unique_ptr<GLContext> create(int width = 640, int height = 960,
                                             const GLContextAttrs& attrs = GLContextAttrs());
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    // Makes this context current on the calling thread.
    bool makeCurrent();

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    // The frame buffer object of the screen (RGBA8 with depth and stencil). Bound after creation.
    unsigned getFramebuffer() const { return _framebuffer; }
    int getRedBits() const { return _bits.redBits; }
    int getGreenBits() const { return _bits.greenBits; }
    int getBlueBits() const { return _bits.blueBits; }
    int getAlphaBits() const { return _bits.alphaBits; }
    int getDepthBits() const { return _bits.depthBits; }
    int getStencilBits() const { return _bits.stencilBits; }

    // Reads the screen frame buffer as RGBA8 rows from the top. False (and a log line) when it fails.
    bool readPixels(std::vector<uint8_t>& rgba) const;

  private:
    GLContext() = default;
    bool init(int width, int height, const GLContextAttrs& attrs);
    bool createFramebuffer(const GLContextAttrs& attrs);

    void* _display = nullptr;
    void* _context = nullptr;
    void* _surface = nullptr;
    int _width = 0;
    int _height = 0;
    unsigned _framebuffer = 0;
    unsigned _colorBuffer = 0;
    unsigned _depthBuffer = 0;
    unsigned _stencilBuffer = 0;
    // What the screen frame buffer has, as GL reports it.
    GLContextAttrs _bits{0, 0, 0, 0, 0, 0};
};

}  // namespace engine

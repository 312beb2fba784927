// The OpenGL ES 2 context and the off-screen frame buffer that stands for the screen.
// Headless: EGL on Mesa's surfaceless platform (with a pbuffer display as a fallback). The context is current
// on the thread that created it; every GL call of the engine happens on that thread. Not a Ref: the host or
// the test kit owns it and keeps it alive while anything draws.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GLContext {
  public:
    // Answers null (with one log line) when no context can be made.
    static std::unique_ptr<GLContext> create(int width = 640, int height = 960);
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    // Makes this context current on the calling thread.
    bool makeCurrent();

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    // The frame buffer object of the screen (RGBA8 with depth and stencil). Bound after creation.
    unsigned getFramebuffer() const { return _framebuffer; }
    int getDepthBits() const { return _depthBits; }
    int getStencilBits() const { return _stencilBits; }

    // Reads the screen frame buffer as RGBA8 rows from the top. False (and a log line) when it fails.
    bool readPixels(std::vector<uint8_t>& rgba) const;

  private:
    GLContext() = default;
    bool init(int width, int height);
    bool createFramebuffer();

    void* _display = nullptr;
    void* _context = nullptr;
    void* _surface = nullptr;
    int _width = 0;
    int _height = 0;
    unsigned _framebuffer = 0;
    unsigned _colorBuffer = 0;
    unsigned _depthBuffer = 0;
    unsigned _stencilBuffer = 0;
    int _depthBits = 0;
    int _stencilBits = 0;
};

}  // namespace engine

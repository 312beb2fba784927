// EGL set-up: Mesa's surfaceless platform first (no window system needed), then the default display with a
// tiny pbuffer. The screen is a frame buffer object so that both paths read back the same way.
#include "engine/platform/GLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/internal/FramebufferAttachments.h"

namespace engine {

namespace {

// Answers EGL_NO_DISPLAY when the client library does not list the platform or does not give its
// entry point, which sends init to the default display. The display comes back uninitialised; init
// calls eglInitialize on it.
EGLDisplay openSurfacelessDisplay() {
    // Asked with EGL_NO_DISPLAY, EGL lists its client extensions, so the platform can be checked
    // before any display is opened.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtensionInList(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        return EGL_NO_DISPLAY;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        return EGL_NO_DISPLAY;
    }
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

// The screen's colour format nearest to what is asked. The 8-bit formats need OES_rgb8_rgba8; the 4- and
// 5-bit ones are core formats that are always there.
GLenum colorFormat(const GLContextAttrs& attrs) {
    // Alpha is left out of this test: 8,8,8 with alpha 1 gives RGBA8, not 5551, when the extension
    // is there. Without it, 8888 falls through to RGBA4 and 888 to RGB565. The extension query
    // needs a current context, so this runs only after makeCurrent.
    const bool eightBits = attrs.redBits >= 8 && attrs.greenBits >= 8 && attrs.blueBits >= 8;
    const bool rgb8 = glHasExtension("GL_OES_rgb8_rgba8");
    if (eightBits && rgb8) {
        return attrs.alphaBits > 0 ? GL_RGBA8_OES : GL_RGB8_OES;
    }
    if (attrs.alphaBits == 1) {
        return GL_RGB5_A1;
    }
    if (attrs.alphaBits > 0) {
        return GL_RGBA4;
    }
    return GL_RGB565;
}

}  // namespace

std::unique_ptr<GLContext> GLContext::create(int width, int height, const GLContextAttrs& attrs) {
    // The constructor is private, so make_unique cannot be used. When init fails part way, leaving
    // this scope runs the destructor, which releases whatever init had stored by then.
    std::unique_ptr<GLContext> context(new GLContext());
    if (!context->init(width, height, attrs)) {
        return nullptr;
    }
    return context;
}

bool GLContext::init(int width, int height, const GLContextAttrs& attrs) {
    // The cap also bounds the buffer of readPixels: 16384 x 16384 x 4 bytes is 1 GiB. A size
    // within it that the driver still refuses shows up later as an incomplete frame buffer.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        log("Cannot create a GL context: the frame size %dx%d is out of range.", width, height);
        return false;
    }
    _width = width;
    _height = height;

    // True means that the context can be made current with no surface at all; it decides both the
    // config asked for and whether a pbuffer is made.
    bool surfaceless = true;
    EGLDisplay display = openSurfacelessDisplay();
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        surfaceless = false;
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
            log("Cannot create a GL context: no EGL display could be initialised (EGL error 0x%04X).",
                static_cast<unsigned>(eglGetError()));
            return false;
        }
    }
    // Each handle is stored as soon as it exists, so that a later failure return leaves it for the
    // destructor.
    _display = display;
    if (surfaceless &&
        !hasExtensionInList(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        // The display stays the one already opened; only the way to make the context current
        // changes, to the 1x1 pbuffer.
        surfaceless = false;
    }
    eglBindAPI(EGL_OPENGL_ES_API);

    // The RGBA8 here is fixed and does not follow attrs, because drawing goes to the frame buffer
    // object and never to this config's surface. The surface type is written out even when it is
    // 0, since EGL's default asks for window support, which a display without windows may not
    // offer.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_SURFACE_TYPE,
                                       surfaceless ? 0 : EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configCount) || configCount < 1) {
        log("Cannot create a GL context: no EGL configuration offers OpenGL ES 2 with RGBA8.");
        return false;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        log("Cannot create a GL context: eglCreateContext failed (EGL error 0x%04X).",
            static_cast<unsigned>(eglGetError()));
        return false;
    }
    _context = context;
    if (!surfaceless) {
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        EGLSurface surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
        if (surface == EGL_NO_SURFACE) {
            log("Cannot create a GL context: no pbuffer surface could be made (EGL error 0x%04X).",
                static_cast<unsigned>(eglGetError()));
            return false;
        }
        _surface = surface;
    }
    if (!makeCurrent()) {
        log("Cannot create a GL context: eglMakeCurrent failed (EGL error 0x%04X).",
            static_cast<unsigned>(eglGetError()));
        return false;
    }
    // Must come after makeCurrent: every call in it acts on the current context.
    return createFramebuffer(attrs);
}

bool GLContext::createFramebuffer(const GLContextAttrs& attrs) {
    GLuint ids[1] = {0};
    glGenFramebuffers(1, ids);
    _framebuffer = ids[0];
    // Stays bound from here on, so the attachments, the status check, the bit queries and the
    // clear below all act on it.
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);

    glGenRenderbuffers(1, ids);
    _colorBuffer = ids[0];
    glBindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, colorFormat(attrs), _width, _height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);

    const DepthStencilBuffers depthStencil =
        attachDepthStencil(_width, _height, attrs.depthBits, attrs.stencilBits);
    _depthBuffer = depthStencil.depth;
    _stencilBuffer = depthStencil.stencil;

    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("Cannot create the screen frame buffer of %dx%d: status 0x%04X.", _width, _height, status);
        return false;
    }
    // These queries describe the bound frame buffer, so they wait until it is complete. They can
    // differ from attrs: a request for 5,5,5,0 is stored as RGB565 and normally reports 6 green
    // bits.
    glGetIntegerv(GL_RED_BITS, &_bits.redBits);
    glGetIntegerv(GL_GREEN_BITS, &_bits.greenBits);
    glGetIntegerv(GL_BLUE_BITS, &_bits.blueBits);
    glGetIntegerv(GL_ALPHA_BITS, &_bits.alphaBits);
    glGetIntegerv(GL_DEPTH_BITS, &_bits.depthBits);
    glGetIntegerv(GL_STENCIL_BITS, &_bits.stencilBits);
    // A context starts with a viewport the size of its first surface, here 1x1 or nothing, so it
    // has to be set to the screen's size.
    glViewport(0, 0, _width, _height);
    glClearColor(0, 0, 0, 0);
    glClearStencil(0);
    glClearDepthf(1);
    // New renderbuffer storage has undefined contents; the clear gives the first frame a known
    // start.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return true;
}

GLContext::~GLContext() {
    // GL names belong to a context, so this one must be current before they are deleted; otherwise
    // the same numbers could name another context's objects.
    if (_context && makeCurrent()) {
        const GLuint framebuffer = _framebuffer;
        const GLuint buffers[] = {_colorBuffer, _depthBuffer, _stencilBuffer};
        if (framebuffer) {
            glDeleteFramebuffers(1, &framebuffer);
        }
        // Names that are still 0, after an early failure or when no such buffer was asked for, are
        // ignored by GL.
        glDeleteRenderbuffers(3, buffers);
    }
    if (_display) {
        // EGL puts off destroying a context or surface while it is current, so it is released
        // first. The thread then has no current context, and another GLContext needs makeCurrent
        // before its next GL call.
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (_surface) {
            eglDestroySurface(_display, _surface);
        }
        if (_context) {
            eglDestroyContext(_display, _context);
        }
        // The display is shared by every context of the process, so it is not terminated here.
    }
}

bool GLContext::makeCurrent() {
    if (!_display || !_context) {
        return false;
    }
    EGLSurface surface = _surface ? static_cast<EGLSurface>(_surface) : EGL_NO_SURFACE;
    return eglMakeCurrent(_display, surface, surface, _context) == EGL_TRUE;
}

// Works on the current context and does not make this one current itself.
bool GLContext::readPixels(std::vector<uint8_t>& rgba) const {
    const size_t rowBytes = static_cast<size_t>(_width) * 4;
    rgba.assign(rowBytes * static_cast<size_t>(_height), 0);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // RGBA with unsigned bytes is a pair that OpenGL ES 2 accepts for these colour formats, so a
    // 565 screen is widened to four bytes a pixel, with alpha 255. The pack alignment of 1 keeps
    // rows tight: at 8, a row of 3 pixels would take 16 bytes, not 12.
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        log("Reading the screen back failed with GL error 0x%04X.", error);
        rgba.clear();
        return false;
    }
    // GL reads from the bottom row up; callers get rows from the top.
    std::vector<uint8_t> row(rowBytes);
    // Swaps rows from both ends towards the middle. With 5 rows it swaps 0 with 4 and 1 with 3,
    // and row 2 stays; a single row needs no swap.
    for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = rgba.data() + static_cast<size_t>(top) * rowBytes;
        uint8_t* b = rgba.data() + static_cast<size_t>(bottom) * rowBytes;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
    return true;
}

}  // namespace engine

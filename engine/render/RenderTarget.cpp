// Frame buffer set-up: packed depth-stencil where the driver has it, else separate depth and stencil buffers.
#include "engine/render/RenderTarget.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "engine/base/Log.h"
#include "engine/platform/internal/FramebufferAttachments.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderTarget* RenderTarget::create(int width, int height, Texture2D::PixelFormat format, bool depthStencil) {
    auto* target = new RenderTarget();
    // init() can fail after the texture or the frame buffer was made. The destructor copes with
    // either being there, so a half-built target is simply deleted.
    if (!target->init(width, height, format, depthStencil)) {
        delete target;
        return nullptr;
    }
    target->autorelease();
    return target;
}

bool RenderTarget::init(int width, int height, Texture2D::PixelFormat format, bool depthStencil) {
    _texture = new Texture2D();
    if (!_texture->initWithData(nullptr, 0, format, width, height, true)) {
        log("Cannot make a render target of %dx%d: its texture cannot be made.", width, height);
        return false;
    }
    Renderer::invalidateState();  // binds and clears the new frame buffer
    // The binding is saved because a target can be created while another frame buffer is in use,
    // for example from a custom command; it is put back below on success and on failure.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint ids[1] = {0};
    glGenFramebuffers(1, ids);
    _framebuffer = ids[0];
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->getName(), 0);
    if (depthStencil) {
        const DepthStencilBuffers buffers = attachDepthStencil(width, height);
        _depthStencil = buffers.depth;
        _stencil = buffers.stencil;
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    bool ok = status == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        // Texture contents start undefined on some drivers; a new target is transparent black.
        GLboolean colorMask[4];
        glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
        // glClear obeys the write masks and the scissor box, so all are opened first; a clip still
        // in force would otherwise leave part of the new target undefined. Only the colour mask is
        // put back, the renderer sets the rest again.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilMask(0xFF);
        glDepthMask(GL_TRUE);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClearDepthf(1);
        glClearStencil(0);
        // Depth and stencil are cleared only when the caller asked for those buffers.
        glClear(GL_COLOR_BUFFER_BIT | (depthStencil ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
        glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
    } else {
        log("Cannot make a render target of %dx%d: the frame buffer is incomplete (status 0x%04X).", width,
            height, status);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return ok;
}

RenderTarget::~RenderTarget() {
    if (_framebuffer) {
        const GLuint framebuffer = _framebuffer;
        glDeleteFramebuffers(1, &framebuffer);
        Renderer::invalidateState();  // a bound frame buffer falls back to 0; the name may come back
    }
    const GLuint buffers[] = {_depthStencil, _stencil};
    // GL ignores the name 0 here, so a target without one or both buffers needs no test.
    glDeleteRenderbuffers(2, buffers);
    clearRetained(_texture);
}

}  // namespace engine

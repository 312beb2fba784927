// Extension queries and depth-stencil attachments for frame buffers.
#include "engine/platform/internal/FramebufferAttachments.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>

namespace engine {

// Picks depth and stencil storage for the bound frame buffer from what the GL driver offers.
// attachDepthStencil asks glHasExtension, which passes the context's extension string to
// hasExtensionInList for a whole-name search. The answers choose between one packed buffer and
// separate ones, so the frame buffer must be bound beforehand.
bool hasExtensionInList(const char* list, const char* name) {
    if (!list) {
        return false;
    }
    const size_t length = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length) {
        // A hit counts when spaces or the ends of the list bound it: GL_OES_depth24 is refused
        // inside "GL_OES_depth24_x" because an underscore follows, and the search resumes 14
        // characters on.
        const bool startOk = p == list || p[-1] == ' ';
        const bool endOk = p[length] == ' ' || p[length] == '\0';
        if (startOk && endOk) {
            return true;
        }
    }
    return false;
}

bool glHasExtension(const char* name) {
    return hasExtensionInList(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}

DepthStencilBuffers attachDepthStencil(int width, int height, int depthBits, int stencilBits) {
    DepthStencilBuffers buffers;
    GLuint ids[1] = {0};
    const bool deep = depthBits > 16 && glHasExtension("GL_OES_depth24");
    if (depthBits > 16 && stencilBits > 0 && glHasExtension("GL_OES_packed_depth_stencil")) {
        glGenRenderbuffers(1, ids);
        buffers.depth = ids[0];
        glBindRenderbuffer(GL_RENDERBUFFER, buffers.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers.depth);
        // ES 2 has no combined attachment point, so one buffer is attached to both; its id stands
        // in `depth` alone and is to be deleted once.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        return buffers;
    }
    // A 16/8 request comes here even where the packed format exists, since that path needs more
    // than 16 depth bits.
    if (depthBits > 0) {
        glGenRenderbuffers(1, ids);
        buffers.depth = ids[0];
        glBindRenderbuffer(GL_RENDERBUFFER, buffers.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, deep ? GL_DEPTH_COMPONENT24_OES : GL_DEPTH_COMPONENT16, width,
                              height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers.depth);
    }
    if (stencilBits > 0) {
        glGenRenderbuffers(1, ids);
        buffers.stencil = ids[0];
        glBindRenderbuffer(GL_RENDERBUFFER, buffers.stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers.stencil);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return buffers;
}

}  // namespace engine

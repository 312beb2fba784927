// GL ES 2 frame-buffer helpers shared by the screen's frame buffer and render targets: extension queries
// and depth-stencil attachments. Engine use only; the caller holds a current GL context.
#pragma once

namespace engine {

// Whether `list` (space-separated extension names, may be null) holds `name` as a whole name.
bool hasExtensionInList(const char* list, const char* name);

// Whether the current GL context offers the named extension.
bool glHasExtension(const char* name);

// The render buffers behind a frame buffer's depth and stencil; `stencil` is 0 when `depth` is one packed
// depth-stencil buffer.
struct DepthStencilBuffers {
    unsigned depth = 0;
    unsigned stencil = 0;
};

// Makes a depth and stencil of `width` x `height` pixels and attaches them to the bound frame buffer: one
// packed 24/8 buffer where offered and both are asked for with more than 16 depth bits, else a depth buffer
// (24-bit where offered and asked for, else 16) and an 8-bit stencil. `depthBits` or `stencilBits` 0 leaves
// that one out. Leaves no render buffer bound.
DepthStencilBuffers attachDepthStencil(int width, int height, int depthBits = 24, int stencilBits = 8);

}  // namespace engine

// Bare GL for the drawing benchmarks' baselines: a program linked by hand with the engine's attribute slots,
// quads drawn one by one from a stream buffer with a static index buffer, and a frame buffer read back.
// The callers use GL directly, so each ends its GL work with Renderer::invalidateState().
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

namespace bare_gl {

inline GLuint compileStage(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok ? shader : 0;
}

// A program of the two sources with a_position, a_color and a_texCoord at the engine's slots; 0 when it does
// not link.
inline GLuint linkProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = compileStage(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compileStage(GL_FRAGMENT_SHADER, fragmentSource);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_color");
    glBindAttribLocation(program, 2, "a_texCoord");
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// The projection the renderer uses inside a square target of `side` points.
inline void targetProjection(int side, float (&matrix)[16]) {
    const float m[16] = {
        2.0f / float(side), 0, 0, 0, 0, 2.0f / float(side), 0, 0, 0, 0, -1.0f / 1024, 0, -1, -1, 0, 1};
    for (int i = 0; i < 16; ++i) {
        matrix[i] = m[i];
    }
}

// A white, whole-picture quad of `side` points centred at `centre`, as a sprite of that size draws it.
inline engine::Quad pictureQuad(const engine::Vec2& centre, float side) {
    const engine::Color4B white(255, 255, 255, 255);
    const float x0 = centre.x - side / 2, y0 = centre.y - side / 2;
    engine::Quad q;
    q.tl = {x0, y0 + side, 0, white, 0, 0};
    q.bl = {x0, y0, 0, white, 0, 1};
    q.tr = {x0 + side, y0 + side, 0, white, 1, 0};
    q.br = {x0 + side, y0, 0, white, 1, 1};
    return q;
}

// Quads drawn one at a time: begin() binds the buffers and the attributes, draw() uploads one quad and draws
// it, end() unbinds.
class QuadDrawer {
  public:
    QuadDrawer() {
        glGenBuffers(2, _buffers);
        const uint16_t indices[6] = {0, 1, 2, 3, 2, 1};
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    ~QuadDrawer() { glDeleteBuffers(2, _buffers); }
    QuadDrawer(const QuadDrawer&) = delete;
    QuadDrawer& operator=(const QuadDrawer&) = delete;

    void begin() {
        glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
        for (GLuint a = 0; a < 3; ++a) {
            glEnableVertexAttribArray(a);
        }
    }
    void draw(const engine::Quad& q) {
        glBufferData(GL_ARRAY_BUFFER, sizeof(q), &q, GL_STREAM_DRAW);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex), reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(engine::Vertex),
                              reinterpret_cast<void*>(12));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex), reinterpret_cast<void*>(16));
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    }
    void end() {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }

  private:
    GLuint _buffers[2] = {0, 0};
};

// The frame buffer's pixels, RGBA8 rows from the bottom.
inline std::vector<uint8_t> readFramebuffer(GLuint framebuffer, int width, int height) {
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    engine::Renderer::invalidateState();
    return pixels;
}

}  // namespace bare_gl

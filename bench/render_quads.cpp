// Drawing 300 sprite quads over 10 textures on a 640x960 screen: through the Renderer (commands, batching,
// program state) beside the same quads drawn with bare GL calls in the same run. Both end with glFinish so
// the rasteriser's work is counted the same way.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/base/ReleasePool.h"
#include "engine/platform/GLContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace engine;

// QUADS must stay a multiple of TEXTURES. Both paths give each texture 300 / 10 = 30 quads, and a
// remainder would push the renderer path's texture index past the end.
constexpr int QUADS = 300;
constexpr int TEXTURES = 10;

// The context is declared first, so it is destroyed last. The textures are raw pointers holding
// one reference each, which the destructor gives back.
struct Scene {
    std::unique_ptr<GLContext> context = GLContext::create(640, 960);
    std::vector<Texture2D*> textures;
    std::vector<Quad> quads;

    Scene() {
        // Without a context both vectors stay empty, so each benchmark checks the context before
        // it indexes them.
        if (!context) {
            return;
        }
        for (int t = 0; t < TEXTURES; ++t) {
            // All four channels hold the same value, 0 for texture 0 up to 180 for texture 9, so
            // no colour exceeds its alpha and the pixels are valid premultiplied data.
            std::vector<uint8_t> pixels(32 * 32 * 4, static_cast<uint8_t>(20 * t));
            auto* texture = new Texture2D();
            texture->initWithData(pixels.data(), pixels.size(), Texture2D::PixelFormat::RGBA8888, 32, 32);
            textures.push_back(texture);
        }
        for (int i = 0; i < QUADS; ++i) {
            // The remainders scatter the quads yet keep each 40-point square on screen: x is at
            // most 599 + 40 = 639 and y at most 919 + 40 = 959. Quad 20 lands at (140, 140).
            const float x = float((i * 37) % 600), y = float((i * 53) % 920);
            const Color4B c(255, 255, 255, 200);
            Quad q;
            q.tl = {x, y + 40, 0, c, 0, 0};
            q.bl = {x, y, 0, c, 0, 1};
            q.tr = {x + 40, y + 40, 0, c, 1, 0};
            q.br = {x + 40, y, 0, c, 1, 1};
            quads.push_back(q);
        }
    }
    // This body runs before the members are destroyed, so the GL context still exists while the
    // textures and cached programs go.
    ~Scene() {
        for (Texture2D* t : textures) {
            t->release();
        }
        GLProgramCache::destroyInstance();
        ReleasePool::getInstance()->drain();
    }
};

Scene& scene() {
    // Built on the first call and kept until exit, so both benchmarks draw the same quads and
    // textures.
    static Scene instance;
    return instance;
}

void BM_RendererQuads(benchmark::State& state) {
    Scene& s = scene();
    if (!s.context) {
        state.SkipWithError("no GL context");
        return;
    }
    Renderer renderer;
    renderer.init(s.context->getFramebuffer(), 640, 960);
    // Sized once, outside the loop: the renderer is handed pointers to these elements, so they
    // must not move before render().
    std::vector<QuadCommand> commands(QUADS);
    for (auto _ : state) {
        for (int i = 0; i < QUADS; ++i) {
            // Thirty consecutive sprites share a texture, as an atlas-ordered scene would.
            commands[size_t(i)].init(0, s.textures[size_t(i / (QUADS / TEXTURES))], nullptr,
                                     BlendFunc::ALPHA_PREMULTIPLIED, &s.quads[size_t(i)], 1);
            renderer.addCommand(&commands[size_t(i)]);
        }
        renderer.render();
        glFinish();
    }
    state.counters["draw_calls"] = renderer.getDrawCallCount();
}
BENCHMARK(BM_RendererQuads)->Unit(benchmark::kMicrosecond);

void BM_RawGLQuads(benchmark::State& state) {
    Scene& s = scene();
    if (!s.context) {
        state.SkipWithError("no GL context");
        return;
    }
    GLProgram* program =
        GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_POSITION_TEXTURE_COLOR);
    std::vector<uint16_t> indices;
    for (int i = 0; i < QUADS / TEXTURES; ++i) {
        const auto b = static_cast<uint16_t>(i * 4);
        // Two triangles share the edge between the second and third corners. Quad 1 gives 4, 5, 6
        // and 7, 6, 5.
        indices.insert(indices.end(), {b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 3), uint16_t(b + 2),
                                       uint16_t(b + 1)});
    }
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    // Column-major, mapping 0..640 and 0..960 to -1..1: x = 640 gives 640 * 2 / 640 - 1 = 1.
    const float projection[16] = {2.0f / 640,   0, 0,  0,  0, 2.0f / 960, 0, 0, 0, 0,
                                  -1.0f / 1024, 0, -1, -1, 0, 1};
    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, s.context->getFramebuffer());
        glViewport(0, 0, 640, 960);
        glUseProgram(program->getProgram());
        glUniformMatrix4fv(program->getProjectionLocation(), 1, GL_FALSE, projection);
        glEnable(GL_BLEND);
        // The premultiplied blend, matching the BlendFunc passed to the renderer's commands.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        for (int t = 0; t < TEXTURES; ++t) {
            glBindTexture(GL_TEXTURE_2D, s.textures[size_t(t)]->getName());
            glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
            // Texture 3 starts at quad 3 * 300 / 10 = 90, the same grouping as i / 30 in the
            // renderer path.
            glBufferData(GL_ARRAY_BUFFER, sizeof(Quad) * (QUADS / TEXTURES),
                         &s.quads[size_t(t * QUADS / TEXTURES)], GL_STREAM_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)),
                         indices.data(), GL_STREAM_DRAW);
            for (GLuint a = 0; a < 3; ++a) {
                glEnableVertexAttribArray(a);
            }
            // With a buffer bound, the last argument is a byte offset: three position floats fill
            // 0 to 11, four colour bytes 12 to 15, and the texture coordinates start at 16. A
            // change to Vertex must be repeated here.
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
            glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                                  reinterpret_cast<void*>(12));
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(16));
            glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
    }
    glDeleteBuffers(2, buffers);
}
BENCHMARK(BM_RawGLQuads)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

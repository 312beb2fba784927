// Drawing a full 640x960 scene of 300 sprites over 10 textures as a frame does (the director's running scene:
// clear, visit, render, glFinish), beside the same quads drawn with bare GL calls, batched the same way (one
// draw per texture, in the same order), into the same off-screen frame buffer, in one run. A third path hands
// the same quads to the renderer as quad commands, without nodes (clear, commands, render, glFinish), so the
// renderer's share shows apart from the visit's. Before timing, every path draws once and the pictures must
// be equal, so the bare path provably does the same work.
// On a shared machine run it with --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true:
// the ratios then come from the medians.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include "FigureReporter.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Image.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestEngine.h"

namespace {

using namespace engine;

constexpr int WIDTH = 640;
constexpr int HEIGHT = 960;
constexpr int SPRITES = 300;
constexpr int TEXTURES = 10;
constexpr int PER_TEXTURE = SPRITES / TEXTURES;
constexpr int PICTURE = 32;    // texture side in pixels
constexpr float SIDE = 40.0f;  // sprite side on screen (scale 1.25)
constexpr uint8_t OPACITY = 200;

Vec2 spritePosition(int i) {
    return Vec2(float((i * 37) % 600), float((i * 53) % 920));
}

// A soft disc in a colour of its own: straight alpha, premultiplied by the texture cache as pictures are.
Texture2D* makeTexture(int index) {
    std::vector<uint8_t> pixels(size_t(PICTURE * PICTURE * 4));
    for (int y = 0; y < PICTURE; ++y) {
        for (int x = 0; x < PICTURE; ++x) {
            const float dx = float(x) - 15.5f, dy = float(y) - 15.5f;
            const float edge = 16.0f - std::sqrt(dx * dx + dy * dy);
            uint8_t* p = &pixels[size_t((y * PICTURE + x) * 4)];
            p[0] = uint8_t(40 + 20 * index);
            p[1] = uint8_t(250 - 20 * index);
            p[2] = uint8_t((x * 8) & 0xFF);
            p[3] = uint8_t(edge <= 0 ? 0 : edge >= 4 ? 255 : int(edge * 63.0f));
        }
    }
    auto* image = new Image();
    image->initWithRawData(pixels.data(), pixels.size(), PICTURE, PICTURE);
    Texture2D* texture =
        TextureCache::getInstance()->addImage(image, "bench-sprite-" + std::to_string(index));
    image->release();
    return texture;
}

// The running scene and what the bare path needs to draw the same picture.
struct SpriteScene {
    testing::TestEngine engine{[] {
        testing::TestEngineOptions options;
        options.rendering = true;
        return options;
    }()};
    std::vector<Texture2D*> textures;  // owned by the texture cache
    std::vector<Quad> quads;           // the sprites' quads in screen points, in drawing order
    GLuint framebuffer = 0;

    SpriteScene() {
        if (!engine.hasRendering()) {
            return;
        }
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        for (int t = 0; t < TEXTURES; ++t) {
            textures.push_back(makeTexture(t));
        }
        for (int i = 0; i < SPRITES; ++i) {
            // Thirty consecutive sprites share a texture, as an atlas-ordered scene would.
            Texture2D* texture = textures[size_t(i / PER_TEXTURE)];
            Sprite* sprite = Sprite::createWithTexture(texture);
            sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
            sprite->setPosition(spritePosition(i));
            sprite->setScale(SIDE / float(PICTURE));
            sprite->setOpacity(OPACITY);
            layer->addChild(sprite);

            // The same quad by hand: premultiplied texture, so the opacity scales the colour too.
            const Vec2 p = spritePosition(i);
            const Color4B c(OPACITY, OPACITY, OPACITY, OPACITY);
            Quad q;
            q.tl = {p.x, p.y + SIDE, 0, c, 0, 0};
            q.bl = {p.x, p.y, 0, c, 0, 1};
            q.tr = {p.x + SIDE, p.y + SIDE, 0, c, 1, 0};
            q.br = {p.x + SIDE, p.y, 0, c, 1, 1};
            quads.push_back(q);
        }
        engine.runScene(scene);
        engine.renderer()->clear(Color4F(0, 0, 0, 1));
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        framebuffer = GLuint(bound);
    }
};

SpriteScene* gScene = nullptr;

// The frame's draw: what the director's draw handler does with the running scene.
[[gnu::noinline]] void engineFrame(SpriteScene& s) {
    s.engine.renderer()->drawScene(s.engine.director()->getRunningScene(), Color4F(0, 0, 0, 1));
    glFinish();
}

// The same frame in bare GL: the standard program, one stream upload and one draw per texture.
class BareDraw {
  public:
    explicit BareDraw(SpriteScene& s) : _s(s) {
        _program = GLProgramCache::getInstance()
                       ->getGLProgram(GLProgram::SHADER_POSITION_TEXTURE_COLOR)
                       ->getProgram();
        _projectionLocation = glGetUniformLocation(_program, "u_PMatrix");
        _textureLocation = glGetUniformLocation(_program, "u_texture");
        std::vector<uint16_t> indices;
        for (int i = 0; i < PER_TEXTURE; ++i) {
            const auto b = uint16_t(i * 4);
            indices.insert(indices.end(), {b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 3),
                                           uint16_t(b + 2), uint16_t(b + 1)});
        }
        _indexCount = GLsizei(indices.size());
        glGenBuffers(2, _buffers);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    ~BareDraw() { glDeleteBuffers(2, _buffers); }
    BareDraw(const BareDraw&) = delete;
    BareDraw& operator=(const BareDraw&) = delete;

    void frame() {
        const float projection[16] = {2.0f / WIDTH, 0,  0, 0, 0, 2.0f / HEIGHT, 0, 0, 0, 0, -1.0f / 1024, 0,
                                      -1,           -1, 0, 1};
        glBindFramebuffer(GL_FRAMEBUFFER, _s.framebuffer);
        glViewport(0, 0, WIDTH, HEIGHT);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);  // as the renderer's frame does: nothing uses depth or stencil here
        glDepthMask(GL_FALSE);
        glUseProgram(_program);
        glUniformMatrix4fv(_projectionLocation, 1, GL_FALSE, projection);
        glUniform1i(_textureLocation, 0);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
        glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
        for (GLuint a = 0; a < 3; ++a) {
            glEnableVertexAttribArray(a);
        }
        for (int t = 0; t < TEXTURES; ++t) {
            glBindTexture(GL_TEXTURE_2D, _s.textures[size_t(t)]->getName());
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(Quad) * PER_TEXTURE),
                         &_s.quads[size_t(t * PER_TEXTURE)], GL_STREAM_DRAW);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
            glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                                  reinterpret_cast<void*>(12));
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(16));
            glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_SHORT, nullptr);
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glFinish();
        Renderer::invalidateState();  // raw GL: the engine's renderer sets its state afresh next time
    }

  private:
    SpriteScene& _s;
    GLuint _program = 0;
    GLint _projectionLocation = -1;
    GLint _textureLocation = -1;
    GLuint _buffers[2] = {0, 0};
    GLsizei _indexCount = 0;
};

// The sprites' quads straight to the renderer as quad commands: its batching and program state, no visit.
class RendererDraw {
  public:
    explicit RendererDraw(SpriteScene& s) : _s(s), _commands(SPRITES) {}

    void frame() {
        Renderer* renderer = _s.engine.renderer();
        renderer->clear(Color4F(0, 0, 0, 1));
        for (size_t i = 0; i < _commands.size(); ++i) {
            _commands[i].init(0, _s.textures[i / PER_TEXTURE], nullptr, BlendFunc::ALPHA_PREMULTIPLIED,
                              &_s.quads[i], 1);
            renderer->addCommand(&_commands[i]);
        }
        renderer->render();
        glFinish();
    }

  private:
    SpriteScene& _s;
    std::vector<QuadCommand> _commands;
};

std::vector<uint8_t> readScreen(GLuint framebuffer) {
    std::vector<uint8_t> pixels(size_t(WIDTH * HEIGHT * 4));
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

size_t differingPixels(const std::vector<uint8_t>& one, const std::vector<uint8_t>& other) {
    size_t differing = 0;
    for (size_t i = 0; i < one.size(); i += 4) {
        differing += std::memcmp(&one[i], &other[i], 4) != 0 ? 1 : 0;
    }
    return differing;
}

// Every path must draw the same picture, or the ratios compare different work.
bool picturesMatch(SpriteScene& s) {
    engineFrame(s);
    const std::vector<uint8_t> layered = readScreen(s.framebuffer);
    const unsigned sceneDrawCalls = s.engine.renderer()->getDrawCallCount();
    RendererDraw commands(s);
    commands.frame();
    const std::vector<uint8_t> commanded = readScreen(s.framebuffer);
    const unsigned commandDrawCalls = s.engine.renderer()->getDrawCallCount();
    BareDraw bare(s);
    bare.frame();
    const std::vector<uint8_t> plain = readScreen(s.framebuffer);
    const size_t sceneDiffering = differingPixels(plain, layered);
    const size_t commandDiffering = differingPixels(plain, commanded);
    if (sceneDiffering != 0 || commandDiffering != 0 || sceneDrawCalls != TEXTURES ||
        commandDrawCalls != TEXTURES) {
        std::fprintf(stderr,
                     "sprites: the paths differ from the bare one: %zu pixels and %u draw calls through the "
                     "scene, %zu pixels and %u draw calls through quad commands (%d bare)\n",
                     sceneDiffering, sceneDrawCalls, commandDiffering, commandDrawCalls, TEXTURES);
        return false;
    }
    return true;
}

void BM_EngineSpriteScene(benchmark::State& state) {
    if (!gScene || !gScene->engine.hasRendering()) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        engineFrame(*gScene);
    }
    state.counters["draw_calls"] = gScene->engine.renderer()->getDrawCallCount();
    state.SetItemsProcessed(state.iterations() * SPRITES);
}
BENCHMARK(BM_EngineSpriteScene)->Unit(benchmark::kMicrosecond);

void BM_RendererQuads(benchmark::State& state) {
    if (!gScene || !gScene->engine.hasRendering()) {
        state.SkipWithError("no GL context");
        return;
    }
    RendererDraw commands(*gScene);
    for (auto _ : state) {
        commands.frame();
    }
    state.counters["draw_calls"] = gScene->engine.renderer()->getDrawCallCount();
    state.SetItemsProcessed(state.iterations() * SPRITES);
}
BENCHMARK(BM_RendererQuads)->Unit(benchmark::kMicrosecond);

void BM_BareSpriteScene(benchmark::State& state) {
    if (!gScene || !gScene->engine.hasRendering()) {
        state.SkipWithError("no GL context");
        return;
    }
    BareDraw bare(*gScene);
    for (auto _ : state) {
        bare.frame();
    }
    state.counters["draw_calls"] = TEXTURES;
    state.SetItemsProcessed(state.iterations() * SPRITES);
}
BENCHMARK(BM_BareSpriteScene)->Unit(benchmark::kMicrosecond);

}  // namespace

// Checks that the paths draw the same picture, runs them and prints the ratios of their frame times.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto scene = std::make_unique<SpriteScene>();
    gScene = scene.get();
    if (scene->engine.hasRendering() && !picturesMatch(*scene)) {
        return 1;
    }
    // With --benchmark_repetitions the medians are compared.
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printDrawingRatio("sprite scene", "BM_EngineSpriteScene", "BM_BareSpriteScene");
    reporter.printDrawingRatio("quad commands", "BM_RendererQuads", "BM_BareSpriteScene");
    gScene = nullptr;
    scene.reset();
    benchmark::Shutdown();
    return reporter.exitCode();
}

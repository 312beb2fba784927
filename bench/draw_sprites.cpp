// Drawing a full 640x960 scene of 300 sprites over 10 textures as a frame does (the director's running scene:
// clear, visit, render, glFinish), beside the same quads drawn with bare GL calls, batched the same way (one
// draw per texture, in the same order), into the same off-screen frame buffer, in one run. A third path hands
// the same quads to the renderer as quad commands, without nodes (clear, commands, render, glFinish), so the
// renderer's share shows apart from the visit's. A second scene, a campus three screens tall scrolled to its
// middle, holds 900 sprites of which about a third reach the screen: the frame draws it beside the bare path
// drawing only the sprites on the screen, the least a frame of it must draw. Before timing, every path draws
// once and the pictures must be equal, so the bare path provably does the same work.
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

// The scrolled campus: 900 sprites over three screens' height, its layer moved down by one screen.
constexpr int CAMPUS_SPRITES = 900;
constexpr int CAMPUS_PER_TEXTURE = CAMPUS_SPRITES / TEXTURES;
constexpr float CAMPUS_SCROLL = -float(HEIGHT);

Vec2 spritePosition(int i) {
    return Vec2(float((i * 37) % 600), float((i * 53) % 920));
}

// Each texture's sprites fill a band of their own, as each building of a map has its own pictures, so most
// bands lie wholly off the screen.
Vec2 campusPosition(int i) {
    constexpr int BAND = 3 * HEIGHT / TEXTURES;
    return Vec2(float((i * 37) % 600), float((i / CAMPUS_PER_TEXTURE) * BAND + (i * 53) % (BAND - 40)));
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

// The two scenes' layouts: the screen of sprites, and the scrolled campus.
enum Layout { SCREEN = 0, CAMPUS = 1 };

// The running scene and what the bare path needs to draw the same picture.
struct SpriteScene {
    testing::TestEngine engine{[] {
        testing::TestEngineOptions options;
        options.rendering = true;
        return options;
    }()};
    std::vector<Texture2D*> textures;  // owned by the texture cache
    // Per layout, the quads that reach the screen in screen points, in drawing order, and their textures.
    std::vector<Quad> quads[2];
    std::vector<size_t> quadTextures[2];
    Layer* layers[2] = {nullptr, nullptr};
    GLuint framebuffer = 0;

    SpriteScene() {
        if (!engine.hasRendering()) {
            return;
        }
        Scene* scene = Scene::create();
        for (int t = 0; t < TEXTURES; ++t) {
            textures.push_back(makeTexture(t));
        }
        // Consecutive sprites share a texture, as an atlas-ordered scene would.
        layers[SCREEN] = makeLayer(SCREEN, SPRITES, PER_TEXTURE, spritePosition, 0.0f);
        layers[CAMPUS] = makeLayer(CAMPUS, CAMPUS_SPRITES, CAMPUS_PER_TEXTURE, campusPosition, CAMPUS_SCROLL);
        scene->addChild(layers[SCREEN]);
        scene->addChild(layers[CAMPUS]);
        show(SCREEN);
        engine.runScene(scene);
        engine.renderer()->clear(Color4F(0, 0, 0, 1));
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        framebuffer = GLuint(bound);
    }

    // The scene shows that layout alone.
    void show(Layout layout) {
        layers[SCREEN]->setVisible(layout == SCREEN);
        layers[CAMPUS]->setVisible(layout == CAMPUS);
    }

    // Textures with at least one quad of the layout on the screen: the draw calls of its frame.
    unsigned drawCalls(Layout layout) const {
        unsigned calls = 0;
        for (size_t i = 0; i < quadTextures[layout].size(); ++i) {
            calls += (i == 0 || quadTextures[layout][i] != quadTextures[layout][i - 1]) ? 1 : 0;
        }
        return calls;
    }

  private:
    Layer* makeLayer(Layout layout, int count, int perTexture, Vec2 (*position)(int), float scroll) {
        Layer* layer = Layer::create();
        layer->setPosition(0, scroll);
        for (int i = 0; i < count; ++i) {
            const size_t t = size_t(i / perTexture);
            Sprite* sprite = Sprite::createWithTexture(textures[t]);
            sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
            sprite->setPosition(position(i));
            sprite->setScale(SIDE / float(PICTURE));
            sprite->setOpacity(OPACITY);
            layer->addChild(sprite);

            // The same quad by hand: premultiplied texture, so the opacity scales the colour too.
            const Vec2 p = position(i) + Vec2(0, scroll);
            if (p.y + SIDE <= 0 || p.y >= float(HEIGHT)) {
                continue;  // wholly off the screen: the bare frame does not draw it
            }
            const Color4B c(OPACITY, OPACITY, OPACITY, OPACITY);
            Quad q;
            q.tl = {p.x, p.y + SIDE, 0, c, 0, 0};
            q.bl = {p.x, p.y, 0, c, 0, 1};
            q.tr = {p.x + SIDE, p.y + SIDE, 0, c, 1, 0};
            q.br = {p.x + SIDE, p.y, 0, c, 1, 1};
            quads[layout].push_back(q);
            quadTextures[layout].push_back(t);
        }
        return layer;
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
    BareDraw(SpriteScene& s, Layout layout) : _s(s), _layout(layout) {
        _program = GLProgramCache::getInstance()
                       ->getGLProgram(GLProgram::SHADER_POSITION_TEXTURE_COLOR)
                       ->getProgram();
        _projectionLocation = glGetUniformLocation(_program, "u_PMatrix");
        _textureLocation = glGetUniformLocation(_program, "u_texture");
        std::vector<uint16_t> indices;
        for (size_t i = 0; i < _s.quads[layout].size(); ++i) {
            const auto b = uint16_t(i * 4);
            indices.insert(indices.end(), {b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 3),
                                           uint16_t(b + 2), uint16_t(b + 1)});
        }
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
        const std::vector<Quad>& quads = _s.quads[_layout];
        const std::vector<size_t>& textures = _s.quadTextures[_layout];
        for (size_t first = 0; first < quads.size();) {
            size_t end = first + 1;
            while (end < quads.size() && textures[end] == textures[first]) {
                ++end;
            }
            glBindTexture(GL_TEXTURE_2D, _s.textures[textures[first]]->getName());
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(Quad) * (end - first)), &quads[first],
                         GL_STREAM_DRAW);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
            glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                                  reinterpret_cast<void*>(12));
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(16));
            glDrawElements(GL_TRIANGLES, GLsizei((end - first) * 6), GL_UNSIGNED_SHORT, nullptr);
            first = end;
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glFinish();
        Renderer::invalidateState();  // raw GL: the engine's renderer sets its state afresh next time
    }

  private:
    SpriteScene& _s;
    Layout _layout;
    GLuint _program = 0;
    GLint _projectionLocation = -1;
    GLint _textureLocation = -1;
    GLuint _buffers[2] = {0, 0};
};

// The sprites' quads straight to the renderer as quad commands: its batching and program state, no visit.
class RendererDraw {
  public:
    explicit RendererDraw(SpriteScene& s) : _s(s), _commands(s.quads[SCREEN].size()) {}

    void frame() {
        Renderer* renderer = _s.engine.renderer();
        renderer->clear(Color4F(0, 0, 0, 1));
        for (size_t i = 0; i < _commands.size(); ++i) {
            _commands[i].init(0, _s.textures[_s.quadTextures[SCREEN][i]], nullptr,
                              BlendFunc::ALPHA_PREMULTIPLIED, &_s.quads[SCREEN][i], 1);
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

// Every path must draw the same picture with the same draw calls, or the ratios compare different work.
bool picturesMatch(SpriteScene& s) {
    bool same = true;
    for (Layout layout : {SCREEN, CAMPUS}) {
        s.show(layout);
        engineFrame(s);
        const std::vector<uint8_t> layered = readScreen(s.framebuffer);
        const unsigned sceneDrawCalls = s.engine.renderer()->getDrawCallCount();
        BareDraw bare(s, layout);
        bare.frame();
        const std::vector<uint8_t> plain = readScreen(s.framebuffer);
        const size_t sceneDiffering = differingPixels(plain, layered);
        size_t commandDiffering = 0;
        unsigned commandDrawCalls = s.drawCalls(layout);
        if (layout == SCREEN) {
            RendererDraw commands(s);
            commands.frame();
            commandDiffering = differingPixels(plain, readScreen(s.framebuffer));
            commandDrawCalls = s.engine.renderer()->getDrawCallCount();
        }
        if (sceneDiffering != 0 || commandDiffering != 0 || sceneDrawCalls != s.drawCalls(layout) ||
            commandDrawCalls != s.drawCalls(layout)) {
            std::fprintf(stderr,
                         "%s: the paths differ from the bare one: %zu pixels and %u draw calls through the "
                         "scene, %zu pixels and %u draw calls through quad commands (%u bare)\n",
                         layout == SCREEN ? "sprites" : "campus", sceneDiffering, sceneDrawCalls,
                         commandDiffering, commandDrawCalls, s.drawCalls(layout));
            same = false;
        }
    }
    s.show(SCREEN);
    return same;
}

bool ready(benchmark::State& state) {
    if (!gScene || !gScene->engine.hasRendering()) {
        state.SkipWithError("no GL context");
        return false;
    }
    return true;
}

void BM_EngineSpriteScene(benchmark::State& state, Layout layout) {
    if (!ready(state)) {
        return;
    }
    gScene->show(layout);
    for (auto _ : state) {
        engineFrame(*gScene);
    }
    state.counters["draw_calls"] = gScene->engine.renderer()->getDrawCallCount();
    state.counters["culled"] = gScene->engine.renderer()->getCulledCount();
    gScene->show(SCREEN);
}
BENCHMARK_CAPTURE(BM_EngineSpriteScene, screen, SCREEN)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EngineSpriteScene, campus, CAMPUS)->Unit(benchmark::kMicrosecond);

void BM_RendererQuads(benchmark::State& state) {
    if (!ready(state)) {
        return;
    }
    RendererDraw commands(*gScene);
    for (auto _ : state) {
        commands.frame();
    }
    state.counters["draw_calls"] = gScene->engine.renderer()->getDrawCallCount();
}
BENCHMARK(BM_RendererQuads)->Unit(benchmark::kMicrosecond);

void BM_BareSpriteScene(benchmark::State& state, Layout layout) {
    if (!ready(state)) {
        return;
    }
    BareDraw bare(*gScene, layout);
    for (auto _ : state) {
        bare.frame();
    }
    state.counters["draw_calls"] = gScene->drawCalls(layout);
}
BENCHMARK_CAPTURE(BM_BareSpriteScene, screen, SCREEN)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BareSpriteScene, campus, CAMPUS)->Unit(benchmark::kMicrosecond);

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
    reporter.printDrawingRatio("sprite scene", "BM_EngineSpriteScene/screen", "BM_BareSpriteScene/screen");
    reporter.printDrawingRatio("quad commands", "BM_RendererQuads", "BM_BareSpriteScene/screen");
    reporter.printDrawingRatio("scrolled campus", "BM_EngineSpriteScene/campus", "BM_BareSpriteScene/campus");
    gScene = nullptr;
    scene.reset();
    benchmark::Shutdown();
    return reporter.exitCode();
}

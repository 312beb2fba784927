// Stamping a 64-pixel brush 100 times along a stroke into a 512x512 render texture with a custom fragment
// program (a tint and a threshold set by name, the brush sampled, blend ONE, ONE_MINUS_SRC_ALPHA): each stamp
// is begin / brush visit / end, rendered at once, as a painting canvas does on every step of a finger. Beside
// it the same 100 draws in bare GL (a program built from the same source, the same frame buffer, the same
// blend), in one run. Before timing, both paths paint one stroke and their pictures must be equal.
// On a shared machine run it with --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true:
// the ratios then come from the medians.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include "BareGL.h"
#include "FigureReporter.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Image.h"
#include "engine/render/ProgramState.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/testing/TestEngine.h"

namespace {

using namespace engine;

constexpr int CANVAS = 512;
constexpr int BRUSH = 64;
constexpr int STAMPS = 100;
constexpr float THRESHOLD = 0.05f;

const char* const BRUSH_FRAG = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 u_tint;
uniform float u_threshold;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    if (c.a <= u_threshold) {
        discard;
    }
    gl_FragColor = c * u_tint * v_fragmentColor;
}
)";

// Where stamp `i` of the stroke lands (the brush's middle, in canvas points): a wave across the canvas.
Vec2 stampPosition(int i) {
    return Vec2(32.0f + 4.48f * float(i), 256.0f + 160.0f * std::sin(0.12f * float(i)));
}

// Each stroke has its own colour, set by name before it, as a colour picker would.
void strokeTint(int stroke, float (&tint)[4]) {
    const float k = float(stroke % 8) / 8.0f;
    tint[0] = 0.9f * (1.0f - k);
    tint[1] = 0.4f + 0.5f * k;
    tint[2] = 0.6f;
    tint[3] = 0.9f;
    for (int c = 0; c < 3; ++c) {
        tint[c] *= tint[3];  // premultiplied
    }
}

// A grey disc with a soft edge, straight alpha, premultiplied by the texture cache.
Texture2D* makeBrushTexture() {
    std::vector<uint8_t> pixels(size_t(BRUSH * BRUSH * 4));
    for (int y = 0; y < BRUSH; ++y) {
        for (int x = 0; x < BRUSH; ++x) {
            const float dx = float(x) - 31.5f, dy = float(y) - 31.5f;
            const float falloff = 1.0f - std::sqrt(dx * dx + dy * dy) / 32.0f;
            uint8_t* p = &pixels[size_t((y * BRUSH + x) * 4)];
            p[0] = p[1] = p[2] = 230;
            p[3] = uint8_t(falloff <= 0 ? 0 : falloff >= 0.5f ? 255 : int(falloff * 510.0f));
        }
    }
    auto* image = new Image();
    image->initWithRawData(pixels.data(), pixels.size(), BRUSH, BRUSH);
    Texture2D* texture = TextureCache::getInstance()->addImage(image, "bench-brush");
    image->release();
    return texture;
}

struct Canvas {
    testing::TestEngine engine{[] {
        testing::TestEngineOptions options;
        options.rendering = true;
        return options;
    }()};
    RenderTexture* canvas = nullptr;  // retained
    Sprite* brush = nullptr;          // retained; lives outside any scene, like a painting tool's brush
    ProgramState* state = nullptr;    // retained
    Texture2D* brushTexture = nullptr;

    Canvas() {
        if (!engine.hasRendering()) {
            return;
        }
        engine.runScene();
        GLProgram* program = GLProgram::createWithByteArrays(shaders::positionTextureColorVert, BRUSH_FRAG);
        canvas = RenderTexture::create(CANVAS, CANVAS);
        brushTexture = makeBrushTexture();
        brush = Sprite::createWithTexture(brushTexture);
        if (!program || !canvas || !brush) {
            canvas = nullptr;
            brush = nullptr;
            return;
        }
        setRetained(state, ProgramState::create(program));
        canvas->retain();
        brush->retain();
        brush->setProgramState(state);
        brush->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
        state->setUniformFloat("u_threshold", THRESHOLD);
    }
    ~Canvas() {
        clearRetained(brush);
        clearRetained(canvas);
        clearRetained(state);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool ready() const { return canvas != nullptr; }
    GLuint framebuffer() const { return canvas->getRenderTarget()->getFramebuffer(); }
};

Canvas* gCanvas = nullptr;

void engineStroke(Canvas& c, int stroke) {
    float tint[4];
    strokeTint(stroke, tint);
    c.state->setUniformVec4("u_tint", tint[0], tint[1], tint[2], tint[3]);
    Renderer* renderer = c.engine.director()->getRenderer();
    for (int i = 0; i < STAMPS; ++i) {
        c.canvas->begin();
        c.brush->setPosition(stampPosition(i));
        c.brush->visit(renderer, AffineTransform::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        c.canvas->end();
    }
    glFinish();
}

// The same stroke in bare GL: one program of the same source, state set once per stroke, then one quad
// upload and one draw per stamp.
class BareStroke {
  public:
    explicit BareStroke(Canvas& c)
        : _c(c), _program(bare_gl::linkProgram(shaders::positionTextureColorVert, BRUSH_FRAG)) {
        _projection = glGetUniformLocation(_program, "u_PMatrix");
        _texture = glGetUniformLocation(_program, "u_texture");
        _tint = glGetUniformLocation(_program, "u_tint");
        _threshold = glGetUniformLocation(_program, "u_threshold");
    }
    ~BareStroke() { glDeleteProgram(_program); }
    BareStroke(const BareStroke&) = delete;
    BareStroke& operator=(const BareStroke&) = delete;

    bool linked() const { return _program != 0; }

    void stroke(int stroke) {
        float projection[16];
        bare_gl::targetProjection(CANVAS, projection);
        float tint[4];
        strokeTint(stroke, tint);
        glBindFramebuffer(GL_FRAMEBUFFER, _c.framebuffer());
        glViewport(0, 0, CANVAS, CANVAS);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glUseProgram(_program);
        glUniformMatrix4fv(_projection, 1, GL_FALSE, projection);
        glUniform1i(_texture, 0);
        glUniform4fv(_tint, 1, tint);
        glUniform1f(_threshold, THRESHOLD);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _c.brushTexture->getName());
        _quads.begin();
        for (int i = 0; i < STAMPS; ++i) {
            _quads.draw(bare_gl::pictureQuad(stampPosition(i), float(BRUSH)));
        }
        _quads.end();
        glFinish();
        Renderer::invalidateState();  // raw GL: the engine's renderer sets its state afresh next time
    }

  private:
    Canvas& _c;
    GLuint _program;
    GLint _projection = -1, _texture = -1, _tint = -1, _threshold = -1;
    bare_gl::QuadDrawer _quads;
};

std::vector<uint8_t> readCanvas(Canvas& c) {
    return bare_gl::readFramebuffer(c.framebuffer(), CANVAS, CANVAS);
}

// Both paths must paint the same picture (and a visible one), or the ratio compares different work.
bool picturesMatch(Canvas& c) {
    c.canvas->clear(0, 0, 0, 0);
    engineStroke(c, 3);
    const std::vector<uint8_t> layered = readCanvas(c);
    c.canvas->clear(0, 0, 0, 0);
    BareStroke bare(c);
    if (!bare.linked()) {
        std::fprintf(stderr, "brush: the bare program does not link\n");
        return false;
    }
    bare.stroke(3);
    const std::vector<uint8_t> plain = readCanvas(c);
    size_t differing = 0, painted = 0;
    for (size_t i = 0; i < plain.size(); i += 4) {
        differing += std::memcmp(&plain[i], &layered[i], 4) != 0 ? 1 : 0;
        painted += plain[i + 3] != 0 ? 1 : 0;
    }
    if (differing != 0 || painted == 0) {
        std::fprintf(stderr, "brush: the two paths differ in %zu pixels (%zu painted)\n", differing, painted);
        return false;
    }
    return true;
}

void BM_EngineBrushStroke(benchmark::State& state) {
    if (!gCanvas || !gCanvas->ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    int stroke = 0;
    for (auto _ : state) {
        engineStroke(*gCanvas, stroke++);
    }
    state.counters["draw_calls_per_stamp"] = gCanvas->engine.renderer()->getDrawCallCount();
    state.SetItemsProcessed(state.iterations() * STAMPS);
}
BENCHMARK(BM_EngineBrushStroke)->Unit(benchmark::kMicrosecond);

void BM_BareBrushStroke(benchmark::State& state) {
    if (!gCanvas || !gCanvas->ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    BareStroke bare(*gCanvas);
    int stroke = 0;
    for (auto _ : state) {
        bare.stroke(stroke++);
    }
    state.counters["draw_calls_per_stamp"] = 1;
    state.SetItemsProcessed(state.iterations() * STAMPS);
}
BENCHMARK(BM_BareBrushStroke)->Unit(benchmark::kMicrosecond);

}  // namespace

// Checks that both paths paint the same picture, runs both and prints the ratio of their stroke times.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto canvas = std::make_unique<Canvas>();
    gCanvas = canvas.get();
    if (canvas->ready() && !picturesMatch(*canvas)) {
        return 1;
    }
    // With --benchmark_repetitions the medians are compared.
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printDrawingRatio("brush stroke", "BM_EngineBrushStroke", "BM_BareBrushStroke");
    gCanvas = nullptr;
    canvas.reset();
    benchmark::Shutdown();
    return reporter.exitCode();
}

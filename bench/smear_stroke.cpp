// Painting with a smear canvas, as a finger does every frame: a stroke of 60 stamps of a 32-point brush
// across a 512 x 512 canvas with coverage counted, each stamp revealing the target picture through the
// canvas's own program (two samplers and the brush's place bound by name), drawn into the canvas at once.
// Beside it the same 60 stamps in bare GL: a program of the same source, its state and samplers set once per
// stroke, then per stamp the brush's place, one quad upload and one draw, and the same coverage cells.
// Before timing both paths paint one stroke, and their pictures must be equal.
// A second pair measures the canvas's coverage counting against a plain loop over the same cells.
// On a shared machine run it with --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true:
// the ratios then come from the medians.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include "BareGL.h"
#include "FigureReporter.h"

#include <bitset>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "depends/component/smearnode/SmearNode.h"
#include "depends/component/smearnode/support/SmearShaders.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/testing/TestEngine.h"

namespace {

using engine::Vec2;

constexpr int CANVAS = 512;
constexpr int BRUSH = 32;
constexpr int STAMPS = 60;
constexpr int CELLS = SmearNode::COVERAGE_SIDE;

// Where stamp `i` of the stroke lands (canvas points): a wave across the canvas.
Vec2 stampPosition(int i) {
    return Vec2(16.0f + 8.0f * float(i), 256.0f + 160.0f * std::sin(0.12f * float(i)));
}

std::vector<Vec2> strokePoints() {
    std::vector<Vec2> points;
    for (int i = 0; i < STAMPS; ++i) {
        points.push_back(stampPosition(i));
    }
    return points;
}

engine::Texture2D* makeTexture(int side, const char* key, bool disc) {
    std::vector<uint8_t> pixels(size_t(side * side * 4));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            uint8_t* p = &pixels[size_t((y * side + x) * 4)];
            if (disc) {
                const float r =
                    std::hypot(float(x) - (side - 1) / 2.0f, float(y) - (side - 1) / 2.0f) / (side / 2.0f);
                p[0] = p[1] = p[2] = 255;
                p[3] = uint8_t(r >= 1 ? 0 : 255 * (1 - r * r));
            } else {
                p[0] = uint8_t(x / 2);
                p[1] = uint8_t(y / 2);
                p[2] = 160;
                p[3] = 255;
            }
        }
    }
    auto* image = new engine::Image();
    image->initWithRawData(pixels.data(), pixels.size(), side, side);
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(image, key);
    image->release();
    return texture;
}

struct Painting {
    engine::testing::TestEngine engine{[] {
        engine::testing::TestEngineOptions options;
        options.rendering = true;
        return options;
    }()};
    SmearNode* canvas = nullptr;  // retained
    engine::Texture2D* target = nullptr;
    engine::Texture2D* brush = nullptr;
    std::vector<Vec2> points = strokePoints();

    Painting() {
        if (!engine.hasRendering()) {
            return;
        }
        engine.runScene();
        target = makeTexture(CANVAS, "bench-target", false);
        brush = makeTexture(BRUSH, "bench-brush", true);
        canvas = SmearNode::create(engine::Sprite::createWithTexture(target),
                                   engine::Sprite::createWithTexture(brush));
        if (!canvas) {
            return;
        }
        canvas->retain();
        canvas->setPosition(Vec2(CANVAS / 2, CANVAS / 2));  // world points are canvas points
        canvas->setPrecentEnable(true);
    }
    ~Painting() { engine::clearRetained(canvas); }
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;

    bool ready() const { return canvas != nullptr; }
    GLuint framebuffer() const { return canvas->getRenderTarget()->getFramebuffer(); }
};

Painting* gPainting = nullptr;

void canvasStroke(Painting& p) {
    p.canvas->resetPercentage();
    p.canvas->draw(p.points);
    glFinish();
}

// The coverage of one stamp, as the canvas counts it (5 by 5 cells over the whole canvas, points outside it
// left out).
struct PlainCoverage {
    std::bitset<CELLS * CELLS> cells;
    int count = 0;
    void add(const Vec2& p) {
        const float cell = float(CANVAS) / CELLS;
        if (p.x < 0 || p.y < 0 || p.x > float(CANVAS) || p.y > float(CANVAS)) {
            return;
        }
        const int column = std::min(int(p.x / cell), CELLS - 1);
        const int index = int(p.y / cell) * CELLS + column;
        if (index < CELLS * CELLS && !cells.test(size_t(index))) {
            cells.set(size_t(index));
            ++count;
        }
    }
};

// The same stroke in bare GL.
class BareStroke {
  public:
    explicit BareStroke(Painting& p)
        : _p(p),
          _program(bare_gl::linkProgram(engine::shaders::positionTextureColorVert,
                                        smearPositonTextureColor_frag)) {
        _corner = glGetUniformLocation(_program, "v_texCoord_target");
    }
    ~BareStroke() { glDeleteProgram(_program); }
    BareStroke(const BareStroke&) = delete;
    BareStroke& operator=(const BareStroke&) = delete;

    bool linked() const { return _program != 0; }
    int coverage() const { return _coverage.count; }

    void stroke() {
        float projection[16];
        bare_gl::targetProjection(CANVAS, projection);
        glBindFramebuffer(GL_FRAMEBUFFER, _p.framebuffer());
        glViewport(0, 0, CANVAS, CANVAS);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_BLEND);  // paint: (ONE, ZERO)
        glUseProgram(_program);
        glUniformMatrix4fv(uniform("u_PMatrix"), 1, GL_FALSE, projection);
        glUniform1i(uniform("s_texture_paint"), 0);
        glUniform1i(uniform("s_texture_target"), 1);
        glUniform2f(uniform("v_texSize_paint"), BRUSH, BRUSH);
        glUniform2f(uniform("v_texSize_target"), CANVAS, CANVAS);
        glUniform1f(uniform("f_alpha_value_paint"), 0);
        glUniform1f(uniform("f_alpha_value_target"), 0);
        glUniform1i(uniform("b_solid_enable"), 1);
        glUniform1f(uniform("f_solid_rate"), 0);
        glUniform1i(uniform("b_paint_anti_aliasing"), 0);
        glUniform1i(uniform("b_color_enable"), 0);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, _p.target->getName());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _p.brush->getName());
        _coverage = PlainCoverage();
        _quads.begin();
        const float half = float(BRUSH) / 2.0f;
        for (const Vec2& p : _p.points) {
            _coverage.add(p);
            glUniform2f(_corner, p.x - half, float(CANVAS) - (p.y + half));
            _quads.draw(bare_gl::pictureQuad(p, float(BRUSH)));
        }
        _quads.end();
        glFinish();
        engine::Renderer::invalidateState();  // raw GL: the engine's renderer sets its state afresh next time
    }

  private:
    GLint uniform(const char* name) const { return glGetUniformLocation(_program, name); }

    Painting& _p;
    GLuint _program;
    GLint _corner = -1;
    bare_gl::QuadDrawer _quads;
    PlainCoverage _coverage;
};

std::vector<uint8_t> readCanvas(Painting& p) {
    return bare_gl::readFramebuffer(p.framebuffer(), CANVAS, CANVAS);
}

// Both paths must paint the same picture (a visible one) and count the same cells, or the ratio compares
// different work.
bool picturesMatch(Painting& p) {
    p.canvas->clear(0, 0, 0, 0);
    canvasStroke(p);
    const std::vector<uint8_t> layered = readCanvas(p);
    p.canvas->clear(0, 0, 0, 0);
    BareStroke bare(p);
    if (!bare.linked()) {
        std::fprintf(stderr, "smear: the bare program does not link\n");
        return false;
    }
    bare.stroke();
    const std::vector<uint8_t> plain = readCanvas(p);
    size_t differing = 0, painted = 0;
    for (size_t i = 0; i < plain.size(); i += 4) {
        differing += std::memcmp(&plain[i], &layered[i], 4) != 0 ? 1 : 0;
        painted += plain[i + 3] != 0 ? 1 : 0;
    }
    if (differing != 0 || painted == 0 || bare.coverage() != p.canvas->getPrecentCount()) {
        std::fprintf(stderr, "smear: the two paths differ in %zu pixels (%zu painted), coverage %d and %d\n",
                     differing, painted, p.canvas->getPrecentCount(), bare.coverage());
        return false;
    }
    return true;
}

void BM_CanvasStroke(benchmark::State& state) {
    if (!gPainting || !gPainting->ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        canvasStroke(*gPainting);
    }
    state.SetItemsProcessed(state.iterations() * STAMPS);
}
BENCHMARK(BM_CanvasStroke)->Unit(benchmark::kMicrosecond);

void BM_BareStroke(benchmark::State& state) {
    if (!gPainting || !gPainting->ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    BareStroke bare(*gPainting);
    for (auto _ : state) {
        bare.stroke();
    }
    state.SetItemsProcessed(state.iterations() * STAMPS);
}
BENCHMARK(BM_BareStroke)->Unit(benchmark::kMicrosecond);

// Coverage alone: the stroke's points counted by the canvas, and by a plain loop over the same cells.
void BM_CanvasCoverage(benchmark::State& state) {
    if (!gPainting || !gPainting->ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    SmearNode* canvas = gPainting->canvas;
    for (auto _ : state) {
        canvas->resetPercentage();
        for (const Vec2& p : gPainting->points) {
            canvas->updateDrawStatus(p);
        }
        benchmark::DoNotOptimize(canvas->getPrecentCount());
    }
    state.SetItemsProcessed(state.iterations() * STAMPS);
}
BENCHMARK(BM_CanvasCoverage)->Unit(benchmark::kNanosecond);

void BM_PlainCoverage(benchmark::State& state) {
    const std::vector<Vec2> points = strokePoints();
    for (auto _ : state) {
        PlainCoverage coverage;
        for (const Vec2& p : points) {
            coverage.add(p);
        }
        benchmark::DoNotOptimize(coverage.count);
    }
    state.SetItemsProcessed(state.iterations() * STAMPS);
}
BENCHMARK(BM_PlainCoverage)->Unit(benchmark::kNanosecond);

}  // namespace

// Checks that both paths paint the same picture, runs all four and prints the ratios.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto painting = std::make_unique<Painting>();
    gPainting = painting.get();
    if (painting->ready() && !picturesMatch(*painting)) {
        return 1;
    }
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printDrawingRatio("smear stroke", "BM_CanvasStroke", "BM_BareStroke");
    reporter.printRatio("smear coverage", "BM_CanvasCoverage", "BM_PlainCoverage", "canvas / plain loop");
    gPainting = nullptr;
    painting.reset();
    benchmark::Shutdown();
    return reporter.exitCode();
}

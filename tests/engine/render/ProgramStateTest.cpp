// Programs and their states: uniforms set by name change what is drawn, samplers without a texture read
// transparent black, mismatched kinds are refused, and the cache replaces programs under a key.
#include "engine/render/ProgramState.h"

#include "RenderTestSupport.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"

namespace engine {
namespace {

using testing::expectNear;
using testing::makeTexture;
using testing::RenderTest;

// u_mode picks which uniform reaches the output, so one pixel tells whether that value arrived.
// Every uniform is read in some branch because a GLSL linker may drop an unused one and leave it
// without a location. Mode 0, also GL's initial value for an int, draws the command's texture
// times the vertex colour.
const char* const FRAGMENT = R"(
#ifdef GL_ES
precision highp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D s_extra;
uniform vec4 u_tint;
uniform float u_scale;
uniform int u_mode;
uniform vec2 u_pair;
uniform vec3 u_triple;
uniform mat4 u_matrix;
void main() {
    if (u_mode == 1) {
        gl_FragColor = u_tint * u_scale;
    } else if (u_mode == 2) {
        gl_FragColor = texture2D(s_extra, v_texCoord);
    } else if (u_mode == 3) {
        gl_FragColor = vec4(u_pair, u_triple.z, 1.0);
    } else if (u_mode == 4) {
        gl_FragColor = u_matrix * vec4(1.0, 0.0, 0.0, 1.0);
    } else {
        gl_FragColor = texture2D(u_texture, v_texCoord) * v_fragmentColor;
    }
}
)";

class ProgramStateTest : public RenderTest {
  protected:
    // Covers a fresh 2 x 2 target through `state` and returns one pixel. Blending is off, so the
    // shader's output arrives unmixed, alpha included. The grey clear reads (51, 51, 51, 255),
    // which no test here expects, so a draw that did nothing shows. The commands are locals queued
    // by pointer, so render() has to run before they go out of scope.
    Color4B drawWith(ProgramState* state, Texture2D* texture = nullptr) {
        RenderTarget* rt = RenderTarget::create(2, 2);
        const Quad quad = makeQuad(0, 0, 2, 2, Color4B::WHITE);
        RenderTargetCommand begin;
        begin.init(0, rt, RenderTargetCommand::CLEAR_COLOR, Color4F(0.2f, 0.2f, 0.2f, 1));
        QuadCommand draw;
        draw.init(0, texture, state, BlendFunc::DISABLE, &quad, 1);
        renderer->beginRenderTarget(&begin);
        renderer->addCommand(&draw);
        renderer->endRenderTarget();
        renderer->render();
        return renderer->readPixels(rt)->getPixel(0, 0);
    }
};

TEST_F(ProgramStateTest, UniformsSetByNameDriveTheOutput) {
    GLProgram* program = GLProgram::createWithByteArrays(shaders::positionTextureColorVert, FRAGMENT);
    ASSERT_NE(program, nullptr);
    ProgramState* state = ProgramState::create(program);
    Texture2D* green = makeTexture(1, 1, {Color4B(0, 255, 0, 255)});
    Texture2D* red = makeTexture(1, 1, {Color4B(255, 0, 0, 255)});
    // GL takes matrices column by column, though this one equals its transpose. Times (1, 0, 0, 1)
    // it adds the first and last columns: (0, 0, 1, 1), the blue expected in mode 4.
    const float matrix[16] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};  // swaps x and z

    // These values are set once and only u_mode changes between the first draws, so the state has
    // to hold them. Mode 1 gives tint * 0.5 = (0.5, 0.25, 0, 0.5), read as (128, 64, 0, 128); mode
    // 3 gives (0.2, 0.8, 0.4, 1).
    state->setUniformVec4("u_tint", 1.0f, 0.5f, 0.0f, 1.0f);
    state->setUniformFloat("u_scale", 0.5f);
    state->setUniformVec2("u_pair", Vec2(0.2f, 0.8f));
    state->setUniformVec3("u_triple", 0, 0, 0.4f);
    state->setUniformMat4("u_matrix", matrix);

    state->setUniformInt("u_mode", 1);
    expectNear(drawWith(state), Color4B(128, 64, 0, 128));
    state->setUniformInt("u_mode", 3);
    expectNear(drawWith(state), Color4B(51, 204, 102, 255));
    state->setUniformInt("u_mode", 4);
    expectNear(drawWith(state), Color4B(0, 0, 255, 255));

    // Samplers: an unset one reads transparent black, not the command's texture on unit 0.
    state->setUniformInt("u_mode", 2);
    // GL starts sampler uniforms at unit 0, where the red texture is bound; left alone, s_extra
    // would read red.
    expectNear(drawWith(state, red), Color4B(0, 0, 0, 0));
    state->setUniformTexture("s_extra", green);
    expectNear(drawWith(state, red), Color4B(0, 255, 0, 255));
    state->setUniformTexture("s_extra", green, 5);
    expectNear(drawWith(state, red), Color4B(0, 255, 0, 255));
    // Null takes the texture back: the sampler must read as unset again and not hold on to green.
    state->setUniformTexture("s_extra", nullptr);
    expectNear(drawWith(state, red), Color4B(0, 0, 0, 0));

    // u_texture is the command's texture.
    state->setUniformInt("u_mode", 0);
    expectNear(drawWith(state, red), Color4B(255, 0, 0, 255));
}

// Only the samplers a state leaves unset are given the empty texture, so states of one program keep apart.
TEST_F(ProgramStateTest, AStateWithoutASamplerReadsTransparentAfterAnotherStateBoundOne) {
    GLProgram* program = GLProgram::createWithByteArrays(shaders::positionTextureColorVert, FRAGMENT);
    ASSERT_NE(program, nullptr);
    ProgramState* withTexture = ProgramState::create(program);
    ProgramState* without = ProgramState::create(program);
    withTexture->setUniformInt("u_mode", 2);
    without->setUniformInt("u_mode", 2);
    withTexture->setUniformTexture("s_extra", makeTexture(1, 1, {Color4B(0, 255, 0, 255)}));

    // Uniform values live in the GL program, which both states share, so what one draw sets is
    // still there for the next. The middle draw would show green if the sampler were left alone,
    // and the last would be transparent if the empty texture stayed in place.
    expectNear(drawWith(withTexture), Color4B(0, 255, 0, 255));
    expectNear(drawWith(without), Color4B(0, 0, 0, 0));
    expectNear(drawWith(withTexture), Color4B(0, 255, 0, 255));
}

TEST_F(ProgramStateTest, AValueOfTheWrongKindIsRefusedAndUnknownNamesAreKept) {
    GLProgram* program = GLProgram::createWithByteArrays(shaders::positionTextureColorVert, FRAGMENT);
    ASSERT_NE(program, nullptr);
    ProgramState* state = ProgramState::create(program);
    state->setUniformFloat("u_tint", 1.0f);
    EXPECT_TRUE(engine.logContains("declares it as vec4"));
    EXPECT_FALSE(state->hasUniformValue("u_tint"));
    // Clearing the log here makes the empty check below speak for the unknown name alone, which is
    // stored without a message.
    engine.clearLog();
    state->setUniformFloat("f_not_in_this_program", 1.0f);
    EXPECT_TRUE(state->hasUniformValue("f_not_in_this_program"));
    EXPECT_TRUE(engine.logLines().empty());
    state->setUniformInt("u_mode", 1);
    state->setUniformVec4("u_tint", Color4F(0, 0, 1, 1));
    state->setUniformFloat("u_scale", 1.0f);
    expectNear(drawWith(state), Color4B(0, 0, 255, 255));
}

TEST_F(ProgramStateTest, ValuesKeptAcrossAProgramChangeReachTheNewProgramsUniforms) {
    // The second program declares and uses other uniforms first, so its u_tint sits elsewhere; it shows the
    // tint's channels turned (b, g, r, a).
    const char* const shifted = R"(
#ifdef GL_ES
precision highp float;
#endif
uniform vec4 u_pad[6];
uniform vec4 u_tint;
void main() {
    gl_FragColor = u_pad[0] + u_pad[1] + u_pad[2] + u_pad[3] + u_pad[4] + u_pad[5] + u_tint.bgra;
}
)";
    GLProgram* first = GLProgram::createWithByteArrays(shaders::positionTextureColorVert, FRAGMENT);
    GLProgram* second = GLProgram::createWithByteArrays(shaders::positionTextureColorVert, shifted);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Precondition of the test: with equal locations, one remembered from the first program would
    // still hit u_tint in the second, and the draws could not tell.
    ASSERT_NE(first->getUniformLocation("u_tint"), second->getUniformLocation("u_tint"));
    ProgramState* state = ProgramState::create(first);
    state->setUniformInt("u_mode", 1);
    state->setUniformFloat("u_scale", 1.0f);
    state->setUniformVec4("u_tint", Color4F(0, 0, 1, 1));
    expectNear(drawWith(state), Color4B(0, 0, 255, 255));
    state->setGLProgram(second);
    // u_pad is not set, so GL's initial zeros add nothing, and (0, 0, 1, 1) read as bgra is (1, 0,
    // 0, 1), red. This program has no u_mode or u_scale; the state's values for them must do no
    // harm here.
    expectNear(drawWith(state), Color4B(255, 0, 0, 255));
    state->setGLProgram(first);
    expectNear(drawWith(state), Color4B(0, 0, 255, 255));
}

TEST_F(ProgramStateTest, CompileErrorsAnswerNullWithTheCompilerLog) {
    EXPECT_EQ(GLProgram::createWithByteArrays(shaders::positionTextureColorVert, "void main() { nonsense; }"),
              nullptr);
    EXPECT_TRUE(engine.logContains("Cannot compile the fragment shader"));
    // A missing source is answered with null like a failed compile, and so is a state asked for
    // without a program.
    EXPECT_EQ(GLProgram::createWithByteArrays(nullptr, FRAGMENT), nullptr);
    EXPECT_EQ(ProgramState::create(nullptr), nullptr);
}

TEST_F(ProgramStateTest, PendingGLErrorsAreReportedOnceAfterACompile) {
    const unsigned invalidEnum = 0x0500;  // GL_INVALID_ENUM
    Texture2D* texture = makeTexture(2, 2, std::vector<Color4B>(4, Color4B::WHITE));
    // Empties the pending error first, so that the one read later comes from the bad filter.
    // glGetError clears what it returns, so a compile that checks it must hand on an earlier error
    // and not swallow it.
    GLProgram::takePendingGLError();
    texture->setTexParameters({0x1234, 0x2601, 0x812F, 0x812F});  // no such filter: GL refuses it
    GLProgram* program = GLProgram::createWithByteArrays(shaders::positionTextureColorVert, FRAGMENT);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(GLProgram::takePendingGLError(), invalidEnum) << "the error raised before the compile";
    EXPECT_EQ(GLProgram::takePendingGLError(), 0u) << "reading clears it";
}

TEST_F(ProgramStateTest, CacheReplacesUnderAKeyAndServesTheStandardPrograms) {
    GLProgramCache* cache = GLProgramCache::getInstance();
    for (const char* key :
         {GLProgram::SHADER_POSITION_TEXTURE_COLOR, GLProgram::SHADER_POSITION_TEXTURE_COLOR_ALPHA_TEST,
          GLProgram::SHADER_POSITION_COLOR}) {
        EXPECT_NE(cache->getGLProgram(key), nullptr) << key;
    }
    EXPECT_EQ(cache->getGLProgram("SmearShaderName0x1"), nullptr);
    // Both programs have the same source, so the checks below tell them apart by pointer alone.
    GLProgram* first = GLProgram::createWithByteArrays(shaders::positionTextureColorVert, FRAGMENT);
    GLProgram* second = GLProgram::createWithByteArrays(shaders::positionTextureColorVert, FRAGMENT);
    cache->addGLProgram(first, "canvas");
    ProgramState* shared = ProgramState::getOrCreateWithGLProgramName("canvas");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->getGLProgram(), first);
    EXPECT_EQ(ProgramState::getOrCreateWithGLProgramName("canvas"), shared);
    cache->addGLProgram(second, "canvas");
    EXPECT_EQ(cache->getGLProgram("canvas"), second);
    // The state kept for this name belonged to the first program; after the replacement the lookup
    // has to give one for the second.
    EXPECT_EQ(ProgramState::getOrCreateWithGLProgramName("canvas")->getGLProgram(), second);
}

TEST_F(ProgramStateTest, PositionColourProgramDrawsVertexColours) {
    ProgramState* state = ProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_POSITION_COLOR);
    ASSERT_NE(state, nullptr);
    RenderTarget* rt = RenderTarget::create(2, 2);
    // The slanted edge from (4, 0) to (0, 4) passes through the corner (2, 2), so the triangle
    // covers the whole 2 x 2 target. Equal corner colours make the interpolated colour the same
    // everywhere.
    const Vertex vertices[3] = {{0, 0, 0, Color4B(10, 20, 30, 255), 0, 0},
                                {4, 0, 0, Color4B(10, 20, 30, 255), 0, 0},
                                {0, 4, 0, Color4B(10, 20, 30, 255), 0, 0}};
    const uint16_t indices[3] = {0, 1, 2};
    TrianglesCommand triangle;
    triangle.init(0, nullptr, state, BlendFunc::DISABLE, vertices, 3, indices, 3);
    RenderTargetCommand begin;
    begin.init(0, rt, RenderTargetCommand::CLEAR_COLOR);
    renderer->beginRenderTarget(&begin);
    renderer->addCommand(&triangle);
    renderer->endRenderTarget();
    renderer->render();
    expectNear(renderer->readPixels(rt)->getPixel(0, 1), Color4B(10, 20, 30, 255));
}

}  // namespace
}  // namespace engine

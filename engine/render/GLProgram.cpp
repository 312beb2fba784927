// Program compilation and linking, the uniform table, and the standard shader sources.
#include "engine/render/GLProgram.h"

#include <GLES2/gl2.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace shaders {

// Turns a pair of GLSL sources into a linked program and a table of its uniforms.
// createWithByteArrays runs initWithByteArrays, which compiles each stage, fixes the attribute
// slots, links, and hands over to collectUniforms to read the uniforms and give samplers their
// texture units. A failure at any stage is logged and ends as a null program with its GL objects
// deleted. All of it needs a current GL context, and a successful build leaves the new program
// current.
const char* const positionTextureColorVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_PMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_PMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// The texel is multiplied by the vertex colour, so an opaque white vertex shows the texture
// unchanged.
const char* const positionTextureColorFrag = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

// The test reads the texture's own alpha before tinting, so fading through the vertex colour does
// not change which pixels are dropped. A texel equal to the threshold is dropped too: threshold 0
// removes fully transparent texels. GLSL ES gives fragment floats no default precision, so
// u_alphaValue depends on the precision line.
const char* const positionTextureColorAlphaTestFrag = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaValue;
void main() {
    vec4 texColor = texture2D(u_texture, v_texCoord);
    if (texColor.a <= u_alphaValue) {
        discard;
    }
    gl_FragColor = texColor * v_fragmentColor;
}
)";

// Has no a_texCoord; binding a slot to an attribute name that the source lacks is no error in GL,
// so the same link code serves this stage.
const char* const positionColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_PMatrix;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_Position = u_PMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

const char* const positionColorFrag = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying lowp vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

}  // namespace shaders

namespace {

// Returns the compiled shader, which the caller must delete, or 0 after logging the driver's
// message.
GLuint compileStage(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    // Starts as a failure, so a query that GL rejects, as for shader name 0, also ends in the
    // error branch.
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the terminator and may be 0; keeping at least one zero byte
        // makes the text printable in either case.
        std::string text(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        log("Cannot compile the %s shader: %s", kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
            text.c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLProgram::GLProgram() = default;

// A program that failed to build has _program 0 and makes no GL call here; otherwise the context
// must still be current.
GLProgram::~GLProgram() {
    if (_program) {
        glDeleteProgram(_program);
        Renderer::invalidateState();  // the name may come back for another program
    }
}

unsigned GLProgram::takePendingGLError() {
    return static_cast<unsigned>(glGetError());
}

GLProgram* GLProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    auto* program = new GLProgram();
    // A failed object has been seen by nobody else, so it is deleted directly instead of going
    // through autorelease.
    if (!program->initWithByteArrays(vertexSource, fragmentSource)) {
        delete program;
        return nullptr;
    }
    program->autorelease();
    return program;
}

bool GLProgram::initWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    if (!vertexSource || !fragmentSource) {
        log("Cannot make a program: a shader source is missing.");
        return false;
    }
    GLuint vertex = compileStage(GL_VERTEX_SHADER, vertexSource);
    // The fragment stage is skipped once the vertex stage has failed, so one failure is logged and
    // at most the vertex shader needs deleting.
    GLuint fragment = vertex ? compileStage(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vertex || !fragment) {
        if (vertex) {
            glDeleteShader(vertex);
        }
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    // Slot bindings take effect at the next link, so they must stand before glLinkProgram.
    glBindAttribLocation(_program, VERTEX_ATTRIB_POSITION, ATTRIBUTE_NAME_POSITION);
    glBindAttribLocation(_program, VERTEX_ATTRIB_COLOR, ATTRIBUTE_NAME_COLOR);
    glBindAttribLocation(_program, VERTEX_ATTRIB_TEX_COORD, ATTRIBUTE_NAME_TEX_COORD);
    glLinkProgram(_program);
    // A shader still attached is merely marked for deletion. Detaching first frees both at once,
    // whether or not the link worked; the linked program no longer needs them.
    glDetachShader(_program, vertex);
    glDetachShader(_program, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint status = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &status);
    if (status != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(_program, GL_INFO_LOG_LENGTH, &length);
        std::string text(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(_program, length, nullptr, text.data());
        log("Cannot link the program: %s", text.c_str());
        glDeleteProgram(_program);
        // Zeroed so that the destructor does not delete the same name again.
        _program = 0;
        return false;
    }
    collectUniforms();
    return true;
}

// Runs once after a successful link, in two passes: the first fills _uniforms, the second assigns
// sampler units and takes pointers into the finished vector.
void GLProgram::collectUniforms() {
    GLint count = 0, maxLength = 0;
    glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(_program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    std::vector<char> name(static_cast<size_t>(maxLength > 0 ? maxLength : 1) + 1);
    _uniforms.clear();
    _uniforms.reserve(static_cast<size_t>(count));
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        GLsizei length = 0;
        glGetActiveUniform(_program, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), &length,
                           &size, &type, name.data());
        Uniform uniform;
        uniform.name.assign(name.data(), static_cast<size_t>(length));
        // Arrays are reported as "name[0]"; they are set by their plain name.
        const size_t bracket = uniform.name.find('[');
        if (bracket != std::string::npos) {
            uniform.name.resize(bracket);
        }
        // Looked up after the index is cut off: "u_offsets[0]" is stored as "u_offsets", whose
        // location is that of element 0, with `size` giving the element count.
        uniform.location = glGetUniformLocation(_program, uniform.name.c_str());
        uniform.type = type;
        uniform.size = size;
        _uniforms.push_back(uniform);
    }
    Renderer::invalidateState();  // the current program changes
    // glUniform1i writes to the current program, so this one must be in use before the units are
    // set.
    glUseProgram(_program);
    int nextUnit = 1;
    _extraSamplers.clear();
    for (Uniform& uniform : _uniforms) {
        if (uniform.type != GL_SAMPLER_2D) {
            continue;
        }
        // Unit 0 is kept for u_texture wherever it appears: samplers listed as u_mask, u_texture,
        // u_noise get units 1, 0 and 2.
        uniform.textureUnit = uniform.name == UNIFORM_NAME_TEXTURE ? 0 : nextUnit++;
        glUniform1i(uniform.location, uniform.textureUnit);
        if (uniform.textureUnit > 0) {
            // Points into _uniforms, so that vector must not grow or be reordered after this loop.
            _extraSamplers.push_back(&uniform);
        }
    }
    // Either stays -1 when the program lacks the uniform; GL ignores a value set at location -1.
    _projectionLocation = getUniformLocation(UNIFORM_NAME_P_MATRIX);
    _alphaValueLocation = getUniformLocation(UNIFORM_NAME_ALPHA_VALUE);
}

// Linear search by exact name, arrays without their index. The pointer is valid as long as the
// program lives.
const GLProgram::Uniform* GLProgram::getUniform(const std::string& name) const {
    for (const Uniform& uniform : _uniforms) {
        if (uniform.name == name) {
            return &uniform;
        }
    }
    return nullptr;
}

int GLProgram::getUniformLocation(const std::string& name) const {
    const Uniform* uniform = getUniform(name);
    return uniform ? uniform->location : -1;
}

}  // namespace engine

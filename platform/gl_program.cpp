#include "platform/gl_program.h"

#include <epoxy/gl.h>

namespace platform {

namespace {

// Direct3D 9 puts pixel centres on integer coordinates, GL half a pixel further; y grows
// downward on screen and upward in GL, so row 0 of the framebuffer is the bottom row.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 texcoord;
out vec4 v_colour;
out vec2 v_texcoord;
void main()
{
    gl_Position = vec4((position.x + 0.5) / 320.0 - 1.0, 1.0 - (position.y + 0.5) / 240.0, 0.0, 1.0);
    v_colour = colour;
    v_texcoord = texcoord;
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
uniform sampler2D image;
in vec4 v_colour;
in vec2 v_texcoord;
out vec4 fragment;
void main()
{
    vec4 colour = texture(image, v_texcoord) * v_colour;
    if (colour.a * 255.0 < 0.5)
        discard;
    fragment = colour;
}
)";

// For what is known to be opaque: a program that may discard is one the GL cannot treat as
// covering what lies under it.
constexpr const char* kOpaqueFragmentShader = R"(#version 330 core
uniform sampler2D image;
in vec4 v_colour;
in vec2 v_texcoord;
out vec4 fragment;
void main()
{
    fragment = texture(image, v_texcoord) * v_colour;
}
)";

GLuint Compile(GLenum kind, const char* source)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Create(Fragments fragments)
{
    GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment =
        Compile(GL_FRAGMENT_SHADER, fragments == Fragments::DiscardClear ? kFragmentShader : kOpaqueFragmentShader);
    GLuint program = 0;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            glDeleteProgram(program);
            program = 0;
        }
    }
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    if (!program)
        return nullptr;
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "image"), 0);
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram()
{
    glDeleteProgram(program_);
}

void GlProgram::Use() const
{
    glUseProgram(program_);
}

}  // namespace platform

#include "engine/render/gl/GlProgram.h"

#include "engine/core/Error.h"

#include <epoxy/gl.h>

#include <array>

namespace Engine {

namespace {

using DriverText = std::array<char, 1024>;

/// Compiles a stage into the program, and returns what the compiler had to say.
std::string Attach(GLuint program, GLenum stage, const std::string& source)
{
    const GLuint shader = glCreateShader(stage);
    const char* const text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    DriverText log{};
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    glAttachShader(program, shader);
    glDeleteShader(shader);
    return log.data();
}

} // namespace

GlProgram::GlProgram(const std::string& vertexSource, const std::string& fragmentSource) : name(glCreateProgram())
{
    const std::string vertexLog = Attach(name, GL_VERTEX_SHADER, vertexSource);
    const std::string fragmentLog = Attach(name, GL_FRAGMENT_SHADER, fragmentSource);
    glLinkProgram(name);

    GLint linked = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (!linked) {
        DriverText log{};
        glGetProgramInfoLog(name, log.size(), nullptr, log.data());
        glDeleteProgram(name);
        throw Error("A shader does not compile: {0}{1}{2}", vertexLog, fragmentLog, log.data());
    }
    ListUniforms();
}

GlProgram::~GlProgram()
{
    glDeleteProgram(name);
}

void GlProgram::Use() const
{
    glUseProgram(name);
}

void GlProgram::Set(std::string_view uniformName, Vec4 value)
{
    const auto found = uniforms.find(uniformName);
    if (found == uniforms.end() || found->second.value == value)
        return;
    Uniform& uniform = found->second;
    uniform.value = value;
    switch (uniform.type) {
    case GL_FLOAT:
        return glUniform1f(uniform.location, value.x);
    case GL_FLOAT_VEC2:
        return glUniform2f(uniform.location, value.x, value.y);
    case GL_FLOAT_VEC3:
        return glUniform3f(uniform.location, value.x, value.y, value.z);
    case GL_FLOAT_VEC4:
        return glUniform4f(uniform.location, value.x, value.y, value.z, value.w);
    default:
        return glUniform1i(uniform.location, static_cast<GLint>(value.x));
    }
}

void GlProgram::ListUniforms()
{
    GLint count = 0;
    glGetProgramiv(name, GL_ACTIVE_UNIFORMS, &count);
    for (GLint index = 0; index < count; ++index) {
        DriverText uniformName{};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(name, index, uniformName.size(), nullptr, &size, &type, uniformName.data());
        uniforms[uniformName.data()] = {glGetUniformLocation(name, uniformName.data()), type};
    }
}

} // namespace Engine

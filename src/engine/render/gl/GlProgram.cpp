#include "engine/render/gl/GlProgram.h"

#include "engine/core/Crypto.h"
#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/device/Window.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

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

/// What precedes a kept program's binary in its file.
struct BinaryHeader {
    std::uint32_t format = 0;
    std::uint32_t checksum = 0;
};

std::string DriverString(GLenum name)
{
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

/// Compiled programs are kept in the cache folder as the driver's own binaries, named by the driver, its version and
/// the sources, so that another driver or another source never finds them.
Files::Path BinaryFile(const std::string& vertexSource, const std::string& fragmentSource)
{
    const std::string key = DriverString(GL_VENDOR) + '\n' + DriverString(GL_RENDERER) + '\n' +
                            DriverString(GL_VERSION) + '\n' + vertexSource + '\0' + fragmentSource;
    return Files::FolderPath(Files::Folder::Cache) / "programs" / (Crypto::ToHex(Crypto::Sha1(key)) + ".program");
}

/// Links the program from a kept binary. False when there is none, it is damaged, or the driver refuses it, as after
/// an update; the program is then compiled.
bool LinkKept(GLuint program, const Files::Path& file)
{
    const std::optional<std::string> bytes = Files::TryRead(file);
    BinaryHeader header;
    if (!bytes || bytes->size() <= sizeof header)
        return false;
    std::memcpy(&header, bytes->data(), sizeof header);
    const std::string_view binary = std::string_view(*bytes).substr(sizeof header);
    if (Crypto::Crc32(binary) != header.checksum)
        return false;
    glProgramBinary(program, header.format, binary.data(), static_cast<GLsizei>(binary.size()));
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // A format that the driver does not know is an error of the call, which is answered by compiling.
    while (linked != GL_TRUE && glGetError() != GL_NO_ERROR) {
    }
    return linked == GL_TRUE;
}

/// Keeps the binary of a linked program, where the driver gives one. A failure to write only costs the next start, and
/// so does a file that a crash left short, which its checksum tells: it is written without waiting for the disk.
void Keep(GLuint program, const Files::Path& file)
{
    GLint formats = 0;
    GLint length = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (formats <= 0 || length <= 0)
        return;
    std::string bytes(sizeof(BinaryHeader) + static_cast<std::size_t>(length), '\0');
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, bytes.data() + sizeof(BinaryHeader));
    bytes.resize(sizeof(BinaryHeader) + static_cast<std::size_t>(written));
    const BinaryHeader header{format, Crypto::Crc32(std::string_view(bytes).substr(sizeof(BinaryHeader)))};
    std::memcpy(bytes.data(), &header, sizeof header);
    try {
        Files::Write(file, bytes, Files::WriteMode::Cache);
    } catch (const Error& error) {
        Log::Info("The linked shader is not kept for the next start: {0}", error.what());
    }
}

} // namespace

GlProgram::GlProgram(const std::string& vertexSource, const std::string& fragmentSource) : name(glCreateProgram())
{
    const Files::Path kept = BinaryFile(vertexSource, fragmentSource);
    if (!LinkKept(name, kept)) {
        glDeleteProgram(name);
        name = glCreateProgram();
        Window::Compile([&] {
            Compile(vertexSource, fragmentSource);
            Keep(name, kept);
        });
    }
    ListUniforms();
}

void GlProgram::Compile(const std::string& vertexSource, const std::string& fragmentSource)
{
    const std::string vertexLog = Attach(name, GL_VERTEX_SHADER, vertexSource);
    const std::string fragmentLog = Attach(name, GL_FRAGMENT_SHADER, fragmentSource);
    glProgramParameteri(name, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(name);

    GLint linked = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (!linked) {
        DriverText log{};
        glGetProgramInfoLog(name, log.size(), nullptr, log.data());
        glDeleteProgram(name);
        throw Error("A shader does not compile: {0}{1}{2}", vertexLog, fragmentLog, log.data());
    }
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

void GlProgram::SetArray(std::string_view firstElementName, std::span<const Vec4> values)
{
    const auto found = uniforms.find(firstElementName);
    if (found == uniforms.end() || std::ranges::equal(found->second.values, values))
        return;
    Uniform& uniform = found->second;
    uniform.values.assign(values.begin(), values.end());
    glUniform4fv(uniform.location, static_cast<GLsizei>(values.size()), &values.front().x);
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

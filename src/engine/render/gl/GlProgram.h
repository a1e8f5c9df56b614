#pragma once

#include "engine/core/Math.h"

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A linked shader program on the graphics card, whose uniforms are set by name while it is in use. Where the driver
/// gives binaries, a compiled program is kept in the cache folder, and the next run links it from there.
class GlProgram {
public:
    /// Throws `Error` with the driver's message when a source does not compile.
    GlProgram(const std::string& vertexSource, const std::string& fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    /// Sets a uniform from as many of the four floats as it has. A name that the program lacks is ignored.
    void Set(std::string_view uniformName, Vec4 value);
    /// Sets the first elements of a uniform array of vectors of four floats, named as its first element is
    /// ("keySets[0]"). A name that the program lacks is ignored.
    void SetArray(std::string_view firstElementName, std::span<const Vec4> values);

private:
    struct Uniform {
        int location = 0;
        unsigned type = 0;
        /// What it holds now, which spares the driver most of the calls.
        Vec4 value{};
        /// What an array holds now.
        std::vector<Vec4> values;
    };

    void Compile(const std::string& vertexSource, const std::string& fragmentSource);
    void ListUniforms();

    unsigned name = 0;
    std::map<std::string, Uniform, std::less<>> uniforms;
};

} // namespace Engine

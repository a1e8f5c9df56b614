#pragma once

#include "engine/core/Math.h"
#include "engine/render/Recolor.h"
#include "engine/render/Texture.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// What a fragment program does beyond its shader's own painting, each of which costs every fragment that it shades, so
/// that calls without one use a program that leaves it out.
struct ProgramForm {
    bool withDistanceFields = false;
    /// Without them every fragment's colour is white.
    bool withVertexColors = true;
    /// Fades towards the edges of the call's clip.
    bool withSoftClip = false;
    /// What its pictures' alpha means: for any other than coverage, each fragment turns it into coverage.
    TextureAlpha alpha = TextureAlpha::Coverage;

    auto operator<=>(const ProgramForm&) const = default;
};

/// What a program that draws several calls at once reads beyond its form.
struct BatchedForm {
    /// Whether some of its calls have key colours of their own.
    bool withKeyColors = false;
    /// Whether it reads two pictures, each vertex from its own, rather than one.
    bool withSecondPage = false;
    ProgramForm form;

    auto operator<=>(const BatchedForm&) const = default;
};

/// A way of painting: one of the engine's fragment programs, its blend and the defaults of its properties.
struct Shader {
    static constexpr std::string_view DefaultName = "Sprites/Default";
    static constexpr std::string_view KeyColorName = "Sprites/KeyColor";

    std::string_view name;
    /// GLSL that defines `vec4 Shade()`, the premultiplied colour of a fragment.
    std::string_view source;
    Blend blend;
    std::vector<std::pair<std::string_view, Vec4>> defaults;

    /// Throws `Error` when there is no such shader.
    static const Shader& Find(std::string_view name);
    /// Makes a shader known by a further name, for content that has its own name for it.
    static void AddAlias(std::string alias, std::string_view name);

    static std::string VertexProgram();
    /// How many sets of key colours a draw of several calls at once holds at most.
    static constexpr int MostKeySets = 15;
    /// The programs that draw plain calls and calls with key colours of their own at once, from one picture or two:
    /// each vertex takes a picture and a set of key colours by its slot, as `GlDevice` gives them.
    static std::string BatchedVertexProgram();
    /// A draw of plain pictures alone leaves the key colours out, and one of a single picture the choice between two,
    /// which cost every fragment.
    static std::string BatchedFragmentProgram(const BatchedForm& form);
    std::string FragmentProgram(const ProgramForm& form = {}) const;
};

} // namespace Engine

#pragma once

#include "engine/render/Vertex.h"
#include "engine/text/TextLayout.h"

#include <optional>
#include <span>

namespace Engine {

class UiMesh;

/// Adds placed glyphs to a mesh, a quad each, layer by layer.
struct GlyphQuads {
    /// Adds an outline `growth` units wide or, with a blur, a shadow that falls by half of it. Emoji get neither.
    void AddBacking(const Color& color, float alpha, float growth, float blur = 0) const;
    /// Adds the glyphs themselves. Emoji and glyphs that a tag has coloured take only the colour's alpha.
    void AddFaces(const Color& color) const;

    UiMesh& mesh;
    std::span<const TextLayout::Glyph> glyphs;
    /// The layout's top left corner in the mesh's space.
    Vec2 origin{};
    /// When given, what lies outside it is cut off.
    std::optional<Rect> window = {};
};

} // namespace Engine

/*
 * Draws one icon font symbol by handing a single hand-placed glyph to the code that draws text.
 */
#include "engine/ui/Icon.h"

#include "engine/scene/Fields.h"
#include "engine/text/Fonts.h"
#include "engine/ui/GlyphQuads.h"

namespace Engine {

REGISTER_COMPONENT(Icon);

void ParseField(std::string_view text, IconName& value)
{
    // Throws before assigning, so a refused name leaves the previous one in place.
    if (!text.empty() && !Fonts::FindIcon(text))
        throw Error("There is no icon \"{0}\".", text);
    value.name = text;
}

Icon::Icon()
{
    SetRaycastTarget(false);
}

void Icon::SetIcon(std::string_view name)
{
    ParseField(name, icon);
    InvalidateMesh();
}

void Icon::Describe(Fields& fields)
{
    Graphic::Describe(fields);
    FIELDS(icon, iconSize, outline, outlineColor);
}

void Icon::BuildMesh(UiMesh& mesh)
{
    const auto id = Fonts::FindIcon(icon.name);
    if (!id)
        return;
    const Rect area = Rectangle().ContentRect();
    const float side = std::min(area.width, area.height);
    // The glyph's y counts downwards, so this pen lies at the lower left of the centred square:
    // with side 48 and centre (100, 100), at (76, 76).
    const TextLayout::Glyph glyph{
        .face = &Fonts::Icons(), .id = *id, .pen = {-side / 2, side / 2}, .size = side, .color = {}};
    const GlyphQuads quads{.mesh = mesh, .glyphs = {&glyph, 1}, .origin = area.Center()};
    if (outline > 0)
        quads.AddBacking(outlineColor, Alpha(), outline);
    quads.AddFaces(GetColor());
}

} // namespace Engine

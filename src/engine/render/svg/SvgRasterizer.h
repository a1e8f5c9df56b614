#pragma once

#include "engine/core/Math.h"
#include "engine/render/SpriteSource.h"
#include "engine/render/svg/SvgDocument.h"

#include <string>

namespace Engine {

/// Draws SVG text of shapes, groups and gradients with the image library, at the size that the text states.
Bitmap RasterizePlainSvg(std::string_view text);

/// Draws one part of a document into a bitmap. The image library draws the shapes; blurs, clip paths and the opacity
/// of groups, which it lacks, are done here by drawing those elements as layers of their own.
class SvgRasterizer {
public:
    /// `view` is the area of the document, y downwards, that fills the bitmap.
    SvgRasterizer(const SvgDocument& document, const Rect& view, int width, int height, const ColorMap& colors);

    /// Names the way pictures are drawn: it changes whenever the same document could come out otherwise.
    static std::string Version();

    /// Draws the children of the root or of a symbol.
    Bitmap Draw(pugi::xml_node container) const;

private:
    /// The groups that enclose some markup, as the text before and after it.
    struct Context {
        std::string opening;
        std::string closing;
    };

    Context Enter(const Context& context, pugi::xml_node group) const;
    Bitmap DrawChildren(const Context& context, pugi::xml_node group) const;
    Bitmap DrawLayer(const Context& context, pugi::xml_node element) const;
    Bitmap DrawClip(const Context& context, pugi::xml_node element) const;
    Bitmap DrawMarkup(const Context& context, const std::string& markup) const;
    std::string Markup(pugi::xml_node element) const;
    std::string AttributeMarkup(std::string_view name, std::string_view value) const;

    const SvgDocument& document;
    Rect view;
    int width;
    int height;
    const ColorMap& colors;
};

} // namespace Engine

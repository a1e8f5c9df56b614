#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/SpriteSource.h"
#include "engine/render/svg/SvgDocument.h"

#include <memory>

namespace Engine {

/// One picture in an SVG file, with the sprite layout written on it: the whole file, or a symbol of a sheet.
class SvgDrawing final : public SpriteSource {
public:
    /// `element` is the root or a symbol. Throws `Error` when its size or layout makes no sense.
    SvgDrawing(std::shared_ptr<const SvgDocument> document, pugi::xml_node element);

    /// The whole of a file.
    static SvgDrawing Parse(std::string_view text);

    /// The size in sprite pixels.
    Vec2 Size() const { return size; }
    const SpriteLayout& Layout() const { return layout; }

    Bitmap Rasterize(int width, int height, const ColorMap& colors) const;
    /// At `scale` pixels for each sprite pixel, or as near to that as a bitmap can hold.
    Bitmap Rasterize(float scale, const ColorMap& colors = {}) const;
    Bitmap Render(float density, const ColorMap& colors) const override;
    std::string CacheKey() const override;
    Ref<Sprite> MakeSprite() const;

private:
    /// The numbers of an attribute of the element or else of the root, which must be as many as one of `counts`.
    std::vector<float> Setting(const char* name, std::initializer_list<std::size_t> counts) const;
    Rect InkedArea(const Rect& sheet) const;
    void ReadLayout(bool isTrimmed);

    std::shared_ptr<const SvgDocument> document;
    pugi::xml_node element;
    Rect view;
    Vec2 size{};
    SpriteLayout layout;
    float rasterScale = 1;
};

} // namespace Engine

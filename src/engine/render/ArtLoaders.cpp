/*
 * Turns art files into sprites, textures and materials, through loaders registered at the end by
 * asset type and file ending. SVG loaders go through a parsed sheet, loaded by path alone, in
 * which the fragment picks one element. Pixel pictures are decoded directly. A picture loader
 * returns null when the fragment finds nothing.
 */
#include "engine/assets/AssetSource.h"
#include "engine/core/Parse.h"
#include "engine/core/Xml.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/svg/SvgDrawing.h"
#include "engine/scene/Fields.h"

namespace Engine {

namespace {

/// A parsed SVG file, loaded as an asset so that all the sprites of a sheet share one.
struct SvgSheet final : Asset {
    explicit SvgSheet(std::string_view text) : document(std::make_shared<const SvgDocument>(text)) {}

    // The sheet's own pointer counts as one, so a count of 2 or more means that something else
    // still holds the document.
    bool IsInUse() const override { return document.use_count() > 1; }

    std::shared_ptr<const SvgDocument> document;
};

Ref<SvgSheet> LoadSheet(const AssetFile& file)
{
    return Make<SvgSheet>(file.ReadBytes());
}

std::optional<SvgDrawing> LoadDrawing(const AssetFile& file)
{
    // The pointer is copied because the element found below only points into the document and does
    // not keep it alive.
    const auto document = file.source.Load<SvgSheet>(file.path)->document;
    const pugi::xml_node element = file.fragment.empty() ? document->Root() : document->Find(file.fragment);
    return element ? std::optional(SvgDrawing(document, element)) : std::nullopt;
}

Ref<Sprite> LoadSvgSprite(const AssetFile& file)
{
    const auto drawing = LoadDrawing(file);
    return drawing ? drawing->MakeSprite() : nullptr;
}

Ref<Texture> LoadSvgTexture(const AssetFile& file)
{
    const auto drawing = LoadDrawing(file);
    if (!drawing)
        return nullptr;
    // The callback holds its own copy of the drawing, since the local one is gone once this
    // returns.
    return Make<Texture>(drawing->Rasterize(1), [drawing = *drawing] { return drawing.Rasterize(1); });
}

Ref<Sprite> LoadPixelSprite(const AssetFile& file)
{
    // A pixel picture has no named parts, so a fragment gives null rather than the whole picture.
    return file.fragment.empty() ? Sprite::FromBitmap(Bitmap::Decode(file.ReadBytes())) : nullptr;
}

Ref<Texture> LoadPixelTexture(const AssetFile& file)
{
    return file.fragment.empty() ? Texture::Decode(file.ReadBytes()) : nullptr;
}

/// A value is a colour, numbers, or else the path of a texture.
void SetProperty(Material& material, const XmlAttribute& property, AssetSource& source)
{
    if (property.value.starts_with('#')) {
        Color color;
        ParseField(property.value, color);
        material.SetColor(property.name, color);
    } else if (ParseFloat(property.value.substr(0, property.value.find(' ')))) {
        Vec4 numbers;
        ParseField(property.value, numbers);
        material.SetVector(property.name, numbers);
    } else {
        material.SetTexture(property.name, source.Load<Texture>(property.value));
    }
}

Ref<Material> LoadMaterial(const AssetFile& file)
{
    const XmlElement root = ParseXml(file.ReadBytes(), file.path);
    const auto material = Make<Material>(root.Get("shader"));
    for (const XmlAttribute& attribute : root.attributes) {
        // The shader's name already went to the constructor; as a property it could be taken for a
        // texture's path.
        if (attribute.name != "shader")
            SetProperty(*material, attribute, file.source);
    }
    return material;
}

Ref<Material> MakeMaterial(std::string_view shaderName)
{
    return Make<Material>(shaderName);
}

} // namespace

REGISTER_ASSET_LOADER(SvgSheet, ".svg", LoadSheet);
REGISTER_ASSET_LOADER(Sprite, ".svg", LoadSvgSprite);
REGISTER_ASSET_LOADER(Sprite, ".png .jpg", LoadPixelSprite);
REGISTER_ASSET_LOADER(Texture, ".svg", LoadSvgTexture);
REGISTER_ASSET_LOADER(Texture, ".png .jpg", LoadPixelTexture);
REGISTER_ASSET_LOADER(Material, ".material", LoadMaterial);
REGISTER_ASSET_SCHEME(Material, "shader", MakeMaterial);

} // namespace Engine

/*
 * Shows a texture, or the part of it that uvRect picks, through the shared picture code, and adds
 * nothing to the mesh while there is no texture.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"

namespace Engine {

REGISTER_COMPONENT(RawImage);

void RawImage::Describe(Fields& fields)
{
    Picture::Describe(fields);
    FIELDS(uvRect);
    OPTIONAL_FIELDS(texture);
}

void RawImage::SetTexture(Ref<Texture> value)
{
    texture = std::move(value);
    InvalidateSize();
}

void RawImage::SetUvRect(const Rect& value)
{
    uvRect = value;
    InvalidateSize();
}

Vec2 RawImage::NativeSize() const
{
    // The absolute value keeps the size positive when uvRect has a negative width or height.
    return texture ? texture->Size() * glm::abs(uvRect.Size()) : Vec2(0);
}

void RawImage::BuildMesh(UiMesh& mesh)
{
    if (!texture)
        return;
    mesh.Use(texture);
    AddPart(mesh, ShownArea(), uvRect);
}

} // namespace Engine

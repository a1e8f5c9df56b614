/*
 * Builds a graphic's triangles on demand: changes only mark the mesh stale, and the next request
 * for it rebuilds it, runs the node's enabled effects over it and measures the result.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/scene/Fields.h"
#include "engine/ui/MeshEffect.h"

namespace Engine {

REGISTER_COMPONENT(TouchArea);
REGISTER_SHARED_FIELD("raycastTarget");

void Graphic::Describe(Fields& fields)
{
    FIELDS(color, raycastTarget);
    OPTIONAL_FIELDS(material);
    // A text with a fill is one thing to the finger: its background takes touches only when the text does.
    fields.ShareAcrossElement("raycastTarget");
}

void Graphic::SetColor(const Color& value)
{
    if (std::exchange(color, value) != value)
        InvalidateMesh();
}

void Graphic::InvalidateSize()
{
    InvalidateMesh();
    InvalidateLayout();
}

const UiMesh& Graphic::Mesh()
{
    RectTransform& frame = Rectangle();
    if (!isMeshStale && frame.LocalRect() == builtFor && frame.Padding() == builtWithPadding)
        return mesh;

    // Cleared before building, so an invalidation made during the build still causes another one
    // next time.
    isMeshStale = false;
    builtFor = frame.LocalRect();
    builtWithPadding = frame.Padding();
    mesh.Clear();
    BuildMesh(mesh);
    for (const Ref<Component>& component : GetNode().Components()) {
        if (const auto effect = component.As<MeshEffect>(); effect && effect->IsEnabled() && effect->Modifies(*this))
            mesh.Rewrite([&](std::span<Vertex> vertices) { effect->ModifyVertices(vertices); });
    }
    // Measured after the effects, since they may move vertices beyond the rectangle.
    meshBounds = mesh.Bounds();
    return mesh;
}

void Graphic::Draw(DrawList& list, Rgba8 tint)
{
    // Mesh() has to come first, because it also refreshes the bounds that the visibility test
    // reads.
    if (!Mesh().IsEmpty() && list.IsVisible(meshBounds))
        mesh.Draw(list, material.Get(), tint);
}

} // namespace Engine

#include "engine/render/ArtRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Fields.h"

#include <algorithm>

namespace Engine {

void ArtRenderer::ShowLayer(std::size_t index, bool shown)
{
    const std::uint32_t bit = 1u << index;
    shownLayers = shown ? shownLayers | bit : shownLayers & ~bit;
}

void ArtRenderer::Draw(DrawList& list)
{
    const bool isRecolored = recolor.NeedsShader();
    const Paint paint{.sprite = sprite ? sprite.Get() : nullptr,
                      .material = material ? material.Get() : nullptr,
                      .tint = Rgba8::From(isRecolored ? color : color * recolor.tint),
                      .recolor = isRecolored ? &recolor : nullptr};
    if (paint.tint.a == 0)
        return;
    DrawShape(list, paint);
    if (!layers.empty())
        DrawLayers(list, paint);
}

void ArtRenderer::DrawLayers(DrawList& list, Paint paint)
{
    Recolor lastKeyFirst = recolor;
    std::ranges::reverse(lastKeyFirst.keys);
    std::ranges::reverse(lastKeyFirst.targets);
    if (paint.recolor)
        paint.recolor = &lastKeyFirst;

    for (std::size_t index = 0; index < layers.size(); ++index) {
        paint.sprite = layers[index].Get();
        if (layers[index] && IsLayerShown(index))
            DrawShape(list, paint);
    }
}

void ArtRenderer::Describe(Fields& fields)
{
    Renderer::Describe(fields);
    OPTIONAL_FIELDS(sprite, color, material, layers, shownLayers);
    fields.Add(Fields::Need::Optional, "recolor, key1, key2, key3, target1, target2, target3, tintMode, tint, stone",
               recolor.active, recolor.keys[0], recolor.keys[1], recolor.keys[2], recolor.targets[0],
               recolor.targets[1], recolor.targets[2], recolor.tintMode, recolor.tint, recolor.stone);
    fields.Add(Fields::Need::Optional, "sourceColor, destinationColor, sourceAlpha, destinationAlpha",
               recolor.blend.sourceColor, recolor.blend.destinationColor, recolor.blend.sourceAlpha,
               recolor.blend.destinationAlpha);
}

} // namespace Engine

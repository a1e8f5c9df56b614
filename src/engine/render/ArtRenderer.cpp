/*
 * Draws a sprite and then its shown layers, choosing the way anew at each draw. Key colours that
 * only recolour, with no material set, go through copies kept between draws; everything else is
 * drawn from the art itself, with the recolouring handed on in the paint if it needs the shader.
 * Both ways end in the subclass's DrawShape.
 */
#include "engine/render/ArtRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scenes.h"

#include <algorithm>

namespace Engine {

void ArtRenderer::ShowLayer(std::size_t index, bool shown)
{
    // Index 2 gives bit 4, so that showing or hiding it leaves the other layers' bits alone.
    const std::uint32_t bit = 1u << index;
    shownLayers = shown ? shownLayers | bit : shownLayers & ~bit;
}

namespace {

// Shared by all renderers and read at each draw, so a change takes hold the next time each one
// draws.
bool recoloringByCopies = true;

} // namespace

void ArtRenderer::SetRecoloringByCopies(bool value)
{
    recoloringByCopies = value;
}

void ArtRenderer::ReleaseCopies()
{
    for (const Ref<ArtRenderer>& renderer : Scenes::FindAll<ArtRenderer>(Search::IncludeInactive))
        renderer->copies.clear();
}

void ArtRenderer::Draw(DrawList& list)
{
    const bool isRecolored = recolor.NeedsShader();
    // A copy of the art in its colours is read once a fragment, where the key-colour shader reads two pictures and
    // sums them: in a crowd that is most of the rasteriser's work.
    if (isRecolored && recoloringByCopies && !material && recolor.IsPlainRecoloring())
        return DrawCopies(list);
    // Copies left from earlier draws are let go here, as this way of drawing does not use them.
    copies.clear();
    // The recolouring's tint is multiplied in only when the paint carries no recolouring;
    // otherwise it travels with that, and would count twice.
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
    // Keys and targets are reversed together so that each key keeps its target: keys A, B, A with
    // targets 1, 2, 3 become A, B, A with 3, 2, 1, and A now finds 3 first.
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

void ArtRenderer::DrawCopies(DrawList& list)
{
    Paint paint{.sprite = sprite.Get(), .tint = Rgba8::From(color * recolor.tint)};
    // Leaving before the copies are touched keeps them for when the art is visible again.
    if (paint.tint.a == 0)
        return;
    ColorKeys keys;
    ColorTargets targets;
    std::ranges::transform(recolor.keys, keys.begin(), Rgba8::From);
    std::ranges::transform(recolor.targets, targets.begin(), Rgba8::From);
    // One set of colours and one group stand for all the copies, so a change in any of them
    // empties the whole list. Colours are compared in eight bits a channel, as the copies are made
    // from those.
    if (keys != copiedKeys || targets != copiedTargets || list.Group() != copiedGroup) {
        copies.clear();
        copiedKeys = keys;
        copiedTargets = targets;
        copiedGroup = list.Group();
    }
    if (sprite) {
        paint.region = CopyOf(0, sprite, false);
        DrawShape(list, paint);
    }
    for (std::size_t index = 0; index < layers.size(); ++index) {
        // A hidden layer gets no copy until it is first shown.
        if (!layers[index] || !IsLayerShown(index))
            continue;
        paint.sprite = layers[index].Get();
        paint.region = CopyOf(index + 1, layers[index], true);
        DrawShape(list, paint);
    }
}

TextureRegion* ArtRenderer::CopyOf(std::size_t index, const Ref<Sprite>& art, bool isLayer)
{
    if (copies.size() <= index)
        copies.resize(index + 1);
    // Taken only after the resize, which may move the entries. Layers that were skipped leave
    // empty entries, filled when their turn comes.
    Copy& copy = copies[index];
    if (copy.sprite != art || !copy.region) {
        // On the layers the last of equal keys holds.
        ColorKeys keys = copiedKeys;
        ColorTargets targets = copiedTargets;
        if (isLayer) {
            std::ranges::reverse(keys);
            std::ranges::reverse(targets);
        }
        copy = {art, art->RecoloredRegion(keys, targets, copiedGroup)};
    }
    // The pointer is borrowed: it holds only while the entry in `copies` does.
    return copy.region.Get();
}

void ArtRenderer::Describe(Fields& fields)
{
    Renderer::Describe(fields);
    OPTIONAL_FIELDS(sprite, color, material, layers, shownLayers);
    // Names pair with values by position, so both lists must change together; key1 is keys[0].
    fields.Add(Fields::Need::Optional, "recolor, key1, key2, key3, target1, target2, target3, tintMode, tint, stone",
               recolor.active, recolor.keys[0], recolor.keys[1], recolor.keys[2], recolor.targets[0],
               recolor.targets[1], recolor.targets[2], recolor.tintMode, recolor.tint, recolor.stone);
    fields.Add(Fields::Need::Optional, "sourceColor, destinationColor, sourceAlpha, destinationAlpha",
               recolor.blend.sourceColor, recolor.blend.destinationColor, recolor.blend.sourceAlpha,
               recolor.blend.destinationAlpha);
}

} // namespace Engine

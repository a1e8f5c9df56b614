/*
 * Copies a set of key-colour settings onto an art renderer: first the recolouring, tint, blend and
 * effect, then up to three extra layers. The recolouring is written on every call, whereas the
 * layer list is replaced only when it differs from the renderer's own. A static helper works out
 * where one sprite lies relative to another.
 */
#include "app/rigs/color/ColorTranslate.h"

#include "engine/render/ArtRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

namespace {

// Any number other than 1 and 9, not just 0, multiplies.
TintMode TintModeOf(int blendType)
{
    switch (blendType) {
    case 1:
        return TintMode::Add;
    case 9:
        return TintMode::Overlay;
    default:
        return TintMode::Multiply;
    }
}

} // namespace

void ColorTranslateParams::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(colorTransActive, srcColor1, srcColor2, srcColor3, dstColor1, dstColor2, dstColor3, multiTexActive0,
                    multiTexActive1, multiTexActive2, multiTexActiveE, multiTexture0, multiTexture1, multiTexture2,
                    multiTextureE, multiTextureEu, multiTextureEv, multiTextureEs, multiTextureEtl, blendSrcColor,
                    blendDstColor, blendSrcAlpha, blendDstAlpha, blendType, multiSprite0, multiSprite1, multiSprite2);
}

void ColorTranslateParams::ApplyTo(ArtRenderer& renderer, const Color& tint, float stone) const
{
    Recolor& recolor = renderer.Recoloring();
    recolor.active = colorTransActive;
    recolor.keys = {srcColor1, srcColor2, srcColor3};
    recolor.targets = {dstColor1, dstColor2, dstColor3};
    recolor.tint = tint;
    recolor.tintMode = TintModeOf(blendType);
    recolor.stone = stone;
    recolor.blend = Blend::FromNumbers(blendSrcColor, blendDstColor, blendSrcAlpha, blendDstAlpha);
    // The effect's u and v repeat it more often across the art, on top of its tiling; s is how strongly it shines.
    recolor.effect = multiTexActiveE ? multiTextureE : nullptr;
    // Only the tiling in x and y is scaled, not the offset in z and w: tiling 2 with a u of 3
    // repeats the effect 6 times across.
    recolor.effectTransform = {multiTextureEtl.x * multiTextureEu, multiTextureEtl.y * multiTextureEv,
                               multiTextureEtl.z, multiTextureEtl.w};
    recolor.effectStrength = multiTexActiveE ? multiTextureEs : 0;

    const Ref<Sprite>* sprites[] = {&multiSprite0, &multiSprite1, &multiSprite2};
    const Ref<Texture>* textures[] = {&multiTexture0, &multiTexture1, &multiTexture2};
    // A sprite switches its layer on by itself, while a texture needs its flag.
    const bool flags[] = {multiTexActive0 || multiSprite0, multiTexActive1 || multiSprite1,
                          multiTexActive2 || multiSprite2};
    // Leaving early is right only while the renderer holds no layers; otherwise the loop at the
    // end must still run to hide those no longer wanted.
    const bool anyLayer = flags[0] || flags[1] || flags[2];
    if (!anyLayer && renderer.Layers().empty())
        return;
    std::vector<Ref<Sprite>> layers = renderer.Layers();
    // Padded to three slots so the indexes below are valid; layers beyond the third are kept.
    layers.resize(std::max<std::size_t>(layers.size(), 3));
    for (std::size_t i = 0; i < 3; ++i) {
        // A sprite replaces whatever the slot holds, but a texture fills only an empty slot, so
        // the sprite made from it on an earlier call is kept instead of being built anew each
        // time.
        if (*sprites[i])
            layers[i] = *sprites[i];
        else if (*textures[i] && !layers[i])
            layers[i] = Sprite::FromTexture(*textures[i]);
    }
    if (layers != renderer.Layers())
        renderer.SetLayers(std::move(layers));
    // Reads the renderer's list because the local one may have been moved away. A flag without a
    // picture leaves its layer hidden.
    for (std::size_t i = 0; i < 3; ++i)
        renderer.ShowLayer(i, flags[i] && renderer.Layers()[i]);
}

Vec4 ColorTranslateParams::CalculateSpriteOffset(const Sprite* base, const Sprite& layer)
{
    // Without a base of some size there is nothing to divide by, so the offset is zero. Otherwise
    // a base at 0,0 sized 200 by 100 and a layer at 50,25 give (0.25, 0.25, 0, 0).
    if (!base || base->Bounds().IsEmpty())
        return {0, 0, 0, 0};
    const Rect own = base->Bounds();
    const Rect other = layer.Bounds();
    return {(other.x - own.x) / own.width, (other.y - own.y) / own.height, 0, 0};
}

} // namespace Verant::Pomlet

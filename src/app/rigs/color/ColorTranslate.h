#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace Engine {
class ArtRenderer;
class Fields;
class Sprite;
class Texture;
} // namespace Engine

namespace Verant::Pomlet {

/// The key-colour settings of one drawn piece of art, as templates and rigs store them: three grey keys and their
/// targets, three extra layers cut from the same art, an effect texture, a blend type and four blend factors.
///
/// Blend types: 0 draws normally, 1 adds the tint, 9 fades the art towards the tint by its alpha. Blend factors are
/// the renderer's numbers (5 source alpha, 10 one minus source alpha, 0 zero); four zeros are the usual blend.
struct ColorTranslateParams {
    void Describe(Fields& fields);
    /// Writes everything to the renderer; `tint` is what blend types 1 and 9 mix in, and what type 0 multiplies by.
    void ApplyTo(ArtRenderer& renderer, const Color& tint, float stone = 0) const;

    /// Where `layer` lies against `base`, as fractions of the base's size: (x, y, 0, 0).
    static Vec4 CalculateSpriteOffset(const Sprite* base, const Sprite& layer);

    bool colorTransActive = false;
    Color srcColor1 = Color::Black();
    Color srcColor2 = Color::Black();
    Color srcColor3 = Color::Black();
    Color dstColor1 = Color::Black();
    Color dstColor2 = Color::Black();
    Color dstColor3 = Color::Black();
    bool multiTexActive0 = false;
    bool multiTexActive1 = false;
    bool multiTexActive2 = false;
    bool multiTexActiveE = false;
    Ref<Texture> multiTexture0;
    Ref<Texture> multiTexture1;
    Ref<Texture> multiTexture2;
    /// A picture whose light shines over the art: u and v repeat it more often, s weighs it.
    Ref<Texture> multiTextureE;
    float multiTextureEu = 1;
    float multiTextureEv = 1;
    float multiTextureEs = 1;
    Vec4 multiTextureEtl{1, 1, 0, 0};
    int blendSrcColor = 0;
    int blendDstColor = 0;
    int blendSrcAlpha = 0;
    int blendDstAlpha = 0;
    int blendType = 0;
    /// Extra layers drawn over the art, each switched on by its flag as soon as it is set.
    Ref<Sprite> multiSprite0;
    Ref<Sprite> multiSprite1;
    Ref<Sprite> multiSprite2;
};

} // namespace Verant::Pomlet

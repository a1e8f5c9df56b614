/*
 * Two components that pass their stored key-colour settings, with a tint, to the renderer on their
 * node.
 */
#include "app/rigs/color/ColorTranslateSprite.h"

#include "engine/render/SpriteMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ColorTranslateSprite);
REGISTER_COMPONENT(ColorTranslateMesh);

void ColorTranslateSprite::Describe(Fields& fields)
{
    // The settings share one set of fields with the component's own, so their names must not
    // clash.
    params.Describe(fields);
    OPTIONAL_FIELDS(tintColor);
}

void ColorTranslateSprite::OnCreate()
{
    defaultColors = {params.dstColor1, params.dstColor2, params.dstColor3};
}

void ColorTranslateSprite::Refresh()
{
    // The renderer is held weakly and looked up again once it is gone.
    if (!renderer)
        renderer = Get<SpriteRenderer>();
    if (!renderer)
        return;
    params.ApplyTo(*renderer.Lock(), tintColor);
}

void ColorTranslateMesh::Describe(Fields& fields)
{
    params.Describe(fields);
    OPTIONAL_FIELDS(multiplyColor, stoneEffectActive, stoneEffectAlpha);
}

void ColorTranslateMesh::Refresh()
{
    // While the stone look is off, its stored alpha is kept but 0 is sent.
    if (const Ref<ArtRenderer> mesh = Get<ArtRenderer>())
        params.ApplyTo(*mesh, multiplyColor, stoneEffectActive ? stoneEffectAlpha : 0);
}

} // namespace Verant::Pomlet

/*
 * Declares a renderer and an optional icon as fields; the icon replaces the renderer's sprite on
 * request.
 */
#include "app/park/drops/ParkWisdomPotEffect.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkWisdomPotEffect);

void ParkWisdomPotEffect::Describe(Fields& fields)
{
    FIELDS(spriteRenderer);
    OPTIONAL_FIELDS(voxIcon);
}

void ParkWisdomPotEffect::SetVoxIcon()
{
    // Without an icon the current sprite stays.
    if (voxIcon)
        spriteRenderer->SetSprite(voxIcon);
}

} // namespace Verant::Pomlet::Park

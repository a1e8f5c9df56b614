/*
 * Draws a sprite as one quad over its bounds, placed by the node's world matrix, which also places
 * the box that is reported for it.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Fields.h"

namespace Engine {

REGISTER_COMPONENT(SpriteRenderer);

std::optional<Rect> SpriteRenderer::WorldBounds()
{
    return BoxAround(GetSprite() ? GetSprite()->Bounds() : Rect(), GetNode().WorldMatrix());
}

void SpriteRenderer::DrawShape(DrawList& list, const Paint& paint)
{
    if (!paint.sprite)
        return;
    list.SetTransform(GetNode().WorldMatrix());
    list.AddQuad(paint, paint.sprite->Bounds());
}

} // namespace Engine

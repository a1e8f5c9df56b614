/*
 * Converts the frame stored in template units into world units on each call, so the result follows
 * the node's present scale and turn.
 */
#include "app/rigs/view/ThumbnailRectHolder.h"

#include "app/rigs/AvatarDirectionUtils.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ThumbnailRectHolder);

void ThumbnailRectHolder::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(size, offset);
}

Vec3 ThumbnailRectHolder::Size() const
{
    const Vec3 scale = GetNode().WorldScale();
    return {size * scale.x, size * scale.y, 0};
}

Vec3 ThumbnailRectHolder::Offset() const
{
    const Vec3 scale = GetNode().WorldScale();
    // Offset (1, 3) at scale 2 gives (2, 6, 0), or (-2, 6, 0) after a half turn.
    const float mirror = AvatarDirectionUtils::IsHalfTurn(GetNode().WorldEuler().y) ? -1.0f : 1.0f;
    return {mirror * offset.x * scale.x, offset.y * scale.y, 0};
}

} // namespace Verant::Pomlet

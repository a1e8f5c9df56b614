/*
 * Works out an object's rectangle in the world from its configured size and offset, and tests
 * screen points against it. CalcScale feeds both size and offset, GetHitAreaRect combines them
 * with the position and caches the result, and IsHit projects that rectangle through a camera.
 * GetRect uses the same rectangle unless a parent node supplies the space.
 */
#include "app/rigs/RectHolder.h"

#include "app/rigs/AvatarDirectionUtils.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(RectHolder);

void RectHolder::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(size, offset, parent, touchSizeMinScale);
}

Vec3 RectHolder::CalcScale() const
{
    const Vec3 world = GetNode().WorldScale();
    Vec3 scale{world.x, world.y, 0};
    // The floor stretches the offset as well as the size, as both use this scale. With scale 0.3
    // and floor 0.5, a width of 2 becomes 1 instead of 0.6.
    if (touchSizeMinScale > 0) {
        scale.x = std::max(scale.x, touchSizeMinScale);
        scale.y = std::max(scale.y, touchSizeMinScale);
    }
    return scale;
}

Vec3 RectHolder::Size() const
{
    return SizeAt(CalcScale());
}

Vec3 RectHolder::Offset() const
{
    return OffsetAt(CalcScale());
}

Vec3 RectHolder::SizeAt(Vec3 scale) const
{
    return {size.x * scale.x, size.y * scale.y, 0};
}

Vec3 RectHolder::OffsetAt(Vec3 scale) const
{
    // World scale doesn't show a turn, so the facing is read from the rotation: an x offset of 1
    // at scale 2 becomes -2 after a half turn.
    const float mirror = AvatarDirectionUtils::IsHalfTurn(GetNode().WorldEuler().y) ? -1.0f : 1.0f;
    return {offset.x * scale.x * mirror, offset.y * scale.y, 0};
}

Rect RectHolder::GetHitAreaRect() const
{
    // Asked every frame of objects that mostly stand still, and working the world scale and facing out takes the
    // rotation of every node above; so the rectangle is kept until the object moves or its settings change.
    const std::uint32_t version = GetNode().TransformVersion();
    // The setters don't clear the cache, so the settings are compared by value here. Any new
    // setting that affects the rectangle must join both this test and HitArea; `parent` is absent
    // because this rectangle doesn't use it.
    if (hitArea && hitArea->version == version && hitArea->size == size && hitArea->offset == offset &&
        hitArea->touchSizeMinScale == touchSizeMinScale)
        return hitArea->rect;
    const Vec3 scale = CalcScale();
    const Vec2 centre = Vec2(GetNode().WorldPosition()) + Vec2(OffsetAt(scale));
    const Vec2 extent = Vec2(SizeAt(scale));
    // At position (10, 0) and scale 1, size (2, 4) with offset (0, 2) gives centre (10, 2) and
    // corners (9, 0) and (11, 4).
    const Rect rect = Rect::FromCorners(centre - extent / 2.0f, centre + extent / 2.0f);
    hitArea = HitArea{version, size, offset, touchSizeMinScale, rect};
    return rect;
}

Rect RectHolder::GetRect() const
{
    // A parent that has gone counts as none, and the object's own rectangle is returned.
    const Ref<Node> space = parent.Lock();
    if (!space)
        return GetHitAreaRect();
    // The object's own position, scale floor and mirroring play no part here; only the parent's
    // transformation does.
    const Vec3 first = space->LocalToWorld(Vec3(offset - size / 2.0f, 0));
    const Vec3 second = space->LocalToWorld(Vec3(offset + size / 2.0f, 0));
    return {first.x, first.y, second.x - first.x, second.y - first.y};
}

bool RectHolder::IsHit(const Camera& camera, Vec2 screenPoint) const
{
    const Rect area = GetHitAreaRect();
    // Both corners are projected at the object's own depth, so a perspective camera sizes the
    // rectangle as it does the object.
    const float z = GetNode().WorldPosition().z;
    const Vec3 first = camera.WorldToScreen({area.x, area.y, z});
    const Vec3 second = camera.WorldToScreen({area.x + area.width, area.y + area.height, z});
    const Rect projected{first.x, first.y, second.x - first.x, second.y - first.y};
    return projected.Contains(screenPoint);
}

} // namespace Verant::Pomlet

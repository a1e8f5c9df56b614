/*
 * Turns screen points into world points through weak references that are locked at each call, so a
 * projection does not keep its camera or canvas alive.
 */
#include "engine/ui/input/TouchLayer.h"

#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"

namespace Engine {

REGISTER_COMPONENT(StandardLayer);

PointerProjection PointerProjection::Through(const Ref<Camera>& camera)
{
    PointerProjection projection;
    projection.camera = camera;
    return projection;
}

PointerProjection PointerProjection::OnCanvas(const Ref<Canvas>& canvas)
{
    PointerProjection projection;
    projection.canvas = canvas;
    return projection;
}

Vec3 PointerProjection::ScreenToWorld(Vec2 screen) const
{
    if (const Ref<Canvas> plane = canvas.Lock())
        return plane->ScreenToWorld(screen);
    // Reached when no canvas is set or it has gone; without a camera too, (30, 40) becomes (30,
    // 40, 0).
    if (const Ref<Camera> viewer = camera.Lock())
        return viewer->ScreenToWorld(screen);
    return Vec3(screen, 0);
}

void StandardLayer::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(camera);
}

PointerProjection StandardLayer::OwnProjection() const
{
    // Chosen anew at each call, so a later SetCamera affects only projections made after it.
    return PointerProjection::Through(camera ? camera.Lock() : Camera::Main());
}

PointerProjection StandardLayer::ProjectionOf(const PointerEvent&) const
{
    return OwnProjection();
}

} // namespace Engine

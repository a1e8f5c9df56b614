/*
 * Turns world positions into target pixels and back for an orthographic view. One matrix, built
 * anew on each call from the node's position and rotation, the view size and the target's size,
 * serves both directions and the visible area. A camera joins the render system's list when it is
 * enabled and leaves it when disabled, and the main camera is looked up there.
 */
#include "engine/render/Camera.h"

#include "engine/core/Strings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

REGISTER_COMPONENT(Camera);

LayerMask LayerMask::Of(std::string_view names)
{
    // Starts from no layers, since a default mask has them all.
    LayerMask mask{0};
    for (const std::string& name : SplitWords(names))
        mask.bits |= 1u << RenderLayer(name);
    return mask;
}

void ParseField(std::string_view text, LayerMask& mask)
{
    mask = LayerMask::Of(text);
}

Ref<Camera> Camera::Main()
{
    for (const Weak<Camera>& camera : RenderSystem::Get().Cameras()) {
        if (camera && camera->IsMain())
            return camera;
    }
    return nullptr;
}

float Camera::Aspect() const
{
    return PixelSize().x / PixelSize().y;
}

Vec2 Camera::PixelSize() const
{
    return target ? target->Size() : Screen::Size();
}

void Camera::SetPlanes(float nearDistance, float farDistance)
{
    nearPlane = nearDistance;
    farPlane = farDistance;
}

void Camera::SetTarget(Ref<RenderTexture> value)
{
    target = std::move(value);
}

Vec3 Camera::WorldToScreen(Vec3 world) const
{
    return PixelsFromWorld() * glm::dvec4(world, 1);
}

Vec3 Camera::ScreenToWorld(Vec3 screen) const
{
    return glm::inverse(PixelsFromWorld()) * glm::dvec4(screen, 1);
}

Rect Camera::VisibleArea() const
{
    return BoxAround(Rect::FromCorners({0, 0}, PixelSize()), glm::inverse(PixelsFromWorld()));
}

Matrix Camera::PixelsFromWorld() const
{
    const glm::dvec2 centre = PixelSize() / 2.0f;
    // With a target 1080 pixels high and size 5, one unit covers 540 / 5 = 108 pixels.
    const double pixelsPerUnit = centre.y / size;
    const Matrix projection = glm::scale(glm::translate(Matrix(1), {centre, 0}), {pixelsPerUnit, pixelsPerUnit, 1});
    const Matrix turn = glm::mat4_cast(glm::conjugate(GetNode().WorldRotation()));
    // Applied from right to left: the position is taken off first, so large coordinates cancel
    // before the turn and the scale.
    return glm::translate(projection * turn, -GetNode().PreciseWorldPosition());
}

bool Camera::SeesDepth(double worldZ) const
{
    // Positions are given as floats, so what was meant to lie on a plane may miss it by their rounding.
    constexpr double Tolerance = 1e-6;
    // With the default planes, a camera at z -10 sees from -11 to 990.
    const double distance = worldZ - GetNode().WorldMatrix()[3].z;
    return distance >= nearPlane - Tolerance && distance <= farPlane + Tolerance;
}

void Camera::Describe(Fields& fields)
{
    FIELDS(main, size, nearPlane, farPlane, clear, backgroundColor, cullingMask, order);
}

void Camera::OnEnable()
{
    RenderSystem::Get().AddCamera(*this);
}

void Camera::OnDisable()
{
    RenderSystem::Get().RemoveCamera(*this);
}

} // namespace Engine

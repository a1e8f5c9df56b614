/*
 * Tests a renderer's layer against a camera's mask, and computes boxes in world space.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"

namespace Engine {

bool Renderer::IsSeenBy(const Camera& camera) const
{
    return camera.CullingMask().Contains(GetNode().Layer());
}

Rect BoxAround(const Rect& local, const Matrix& worldFromLocal)
{
    const glm::dvec2 xAxis(worldFromLocal[0]);
    const glm::dvec2 yAxis(worldFromLocal[1]);
    const glm::dvec2 middle(local.Center());
    const glm::dvec2 half(local.Size() / 2.0f);
    const glm::dvec2 centre = glm::dvec2(worldFromLocal[3]) + xAxis * middle.x + yAxis * middle.y;
    // Absolute values reach the farthest corner: a 2 x 2 square turned by 45 degrees reaches 0.707
    // + 0.707 = 1.414 along each axis.
    const glm::dvec2 reach = glm::abs(xAxis * half.x) + glm::abs(yAxis * half.y);
    return Rect::FromCorners(centre - reach, centre + reach);
}

} // namespace Engine

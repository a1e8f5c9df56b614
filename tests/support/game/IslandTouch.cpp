#include "support/game/IslandTouch.h"

#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

/// The middle of the screen, clear of the headers, the footer and the side menus.
constexpr float ClearLeft = 120, ClearRight = 610, ClearBottom = 220, ClearTop = 1080;

Vec2 OnScreen(Vec3 world)
{
    return Vec2(Camera::Main()->WorldToScreen(world));
}

} // namespace

std::vector<Ref<IslandPomlet>> IslandPomlets()
{
    return Scenes::FindAll<IslandPomlet>();
}

std::optional<Vec2> CreatureTouchPoint(const IslandPomlet& pomlet, int attempt)
{
    const Camera& camera = *Camera::Main();
    std::vector<Ref<PotCellObject>> others;
    for (const Ref<IslandPomlet>& other : IslandPomlets())
        others.push_back(other);
    for (const Ref<IslandHom>& hom : Scenes::FindAll<IslandHom>())
        others.push_back(hom);
    // Only those drawn in front take the tap from it.
    std::erase_if(others, [&](const Ref<PotCellObject>& other) {
        return other.Get() == &pomlet || !other->GetNode().IsActiveInHierarchy() ||
               other->SortOrder() < pomlet.SortOrder();
    });
    const Vec2 feet = OnScreen(pomlet.GetNode().WorldPosition());
    std::vector<Vec2> points;
    Vec2 sum{0};
    // A grid of points 8 pixels apart around the feet.
    for (int up = -100; up < 300; up += 8)
        for (int side = -150; side < 150; side += 8) {
            const Vec2 point = feet + Vec2(static_cast<float>(side), static_cast<float>(up));
            if (point.x < ClearLeft || point.x > ClearRight || point.y < ClearBottom || point.y > ClearTop)
                continue;
            if (!pomlet.IsHit(camera, point) ||
                std::ranges::any_of(others, [&](const auto& other) { return other->IsHit(camera, point); }))
                continue;
            points.push_back(point);
            sum += point;
        }
    if (points.empty())
        return std::nullopt;
    const Vec2 middle = sum / static_cast<float>(points.size());
    std::ranges::sort(points, [&](Vec2 a, Vec2 b) { return glm::distance(a, middle) < glm::distance(b, middle); });
    return points[static_cast<std::size_t>(attempt) * 37 % points.size()];
}

} // namespace Verant::Pomlet

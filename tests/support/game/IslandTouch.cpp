#include "support/game/IslandTouch.h"

#include "app/care/Verera.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/creatures/mini/IslandRambleMiniPomlet.h"
#include "app/creatures/mini/IslandRambleMiniPomletAgent.h"
#include "app/field/Food.h"
#include "app/field/PotObject.h"
#include "app/field/drops/PotDropObject.h"
#include "app/field/tree/TreeObject.h"
#include "app/home/PotScene.h"
#include "app/ui/system/GestureLayer.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/input/HitTest.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

/// The middle of the screen, clear of the headers, the footer and the side menus.
constexpr float ClearLeft = 120, ClearRight = 610, ClearBottom = 220, ClearTop = 1080;

Vec2 OnScreen(Vec3 world)
{
    return Vec2(Camera::Main()->WorldToScreen(world));
}

/// Droppings and what the tree dropped are picked up by a tap before anything else takes it, wherever they are drawn;
/// droppings by a tap near them. The tree's balloon answers next, before any creature.
bool TakenByWhatLies(const Camera& camera, Vec2 point)
{
    const Vec2 world(camera.ScreenToWorld(point));
    return std::ranges::any_of(Scenes::FindAll<TreeObject>(),
                               [&](const Ref<TreeObject>& tree) { return tree->IsHitOverhead(camera, point); }) ||
           std::ranges::any_of(Scenes::FindAll<Verera>(),
                               [&](const Ref<Verera>& heap) {
                                   return glm::distance(Vec2(heap->GetNode().WorldPosition()), world) <
                                          PotScene::VereraHitRadius;
                               }) ||
           std::ranges::any_of(Scenes::FindAll<Food>(),
                               [&](const Ref<Food>& food) { return food->IsHit(camera, point); }) ||
           std::ranges::any_of(
               Scenes::FindAll<PotDropChangeTicketObject>(),
               [&](const Ref<PotDropChangeTicketObject>& ticket) { return ticket->IsHit(camera, point); });
}

/// Whether a touch there reaches the island, with no screen, toast or plate over it.
bool ReachesTheIsland(const TouchMap& touches, Vec2 point)
{
    const Ref<Node> hit = touches.At(point);
    return hit && hit->GetInParents<GestureLayer>();
}

} // namespace

std::vector<Ref<IslandPomlet>> IslandPomlets()
{
    return Scenes::FindAll<IslandPomlet>();
}

std::optional<Vec2> CreatureTouchPoint(const PotCellObject& creature, int attempt)
{
    const Camera& camera = *Camera::Main();
    // The other creatures, the Diz and the placed items: only those drawn in front take the tap from it.
    std::vector<Ref<PotObject>> others = Scenes::FindAll<PotObject>();
    std::erase_if(others, [&](const Ref<PotObject>& other) {
        return other.Get() == &creature || !other->GetNode().IsActiveInHierarchy() ||
               other->SortOrder() < creature.SortOrder();
    });
    const Vec2 feet = OnScreen(creature.GetNode().WorldPosition());
    const TouchMap touches;
    std::vector<Vec2> points;
    Vec2 sum{0};
    // A grid of points 8 pixels apart around the feet.
    for (int up = -100; up < 300; up += 8)
        for (int side = -150; side < 150; side += 8) {
            const Vec2 point = feet + Vec2(static_cast<float>(side), static_cast<float>(up));
            if (point.x < ClearLeft || point.x > ClearRight || point.y < ClearBottom || point.y > ClearTop)
                continue;
            if (!creature.IsHit(camera, point) ||
                std::ranges::any_of(others, [&](const auto& other) { return other->IsHit(camera, point); }) ||
                TakenByWhatLies(camera, point) || !ReachesTheIsland(touches, point))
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

void StandStillOnTheIsland()
{
    for (const Ref<IslandPomlet>& pomlet : IslandPomlets())
        if (pomlet->Agent())
            pomlet->Agent()->Stop();
    for (const Ref<IslandHom>& hom : Scenes::FindAll<IslandHom>())
        if (hom->Agent())
            hom->Agent()->Stop();
    for (const Ref<IslandRambleMiniPomlet>& ramble : Scenes::FindAll<IslandRambleMiniPomlet>())
        if (ramble->Agent())
            ramble->Agent()->Stop();
}

std::optional<Vec2> ClearTouchPoint(PotCellObject& creature, const std::function<void()>& step)
{
    StandStillOnTheIsland();
    step();
    if (const auto point = CreatureTouchPoint(creature, 0))
        return point;
    // Covered where it stands: a few steps aside, where the player would touch it once it walked on.
    Node& node = creature.GetNode();
    const Vec3 stood = node.WorldPosition();
    const Vec2 feet = OnScreen(stood);
    for (float away = 40; away <= 240; away += 40)
        for (const Vec2 way : {Vec2(-1, 0), Vec2(1, 0), Vec2(0, 1), Vec2(0, -1)}) {
            node.SetWorldPosition(Camera::Main()->ScreenToWorld(feet + way * away) * Vec3(1, 1, 0) +
                                  Vec3(0, 0, stood.z));
            step(); // Its cell, and so what is drawn in front of it, follows on the next frame.
            if (const auto point = CreatureTouchPoint(creature, 0))
                return point;
        }
    node.SetWorldPosition(stood);
    return std::nullopt;
}

} // namespace Verant::Pomlet

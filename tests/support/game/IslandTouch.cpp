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
#include "engine/ui/RectTransform.h"
#include "engine/ui/input/HitTest.h"
#include "support/Steps.h"
#include "support/game/StillFigures.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

/// The middle of the screen, clear of the headers, the footer and the side menus.
constexpr float ClearLeft = 120, ClearRight = 610, ClearBottom = 220, ClearTop = 1080;

/// As many frames as the slowest of the island's figures takes to end the step it was stopped in.
constexpr int SettleFrames = 120;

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

namespace {

/// What takes a touch before the creature, gathered once for many points.
class TouchCheck {
public:
    explicit TouchCheck(const PotCellObject& creature) : creature(creature), others(Scenes::FindAll<PotObject>())
    {
        // The other creatures, the Diz and the placed items: only those drawn in front take the tap from it. On a
        // tie a placed item is in front, and so is a creature carried in another's arms or on its back, over the
        // one that stands by itself.
        std::erase_if(others, [&](const Ref<PotObject>& other) {
            if (other.Get() == &creature || !other->GetNode().IsActiveInHierarchy() ||
                other->SortOrder() < creature.SortOrder())
                return true;
            const auto* cell = dynamic_cast<const PotCellObject*>(other.Get());
            return other->SortOrder() == creature.SortOrder() && cell && cell->IsPotCellObjectChild() &&
                   !creature.IsPotCellObjectChild();
        });
    }

    /// Whether a touch there is the creature's own, and stays so a step each way of it: the figures' poses sway
    /// between the frames of a tap, an avatar's idle arm reaching out over the point or the creature's edge leaving it.
    bool ReachesAStepAround(Vec2 point) const
    {
        const Vec3 world = camera.ScreenToWorld(point);
        return HoldsAStepAround(Vec3(world.x, world.y, 0), [&](Vec3 at) {
            return Reaches(Vec2(camera.WorldToScreen(Vec3(at.x, at.y, world.z))));
        });
    }

    bool Reaches(Vec2 point) const
    {
        return point.x >= ClearLeft && point.x <= ClearRight && point.y >= ClearBottom && point.y <= ClearTop &&
               creature.IsHit(camera, point) &&
               std::ranges::none_of(others, [&](const auto& other) { return other->IsHit(camera, point); }) &&
               !TakenByWhatLies(camera, point) && ReachesTheIsland(touches, point);
    }

private:
    const PotCellObject& creature;
    const Camera& camera = *Camera::Main();
    std::vector<Ref<PotObject>> others;
    const TouchMap touches;
};

} // namespace

bool TouchReaches(const PotCellObject& creature, Vec2 point)
{
    return TouchCheck(creature).ReachesAStepAround(point);
}

std::optional<Vec2> CreatureTouchPoint(const PotCellObject& creature, int attempt)
{
    const TouchCheck check(creature);
    const Vec2 feet = OnScreen(creature.GetNode().WorldPosition());
    std::vector<Vec2> points;
    Vec2 sum{0};
    // A grid of points 8 pixels apart around the feet.
    for (int up = -100; up < 300; up += 8)
        for (int side = -150; side < 150; side += 8) {
            const Vec2 point = feet + Vec2(static_cast<float>(side), static_cast<float>(up));
            if (!check.ReachesAStepAround(point))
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

namespace {

/// Passes frames until the island's figures and its camera stand where they stood a frame before: a figure stopped
/// halfway through a step ends the step first. A figure that never comes to rest, as one carried on a swing, leaves
/// the choice of the point to what it checks.
void SettleOnTheIsland(const std::function<void()>& step)
{
    const auto positions = [] {
        std::vector<Vec3> all{Camera::Main()->GetNode().WorldPosition()};
        for (const Ref<PotCellObject>& figure : Scenes::FindAll<PotCellObject>())
            all.push_back(figure->GetNode().WorldPosition());
        return all;
    };
    StandingStill still(positions);
    for (int frame = 0; frame < SettleFrames; ++frame) {
        step();
        if (still())
            return;
    }
}

} // namespace

std::optional<Vec2> ClearTouchPoint(PotCellObject& creature, const std::function<void()>& step,
                                    const std::function<std::optional<Vec2>()>& pick)
{
    const auto pickPoint = [&] { return pick ? pick() : CreatureTouchPoint(creature, 0); };
    StandStillOnTheIsland();
    SettleOnTheIsland(step);
    if (const auto point = pickPoint())
        return point;
    // Covered where it stands: a few steps aside, where the player would touch it once it walked on. What carries it
    // takes it along.
    PotCellObject* moved = &creature;
    while (const Ref<PotCellObject> carrier = moved->ParentCellObject())
        moved = carrier.Get();
    Node& node = moved->GetNode();
    const Vec3 stood = node.WorldPosition();
    const Vec2 feet = OnScreen(stood);
    for (const float away : Steps(40, 240, 40, StepEnd::Through))
        for (const Vec2 way : {Vec2(-1, 0), Vec2(1, 0), Vec2(0, 1), Vec2(0, -1)}) {
            node.SetWorldPosition(Camera::Main()->ScreenToWorld(feet + way * away) * Vec3(1, 1, 0) +
                                  Vec3(0, 0, stood.z));
            step(); // Its cell, and so what is drawn in front of it, follows on the next frame.
            if (const auto point = pickPoint())
                return point;
        }
    node.SetWorldPosition(stood);
    return std::nullopt;
}

std::optional<Vec2> TicketTouchPoint(const PotDropChangeTicketObject& ticket)
{
    const Camera& camera = *Camera::Main();
    const TouchMap touches;
    const auto picksUpTheTicket = [&](Vec2 point) {
        const bool takenFirst =
            std::ranges::any_of(Scenes::FindAll<TreeObject>(),
                                [&](const Ref<TreeObject>& tree) { return tree->IsHitOverhead(camera, point); }) ||
            std::ranges::any_of(Scenes::FindAll<Food>(),
                                [&](const Ref<Food>& food) { return food->IsHit(camera, point); });
        return point.x >= ClearLeft && point.x <= ClearRight && point.y >= ClearBottom && point.y <= ClearTop &&
               ticket.IsHit(camera, point) && !takenFirst && ReachesTheIsland(touches, point);
    };
    const Vec2 middle = OnScreen(ticket.GetNode().WorldPosition());
    std::optional<Vec2> nearest;
    for (const float up : Steps(-80, 80, 4, StepEnd::Through))
        for (const float side : Steps(-80, 80, 4, StepEnd::Through))
            if (const Vec2 point = middle + Vec2(side, up);
                picksUpTheTicket(point) && (!nearest || glm::distance(point, middle) < glm::distance(*nearest, middle)))
                nearest = point;
    return nearest;
}

std::optional<Vec2> AStartForDraggingTheIsland()
{
    const Camera& camera = *Camera::Main();
    const TouchMap touches;
    const std::vector<Ref<PotCellObject>> creatures = Scenes::FindAll<PotCellObject>();
    const std::vector<Ref<TreeObject>> trees = Scenes::FindAll<TreeObject>();
    const std::vector<Ref<GestureLayer>> gestures = Scenes::FindAll<GestureLayer>();
    RectTransform* area = gestures.empty() ? nullptr : gestures.front()->GetNode().Get<RectTransform>().Get();
    if (!area)
        return std::nullopt;
    const auto isClear = [&](Vec2 point) {
        const Ref<Node> touched = touches.At(point);
        if (!touched || touched->Name() != "GestureLayer" ||
            std::ranges::any_of(trees, [&](const Ref<TreeObject>& tree) { return tree->IsHitOverhead(camera, point); }))
            return false;
        return std::ranges::none_of(creatures,
                                    [&](const Ref<PotCellObject>& creature) { return creature->IsHit(camera, point); });
    };
    // A creature walks on while the drag starts, so everything around the point is clear as well.
    constexpr float reach = 60;
    const Rect screen = area->ScreenBounds();
    for (const float y : Steps(screen.y + reach, screen.Max().y - reach, 20))
        for (const float x : Steps(screen.x + reach, screen.Max().x - reach, 20))
            if (std::ranges::all_of(Steps(-reach, reach, reach / 2, StepEnd::Through), [&](float dy) {
                    return std::ranges::all_of(Steps(-reach, reach, reach / 2, StepEnd::Through),
                                               [&](float dx) { return isClear({x + dx, y + dy}); });
                }))
                return Vec2(x, y);
    return std::nullopt;
}

} // namespace Verant::Pomlet

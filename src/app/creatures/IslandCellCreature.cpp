/*
 * Keeps a moving creature's grid cell and draw order in step with its node, and tests touches in
 * screen space. `SetupCell` fills `watchedPosition`, and `Update` does nothing while that is
 * empty, so a creature has to be placed before its cell follows it. From then on tweens or
 * carriers move the node, and `Update` passes each change on to `PotCellObject`. `SetupRigCell`
 * wraps this placement for a dressed rig.
 */
#include "app/creatures/IslandCellCreature.h"

#include "app/field/Cell.h"
#include "app/rigs/AvatarActionEvent.h"
#include "app/rigs/AvatarDef.h"
#include "app/rigs/RectHolder.h"
#include "app/rigs/item/AvatarItem.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMesh.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

void IslandCellCreature::SetupCell(std::string layerName, int orderInLayerOffset, glm::ivec2 cellPosition,
                                   Announce updateCell, int underOrderValue)
{
    SetOrderInLayerOffset(orderInLayerOffset);
    PotCellObject::Setup(static_cast<::item_type_enum::ItemType>(0), {}, std::move(layerName), cellPosition, {0, 0},
                         std::move(updateCell));
    if (underOrderValue > 0)
        SetUnderOrderValue(underOrderValue);
    // Read after the base setup, so that whatever that did to the node does not count as a move at
    // the next `Update`.
    watchedPosition = GetNode().WorldPosition();
}

void IslandCellCreature::Pause()
{
    PauseAnimation();
    PauseTweening();
    PauseSpringBones();
    PauseItemAnimations();
}

void IslandCellCreature::Resume()
{
    ResumeAnimation();
    ResumeTweening();
    ResumeSpringBones();
    ResumeItemAnimations();
}

void IslandCellCreature::PauseTweening()
{
    Tweens::Pause(GetNode());
}

void IslandCellCreature::ResumeTweening()
{
    Tweens::Resume(GetNode());
}

void IslandCellCreature::FollowActionObjects(const Ref<AvatarActionEvent>& events)
{
    if (!events)
        return;
    // Assigning replaces the subscription held so far. Layer and order are read when the object
    // arrives, so one loaded after a few steps gets the order the creature has by then.
    actionObjectLoaded = events->OnActionObjectLoaded.Connect(this, [this](const Ref<Node>& object) {
        if (object)
            Cell::SetOrderInLayerInChildren(*object, LayerName(), SortOrder());
    });
}

void IslandCellCreature::SetupRigCell(std::string layerName, int orderInLayerOffset, glm::ivec2 cellPosition,
                                      Announce updateCell, int underOrderValue, const Ref<AvatarActionEvent>& events,
                                      const std::vector<Ref<AvatarItem>>& items,
                                      const std::function<bool(const std::string&)>& isBack)
{
    FollowActionObjects(events);
    SetupCell(std::move(layerName), orderInLayerOffset, cellPosition, std::move(updateCell), underOrderValue);
    if (!isBack)
        return;
    bool under = false;
    for (const Ref<AvatarItem>& item : std::vector(items)) {
        if (!item || item->ItemType() != AvatarDef::ItemType::ACCESSORY || !isBack(item->ItemId()))
            continue;
        // The cached meshes are weak: one destroyed meanwhile does not lock and is skipped.
        for (const Weak<SpriteMesh>& mesh : item->CachedSpriteMeshes())
            if (const Ref<SpriteMesh> live = mesh.Lock()) {
                AddUnderOrderObject(live);
                under = true;
            }
    }
    // The figure was drawn at its place before: those pieces go under its body now, not at its first step.
    if (under)
        SetOrder(SortOrder(), true);
}

void IslandCellCreature::Update()
{
    if (!watchedPosition)
        return;
    const Vec3 position = GetNode().WorldPosition();
    // An exact comparison: a creature that stands still costs no update of its cell or order.
    if (position == *watchedPosition)
        return;
    watchedPosition = position;
    PotCellObject::SetPosition(position);
}

bool IslandCellCreature::HitsBox(const Engine::Camera& camera, Vec3 cornerA, Vec3 cornerB, Vec2 screenPoint)
{
    // The corners may come in any order, so they are sorted on screen: x 300 and 120 give a box
    // from 120 to 300.
    const Vec3 first = camera.WorldToScreen(cornerA);
    const Vec3 second = camera.WorldToScreen(cornerB);
    Vec3 min = glm::min(first, second);
    Vec3 max = glm::max(first, second);
    // Has to come before the test, as it may widen the box. Points on the edge count as hits.
    CalcScaleHitSize(min, max);
    return screenPoint.x >= min.x && screenPoint.x <= max.x && screenPoint.y >= min.y && screenPoint.y <= max.y;
}

bool IslandCellCreature::HitsTouchRectangles(const Engine::Camera& camera, Vec2 screenPoint) const
{
    if (!rectHolders)
        return false;
    for (const Ref<RectHolder>& holder : *rectHolders) {
        if (!holder)
            continue;
        const Vec3 centre = holder->GetNode().WorldPosition() + holder->Offset();
        const Vec3 half = holder->Size() / 2.0f;
        if (HitsBox(camera, centre - half, centre + half, screenPoint))
            return true;
    }
    return false;
}

} // namespace Verant::Pomlet

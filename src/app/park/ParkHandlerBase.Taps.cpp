// Taps on the room: on the players' figures, on the room's doors and objects, and on the ground, where the own
// creature walks.

#include "app/park/ParkHandlerBase.h"
#include "app/core/AbstractHandler.h"
#include "app/core/NotAvailable.h"
#include "app/field/Cell.h"
#include "app/field/CellMap.h"
#include "app/field/PotObject.h"
#include "app/park/ParkLayouter.h"
#include "app/park/player/ParkPlayer.h"
#include "app/rigs/RectHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace Verant::Pomlet::Park {

namespace {

/// Taps and buttons share one lock of this long.
constexpr float TapLockSeconds = 0.3f;

} // namespace

void ParkHandlerBase::OnScreenTapped(Vec2 screenPoint)
{
    // A point that is not on the screen at all cannot become a cell.
    if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y) || !MainCamera() || Q7Button::AnyProcess() ||
        isMoving)
        return;
    Q7Button::AnyButtonAsync(TapLockSeconds);
    if (CheckCreatureTap(screenPoint))
        return;
    if (potLayouter)
        for (const Ref<PotObject>& object : std::vector(potLayouter->FixedObjects()))
            if (object && object->IsHit(*MainCamera(), screenPoint) && OnIslandObjectTapped(*object))
                return;
    const Vec3 world = MainCamera()->ScreenToWorld({screenPoint.x, screenPoint.y, 0});
    if (std::isfinite(world.x) && std::isfinite(world.y))
        MovePomletByTap(world);
}

bool ParkHandlerBase::OnIslandObjectTapped(PotObject& object)
{
    if (OnNpcItemTapped(object))
        return true;
    const auto door = islandItemToAreaIdDictionary.find(object.ItemId());
    if (door == islandItemToAreaIdDictionary.end() || !IsReadySelfPlayer() || !CanAreaChange())
        return false;
    // Through a door: the pair leaves, then the next room loads.
    isMoving = true;
    const std::string areaId = door->second;
    selfPlayer->AddLeaveTask({this, [this, areaId] {
                                  isMoving = false;
                                  MoveStreet(roomData.GateId, areaId, false);
                              }});
    return true;
}

bool ParkHandlerBase::OnNpcItemTapped(PotObject&)
{
    // TODO(street-events): the salesclerks and stalls of the street's events.
    return false;
}

bool ParkHandlerBase::CheckCreatureTap(Vec2 screenPoint)
{
    const Ref<ParkPomlet> hit = GetHitPomlet(screenPoint);
    for (const Ref<ParkPlayer>& player : players) {
        if (!player->Appeared().Value())
            continue;
        const bool onHom = player->Diz() && player->Diz()->IsHit(*MainCamera(), screenPoint);
        const bool onPomlet = player->Pomlet() && player->Pomlet()->IsHit(*MainCamera(), screenPoint);
        if (!onHom && !onPomlet)
            continue;
        if (!player->Self()) {
            // TODO(profiles): the other player's mini profile, or its creature's bio record.
            NotAvailable("profiles");
        } else if (onPomlet) {
            // TODO(park-rooms): the bio record of the own creature in the park.
            NotAvailable("park-rooms");
        }
        return true;
    }
    return static_cast<bool>(hit);
}

Ref<ParkPomlet> ParkHandlerBase::GetHitPomlet(Vec2) const
{
    // TODO(park-rooms): the park's own creatures, which the shared pet's room uses.
    return nullptr;
}

Ref<ParkPlayer> ParkHandlerBase::GetOwner(const ParkPomlet&) const
{
    // TODO(park-rooms): the owner of one of the park's own creatures.
    return nullptr;
}

void ParkHandlerBase::MovePomletByTap(Vec3 worldPoint)
{
    if (!IsReadySelfPlayer() || !selfPlayer->Pomlet())
        return;
    const Cell cell = Cell::ToIsometricSpace(worldPoint);
    if (!potMap->IsOnGround(cell.x, cell.y))
        return;
    // It turns towards where it goes: left when it stood at or right of the tap.
    const float from = selfPlayer->Pomlet()->GetNode().WorldPosition().x;
    const auto direction = from >= worldPoint.x ? AvatarDef::Direction::LEFT_DOWN : AvatarDef::Direction::RIGHT_DOWN;
    MoveCreature(ParkDefines::ParkOperationCreatureType::Pomlet, {cell.x, cell.y, 0}, direction, false);
}

std::vector<Ref<PotObject>> ParkHandlerBase::GetIslandObjects() const
{
    return potLayouter ? potLayouter->FixedObjects() : std::vector<Ref<PotObject>>{};
}

void ParkHandlerBase::InitClickableObjects()
{
    // TODO(park-rooms): the boards, billboards and characters of the room that answer a tap.
}

void ParkHandlerBase::OnCellObjectPositionChanged(ICellObject& object)
{
    potMap->RemoveCellObject(object);
    const CellPosition cell = object.GetCellPosition();
    potMap->SetCellObject(cell.x, cell.y, object);
}

void ParkHandlerBase::SetObjectInteraction(PotObject& item, bool active)
{
    // Its tap areas are components of their own, which stop answering while they are off.
    if (const auto& holders = item.GetRectHolders())
        for (const Ref<RectHolder>& holder : *holders)
            if (holder)
                holder->SetEnabled(active);
}

} // namespace Verant::Pomlet::Park

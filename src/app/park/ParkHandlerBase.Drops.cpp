// What lies in the street to be picked up: drops, food and the wisdom pot.

#include "app/park/ParkHandlerBase.h"
#include "app/core/AbstractHandler.h"

namespace Verant::Pomlet::Park {

Ref<ParkWisdomPotEffect> ParkHandlerBase::CreateWisdomPotItemAnimationObject(Node&)
{
    // TODO(street-drops): the wisdom pot's animation.
    return nullptr;
}

void ParkHandlerBase::AddDropItemEffect()
{
    // TODO(street-drops): the sparkle over the room's shining drops.
}

void ParkHandlerBase::SwitchAllDropItemIslandObject()
{
    // TODO(street-drops): the taken and untaken looks of the room's drops.
}

void ParkHandlerBase::SwitchFoodItemIslandObject(bool)
{
    // TODO(street-drops): the club garden's food.
}

void ParkHandlerBase::ShowDropItemResult(Node&, Ref<const ::street::StreetDropItemInfo>)
{
    // TODO(street-drops): picking up a drop and what it gave.
}

bool ParkHandlerBase::TryTakeDropItem(PotObject&)
{
    // TODO(street-drops): the drops of the street in the tapped object.
    return false;
}

} // namespace Verant::Pomlet::Park

#include "app/creatures/IslandCellCreature.h"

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
    watchedPosition = GetNode().WorldPosition();
}

void IslandCellCreature::Update()
{
    if (!watchedPosition)
        return;
    const Vec3 position = GetNode().WorldPosition();
    if (position == *watchedPosition)
        return;
    watchedPosition = position;
    PotCellObject::SetPosition(position);
}

} // namespace Verant::Pomlet

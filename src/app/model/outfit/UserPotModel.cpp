/*
 * Keeps the saved island layout beside an optional debug one; a stored layout is replaced whole
 * and not edited afterwards.
 */
#include "app/model/outfit/UserPotModel.h"

#include "engine/core/Shared.h"
#include "island/coordination.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

int UserPotModel::EquipCount(std::string_view itemId) const
{
    // Before the first load nothing stands on the island.
    if (!layouts)
        return 0;
    return static_cast<int>(std::ranges::count(layouts->equip_items(), itemId, &::island::IslandEquipItem::item_id));
}

void UserPotModel::Update(const ::island::IslandEquipItemInfo& saved, SaveMode mode)
{
    ::island::IslandEquipItemInfo copy;
    *copy.mutable_equip_items() = saved.equip_items();
    if (mode == SaveMode::Debug) {
        debugLayouts = Share(std::move(copy));
        return;
    }
    // Without this, GetLayouts would go on returning the old debug layout instead of the new save.
    debugLayouts = nullptr;
    layouts = Share(std::move(copy));
}

} // namespace Verant::Pomlet

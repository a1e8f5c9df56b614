#include "app/model/outfit/UserPotModel.h"

#include "engine/core/Shared.h"
#include "island/coordination.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

bool UserPotModel::IsEquip(std::string_view itemId) const
{
    // Before the first load nothing stands on the island.
    if (!layouts)
        return false;
    return std::any_of(layouts->equip_items().begin(), layouts->equip_items().end(),
                       [&](const ::island::IslandEquipItem& item) { return item.item_id() == itemId; });
}

void UserPotModel::Update(const ::island::IslandEquipItemInfo& saved, SaveMode mode)
{
    ::island::IslandEquipItemInfo copy;
    *copy.mutable_equip_items() = saved.equip_items();
    if (mode == SaveMode::Debug) {
        debugLayouts = Share(std::move(copy));
        return;
    }
    debugLayouts = nullptr;
    layouts = Share(std::move(copy));
}

} // namespace Verant::Pomlet

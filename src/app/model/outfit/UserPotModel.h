#pragma once

#include "app/model/SaveMode.h"
#include "app/model/outfit/IUserPotModel.h"

namespace Verant::Pomlet {

/// The island layout as the model operator writes it.
class UserPotModel final : public Object, public IUserPotModel {
public:
    Ref<const ::island::IslandEquipItemInfo> GetLayouts() const override
    {
        return debugLayouts ? debugLayouts : layouts;
    }
    Ref<const ::island::IslandEquipItemInfo> GetOriginLayouts() const override { return layouts; }
    bool IsEquip(std::string_view itemId) const override { return EquipCount(itemId) > 0; }
    int EquipCount(std::string_view itemId) const override;

    /// A real save also drops the debug one.
    void Update(const ::island::IslandEquipItemInfo& saved, SaveMode mode);
    void Reset() { layouts = debugLayouts = nullptr; }

private:
    Ref<const ::island::IslandEquipItemInfo> layouts;
    Ref<const ::island::IslandEquipItemInfo> debugLayouts;
};

} // namespace Verant::Pomlet

#pragma once

#include "app/Prelude.h"
#include "app/model/ModelMessages.h"

#include <string_view>

namespace Verant::Pomlet {

/// What stands where on the player's island. A layout is empty until it has been loaded.
class IUserPotModel {
public:
    virtual ~IUserPotModel() = default;

    /// That of a debug save if there is one, else the saved one.
    virtual Ref<const ::island::IslandEquipItemInfo> GetLayouts() const = 0;
    /// Always the saved one.
    virtual Ref<const ::island::IslandEquipItemInfo> GetOriginLayouts() const = 0;
    /// Whether the saved layout uses the item.
    virtual bool IsEquip(std::string_view itemId) const = 0;
    /// How many copies of the item the saved layout places.
    virtual int EquipCount(std::string_view itemId) const = 0;
};

} // namespace Verant::Pomlet

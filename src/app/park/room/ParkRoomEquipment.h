#pragma once

#include "app/Prelude.h"
#include "app/park/ParkDefines.h"
#include "engine/core/Subscription.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace roadmap {
class IslandEquipItem;
}

namespace Verant::Pomlet::Park {

/// The room's equipment as time goes on: which of its items lead to another area, which half of the day it and the
/// food were laid out for, and its layouts again, when the street's events change the area or the clock passes into
/// the other half of the day. One layout runs at a time; those asked for meanwhile run once after it, with the park's
/// data reloaded first when any of them asked for that. The room owns one and lays the equipment out itself.
class ParkRoomEquipment final : public Object {
public:
    /// Lays the room's equipment out again, the park's data reloaded first when asked; it stops where `room` has
    /// ended.
    using LayOut = Callback<Task<>(bool reloadMaster, Subscription room)>;

    /// `roomLifetime` gives a subscription that ends with the room.
    ParkRoomEquipment(LayOut layOut, Callback<Subscription()> roomLifetime);
    ~ParkRoomEquipment() override;

    /// Reads which items of the equipment lead to which area.
    void RebuildAreaDoors(const std::vector<Ref<const ::roadmap::IslandEquipItem>>& equipment);
    /// The area that the item leads to; none for an item that leads nowhere.
    std::optional<std::string> AreaBehind(const std::string& itemId) const;
    /// The equipment was laid out for one half of the day and the food for another.
    void SetLaidOutFor(ParkDefines::ObjectType equipment, ParkDefines::ObjectType food);
    bool IsLaidOutFor(ParkDefines::ObjectType equipment, ParkDefines::ObjectType food) const;
    /// Lays the equipment out again once the layout that runs, if any, has ended.
    void LayOutAgain(bool reloadMaster);

private:
    Task<> LayOutInTurn();

    LayOut layOut;
    Callback<Subscription()> roomLifetime;
    std::map<std::string, std::string> areaDoors;
    ParkDefines::ObjectType equipmentTime = ParkDefines::ObjectType::None;
    ParkDefines::ObjectType foodTime = ParkDefines::ObjectType::None;
    bool layingOut = false;
    /// A layout asked for while one runs: whether any of those asked for the park's data as well.
    std::optional<bool> pending;
};

} // namespace Verant::Pomlet::Park

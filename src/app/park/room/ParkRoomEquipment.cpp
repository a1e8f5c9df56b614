/*
 * Remembers which items lead to another area and which halves of the day were laid out, and runs
 * requested layouts one after another. LayOutAgain folds each request into one pending flag and
 * starts LayOutInTurn unless it is running. The loop there takes the flag, awaits the layout and
 * looks again, until nothing is pending or the room has ended.
 */
#include "app/park/room/ParkRoomEquipment.h"
#include "engine/core/Log.h"
#include "engine/core/ScopeGuard.h"

#include "chatgen1/roadmap/roadmap.pb.h"

#include <utility>

namespace Verant::Pomlet::Park {

ParkRoomEquipment::ParkRoomEquipment(LayOut layOut, Callback<Subscription()> roomLifetime)
    : layOut(std::move(layOut)), roomLifetime(std::move(roomLifetime))
{}

ParkRoomEquipment::~ParkRoomEquipment() = default;

void ParkRoomEquipment::RebuildAreaDoors(const std::vector<Ref<const ::roadmap::IslandEquipItem>>& equipment)
{
    // Doors of items gone from the new equipment must not linger; an item id listed twice keeps
    // the area of its last entry.
    areaDoors.clear();
    for (const auto& item : equipment)
        if (!item->ar_id().empty())
            areaDoors[item->item_id()] = item->ar_id();
}

std::optional<std::string> ParkRoomEquipment::AreaBehind(const std::string& itemId) const
{
    const auto door = areaDoors.find(itemId);
    if (door == areaDoors.end())
        return std::nullopt;
    return door->second;
}

void ParkRoomEquipment::SetLaidOutFor(ParkDefines::ObjectType equipment, ParkDefines::ObjectType food)
{
    equipmentTime = equipment;
    foodTime = food;
}

bool ParkRoomEquipment::IsLaidOutFor(ParkDefines::ObjectType equipment, ParkDefines::ObjectType food) const
{
    return equipment == equipmentTime && food == foodTime;
}

void ParkRoomEquipment::LayOutAgain(bool reloadMaster)
{
    // The timers of the street's events and of the time of day may end at one moment; the layouter lays out one
    // equipment at a time.
    pending = pending.value_or(false) || reloadMaster;
    if (!layingOut)
        LayOutInTurn().Forget();
}

Task<> ParkRoomEquipment::LayOutInTurn()
{
    const Subscription room = roomLifetime ? roomLifetime() : Subscription();
    Hold laying({this, [this] { layingOut = false; }});
    layingOut = true;
    while (pending && room.IsActive()) {
        // Emptied before the await, so that requests made during the layout survive it: asking
        // with false, then true, leaves true, and a single further pass reloads the data.
        const bool reloadMaster = *std::exchange(pending, std::nullopt);
        try {
            co_await layOut(reloadMaster, room);
        } catch (const std::exception& error) {
            Log::Warning("The park's room could not lay out its equipment again: {0}", error.what());
        }
    }
    laying.Release();
    if (!room.IsActive())
        pending.reset();
    room.Dispose();
}

} // namespace Verant::Pomlet::Park

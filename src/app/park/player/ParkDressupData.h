#pragma once

#include "app/field/Cell.h"

#include <string>

namespace Verant::Pomlet::Park {

/// Where a player stepped out of the park to dress up, so that the dress-up scene can send the player back there.
struct ParkDressupData {
    std::string GateId;
    std::string AreaId;
    std::string RoomId;
    bool IsVox = false;
    std::string RoomName;
    CellPosition HomPosition{};
    CellPosition PomletPosition{};
    bool IsHotel = false;
};

} // namespace Verant::Pomlet::Park

#pragma once

#include "engine/core/EnumNames.h"

namespace Verant::Pomlet {

/// The last step of the first-run tutorial that the player has done on this device. Stored as the value's name.
enum class TutorialStep {
    None = -1,
    Introduction,
    SelectPomlet,
    DressUp,
    Name,
    Connect,
    Food,
    Shower,
    Toilet,
    Water,
    Visit,
    Harvest,
    Gacha,
    Complete,
};

} // namespace Verant::Pomlet

#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>
#include <string>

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

/// The starter creature that the player received; kept on the device so that a restart resumes with it.
struct TutorialData {
    /// The species, as the list of receivable creatures names it; empty until one was received.
    std::string pomletId;
    /// The generation of the received creature.
    std::int32_t period = 0;
    /// When the received creature was born, in Unix milliseconds.
    std::int64_t birthTime = 0;

    void Members(auto&& member)
    {
        member("pomletId", pomletId);
        member("period", period);
        member("birthTime", birthTime);
    }
};

} // namespace Verant::Pomlet

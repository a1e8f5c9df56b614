#pragma once

#include "app/rigs/PomletAttachType.h"

#include <cstdint>

namespace Verant::Pomlet {

/// What a creature can play. The clip names' numbers do not follow the values from `PinchOut` on.
enum class PomletAnimationType : std::int32_t {
    None,
    Idle,
    Walk,
    Eat,
    DD,
    Shower,
    Sleep,
    Damaged,
    Cross1,
    Cross2,
    Together,
    Unique,
    Flying,
    PinchIn,
    PinchLoop,
    PinchOut,
    FlyingIn,
    FlyingOut,
    Cross1PinchIn,
    Cross1PinchLoop,
    Cross1PinchOut,
    Cross2PinchIn,
    Cross2PinchLoop,
    Cross2PinchOut,
    Thumbnail,
    Unique2,
};

/// The effects that a creature wears for a moment: when it is fed, and on its accessories.
enum class PomletDecorationType : std::int32_t { Feed, Accessory, NewYearFeed, MysteryFeed };

} // namespace Verant::Pomlet

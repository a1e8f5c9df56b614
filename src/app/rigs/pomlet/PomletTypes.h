#pragma once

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

/// How a creature and the avatar are joined: the avatar hugs it or carries it on its head, or stands on or rides it.
enum class ExternalPomletAttachType : std::int32_t {
    None = 0,
    HomHug1 = 1,
    HomHug2 = 2,
    HomHug3 = 3,
    HomHug4 = 4,
    HomHead = 10,
    Pomlet = 20,
    RidePomlet = 21,
    RidePomlet2 = 22,
    Pomlet2 = 23,
};

} // namespace Verant::Pomlet

#pragma once

namespace Verant::Pomlet::Park {

/// The kinds of trick that an avatar performs in the park.
enum class ZodOvodiActionType {
    None = 0,
    Stamp = 1,
    Pair = 2,
    ScaleBig = 3,
    ScaleSmall = 4,
    Join = 5,
    Gas = 6,
    WordsBomb = 7,
    Freeze = 8,
    Flower = 9,
    Teach = 10,
    Gift = 11,
    Time = 12,
    Sleep = 13,
    Stone = 14,
    Balloon = 15,
    Snow = 16,
    CupidArrow = 17,
    Fire = 18,
    SleepEffect = 19,
    Rain = 20,
    VerEra = 21,
    Key = 22,
    Ghost = 23,
    MysteryFeed = 24,
    Photo = 25,
    Log = 26,
};

} // namespace Verant::Pomlet::Park

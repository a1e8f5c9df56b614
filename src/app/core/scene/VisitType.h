#pragma once

namespace Verant::Pomlet::Pot {

/// How the current visit to another player's island was started. It travels with the visit scene and is kept in the
/// hand-over store, so the next island of the same kind can be asked for.
enum class VisitType {
    None = 0,   ///< By code: links, profiles, the QR reader, the park, an official island, the tutorial.
    Random = 1, ///< An island that the server picks.
    Return = 2, ///< A player who visited this player.
    Friend = 3,
    Pickup = 4, ///< Fetching the player's runaway creature from the island it ran to.
    MyShopRandom = 5,
    MyShopFriend = 6,
    MyShopNotFriend = 7,
    MyShopFavorite = 8,
};

/// Whether the visit goes to a player's shop.
constexpr bool IsMyShopVisit(VisitType type)
{
    return type >= VisitType::MyShopRandom && type <= VisitType::MyShopFavorite;
}

} // namespace Verant::Pomlet::Pot

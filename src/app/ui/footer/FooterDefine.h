#pragma once

/// The choices of the home footer and of the menus that rise above it.
namespace Verant::Pomlet::PomletDefine {

enum class FooterMenuType { Shop = 0, Coord = 1, Recipe = 2, Visit = 3, Bbs = 4, Menu = 5 };
enum class FooterCoordType { Island = 0, Fashion = 1, PomletFashion = 2, Item = 3 };
enum class FooterBbsType { Thread = 0, Myself = 1, EveryOne = 2 };
enum class FooterRecipeType { Recipe = 0, Storage = 1, BioRecord = 2, Aroma = 3 };
enum class FooterShopType { FoodShop = 0, ItemShop = 1 };

} // namespace Verant::Pomlet::PomletDefine

namespace Verant::Pomlet::PomletDefine {

enum class FooterVisitType {
    Random = 0,
    Friend = 1,
    FriendList = 2,
    Return = 3,
    Footprint = 4,
    Official = 5,
    Park = 6,
    StreetSelect = 7,
};

} // namespace Verant::Pomlet::PomletDefine

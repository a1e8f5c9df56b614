#pragma once

namespace Verant::Pomlet::Pot {

/// A command of the home island's menus. Stored as a number; no command has the value 8.
enum class MainMenuType {
    Unknown = 0,
    Refresh = 1,
    HowToPlay = 2,
    Setting = 3,
    Title = 4,
    Information = 5,
    Duro = 6,
    Giftbox = 7,
    Friend = 9,
    FriendAccepting = 10,
    BlockList = 11,
    Profile = 12,
    Survey = 13,
    Inventory = 14,
    Quest = 15,
    ViziriVote = 16,
    ViziriVoteAll = 17,
    LoginBonusHistory = 18,
    FriendAllowed = 19,
    LootboxTicket = 20,
    WishList = 21,
    DuroYellSend = 22,
    DuroYellRecieve = 23,
    VozovoStore = 24,
    Trade = 25,
    Anniversary = 26,
    Other = 27,
    NewZodOvodi = 28,
    HomPowerItem = 29,
    MyShopEvent = 30,
    MyShopDisable = 31,
    BeginnerQuest = 32,
    MyProfileCard = 33,
};

} // namespace Verant::Pomlet::Pot

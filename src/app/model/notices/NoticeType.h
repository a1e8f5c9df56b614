#pragma once

#include <string_view>

namespace Verant::Pomlet {

/// What a badge, a dot or a banner tells the player.
enum class NoticeType {
    Unknown,
    Friend,
    Giftbox,
    FruitCollection,
    ViziriVote,
    ViziriVoteAll,
    Quest,
    QuestClear,
    MissionClear,
    FriendAllowed,
    LootboxTicket,
    DuroYellSend,
    DuroYellRecieve,
    VozovoStore,
    Visitor,
    VipMonth,
    MemoriesStories,
    BbsMyThread,
    CoinPresentSend,
    CoinPresentReceive,
    Infomation,
    GPSale1,
    GPSale2,
    GPSale5,
    GPSale10,
    ShopNew,
    GPSale3,
    BbsReply,
    Trade,
    Anniversary,
    StepUpSale1,
    StepUpSale2,
    StepUpSale3,
    StepUpSale4,
    BbsMentioned,
    NewCoord,
    NewZodOvodi,
    HomPowerItem,
    MyShopEvent,
    MyShopSold,
    MyShopDisable,
    BeginnerQuest,
    BeginnerQuestClear,
    GiftUseDeadline,
    GiftReceiptDeadline,
    BeginnerQuestNotClear,
    LoadMapNewArea,
};

/// The key by which the server knows the notice; empty for `Unknown`.
std::string_view KeyToString(NoticeType type);
/// `Unknown` for a key that this client does not know.
NoticeType StringToKey(std::string_view key);

} // namespace Verant::Pomlet

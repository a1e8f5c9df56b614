#pragma once

#include "app/Prelude.h"
#include "app/friend/FriendDefine.h"

#include <cstdint>
#include <string>

namespace friend_enum {
enum FriendPointRank : int;
enum FriendTagId : int;
} // namespace friend_enum
namespace profile_enum {
enum VerificationIconType : int;
}

namespace Verant::Pomlet {

/// What a row button asks of the friend handler.
enum class FriendListButtonType {
    Profile = 0,
    FriendVisit = 1,
    ReturnVisit = 2,
    Delete = 3,
    RequestCancel = 4,
    Accepting = 5,
    Request = 6,
    UnBlock = 7,
    FriendSelect = 8,
    SendCoin = 9,
    ReciveCoin = 10,
    ReturnCoin = 11,
    OfficialVisit = 12,
    Favorite = 13,
    AllReturnCoin = 14,
    MyShopVisit = 15,
    ReturnVisitNpc = 16,
};

/// One row of a friend-type list: a player, or a header over a group of them. The list screen, its recycling layout
/// and the present flows share rows by reference.
class FriendListLayoutData : public Object {
public:
    /// The kind of list, which picks the row template.
    enum class ListType {
        Friend = 0,
        Applying = 1,
        Accepting = 2,
        Search = 3,
        Featured = 4,
        Blocking = 5,
        Visitor = 6,
        FriendSelect = 7,
        ReceiveCoin = 8,
        ReceiveCoinHistory = 9,
        SearchInFriend = 10,
        SearchInFriendSelect = 11,
        Official = 12,
        ReturnCoin = 13,
        None = 14,
        FriendFavorite = 15,
        MyShopSort = 16,
        MyShopOpenFriend = 17,
    };
    static constexpr int ListTypeCount = 18;

    /// A player's row, or the kind of header.
    enum class DataType {
        User = 0,
        FeaturedHeader = 1,
        VisitorHeader = 2,
        SendDuroHeader = 3,
        ReciveDuroHeader = 4,
        ReceiveCoinHistoryHeader = 5,
        OfficialHeader = 6,
    };

    FriendListLayoutData() = default;
    /// A header row.
    FriendListLayoutData(DataType type, std::string headerText, std::int64_t time)
        : friendDataType(type), visitTime(time), header(std::move(headerText))
    {}

    bool IsHeader() const { return friendDataType != DataType::User; }
    void HideLine() { line = false; }

    DataType friendDataType = DataType::User;
    int listNo = 0;
    std::string mycode;
    ::profile_enum::VerificationIconType verificationIconType{};
    /// The player's name as they wrote it: other players' words.
    std::string homName;
    std::string homThumbUrl;
    std::string pomletThumbUrl;
    bool isFriend = false;
    /// The visit on visitor rows; the day a header shows on header rows.
    std::int64_t visitTime = 0;
    /// When the friendship began, or when a present came.
    std::int64_t createTime = 0;
    std::string header;
    bool harvest = false;
    bool water = false;
    bool food = false;
    bool patrol = false;
    /// The dotted separator under the row; off before a date header.
    bool line = true;
    ::friend_enum::FriendPointRank friendPointRank{};
    bool newBadge = false;
    /// The second line: the player's tree, or the name of their shop.
    std::string otherText;
    ::friend_enum::FriendTagId favoriteId{};
    FriendDefine::OpenSelectType openSelectType = FriendDefine::OpenSelectType::None;
};

/// A row that can send, receive or return GP presents.
class CoinPresentLayoutData final : public FriendListLayoutData {
public:
    std::string coinPresentId;
    bool canReturn = false;
    bool canSend = false;
    bool recieved = false;
    bool canRecieve = false;
    int receiveCoinCount = 0;
    bool receivedCoin = false;
    bool coinPresentSent = false;
};

/// A row of the favourite-tag editor, ticked when the friend carries the tag being edited.
class FavoriteLayoutData final : public FriendListLayoutData {
public:
    bool IsFavorite = false;
};

} // namespace Verant::Pomlet

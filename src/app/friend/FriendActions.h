#pragma once

#include "app/friend/FriendHandler.h"

#include <string>
#include <vector>

namespace common {
class ListParam;
}
namespace friend_ {
class GetIncomingRequestListReply;
class GetSentRequestListReply;
class GetTagStateListReply;
} // namespace friend_
namespace profile_enum {
enum ScreenSrcCode : int;
}

namespace Verant::Pomlet {

/// What the player does to another through the friend screens: friend requests sent, answered and withdrawn,
/// friendships ended, blocks, GP presents sent, received and returned, favourite tags and friend points. Each flow
/// returns at once; `success` and `failed` may be empty.
class FriendActions final : public FriendConcern {
public:
    using ListType = FriendListLayoutData::ListType;
    using Row = Ref<FriendListLayoutData>;

    explicit FriendActions(FriendHandler& handler);

    // Requests and friendships.

    void RequestFriend(std::string mycode, std::string nickname, Callback<> success = {}, Callback<> failed = {});
    void CancelFriendRequest(std::string mycode, Callback<> success = {}, Callback<> failed = {});
    void AcceptingFriend(std::string mycode, std::string nickname, Callback<void(bool)> success = {},
                         Callback<> failed = {});
    void DeleteFriend(std::string mycode, std::string nickname, Callback<> success = {}, Callback<> failed = {});
    /// The requests the player sent, or received; empty when the call failed.
    Task<Ref<const ::friend_::GetSentRequestListReply>> GetApplyingList(::common::ListParam listParam);
    Task<Ref<const ::friend_::GetIncomingRequestListReply>> GetAcceptingList(::common::ListParam listParam);
    void OnMoreLoadSentRequestList(Ref<const ::friend_::GetSentRequestListReply> reply);
    void OnMoreLoadIncomingRequestList(Ref<const ::friend_::GetIncomingRequestListReply> reply);

    // Blocks.

    void BlockUser(std::string mycode, std::string nickname, Callback<> success = {}, Callback<> failed = {});
    void UnblockUser(std::string mycode, std::string nickname, Callback<> success = {}, Callback<> failed = {});
    void OpenBlockList(FriendHandler::OnProfile onProfile);

    // GP presents.

    void SendCoinRequest(Row row);
    /// Ticks or unticks a row of the return list.
    void AddSendList(Row row);
    /// The rows picked for returning presents; the rows read it as it is.
    const std::vector<Row>& GetSendList() const;
    /// The presents received, in place of the friends.
    void OnOpenReceive();
    void ReciveCoinRequest(Row row, Callback<> success = {});

    // Friend points, tags and the sort popup.

    void OpenFriendPoint(std::string mycode, ::profile_enum::ScreenSrcCode screenSrcCode, Row profileData);
    void OpenFriendPoint(std::string mycode, ::profile_enum::ScreenSrcCode screenSrcCode, std::string homName,
                         std::string homThumbUrl, std::string pomletThumbUrl,
                         ::friend_enum::FriendPointRank friendPointRank);
    void OnOpenFriendFavorite();
    void UpdateUserFavoriteCategory(std::string mycode);
    /// The favourite tags' names and counts; empty when the call failed.
    Task<Ref<const ::friend_::GetTagStateListReply>> GetTagStateListRequest();
    /// Opens the sort popup for the friend list (`None`) or the open-shop list (`MyShopSort`).
    void OnTapSortType(ListType listType);
    void OnTapSortTypeInSelectMode();
};

} // namespace Verant::Pomlet

#include "app/friend/FriendActions.h"

#include "app/core/NotAvailable.h"

#include "friend/friend.pb.h"
#include "friend/tag.pb.h"

namespace Verant::Pomlet {

FriendActions::FriendActions(FriendHandler& owner) : FriendConcern(owner) {}

void FriendActions::RequestFriend(std::string, std::string, Callback<>, Callback<>)
{
    NotAvailable("friends");
}

void FriendActions::CancelFriendRequest(std::string, Callback<>, Callback<>)
{
    NotAvailable("friends");
}

void FriendActions::AcceptingFriend(std::string, std::string, Callback<void(bool)>, Callback<>)
{
    NotAvailable("friends");
}

void FriendActions::DeleteFriend(std::string, std::string, Callback<>, Callback<>)
{
    NotAvailable("friends");
}

Task<Ref<const ::friend_::GetSentRequestListReply>> FriendActions::GetApplyingList(::common::ListParam)
{
    NotAvailable("friends");
    co_return nullptr;
}

Task<Ref<const ::friend_::GetIncomingRequestListReply>> FriendActions::GetAcceptingList(::common::ListParam)
{
    NotAvailable("friends");
    co_return nullptr;
}

void FriendActions::OnMoreLoadSentRequestList(Ref<const ::friend_::GetSentRequestListReply>) {}

void FriendActions::OnMoreLoadIncomingRequestList(Ref<const ::friend_::GetIncomingRequestListReply>) {}

void FriendActions::BlockUser(std::string, std::string, Callback<>, Callback<>)
{
    NotAvailable("friends");
}

void FriendActions::UnblockUser(std::string, std::string, Callback<>, Callback<>)
{
    NotAvailable("friends");
}

void FriendActions::OpenBlockList(FriendHandler::OnProfile)
{
    NotAvailable("friends");
}

void FriendActions::SendCoinRequest(Row)
{
    NotAvailable("friends");
}

void FriendActions::AddSendList(Row)
{
    NotAvailable("friends");
}

const std::vector<FriendActions::Row>& FriendActions::GetSendList() const
{
    return handler.sendList;
}

void FriendActions::OnOpenReceive()
{
    NotAvailable("friends");
}

void FriendActions::ReciveCoinRequest(Row, Callback<>)
{
    NotAvailable("friends");
}

void FriendActions::OpenFriendPoint(std::string, ::profile_enum::ScreenSrcCode, Row)
{
    NotAvailable("friends");
}

void FriendActions::OpenFriendPoint(std::string, ::profile_enum::ScreenSrcCode, std::string, std::string, std::string,
                                    ::friend_enum::FriendPointRank)
{
    NotAvailable("friends");
}

void FriendActions::OnOpenFriendFavorite()
{
    NotAvailable("friends");
}

void FriendActions::UpdateUserFavoriteCategory(std::string)
{
    NotAvailable("friends");
}

Task<Ref<const ::friend_::GetTagStateListReply>> FriendActions::GetTagStateListRequest()
{
    co_return nullptr;
}

void FriendActions::OnTapSortType(ListType)
{
    NotAvailable("friends");
}

void FriendActions::OnTapSortTypeInSelectMode()
{
    NotAvailable("friends");
}

} // namespace Verant::Pomlet

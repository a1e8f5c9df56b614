#include "engine/core/Unicode.h"
#include "friend/friend.client.h"
#include "master/setting_master.pb.h"
#include "sandbox/Service.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/NoticeRules.h"
#include "sandbox/services/UserSummary.h"

#include <algorithm>
#include <string>

// Friend requests: sent, answered, withdrawn; and friendships ended. Each request sits on both sides, so that the
// sender's list of sent requests and the receiver's list of incoming ones never disagree.
namespace Sandbox {

namespace {

/// How many requests a player may have waiting for an answer at once.
constexpr int SentRequestMax = 100;

/// The longest own words a request may carry, in UTF-16 units as the game's field counts them.
constexpr int MessageMax = 200;

/// The notices that a request and its acceptance raise.
constexpr const char* RequestNotice = "friend";
constexpr const char* AcceptedNotice = "friend_req_allow";

Refusal NoRequest()
{
    return Refusal("NoRequest",
                   "{{このフレンド申請はもうありません|This friend request is no longer there.|這個好友申請已不存在}}");
}

Player Other(Call& call, const std::string& mycode)
{
    const auto other = FriendRules::ByMycode(call, mycode);
    if (!other)
        throw Refusal("UserNotFound",
                      "{{このユーザーは見つかりません|This player could not be found.|找不到這位玩家}}");
    return *other;
}

void RequireRoom(const Player& player, bool isCaller)
{
    if (static_cast<int>(player.State<stored::Friends>().mycodes_size()) < FriendRules::FriendMax)
        return;
    if (isCaller)
        throw Refusal("FriendMax", "{{フレンドがいっぱいです|Your friend list is full.|好友人數已達上限}}");
    throw Refusal("OtherFriendMax",
                  "{{相手のフレンドがいっぱいです|Their friend list is full.|對方的好友人數已達上限}}");
}

/// Whether the preset id is one of the friend settings' request messages.
bool IsPreset(Call& call, const std::string& id)
{
    const auto& presets = call.World<::master::ClientSettingMstReply>("masters/settings").friend_setting();
    return std::ranges::any_of(presets.invite_messages(),
                               [&](const auto& preset) { return preset.ap_message_id() == id; });
}

/// The words of a request: what the sender typed, or else the text of the preset they chose, in the reader's language.
std::string MessageOf(Call& call, const stored::FriendRequest& request)
{
    if (!request.message().empty())
        return request.message();
    const auto& presets = call.World<::master::ClientSettingMstReply>("masters/settings").friend_setting();
    const auto& choices = presets.invite_messages();
    const auto preset =
        std::ranges::find(choices, request.ap_message_id(), [](const auto& entry) { return entry.ap_message_id(); });
    // The last choice stands for the sender's own words, which they left empty.
    if (preset == choices.end() || preset + 1 == choices.end())
        return {};
    return preset->message();
}

void Befriend(Call& call, const Player& sender, const Player& receiver)
{
    RequireRoom(receiver, true);
    RequireRoom(sender, false);
    FriendRules::DropRequests(sender, receiver);
    FriendRules::Befriend(sender, receiver, call.Now());
    NoticeRules::Raise(sender, AcceptedNotice);
}

/// Once the last request to the player is answered or withdrawn, the badge that told of requests goes: the game may not
/// have heard of the notice before the player answered, and would otherwise show it for a request that is gone.
void LowerWhenAnswered(const Player& receiver)
{
    if (receiver.State<stored::FriendRequests>().incoming().empty())
        NoticeRules::Lower(receiver, RequestNotice);
}

const stored::FriendRequest* FindRequest(const google::protobuf::RepeatedPtrField<stored::FriendRequest>& requests,
                                         const std::string& mycode)
{
    const auto found = std::ranges::find(requests, mycode, &stored::FriendRequest::mycode);
    return found == requests.end() ? nullptr : &*found;
}

void FillItem(Call& call, const stored::FriendRequest& request, const Player& other, int listNo,
              ::friend_::FriendRequestListItem& item)
{
    item.set_list_no(listNo);
    UserSummary::Fill(other, call.Caller(), *item.mutable_user_info());
    item.set_message(MessageOf(call, request));
}

/// A page of one side's requests, the newest first; requests of accounts since closed are left out.
template<typename Reply>
void FillRequests(Call& call, const google::protobuf::RepeatedPtrField<stored::FriendRequest>& requests,
                  const ::common::ListParam& param, Reply& reply)
{
    std::vector<std::pair<const stored::FriendRequest*, Player>> open;
    for (const stored::FriendRequest& request : requests)
        if (const auto other = FriendRules::ByMycode(call, request.mycode()))
            open.emplace_back(&request, *other);
    const int offset = std::clamp(param.offset(), 0, static_cast<int>(open.size()));
    const int limit = param.limit() <= 0 ? 50 : std::min(param.limit(), 200);
    const int end = std::min(static_cast<int>(open.size()), offset + limit);
    for (int index = offset; index < end; ++index)
        FillItem(call, *open[index].first, open[index].second, index, *reply.add_requests());
    reply.set_next_offset(end < static_cast<int>(open.size()) ? end : -1);
    reply.set_friend_num(static_cast<int>(call.Caller().State<stored::Friends>().mycodes_size()));
    reply.set_friend_max(FriendRules::FriendMax);
}

} // namespace

SANDBOX_CALL(::friend_::Friend::SendFriendRequest)
{
    const Player caller = call.Caller();
    const Player other = Other(call, request.mycode());
    if (other == caller)
        throw Refusal("RequestSelf",
                      "{{自分には申請できません|You cannot send a request to yourself.|無法向自己申請}}");
    if (VisitRules::AreFriends(caller, other))
        throw Refusal("AlreadyFriend", "{{すでにフレンドです|You are friends already.|已經是好友了}}");
    BlockRules::RequireNotApart(caller, other);
    if (!IsPreset(call, request.ap_message_id()) || Engine::Utf16Length(request.message()) > MessageMax)
        throw Refusal::BadRequest();
    auto& mine = caller.State<stored::FriendRequests>();
    if (FindRequest(mine.sent(), other.Mycode()))
        throw Refusal("AlreadyRequested",
                      "{{すでにフレンド申請しています|You have already sent a request.|已經申請過了}}");
    // A request to someone who is asking the player already answers theirs.
    if (FindRequest(mine.incoming(), other.Mycode())) {
        Befriend(call, other, caller);
        reply.set_accepted(true);
        return;
    }
    RequireRoom(caller, true);
    RequireRoom(other, false);
    if (mine.sent_size() >= SentRequestMax)
        throw Refusal(
            "RequestMax",
            "{{これ以上フレンド申請できません|You cannot send any more friend requests.|無法再申請更多好友}}");
    stored::FriendRequest sent;
    sent.set_mycode(other.Mycode());
    sent.set_message(request.message());
    sent.set_ap_message_id(request.ap_message_id());
    sent.set_time(call.Now());
    *mine.mutable_sent()->Add() = sent;
    std::rotate(mine.mutable_sent()->rbegin(), mine.mutable_sent()->rbegin() + 1, mine.mutable_sent()->rend());
    auto& theirs = other.State<stored::FriendRequests>();
    sent.set_mycode(caller.Mycode());
    *theirs.mutable_incoming()->Add() = sent;
    std::rotate(theirs.mutable_incoming()->rbegin(), theirs.mutable_incoming()->rbegin() + 1,
                theirs.mutable_incoming()->rend());
    NoticeRules::Raise(other, RequestNotice);
}

SANDBOX_CALL(::friend_::Friend::Accept)
{
    const Player other = Other(call, request.mycode());
    // Only a request made to the caller can be answered by the caller.
    if (!FindRequest(call.Caller().State<stored::FriendRequests>().incoming(), other.Mycode()))
        throw NoRequest();
    Befriend(call, other, call.Caller());
    LowerWhenAnswered(call.Caller());
}

SANDBOX_CALL(::friend_::Friend::AcceptReject)
{
    const Player other = Other(call, request.mycode());
    if (!FindRequest(call.Caller().State<stored::FriendRequests>().incoming(), other.Mycode()))
        throw NoRequest();
    FriendRules::DropRequests(other, call.Caller());
    LowerWhenAnswered(call.Caller());
}

SANDBOX_CALL(::friend_::Friend::RequestCancel)
{
    const Player other = Other(call, request.mycode());
    if (!FindRequest(call.Caller().State<stored::FriendRequests>().sent(), other.Mycode()))
        throw NoRequest();
    FriendRules::DropRequests(call.Caller(), other);
    LowerWhenAnswered(other);
}

SANDBOX_CALL(::friend_::Friend::Delete)
{
    const Player other = Other(call, request.mycode());
    if (!VisitRules::AreFriends(call.Caller(), other))
        throw Refusal("NotFriend", "{{フレンドではありません|You are not friends.|不是好友}}");
    FriendRules::Unfriend(call.Caller(), other);
}

SANDBOX_CALL(::friend_::Friend::GetSentRequest)
{
    const Player other = Other(call, request.mycode());
    const auto* found = FindRequest(call.Caller().State<stored::FriendRequests>().sent(), other.Mycode());
    if (!found)
        throw NoRequest();
    FillItem(call, *found, other, 0, *reply.mutable_request());
}

SANDBOX_CALL(::friend_::Friend::GetIncomingRequest)
{
    const Player other = Other(call, request.mycode());
    const auto* found = FindRequest(call.Caller().State<stored::FriendRequests>().incoming(), other.Mycode());
    if (!found)
        throw NoRequest();
    FillItem(call, *found, other, 0, *reply.mutable_request());
}

SANDBOX_CALL(::friend_::Friend::GetSentRequestList)
{
    FillRequests(call, call.Caller().State<stored::FriendRequests>().sent(), request.list_param(), reply);
}

SANDBOX_CALL(::friend_::Friend::GetIncomingRequestList)
{
    FillRequests(call, call.Caller().State<stored::FriendRequests>().incoming(), request.list_param(), reply);
}

} // namespace Sandbox

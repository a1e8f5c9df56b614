#include "block/block.client.h"
#include "master/setting_master.pb.h"
#include "sandbox/Service.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/PairworkRules.h"
#include "sandbox/services/ParkRules.h"
#include "sandbox/services/TradeRules.h"
#include "sandbox/services/UserSummary.h"

#include <algorithm>

// Blocks: a blocked player is no friend, has no open request (to be friends or to pair) or trade either way and can
// ask the blocker for nothing more.
namespace Sandbox {

namespace {

int BlockMax(Call& call)
{
    return call.World<::master::ClientSettingMstReply>("masters/settings").wishlist_setting().max_blocklist();
}

} // namespace

SANDBOX_CALL(::block::Block::Block)
{
    const auto other = FriendRules::ByMycode(call, request.mycode());
    if (!other)
        throw Refusal("UserNotFound",
                      "{{このユーザーは見つかりません|This player could not be found.|找不到這位玩家}}");
    if (*other == call.Caller())
        throw Refusal::BadRequest();
    auto& blocks = call.State<stored::Blocks>();
    if (BlockRules::Blocks(call.Caller(), other->Mycode()))
        return;
    if (blocks.mycodes_size() >= BlockMax(call))
        throw Refusal("BlockMax",
                      "{{これ以上ブロックできません|You cannot block any more players.|無法再封鎖更多玩家}}");
    FriendRules::Unfriend(call.Caller(), *other);
    FriendRules::DropRequests(call.Caller(), *other);
    TradeRules::CancelBetween(call, call.Caller(), *other);
    PairworkRules::WithdrawRequestsBetween(call, call.Caller(), *other);
    // A visit under way between the two ends: neither tends the other's tree from where they stand. A runaway that
    // stays on the other's island comes home, since its owner may no longer go there to fetch it.
    for (const auto& [visitor, owner] : {std::pair{call.Caller(), *other}, std::pair{*other, call.Caller()}}) {
        if (VisitRules::IsOnIsland(visitor, owner))
            VisitRules::LeaveIsland(visitor);
        if (visitor.State<stored::Runaway>().host_mycode() == owner.Mycode())
            VisitRules::SendRunawayHome(visitor);
    }
    blocks.add_mycodes(other->Mycode());
    std::rotate(blocks.mutable_mycodes()->rbegin(), blocks.mutable_mycodes()->rbegin() + 1,
                blocks.mutable_mycodes()->rend());
    (*blocks.mutable_since())[other->Mycode()] = call.Now();
    // Two who sit in one room of the park share it no longer, once the block holds.
    call.AfterSaving([&call, blocker = call.Caller(), blocked = *other] { Park::Part(call, blocker, blocked); });
}

SANDBOX_CALL(::block::Block::Unblock)
{
    auto& blocks = call.State<stored::Blocks>();
    auto& codes = *blocks.mutable_mycodes();
    const auto found = std::ranges::find(codes, request.mycode());
    if (found == codes.end())
        throw Refusal("NotBlocked", "{{ブロックしていません|This player is not blocked.|沒有封鎖這位玩家}}");
    codes.erase(found);
    blocks.mutable_since()->erase(request.mycode());
}

SANDBOX_CALL(::block::Block::GetBlockList)
{
    std::vector<Player> blocked;
    for (const std::string& code : call.State<stored::Blocks>().mycodes())
        if (const auto other = FriendRules::ByMycode(call, code))
            blocked.push_back(*other);
    const int offset = std::clamp(request.offset(), 0, static_cast<int>(blocked.size()));
    const int limit = request.limit() <= 0 ? 50 : std::min(request.limit(), 200);
    const int end = std::min(static_cast<int>(blocked.size()), offset + limit);
    for (int index = offset; index < end; ++index) {
        auto& info = *reply.add_block_user_infos();
        info.set_list_no(index);
        UserSummary::Fill(blocked[index], call.Caller(), *info.mutable_user_info());
    }
    reply.set_next_offset(end < static_cast<int>(blocked.size()) ? end : -1);
    reply.set_block_num(static_cast<int>(blocked.size()));
}

} // namespace Sandbox

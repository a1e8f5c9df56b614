#include "sandbox/Service.h"
#include "sandbox/services/AirLotteryRules.h"
#include "sandbox/services/DailyRules.h"
#include "sandbox/services/GachaRules.h"
#include "sandbox/services/GiftboxRules.h"
#include "sandbox/services/ParkRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/airlottery.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "street/streetairlottery.client.h"

namespace Sandbox {

namespace {

/// Each lottery draws once a game day for each player.
constexpr DailyLimit DrawsOfALottery{1, "AirLotteryDrawnToday",
                                     "{{本日分の抽選は終了しました|Today's draw is over.|今天的抽獎已經結束了}}"};

/// The world's lotteries; a lottery's times are those of the sample world, alike for every player.
const ::street::GetInfoResponse& Lotteries(Call& call)
{
    return call.World<::street::GetInfoResponse>("air-lotteries");
}

bool HasRequiredItem(const ::street::StreetAirLotteryInfo& lottery)
{
    return lottery.has_required_item() && !lottery.required_item().item_id().empty();
}

/// How many of the item the player holds, currencies from the wallet.
std::int64_t Held(Call& call, const std::string& itemId)
{
    const auto* row = ItemRow(call, itemId);
    if (!row)
        return 0;
    if (row->category() == ::item_enum::currency) {
        const auto& wallet = call.State<stored::Wallet>();
        if (row->type() == ::item_type_enum::ZEVOZUZ)
            return wallet.paid_gp() + wallet.free_gp();
        if (row->type() == ::item_type_enum::VERERA)
            return wallet.paid_dd() + wallet.free_dd();
        return 0;
    }
    for (const auto& item : call.State<stored::Inventory>().items())
        if (item.id() == itemId)
            return item.stock();
    return 0;
}

/// Takes what one draw costs; false when the player holds too little. Paid currency goes before free.
bool Pay(Call& call, const ::common::ItemIdAndQuantity& cost)
{
    if (Held(call, cost.item_id()) < cost.quantity())
        return false;
    const auto* row = ItemRow(call, cost.item_id());
    auto& wallet = call.State<stored::Wallet>();
    if (row->category() == ::item_enum::currency && row->type() == ::item_type_enum::ZEVOZUZ)
        return SpendGp(wallet, cost.quantity());
    if (row->category() == ::item_enum::currency && row->type() == ::item_type_enum::VERERA) {
        const std::int64_t fromPaid = std::min<std::int64_t>(wallet.paid_dd(), cost.quantity());
        wallet.set_paid_dd(wallet.paid_dd() - fromPaid);
        wallet.set_free_dd(wallet.free_dd() - (cost.quantity() - fromPaid));
        return true;
    }
    GiveItem(call, call.State<stored::Inventory>(), wallet, cost.item_id(), -cost.quantity());
    return true;
}

bool DrawnToday(Call& call, const std::string& eventId)
{
    return DoneToday(call, call.State<stored::AirLotteryDraws>().drawn_day(), eventId);
}

/// The player's view of a lottery: whether today's draw is left and how much of the item they hold.
void FillPlayersSide(Call& call, ::street::StreetAirLotteryInfo& lottery)
{
    lottery.set_is_remain_draw_count_today(!DrawnToday(call, lottery.event_id()));
    if (HasRequiredItem(lottery)) {
        auto& own = *lottery.mutable_required_item_own();
        own.set_item_id(lottery.required_item().item_id());
        own.set_quantity(static_cast<std::int32_t>(Held(call, lottery.required_item().item_id())));
    }
}

} // namespace

SANDBOX_CALL(::street::StreetAirLottery::GetInfo)
{
    // The lotteries that stand in the streets now, as the caller sees them.
    for (const ::street::StreetAirLotteryInfo& lottery : Lotteries(call).lottery_list()) {
        if (lottery.start_time() < call.Now() && call.Now() < lottery.end_time()) {
            auto& listed = *reply.add_lottery_list() = lottery;
            FillPlayersSide(call, listed);
        }
    }
}

SANDBOX_CALL(::street::StreetAirLottery::Draw)
{
    const ::street::StreetAirLotteryInfo* lottery = nullptr;
    for (const auto& candidate : Lotteries(call).lottery_list())
        if (candidate.event_id() == request.event_id())
            lottery = &candidate;
    if (!lottery)
        throw Refusal("AirLotteryNotFound", "{{この抽選はありません|There is no such draw.|沒有這個抽獎}}");
    if (call.Now() < lottery->start_time() || lottery->end_time() < call.Now())
        throw Refusal("AirLotteryClosed", "{{抽選の期間ではありません|The draw is not running.|現在不是抽獎期間}}");
    // The machine stands in a room of the park, and the game draws at it only there.
    Park::RequireOpenTo(call, call.Caller(), lottery->area_id());
    Park::RequireSeatedAt(call, call.Caller(), lottery->gate_id(), lottery->area_id());
    DrawsOfALottery.Check(DrawnToday(call, lottery->event_id()) ? 1 : 0);
    if (HasRequiredItem(*lottery) && !Pay(call, lottery->required_item()))
        throw Refusal("AirLotteryShortage", "{{抽選に使うアイテムが足りません|You don't have enough to draw.|"
                                            "抽獎用的道具不足}}");

    std::vector<std::int64_t> weights;
    for (const auto& ratio : lottery->ratio_list())
        weights.push_back(AirLotteryRules::Weight(ratio.ratio()));
    auto& draws = call.State<stored::AirLotteryDraws>();
    const int place = PickByWeight(weights, AirLotteryRules::NextRandom(call, draws, call.Caller().Mid()));
    Require(place >= 0);
    const ::common::ItemIdAndQuantity& prize = lottery->ratio_list(place).item_list();
    MarkDoneToday(call, *draws.mutable_drawn_day(), lottery->event_id());

    GiftboxRules::DeliverItem(call, call.Caller(), lottery->title(), prize.item_id(), prize.quantity());

    *reply.mutable_got_item() = prize;
    ::street::StreetAirLotteryInfo after = *lottery;
    FillPlayersSide(call, after);
    reply.set_is_remain_draw_count_today(after.is_remain_draw_count_today());
    if (after.has_required_item_own())
        *reply.mutable_required_item_own() = after.required_item_own();
}

} // namespace Sandbox

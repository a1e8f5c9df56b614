#include "master/setting_master.pb.h"
#include "plump/plump.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/DailyRules.h"
#include "sandbox/services/ParkRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/PlumpRules.h"
#include "sandbox/state/plump.pb.h"

#include <algorithm>
#include <map>

// The park's shared pet. Its colour is one for everyone; what each visitor may give it, and whether it wags its tail
// at them, is theirs alone and starts afresh every game day.
namespace Sandbox {

namespace {

using PlumpRules::PlumpWorldOf;
using PlumpRules::RoomColor;

const ::master::PlumpSetting& PlumpSettings(Call& call)
{
    return call.World<::master::ClientSettingMstReply>("masters/settings").plump_setting();
}

/// The visitor's day with the pet, begun afresh on a new game day.
stored::PlumpVisit& Visit(Call& call)
{
    return ForToday(call, call.State<stored::PlumpVisit>(), &stored::PlumpVisit::day, &stored::PlumpVisit::set_day,
                    [&](stored::PlumpVisit& visit) {
                        visit.Clear();
                        visit.set_free_feed_left(PlumpWorldOf(call).free_feed_per_day());
                    });
}

void FillFreeFeed(Call& call, const stored::PlumpVisit& visit, ::common::ItemWithQtyList& list)
{
    auto& feed = *list.add_items();
    feed.set_item_id(PlumpWorldOf(call).free_feed_item_id());
    feed.set_qty(visit.free_feed_left());
}

/// Moves the shared colour by one feed of the food, within the scale.
void Tint(Call& call, ::common::ProtoColor& color, const std::string& itemId)
{
    const auto& world = PlumpWorldOf(call);
    const auto found = std::ranges::find(world.tints(), itemId, &stored::PlumpTint::item_id);
    const stored::PlumpTint& tint = found == world.tints().end() ? world.default_tint() : *found;
    const int top = std::max(0, PlumpSettings(call).limit_color());
    const auto moved = [&](std::uint32_t value, int by) {
        return static_cast<std::uint32_t>(std::clamp(static_cast<int>(value) + by, 0, top));
    };
    color.set_red(moved(color.red(), tint.red()));
    color.set_green(moved(color.green(), tint.green()));
    color.set_blue(moved(color.blue(), tint.blue()));
}

} // namespace

SANDBOX_CALL(::plump::Plump::GetPlumpRoomBasicInfo)
{
    const auto& visit = Visit(call);
    *reply.mutable_wearing_items() = PlumpWorldOf(call).wearing_items();
    *reply.mutable_diff_color() = RoomColor(call);
    reply.set_feed_count(visit.feed_count());
    reply.set_max_feed_count(PlumpSettings(call).limit_feed_count());
    reply.set_tail_wagging(visit.tail_wagging());
}

SANDBOX_CALL(::plump::Plump::GetPlumpFeedList)
{
    FillFreeFeed(call, Visit(call), *reply.mutable_free_feed_item_list());
    auto& effect = *reply.add_effect_list();
    effect.set_item_id(PlumpWorldOf(call).free_feed_item_id());
    effect.set_type(::feed_effect_enum::DEFAULT);
}

// A batch of feeds, one id a feed: all of them or none. The pet takes only its own foods, no more than the day has
// left and only while it does not wag its tail; each feed takes one of that food from the visitor and moves the
// shared colour. The day's last feed sets the tail wagging.
SANDBOX_CALL(::plump::Plump::Feed)
{
    // The pet is fed, and cleaned up after, by those who sit in its room.
    Park::RequireSeatedIn(call, call.Caller(), ::chat_gen1_enum::PLUMP);
    Require(!request.feed_item_id_list().empty());
    auto& visit = Visit(call);
    if (visit.tail_wagging())
        throw Refusal("PlumpTailWagging",
                      "{{プラム・ピーの様子を確認してみましょう|Take a look at Plumpy first.|先看看胖胖皮的樣子吧}}");
    const DailyLimit feeds{PlumpSettings(call).limit_feed_count(), "PlumpFeedLimit",
                           "{{今日はもう餌をあげられません|You can't feed it any more today.|今天不能再餵了}}"};
    feeds.Check(visit.feed_count(), request.feed_item_id_list_size());

    const std::string& freeFeed = PlumpWorldOf(call).free_feed_item_id();
    auto& inventory = call.State<stored::Inventory>();
    auto& room = call.Shared<stored::PlumpRoom>("plump-room");
    ::common::ProtoColor color = RoomColor(call);
    for (const std::string& itemId : request.feed_item_id_list()) {
        const auto* row = ItemRow(call, itemId);
        if (!row || !row->is_plump_eat())
            throw Refusal("PlumpNotFood",
                          "{{プラム・ピーの健康のため、この餌はあげられません|For Plumpy's health, it can't have this "
                          "food.|為了胖胖皮的健康，不能餵這種飼料}}");
        if (itemId == freeFeed) {
            if (visit.free_feed_left() <= 0)
                throw Refusal("FeedShortage", "{{ごはんが足りません|You're out of that food.|飼料不足}}");
            visit.set_free_feed_left(visit.free_feed_left() - 1);
        } else {
            auto* held = FindRow(*inventory.mutable_items(), &::item::UserItem::id, itemId);
            if (!held || held->stock() <= 0)
                throw Refusal("FeedShortage", "{{ごはんが足りません|You're out of that food.|飼料不足}}");
            held->set_stock(held->stock() - 1);
            held->set_update_time(call.Now());
        }
        Tint(call, color, itemId);
        visit.set_feed_count(visit.feed_count() + 1);
    }
    *room.mutable_color() = color;
    room.set_colored(true);
    visit.set_tail_wagging(feeds.Left(visit.feed_count()) == 0);

    *reply.mutable_diff_color() = color;
    reply.set_tail_wagging(visit.tail_wagging());
    FillFreeFeed(call, visit, *reply.mutable_free_feed_item_list());
    reply.set_feed_count(visit.feed_count());
}

// The wagging tail gives the visitor its dd, once.
SANDBOX_CALL(::plump::Plump::Toilet)
{
    Park::RequireSeatedIn(call, call.Caller(), ::chat_gen1_enum::PLUMP);
    auto& visit = Visit(call);
    if (!visit.tail_wagging())
        throw Refusal("PlumpNotWagging", "{{いまはなにも出ません|Nothing comes out now.|現在什麼都不會出來}}");
    visit.set_tail_wagging(false);
    visit.set_droppings_untold(visit.droppings_untold() + 1);
    const int dd = PlumpWorldOf(call).dd_per_toilet();
    auto& wallet = call.State<stored::Wallet>();
    wallet.set_free_dd(wallet.free_dd() + dd);
    reply.set_excreted_dd(dd);
}

} // namespace Sandbox
